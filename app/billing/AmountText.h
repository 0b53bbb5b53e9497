#pragma once

#include <QString>
#include <optional>

// Amounts as the billing forms read them from their boxes and write them into them.
// A point for decimals and a comma for thousands, whatever the machine's locale.
namespace billing::AmountText {

// The single an amount text stands for: an optional sign, digits with commas between
// groups of three as the lists show them, and one optional decimal point ("1,234.50",
// "1000", "-5", ".75"); nothing for any other text ("", "abc", "1.2.3", "12,50", "1e3")
// nor for an amount too large for a single.
std::optional<float> parse(const QString& text);

// An amount as a list shows it, made to fit a box of at most maxLength characters:
// unchanged when it fits, otherwise ungrouped with as many decimals as fit, so that
// a box never cuts an amount into a different one (100,000.05 becomes 100000.05, not
// 100,000.0).
QString fitBox(const QString& shown, int maxLength);

} // namespace billing::AmountText
