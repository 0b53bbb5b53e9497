#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// How often a schedule comes round, and the days it falls on: an account is due, and
// a machine needs its maintenance, on its first date plus whole multiples of its
// schedule's interval.
namespace route {

struct Interval
{
    enum class Unit { Days, Months };
    Unit unit;
    int count;

    bool operator==(const Interval&) const = default;
};

// The interval of an account's schedule (Daily, Weekly, Bi-Weekly, Monthly,
// Semi-Annually, Annually) or an equipment record's (Semi-Annual for six months), in
// any case. None for Other, which has no fixed interval, and for any other text.
std::optional<Interval> intervalOf(const QString& schedule);

// The n-th date after `first` (n >= 0). Months count from `first` itself, not from
// the date before, so that a day past a short month's end comes back: Jan 31 gives
// Feb 28 (29 in a leap year), then Mar 31.
QDate occurrence(const QDate& first, const Interval& interval, int n);

// Every occurrence from `from` to `to`, both included, in order.
QList<QDate> occurrencesWithin(const QDate& first, const Interval& interval, const QDate& from, const QDate& to);

} // namespace route
