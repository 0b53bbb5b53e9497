#include "ReportFixture.h"

#include "route/RouteSheet.h"
#include "route/RouteWeek.h"
#include "route/ServiceInterval.h"

#include "db/Connection.h"

#include <QtTest>

// The week's route: the days each schedule falls on, the stops of a week in route
// order, and the route sheet that prints them.
class tst_ServiceDue : public QObject
{
    Q_OBJECT

private slots:
    void daysDueInAWeek_data();
    void daysDueInAWeek();
    void weekStartsOnTheLocalesFirstDay_data();
    void weekStartsOnTheLocalesFirstDay();
    void weekOfStopsInRouteOrder();
    void routeSheetPrintsEachDayAndTheUnscheduled();
};

namespace {

QDate day(int year, int month, int dayOfMonth)
{
    return QDate(year, month, dayOfMonth);
}

// Every date the schedule falls on in the seven days from `first`, "M/d" each.
QString due(const QDate& start, const QString& schedule, const QDate& first)
{
    const std::optional<route::Interval> interval = route::intervalOf(schedule);
    if (!interval)
        return QStringLiteral("never");
    QStringList dates;
    for (const QDate& date : route::occurrencesWithin(start, *interval, first, first.addDays(6)))
        dates << date.toString(QStringLiteral("M/d/yyyy"));
    return dates.isEmpty() ? QStringLiteral("none") : dates.join(QLatin1Char(' '));
}

} // namespace

void tst_ServiceDue::daysDueInAWeek_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QString>("schedule");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QString>("expected");
    const QDate jan31 = day(2026, 1, 31);
    QTest::newRow("monthly from Jan 31 falls on Feb 28") << jan31 << "Monthly" << day(2026, 2, 23) << "2/28/2026";
    QTest::newRow("and then Mar 31, counted from the start") << jan31 << "Monthly" << day(2026, 3, 28) << "3/31/2026";
    QTest::newRow("not on Mar 28, as chaining would") << jan31 << "Monthly" << day(2026, 3, 22) << "none";
    QTest::newRow("Feb 29 in a leap year") << day(2024, 1, 31) << "Monthly" << day(2024, 2, 26) << "2/29/2024";
    QTest::newRow("annually from Feb 29: Feb 28 in common years")
        << day(2024, 2, 29) << "Annually" << day(2027, 2, 22) << "2/28/2027";
    QTest::newRow("annually from Feb 29: Feb 29 again in the next leap year")
        << day(2024, 2, 29) << "Annually" << day(2028, 2, 26) << "2/29/2028";
    QTest::newRow("semi-annually from Aug 31") << day(2025, 8, 31) << "Semi-Annually" << day(2026, 2, 23)
                                               << "2/28/2026";
    QTest::newRow("equipment's semi-annual") << day(2025, 8, 31) << "Semi-Annual" << day(2026, 2, 23) << "2/28/2026";
    QTest::newRow("weekly on the start's weekday") << day(2025, 12, 31) << "Weekly" << day(2026, 3, 16)
                                                   << "3/18/2026";
    QTest::newRow("bi-weekly on alternate weeks") << day(2026, 3, 4) << "Bi-Weekly" << day(2026, 3, 16)
                                                  << "3/18/2026";
    QTest::newRow("bi-weekly not in between") << day(2026, 3, 4) << "Bi-Weekly" << day(2026, 3, 9) << "none";
    QTest::newRow("daily from the start on") << day(2026, 3, 19) << "Daily" << day(2026, 3, 16)
                                             << "3/19/2026 3/20/2026 3/21/2026 3/22/2026";
    QTest::newRow("daily across a leap day") << day(2024, 1, 1) << "daily" << day(2024, 2, 26)
                                             << "2/26/2024 2/27/2024 2/28/2024 2/29/2024 3/1/2024 3/2/2024 3/3/2024";
    QTest::newRow("the start itself") << day(2026, 3, 16) << "Annually" << day(2026, 3, 16) << "3/16/2026";
    QTest::newRow("never before the start") << day(2026, 3, 23) << "Weekly" << day(2026, 3, 16) << "none";
    QTest::newRow("Other is never due") << day(2026, 3, 16) << "Other" << day(2026, 3, 16) << "never";
    QTest::newRow("nor a schedule the program does not know")
        << day(2026, 3, 16) << "Fortnightly" << day(2026, 3, 16) << "never";
}

