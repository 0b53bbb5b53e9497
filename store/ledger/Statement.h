#pragma once

#include "Receivables.h"

#include "../RuroExport.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

namespace ruro {
class Connection;
}

// A customer's statement for a period: the balance it opened with, the invoices
// (their current charges: the past due is in the balance already) and payments in
// date order with the balance after each, and the balance it closed with.
//
// The balances are worked back from the account's balance as stored, so a statement
// that ends today always closes on it, whatever history is missing. Voided items are
// listed, marked void, and count for nothing: their void took back what they did.
// Before the day payments began to be recorded an account's history has its invoices
// but not its payments; a period reaching back before that day starts on it, with
// the balance brought forward from everything earlier.
namespace ruro::statements {

struct Entry
{
    enum class Kind { Invoice, Payment };
    Kind kind = Kind::Invoice;
    QString id;        // I-n, P-n
    QDate date;        // the invoice's or payment's date
    QDateTime entered; // when it was written: the order within a day
    double amount = 0; // the current charge, or the amount received
    QDate dueDate;     // an invoice's
    QString method;    // a payment's
    QString reference; // a payment's
    QDate voidDate;    // valid when void
};

struct Line
{
    enum class Kind { Opening, BroughtForward, Invoice, Payment };
    Kind kind = Kind::Opening;
    QDate date;
    QString id;
    QString method;
    QString reference;
    double charge = 0;
    double payment = 0;
    double balance = 0; // after the line; a void line leaves it as it was
    QDate voidDate;     // valid when void
};

struct Statement
{
    QDate from;
    QDate to;
    std::vector<Line> lines; // the opening balance or balance brought forward first
    double closing = 0;
    receivables::Aging aging; // on the last day of the period
};

// The statement of an account whose balance is currentBalance now, over its entries
// in any order.
RURO_EXPORT Statement compose(double currentBalance, std::vector<Entry> entries, const QDate& from, const QDate& to,
                              const QDate& historyStart);

struct Account
{
    QString ruroId;
    QString company;
    QString address;
    QString city;
    QString state;
    QString zip;
    double balance = 0;
};

struct CustomerStatement
{
    Account account;
    Statement statement;
};

// The account's statement, read through the open connection, of any schema version.
// Throws ruro::Error: ItemNotFound when there is no such account.
RURO_EXPORT CustomerStatement readStatement(Connection& db, const QString& ruroId, const QDate& from,
                                            const QDate& to);

// The accounts whose balance is not 0, by customer name.
RURO_EXPORT QStringList accountsWithBalance(Connection& db);

} // namespace ruro::statements
