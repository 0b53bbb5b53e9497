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

} // namespace reports
