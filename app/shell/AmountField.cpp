#include "AmountField.h"

#include "AmountText.h"
#include "WaitCursor.h"

#include "MessageBox.h"

#include <QLineEdit>

namespace AmountField {

void setUp(QLineEdit* box)
{
    box->setMaxLength(MaxLength);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

Verdict check(const QString& text, const Checks& checks)
{
    if (text.isEmpty()) {
        if (checks.missing.isEmpty())
            return {0.0, {}, false};
        return {std::nullopt, checks.missing, false};
    }
    const std::optional<double> amount = AmountText::parse(text);
    if (!amount)
        return {std::nullopt, checks.incorrect, checks.emptyIncorrect};
    const double cents = AmountText::roundedToCents(*amount);
    if (cents < 0)
        return {std::nullopt, checks.negative, false};
    return {cents, {}, false};
}

std::optional<double> checked(QLineEdit* box, const Checks& checks)
{
    const Verdict verdict = check(box->text(), checks);
    if (verdict.amount)
        return verdict.amount;
    if (verdict.emptyBox)
        box->clear();
    WaitCursor::restoreAll();
    ruro::messageBox(verdict.message, ruro::MessageStyle::Critical, QString());
    box->setFocus(Qt::OtherFocusReason);
    return std::nullopt;
}

} // namespace AmountField
