#pragma once

#include <QString>
#include <optional>

// The Original Cost box's text and the amount it stands for.
namespace CostText {

// An optional sign, digits (with commas between every three of the whole part, or
// none at all) and at most one decimal point: "1,250.00", "-12", ".5". Nothing else
// is an amount: no exponent, no currency sign, no blanks inside.
std::optional<double> parse(const QString& text);

// An amount as the box shows it: thousands grouped, two decimals ("1,250.00").
QString format(double amount);

} // namespace CostText
