#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// Money as the operator types it into a form's box and as the forms show it: a point
// for decimals and a comma for thousands, whatever the machine's locale.
namespace AmountText {

// The largest amount the program keeps, to the cent.
inline constexpr double Largest = 99'999'999.99;

// The amount a text stands for: an optional sign, digits with commas between
// groups of three ("1,250", "-12.5", ".75"), one optional decimal point. Nothing for
// any other text ("", "abc", "1.2.3", "-", "12,50", "1e3") nor for an amount that
// rounds beyond 99,999,999.99 either way: such an amount is refused, never rounded.
std::optional<double> parse(const QString& text);

// "##,##0.#0": 1,234.50.
QString grouped(double amount);

// An amount shown in a list, made to fit a box of at most maxLength characters:
// unchanged when it fits, otherwise written without grouping, then shorter still, so
// that a box never cuts an amount into a different one (1,234.56 in a 7-character
// box becomes 1234.56, not 1,234.5). A text that is no amount is left as it is.
QString fitBox(const QString& shown, int maxLength);

// To whole cents, halves away from zero (12.345 -> 12.35).
double roundedToCents(double amount);

// Sums of money are worked out in whole cents, where 0.1 + 0.2 is 0.3.
qint64 toCents(double amount);
double fromCents(qint64 cents);

} // namespace AmountText
