#pragma once

#include "ReportDefinition.h"

#include <QString>
#include <QVariant>

namespace reports {

// A dollar sign and the amount with thousands separators and two decimals, rounded
// half away from zero; a negative amount leads with a minus: -$1,234.50.
QString formatMoney(double amount);

// A value as its item prints it; a null value prints nothing.
QString formatValue(const QVariant& value, ValueFormat format);

// The characters a format writes its numbers or dates with: digits, signs and
// separators. None for Plain, which prints values as they are.
QStringView formatCharacters(ValueFormat format);
// True when formatValue writes the value with the format's own characters only: a
// number in money or count format, a date in short date format.
bool writesWithFormatCharacters(const QVariant& value, ValueFormat format);

} // namespace reports
