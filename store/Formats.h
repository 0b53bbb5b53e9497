#pragma once

#include "RuroExport.h"

#include <QDateTime>
#include <QString>

namespace ruro {

// The fixed text forms of values in statements and in the error log, whatever the
// machine's locale: short date M/d/yyyy, long time h:mm:ss AP.
RURO_EXPORT QString shortDateText(const QDate& date);
RURO_EXPORT QString longTimeText(const QTime& time);

// A date value as written into a statement: the short date, followed by a blank and
// the long time unless the time of day is midnight.
RURO_EXPORT QString dateText(const QDateTime& value);

// The dates of the tables added since (payments, voids): ISO 8601 text, which sorts
// as written and so range-queries in SQL: 2026-12-13, 2026-12-13 14:05:00.
RURO_EXPORT QString isoDateText(const QDate& date);
RURO_EXPORT QString isoDateTimeText(const QDateTime& value);

// Reads dateText's forms and the ISO forms back; invalid when the text is none of them.
RURO_EXPORT QDateTime parseDateText(const QString& text);

// The calendar date of a stored date of any of those forms, time of day ignored;
// invalid for anything else. Reads the digits straight, without the locale's date
// parser, for reads of hundreds of thousands of dates.
RURO_EXPORT QDate storedDate(QStringView text);

// An amount as an unquoted number: the shortest decimal text that reads back as the
// same value, never in exponent form (25, 12.5, 19.99, 0.75, 123456.78).
RURO_EXPORT QString moneyText(double value);

// The text without the blanks (spaces only, not tabs or line breaks) at either end, as
// the forms and the statements trim what the operator typed.
RURO_EXPORT QString withoutOuterBlanks(const QString& text);

} // namespace ruro