void tst_ServiceDue::daysDueInAWeek()
{
    QFETCH(QDate, start);
    QFETCH(QString, schedule);
    QFETCH(QDate, first);
    QFETCH(QString, expected);
    QCOMPARE(due(start, schedule, first), expected);
}

void tst_ServiceDue::weekStartsOnTheLocalesFirstDay_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("firstDay");
    QTest::addColumn<QDate>("expected");
    QTest::newRow("Monday weeks, a Sunday") << day(2026, 3, 22) << int(Qt::Monday) << day(2026, 3, 16);
    QTest::newRow("Monday weeks, the Monday") << day(2026, 3, 16) << int(Qt::Monday) << day(2026, 3, 16);
    QTest::newRow("Sunday weeks, a Saturday across a month end")
        << day(2026, 3, 7) << int(Qt::Sunday) << day(2026, 3, 1);
    QTest::newRow("Sunday weeks, across a year end") << day(2026, 1, 2) << int(Qt::Sunday) << day(2025, 12, 28);
}

void tst_ServiceDue::weekStartsOnTheLocalesFirstDay()
{
    QFETCH(QDate, date);
    QFETCH(int, firstDay);
    QFETCH(QDate, expected);
    QCOMPARE(route::weekStart(date, Qt::DayOfWeek(firstDay)), expected);
}

namespace {

// Accounts and equipment for the week of Monday 3/16/2026.
void addRouteRecords(const ReportFixture& fixture)
{
    fixture.db.exec(QStringLiteral(
        "INSERT INTO tblMain (RuroID, Company, Address, City, StartDate, Schedule, Mow, Edge, Mulch, Rake, Vacuum, "
        "Spray, Fertilize, Blow, Water, Other, Notes) VALUES "
        "('L-1', 'Oak Hill', '9 Bay Rd', 'Town', '3/4/2026', 'Weekly', 'YES', 'YES', 'NO', 'NO', 'NO', 'NO', 'NO', "
        "'YES', 'NO', 'NO', 'Gate code 4411'), "
        "('L-2', 'Elm Yard', '2 Ash St', 'Town', '3/11/2026', 'Weekly', 'YES', 'NO', 'NO', 'NO', 'NO', 'NO', 'NO', "
        "'NO', 'NO', 'NO', ''), "
        "('L-3', 'Bay Farm', '1 Mill Ln', 'Abbey', '1/31/2026', 'Monthly', 'NO', 'NO', 'YES', 'NO', 'NO', 'NO', "
        "'NO', 'NO', 'NO', 'NO', ''), "
        "('L-4', 'Pine Court', '5 Elm St', 'Town', '3/2/2026', 'Bi-Weekly', 'YES', 'NO', 'NO', 'NO', 'NO', 'NO', "
        "'NO', 'NO', 'NO', 'NO', ''), "
        "('L-5', 'Odd Jobs', '7 Oak Ave', 'Abbey', '3/16/2026', 'Other', 'NO', 'NO', 'NO', 'NO', 'NO', 'NO', 'NO', "
        "'NO', 'NO', 'YES', 'Call first'), "
        "('L-6', 'Late Start', '8 Oak Ave', 'Abbey', '4/1/2026', 'Weekly', 'YES', 'NO', 'NO', 'NO', 'NO', 'NO', "
        "'NO', 'NO', 'NO', 'NO', ''), "
        "('L-7', 'Ash Corner', '12 Ash St', 'Town', '3/4/2026', 'Weekly', 'YES', 'NO', 'NO', 'NO', 'NO', 'NO', "
        "'NO', 'NO', 'NO', 'NO', '')"));
    fixture.db.exec(QStringLiteral(
        "INSERT INTO tblEquip (EquipID, EquipType, EquipBrand, EquipModel, EquipSN, Schedule, DateNextMaint, Notes) "
        "VALUES ('M-1', 'Mower', 'Acme', 'R2', 'SN-77', 'Monthly', '1/18/2026', 'Blades'), "
        "('M-2', 'Trimmer', 'Zip', 'T1', '', 'Other', '3/20/2026', ''), "
        "('M-3', 'Blower', 'Zip', 'B4', '', 'Other', '3/27/2026', '')"));
}

QStringList stopLines(const QList<route::Stop>& stops)
{
    QStringList lines;
    for (const route::Stop& stop : stops)
        lines << QStringLiteral("%1 %2 %3 | %4 | %5")
                     .arg(stop.day.isValid() ? stop.day.toString(QStringLiteral("M/d")) : QStringLiteral("-"),
                          stop.id, stop.city, stop.work, stop.notes);
    return lines;
}

// The week's stops, and the counts alone, which must agree with them.
std::pair<route::Week, route::DueCounts> readWeek(const ReportFixture& fixture, const QDate& first)
{
    ruro::Connection db;
    db.setConnectionString(QStringLiteral("Data Source=") + fixture.db.databasePath());
    db.open();
    route::Week week = route::readWeek(db, first);
    const route::DueCounts counts = route::readDueCounts(db, first);
    db.close();
    return {std::move(week), counts};
}

} // namespace

