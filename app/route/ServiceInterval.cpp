#include "ServiceInterval.h"

#include <algorithm>

namespace route {

namespace {

struct Named
{
    const char* schedule;
    Interval interval;
};

constexpr Named Intervals[] = {
    {"Daily", {Interval::Unit::Days, 1}},          {"Weekly", {Interval::Unit::Days, 7}},
    {"Bi-Weekly", {Interval::Unit::Days, 14}},     {"Monthly", {Interval::Unit::Months, 1}},
    {"Semi-Annually", {Interval::Unit::Months, 6}}, {"Semi-Annual", {Interval::Unit::Months, 6}},
    {"Annually", {Interval::Unit::Months, 12}},
};

int monthIndex(const QDate& date)
{
    return date.year() * 12 + date.month() - 1;
}

} // namespace

std::optional<Interval> intervalOf(const QString& schedule)
{
    const QString name = schedule.trimmed();
    for (const Named& named : Intervals) {
        if (name.compare(QLatin1String(named.schedule), Qt::CaseInsensitive) == 0)
            return named.interval;
    }
    return std::nullopt;
}

QDate occurrence(const QDate& first, const Interval& interval, int n)
{
    if (interval.unit == Interval::Unit::Days)
        return first.addDays(qint64(n) * interval.count);
    return first.addMonths(n * interval.count);
}

QList<QDate> occurrencesWithin(const QDate& first, const Interval& interval, const QDate& from, const QDate& to)
{
    QList<QDate> dates;
    if (!first.isValid() || !from.isValid() || !to.isValid() || to < first || to < from || interval.count <= 0)
        return dates;
    // The first n whose date cannot lie after `from`: no date before it is wanted.
    int n = 0;
    if (interval.unit == Interval::Unit::Days)
        n = int(std::max<qint64>(0, first.daysTo(from) / interval.count));
    else
        n = std::max(0, (monthIndex(from) - monthIndex(first)) / interval.count);
    for (QDate date = occurrence(first, interval, n); date <= to; date = occurrence(first, interval, ++n)) {
        if (date >= from)
            dates.append(date);
    }
    return dates;
}

} // namespace route
