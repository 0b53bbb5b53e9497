/*
 * Runs an invoice's checks in a fixed order and stops at the first one that fails. It returns
 * either the amounts in whole cents or the field and message of the failure, never both. Each
 * amount text goes through AmountField::check with that field's own messages. The sum and the date
 * are checked only after both amounts pass.
 */
#include "InvoiceChecks.h"

#include "shell/AmountField.h"
#include "shell/AmountText.h"

namespace InvoiceChecks {

namespace {

const AmountField::Checks ChargeChecks{QStringLiteral("Current Charge is missing! "),
                                       QStringLiteral("Incorrect data in the Current Charge box! "),
                                       QStringLiteral("Current Charge can't be negative! ")};
// An empty past-due amount is none; a mistyped one is refused, never taken as 0.
const AmountField::Checks PastDueChecks{QString(), QStringLiteral("Incorrect data in the Past Due Amount box! "),
                                        QStringLiteral("Past Due Amount can't be negative! "), false};

// Builds a Verdict with no amounts. The field is left as typed unless `emptyField` is set.
Verdict failed(Field field, const QString& message, bool emptyField = false)
{
    return {std::nullopt, Failure{field, message, emptyField}};
}

} // namespace

Verdict check(const Typed& invoice, const QDate& today)
{
    using AmountText::toCents;
    const AmountField::Verdict charge = AmountField::check(invoice.currentCharge, ChargeChecks);
    if (!charge.amount)
        return failed(Field::CurrentCharge, charge.message, charge.emptyBox);
    const AmountField::Verdict pastDue = AmountField::check(invoice.pastDue, PastDueChecks);
    if (!pastDue.amount)
        return failed(Field::PastDueAmount, pastDue.message, pastDue.emptyBox);
    // Each amount can pass on its own while the sum goes over the largest amount. The sum is taken
    // in cents: 10.10 and 5.05 give 1010 + 505 = 1515. An overflowing sum points at Current Charge
    // with the invoice amount's message.
    const qint64 total = toCents(*charge.amount) + toCents(*pastDue.amount);
    if (total > toCents(AmountText::Largest))
        return failed(Field::CurrentCharge, QStringLiteral("Incorrect data in the Invoice Amount box! "));
    // Only dates are compared, so an invoice dated today passes and one dated yesterday fails.
    if (invoice.invoiceDate < today)
        return failed(Field::InvoiceDate, QStringLiteral("Invoice date is earlier than the current date! "));
    return {Amounts{toCents(*charge.amount), toCents(*pastDue.amount), total}, std::nullopt};
}

} // namespace InvoiceChecks
