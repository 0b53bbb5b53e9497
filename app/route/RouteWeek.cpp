#include "RouteWeek.h"

#include "ServiceInterval.h"
#include "accounts/AccountChecks.h"

#include "Formats.h"
#include "RecordSet.h"
#include "db/Connection.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace route {

namespace {

const QString AccountsQuery = QStringLiteral(
    "SELECT RuroID, Company, Address, City, StartDate, Schedule, Mow, Edge, Mulch, Rake, Vacuum, Spray, "
    "Fertilize, Blow, Water, Other, Notes FROM tblMain;");
const QString EquipmentQuery = QStringLiteral(
    "SELECT EquipID, EquipType, EquipBrand, EquipModel, EquipSN, Schedule, DateNextMaint, Notes FROM tblEquip;");
const QString AccountDatesQuery = QStringLiteral("SELECT StartDate, Schedule FROM tblMain;");
const QString EquipmentDatesQuery = QStringLiteral("SELECT DateNextMaint, Schedule FROM tblEquip;");

// Reads one record set's columns by name, once.
class Columns
{
public:
    Columns(const RecordSet& records, std::initializer_list<const char*> names)
        : m_records(records)
    {
        for (const char* name : names)
            m_index.append(records.columnIndex(QLatin1String(name)));
    }
    QString text(int row, int column) const { return m_records.valueAt(row, m_index[column]).toString().trimmed(); }
    QDate date(int row, int column) const { return ruro::storedDate(m_records.textAt(row, m_index[column])); }

private:
    const RecordSet& m_records;
    QList<int> m_index;
};

// The days a schedule falls on within the week. A schedule without an interval falls
// on its first date only when `onceWithout` (a machine's next maintenance), else never.
QList<QDate> daysDue(const QDate& start, const QString& schedule, const Week& week, bool onceWithout)
{
    if (!start.isValid())
        return {};
    if (const std::optional<Interval> interval = intervalOf(schedule))
        return occurrencesWithin(start, *interval, week.first, week.last);
    if (onceWithout && start >= week.first && start <= week.last)
        return {start};
    return {};
}

QString services(const Columns& columns, int row, int firstFlag)
{
    QStringList done;
    const QStringList& captions = AccountChecks::serviceCaptions();
    for (int k = 0; k < AccountChecks::ServiceCount; ++k) {
        if (columns.text(row, firstFlag + k).compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0)
            done.append(captions[k]);
    }
    return done.join(QStringLiteral(", "));
}

QString joined(std::initializer_list<QString> parts)
{
    QStringList present;
    for (const QString& part : parts) {
        if (!part.isEmpty())
            present.append(part);
    }
    return present.join(QLatin1Char(' '));
}

// Where a stop comes in its day: the accounts before the equipment; the accounts by
// city, then street, then house number, so that one street's stops come together and
// in order ("9 Elm St" before "12 Elm St").
struct RouteKey
{
    QDate day;
    bool equipment;
    QString city;
    QString street;
    qint64 number;
    QString id;

    explicit RouteKey(const Stop& stop)
        : day(stop.day)
        , equipment(stop.equipment)
        , city(stop.city.toCaseFolded())
        , number(0)
        , id(stop.id.toCaseFolded())
    {
        const QString address = stop.address.trimmed();
        qsizetype digits = 0;
        while (digits < address.size() && address[digits].isDigit())
            ++digits;
        if (digits == 0) {
            street = address.toCaseFolded();
            return;
        }
        number = address.left(std::min<qsizetype>(digits, 15)).toLongLong();
        const qsizetype blank = address.indexOf(QLatin1Char(' '), digits);
        street = blank < 0 ? QString() : address.mid(blank + 1).trimmed().toCaseFolded();
    }

