#pragma once

#include "../RuroExport.h"

#include <QDate>
#include <QString>

#include <array>
#include <vector>

namespace ruro {
class Connection;
}

// Who owes what, and since when. An invoice ages by its current charge from its due
// date; payments settle the oldest invoices first, so what an account still owes is
// its newest invoices, as far as its balance reaches. The part of a balance that no
// invoice explains (invoices older than the balance rule, deleted invoices, balances
// brought in by an import) is the earlier balance, older than any invoice. A balance
// below 0 is a credit and does not age.
namespace ruro::receivables {

// The columns of an aging, by whole days past the due date.
enum class Age { Current, Days1To30, Days31To60, Days61To90, Over90 };
inline constexpr int AgeCount = 5;

// The column of an amount due on dueDate, on asOf; an unknown due date is the oldest.
RURO_EXPORT Age ageOf(const QDate& dueDate, const QDate& asOf);

// An invoice's part in a balance.
struct Charge
{
    QDate invoiceDate;
    QDate dueDate;
    double amount = 0; // its current charge
};

struct RURO_EXPORT Aging
{
    // The invoices' unpaid parts by age; the earlier balance is not among them.
    std::array<double, AgeCount> byAge{};
    double earlierBalance = 0;
    double credit = 0;  // a balance below 0, as it stands (negative)
    QDate oldestUnpaid; // the invoice date of the oldest invoice not paid in full

    // What falls in the column, the earlier balance counting as the oldest.
    double inColumn(Age age) const;
    // The balance: every column, the earlier balance and the credit.
    double total() const;
};

// Ages a balance on asOf over the account's invoices (not void), in any order: the
// oldest are those due first, then those invoiced first, then the order given.
RURO_EXPORT Aging ageBalance(double balance, std::vector<Charge> charges, const QDate& asOf);

struct AccountAging
{
    QString ruroId;
    QString company;
    double balance = 0;
    Aging aging;
};

// Every account whose balance is not 0, aged on asOf over its invoices that are not
// void, in the order the accounts were added. Reads through the open connection, of
// any schema version; throws ruro::Error.
RURO_EXPORT std::vector<AccountAging> ageAccounts(Connection& db, const QDate& asOf);

// The accounts' agings added column by column (oldestUnpaid: the oldest of them).
RURO_EXPORT Aging totalOf(const std::vector<AccountAging>& accounts);

} // namespace ruro::receivables
