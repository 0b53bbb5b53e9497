#pragma once

#include "Error.h"
#include "Formats.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Helpers for building the record store's statement texts.
namespace ruro::statement {

// An array element the operation reads; a short array fails the operation like any
// other error inside its frame.
template <typename T>
T& element(QList<T>& values, int index)
{
    if (index < 0 || index >= values.size())
        throw Error(ErrorNumber::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    return values[index];
}

// Text that is already a literal's content (cleaned text, dates) between quotes.
inline QString quoted(const QString& text)
{
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

// A value placed as the caller passed it (identifiers, flags, schedules, kinds): its
// apostrophes are doubled in a copy, so that no value can end its literal and widen
// the statement, and the caller's variable stays as it was.
QString quotedUnchanged(const QString& value);

// One "Column = 'value'," piece of an UPDATE statement's SET list, for cleaned text.
inline QString assignQuoted(const char* column, const QString& value)
{
    return QLatin1String(column) + QStringLiteral(" = ") + quoted(value) + QLatin1Char(',');
}

// The same for a value placed unchanged.
inline QString assignUnchanged(const char* column, const QString& value)
{
    return QLatin1String(column) + QStringLiteral(" = ") + quotedUnchanged(value) + QLatin1Char(',');
}

// The largest amount the business writes: the amount boxes take no more.
inline constexpr double LargestAmount = 99999999.99;

// An amount as the store keeps it. Refuses a value that is not a finite number or
// whose size is beyond LargestAmount: nothing is ever rounded into range.
double checkedMoney(double value);

// The same for an amount that cannot be below 0: fees, costs, charges, payments.
double checkedMoneyNotNegative(double value);

// The checked amounts as unquoted numbers.
QString money(double value);
QString moneyNotNegative(double value);

// A date as written into a statement. Refuses an invalid date, and one outside the
// years 1 to 9999 that the short date form cannot write.
QString date(const QDateTime& value);

inline QString now()
{
    return dateText(QDateTime::currentDateTime());
}

// The version of its record that an update's caller read, when it passes one: the
// element at `index`, if the array has it and it is not blank. Refuses one that is
// not a whole number. Without one (an older caller) the update checks no version.
std::optional<qint64> callerVersion(const QStringList& values, int index);

// " AND Version = 3" when the caller passed a version, else nothing.
QString andVersionIs(const std::optional<qint64>& version);

// Doubles every apostrophe and removes every null character in the caller's text,
// and returns it without leading and trailing blanks.
QString clean(QString& text);

// The value that clean() gives a literal for, where a value is bound instead of
// written into the text: without null characters and leading and trailing blanks.
QString cleanValue(const QString& text);

} // namespace ruro::statement
