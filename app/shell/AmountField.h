#pragma once

#include <QString>
#include <optional>

class QLineEdit;

// A box into which money is typed, and its checks before a save: the same in every form.
namespace AmountField {

// The longest amount the program keeps, as people type it: "99,999,999.99".
inline constexpr int MaxLength = 13;

// Right-aligned, with room for the longest amount as typed, so that no limit ever cuts
// a typed amount into a different one.
void setUp(QLineEdit* box);

struct Checks
{
    QString missing;   // an empty box; with no message, an empty box is 0
    QString incorrect; // no amount (AmountText::parse), or beyond the range
    QString negative;  // below zero
    bool emptyIncorrect = true; // the box is emptied after `incorrect`
};

// What the checks make of a typed text, without a box: the amount rounded to the cent,
// or the message of the first check that fails.
struct Verdict
{
    std::optional<double> amount;
    QString message;       // empty when the amount passed
    bool emptyBox = false; // the box is to be emptied (`incorrect` with emptyIncorrect)
};
Verdict check(const QString& text, const Checks& checks);

// The box's amount rounded to the cent, once it passes the checks in the order above.
// A failing check shows its message (critical, under the program title), moves the
// focus to the box and gives nothing.
std::optional<double> checked(QLineEdit* box, const Checks& checks);

} // namespace AmountField
