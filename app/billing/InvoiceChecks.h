#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>
#include <optional>

// An invoice's amounts and date and the checks they pass before it is issued, without
// any window: the invoice form shows a failing check's message in a box and moves the
// focus; the batch of invoices lists it beside the account.
namespace InvoiceChecks {

// An invoice as typed: the amounts' texts already trimmed of blanks.
struct Typed
{
    QString currentCharge;
    QString pastDue; // empty is none
    QDate invoiceDate;
};

// Where a failing check points.
enum class Field { CurrentCharge, PastDueAmount, InvoiceDate };

struct Failure
{
    Field field;
    QString message;         // as the form shows it
    bool emptyField = false; // the form empties the field before moving there
};

// In whole cents, once the checks pass.
struct Amounts
{
    qint64 currentCharge = 0;
    qint64 pastDue = 0;
    qint64 invoiceAmount = 0; // their sum
};

struct Verdict
{
    std::optional<Amounts> amounts; // when every check passed
    std::optional<Failure> failure; // the first that failed
};

// The checks in the form's order: current charge, past due, their sum within the
// largest amount, and an invoice date not before today.
Verdict check(const Typed& invoice, const QDate& today);

} // namespace InvoiceChecks
