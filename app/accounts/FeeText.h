#pragma once

#include <QString>
#include <optional>

// The usual fee of an account as the operator types it and as the forms show it.
// Numbers are read and written with a point for decimals and a comma for thousands,
// whatever the machine's locale.
namespace FeeText {

// The amount a fee text stands for: digits with an optional sign, an optional
// decimal point with decimals, and commas between groups of three digits
// ("1,250", "-12.5", ".75"); nothing for any other text ("abc", "1.2.3", "-", "12,50").
std::optional<double> parse(const QString& text);

// The fee as the record store takes it: a single rounded to two decimals
// (12.345 -> 12.35, halves away from zero).
float rounded(double amount);

// "##,##0.#0": 1,234.50.
QString grouped(double amount);

// The fee as a box of at most maxLength characters shows it: grouped when that
// fits, otherwise the same amount written shorter (1234.50, then 12345.5), so that
// what the box holds always reads back as the same fee.
QString boxText(double amount, int maxLength);

} // namespace FeeText