    bool operator<(const RouteKey& other) const
    {
        return std::tie(day, equipment, city, street, number, id)
            < std::tie(other.day, other.equipment, other.city, other.street, other.number, other.id);
    }
};

void sortForRoute(QList<Stop>& stops)
{
    std::vector<std::pair<RouteKey, qsizetype>> keyed;
    keyed.reserve(size_t(stops.size()));
    for (qsizetype i = 0; i < stops.size(); ++i)
        keyed.emplace_back(RouteKey(stops[i]), i);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<Stop> sorted;
    sorted.reserve(stops.size());
    for (const auto& [key, index] : keyed)
        sorted.append(std::move(stops[index]));
    stops = std::move(sorted);
}

RecordSetPtr query(ruro::Connection& db, const QString& statement)
{
    RecordSetPtr records = db.execute(statement);
    if (!records)
        throw ruro::Error(ruro::ErrorNumber::ObjectClosed, QStringLiteral("The records could not be read."));
    return records;
}

void addAccounts(const RecordSet& accounts, Week& week)
{
    enum { Id, Company, Address, City, Start, Schedule, FirstService, Notes = FirstService + AccountChecks::ServiceCount };
    const Columns columns(accounts, {"RuroID", "Company", "Address", "City", "StartDate", "Schedule", "Mow", "Edge",
                                     "Mulch", "Rake", "Vacuum", "Spray", "Fertilize", "Blow", "Water", "Other", "Notes"});
    for (int row = 0; row < accounts.recordCount(); ++row) {
        const QDate start = columns.date(row, Start);
        const QString schedule = columns.text(row, Schedule);
        const bool fixed = start.isValid() && intervalOf(schedule).has_value();
        const QList<QDate> days = fixed ? daysDue(start, schedule, week, false) : QList<QDate>{QDate()};
        for (const QDate& day : days) {
            Stop stop{day,
                      columns.text(row, Id),
                      columns.text(row, Company),
                      columns.text(row, Address),
                      columns.text(row, City),
                      services(columns, row, FirstService),
                      schedule,
                      columns.text(row, Notes)};
            (fixed ? week.stops : week.unscheduled).append(std::move(stop));
        }
    }
}

void addEquipment(const RecordSet& equipment, Week& week)
{
    enum { Id, Type, Brand, Model, Serial, Schedule, Next, Notes };
    const Columns columns(equipment,
                          {"EquipID", "EquipType", "EquipBrand", "EquipModel", "EquipSN", "Schedule", "DateNextMaint", "Notes"});
    for (int row = 0; row < equipment.recordCount(); ++row) {
        const QString schedule = columns.text(row, Schedule);
        for (const QDate& day : daysDue(columns.date(row, Next), schedule, week, true)) {
            const QString serial = columns.text(row, Serial);
            Stop stop;
            stop.day = day;
            stop.id = columns.text(row, Id);
            stop.name = QStringLiteral("Equipment");
            stop.work = QStringLiteral("Maintenance: ")
                + joined({columns.text(row, Type), columns.text(row, Brand), columns.text(row, Model)})
                + (serial.isEmpty() ? QString() : QStringLiteral(" (SN %1)").arg(serial));
            stop.schedule = schedule;
            stop.notes = columns.text(row, Notes);
            stop.equipment = true;
            week.stops.append(std::move(stop));
        }
    }
}

} // namespace

int Week::serviceCount() const
{
    return int(std::count_if(stops.begin(), stops.end(), [](const Stop& stop) { return !stop.equipment; }));
}

int Week::maintenanceCount() const
{
    return int(stops.size()) - serviceCount();
}

Week readWeek(ruro::Connection& db, const QDate& first)
{
    Week week;
    week.first = first;
    week.last = first.addDays(6);
    addAccounts(*query(db, AccountsQuery), week);
    addEquipment(*query(db, EquipmentQuery), week);
    sortForRoute(week.stops);
    sortForRoute(week.unscheduled);
    return week;
}

DueCounts readDueCounts(ruro::Connection& db, const QDate& first)
{
    Week week;
    week.first = first;
    week.last = first.addDays(6);
    DueCounts counts;
    const RecordSetPtr accounts = query(db, AccountDatesQuery);
    // The dates are read straight from their text: a hundred thousand accounts are
    // counted at every refresh of the home view.
    for (int row = 0; row < accounts->recordCount(); ++row)
        counts.services += int(
            daysDue(ruro::storedDate(accounts->textAt(row, 0)), accounts->textAt(row, 1), week, false).size());
    const RecordSetPtr equipment = query(db, EquipmentDatesQuery);
    for (int row = 0; row < equipment->recordCount(); ++row)
        counts.maintenance += int(
            daysDue(ruro::storedDate(equipment->textAt(row, 0)), equipment->textAt(row, 1), week, true).size());
    return counts;
}

QDate weekStart(const QDate& day, Qt::DayOfWeek firstDay)
{
    return day.addDays(-((day.dayOfWeek() - int(firstDay) + 7) % 7));
}

} // namespace route
