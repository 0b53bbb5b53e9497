#pragma once

#include "route/RouteWeek.h"

#include <QDate>
#include <QList>
#include <QString>

namespace ruro { class Connection; }

// What the home view shows, read at one moment: the week's work, what customers owe,
// the last payments and the months' invoicing against what came in.
struct HomeFigures
{
    QDate today;
    QDate weekFirst;
    route::DueCounts due; // this week's services and equipment maintenance

    double receivable = 0;     // what customers owe: their balances above 0
    double overThirtyDays = 0; // of that, more than 30 days past its due date

    struct Payment
    {
        QDate date;
        QString ruroId;
        QString company; // empty for an account deleted since
        double amount = 0;
        QString method;
    };
    QList<Payment> lastPayments; // newest first, void ones left out

    struct Month
    {
        QDate first;
        double invoiced = 0; // the invoices' current charges, void ones left out
        double received = 0; // the payments, void ones left out
    };
    QList<Month> months; // the last MonthCount, oldest first, this month last

    static constexpr int PaymentCount = 10;
    static constexpr int MonthCount = 12;
};

// Reads the figures on `today` through an open connection; the week starts on
// `firstDay`. Throws ruro::Error.
HomeFigures readHomeFigures(ruro::Connection& db, const QDate& today, Qt::DayOfWeek firstDay);
