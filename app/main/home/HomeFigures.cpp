#include "HomeFigures.h"

#include "Formats.h"
#include "RecordSet.h"
#include "db/Connection.h"
#include "ledger/Receivables.h"

namespace {

using ruro::receivables::Age;

RecordSetPtr query(ruro::Connection& db, const QString& statement)
{
    RecordSetPtr records = db.execute(statement);
    if (!records)
        throw ruro::Error(ruro::ErrorNumber::ObjectClosed, QStringLiteral("The records could not be read."));
    return records;
}

// The month's place in the list, -1 outside it.
int monthIndex(const QList<HomeFigures::Month>& months, const QDate& date)
{
    if (!date.isValid() || months.isEmpty())
        return -1;
    const QDate& first = months.first().first;
    const int index = (date.year() - first.year()) * 12 + date.month() - first.month();
    return index >= 0 && index < months.size() ? index : -1;
}

// Adds the table's amounts into their months. The sums come per stored day, from an
// aggregate that leaves SQLite a few hundred rows however many the table holds; the
// day's text is read in C++, where both stored date forms are known.
void addByMonth(ruro::Connection& db, const QString& table, const QString& date, const QString& amount,
                QList<HomeFigures::Month>& months, double HomeFigures::Month::*into)
{
    const RecordSetPtr days = query(
        db, QStringLiteral("SELECT substr(%2, 1, instr(%2 || ' ', ' ') - 1) AS Day, TOTAL(%3) FROM %1 "
                           "WHERE VoidDate IS NULL GROUP BY Day;")
                .arg(table, date, amount));
    for (int row = 0; row < days->recordCount(); ++row) {
        const int index = monthIndex(months, ruro::storedDate(days->textAt(row, 0)));
        if (index >= 0)
            months[index].*into += days->valueAt(row, 1).toDouble();
    }
}

QList<HomeFigures::Payment> lastPayments(ruro::Connection& db)
{
    const RecordSetPtr rows = query(
        db, QStringLiteral("SELECT p.PaymentDate, p.RuroID, m.Company, p.Amount, p.Method FROM tblPayment p "
                           "LEFT JOIN tblMain m ON m.RuroID = p.RuroID WHERE p.VoidDate IS NULL "
                           "ORDER BY p.PaymentDate DESC, p.ID DESC LIMIT %1;")
                .arg(HomeFigures::PaymentCount));
    QList<HomeFigures::Payment> payments;
    for (int row = 0; row < rows->recordCount(); ++row)
        payments.append({ruro::storedDate(rows->textAt(row, 0)), rows->textAt(row, 1), rows->textAt(row, 2),
                         rows->valueAt(row, 3).toDouble(), rows->textAt(row, 4)});
    return payments;
}

} // namespace

HomeFigures readHomeFigures(ruro::Connection& db, const QDate& today, Qt::DayOfWeek firstDay)
{
    HomeFigures figures;
    figures.today = today;
    figures.weekFirst = route::weekStart(today, firstDay);
    figures.due = route::readDueCounts(db, figures.weekFirst);

    for (const ruro::receivables::AccountAging& account : ruro::receivables::ageAccounts(db, today)) {
        if (account.balance <= 0)
            continue;
        figures.receivable += account.balance;
        for (const Age age : {Age::Days31To60, Age::Days61To90, Age::Over90})
            figures.overThirtyDays += account.aging.inColumn(age);
    }

    figures.lastPayments = lastPayments(db);

    const QDate thisMonth(today.year(), today.month(), 1);
    for (int back = HomeFigures::MonthCount - 1; back >= 0; --back)
        figures.months.append({thisMonth.addMonths(-back)});
    addByMonth(db, QStringLiteral("tblInvoice"), QStringLiteral("InvoiceDate"), QStringLiteral("CurrentCharge"),
               figures.months, &HomeFigures::Month::invoiced);
    addByMonth(db, QStringLiteral("tblPayment"), QStringLiteral("PaymentDate"), QStringLiteral("Amount"),
               figures.months, &HomeFigures::Month::received);
    return figures;
}
