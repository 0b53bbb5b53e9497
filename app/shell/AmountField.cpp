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

std::optional<double> checked(QLineEdit* box, const Checks& checks)
{
    const auto refuse = [box](const QString& message) -> std::optional<double> {
        WaitCursor::restoreAll();
        ruro::messageBox(message, ruro::MessageStyle::Critical, QString());
        box->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    };
    if (box->text().isEmpty()) {
        if (checks.missing.isEmpty())
            return 0.0;
        return refuse(checks.missing);
    }
    const std::optional<double> amount = AmountText::parse(box->text());
    if (!amount) {
        if (checks.emptyIncorrect)
            box->clear();
        return refuse(checks.incorrect);
    }
    const double cents = AmountText::roundedToCents(*amount);
    if (cents < 0)
        return refuse(checks.negative);
    return cents;
}

} // namespace AmountField
