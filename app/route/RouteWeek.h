#pragma once

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>

namespace ruro { class Connection; }

// The week's route: which accounts are due for service on which day, and which
// equipment needs its maintenance, read from the database and worked out with the
// schedules' intervals.
namespace route {

// One line of the route: an account to serve, or a machine to maintain.
struct Stop
{
    QDate day; // invalid for an account with no fixed schedule
    QString id;
    QString name;    // the account's company, or "Equipment"
    QString address;
    QString city;
    QString work;    // the account's services ("Mow, Edge"), or the machine to maintain
    QString schedule;
    QString notes;
    bool equipment = false;
};

struct Week
{
    QDate first;
    QDate last;
    // By day; within a day the accounts by city, street and house number, then the
    // equipment.
    QList<Stop> stops;
    // Accounts that never fall due: schedule Other (or none the program knows), or
    // no start date. By city, street and house number.
    QList<Stop> unscheduled;

    int serviceCount() const;
    int maintenanceCount() const;
};

// The seven days from `first`.
Week readWeek(ruro::Connection& db, const QDate& first);

// How many services and maintenance jobs fall in the seven days from `first`, without
// the texts a route prints.
struct DueCounts
{
    int services = 0;
    int maintenance = 0;
};
DueCounts readDueCounts(ruro::Connection& db, const QDate& first);

// The first day of the week that holds `day`.
QDate weekStart(const QDate& day, Qt::DayOfWeek firstDay = QLocale::system().firstDayOfWeek());

} // namespace route