void tst_ServiceDue::weekOfStopsInRouteOrder()
{
    ReportFixture fixture;
    addRouteRecords(fixture);

    const auto [week, counts] = readWeek(fixture, day(2026, 3, 16));

    QCOMPARE(stopLines(week.stops), (QStringList{
                                        "3/16 L-4 Town | Mow | ",
                                        "3/18 L-2 Town | Mow | ",
                                        "3/18 L-7 Town | Mow | ",
                                        "3/18 L-1 Town | Mow, Edge, Blower | Gate code 4411",
                                        "3/18 M-1  | Maintenance: Mower Acme R2 (SN SN-77) | Blades",
                                        "3/20 M-2  | Maintenance: Trimmer Zip T1 | ",
                                    }));
    QCOMPARE(stopLines(week.unscheduled), QStringList{"- L-5 Abbey | Other | Call first"});
    QCOMPARE(week.serviceCount(), 4);
    QCOMPARE(week.maintenanceCount(), 2);
    QCOMPARE(counts.services, 4);
    QCOMPARE(counts.maintenance, 2);

    // Two weeks on: the monthly account on the 31st, the bi-weekly one back, the late
    // starter's first visit, and within the day the cities, the streets and the house
    // numbers in order (2 and 12 Ash St before 9 Bay Rd).
    const auto [later, laterCounts] = readWeek(fixture, day(2026, 3, 30));
    QCOMPARE(stopLines(later.stops), (QStringList{
                                         "3/30 L-4 Town | Mow | ",
                                         "3/31 L-3 Abbey | Mulch | ",
                                         "4/1 L-6 Abbey | Mow | ",
                                         "4/1 L-2 Town | Mow | ",
                                         "4/1 L-7 Town | Mow | ",
                                         "4/1 L-1 Town | Mow, Edge, Blower | Gate code 4411",
                                     }));
    QCOMPARE(laterCounts.services, 6);
    QCOMPARE(laterCounts.maintenance, 0);
}

void tst_ServiceDue::routeSheetPrintsEachDayAndTheUnscheduled()
{
    ReportFixture fixture;
    addRouteRecords(fixture);
    const route::Week week = readWeek(fixture, day(2026, 3, 16)).first;

    const auto sheet = route::routeSheet(week, QStringLiteral("Greene Lawn & Garden"), day(2026, 3, 15));

    QCOMPARE(sheet->pageCount(), 1);
    const QStringList texts = allTexts(*sheet);
    QVERIFY2(inOrder(texts, {"Greene Lawn & Garden", "Route Sheet", "Monday 3/16/2026 to Sunday 3/22/2026",
                             "Monday, March 16, 2026", "Stops: 1", "L-4", "Pine Court", "5 Elm St",
                             "Wednesday, March 18, 2026", "Stops: 4", "L-2", "L-7", "L-1", "Mow, Edge, Blower",
                             "Gate code 4411", "M-1", "Equipment", "Friday, March 20, 2026", "M-2",
                             "No fixed schedule", "Stops: 1", "L-5", "Odd Jobs",
                             "Services: 4     Equipment maintenance: 2     No fixed schedule: 1", "Page", "1"}),
             qPrintable(texts.join(QStringLiteral(" | "))));
}

QTEST_MAIN(tst_ServiceDue)
#include "tst_ServiceDue.moc"
