#include "Receivables.h"

#include "Cents.h"
#include "LedgerSchema.h"

#include "../Formats.h"
#include "../db/Connection.h"

#include <algorithm>

namespace ruro::receivables {

Age ageOf(const QDate& dueDate, const QDate& asOf)
{
    if (!dueDate.isValid())
        return Age::Over90;
    const qint64 late = dueDate.daysTo(asOf);
    if (late <= 0)
        return Age::Current;
    if (late <= 30)
        return Age::Days1To30;
    if (late <= 60)
        return Age::Days31To60;
    if (late <= 90)
        return Age::Days61To90;
    return Age::Over90;
}

double Aging::inColumn(Age age) const
{
    const double amount = byAge[size_t(age)];
    return age == Age::Over90 ? cents::amount(cents::of(amount) + cents::of(earlierBalance)) : amount;
}

double Aging::total() const
{
    qint64 sum = cents::of(earlierBalance) + cents::of(credit);
    for (const double amount : byAge)
        sum += cents::of(amount);
    return cents::amount(sum);
}

Aging ageBalance(double balance, std::vector<Charge> charges, const QDate& asOf)
{
    Aging aging;
    qint64 owed = cents::of(balance);
    if (owed < 0) {
        aging.credit = cents::amount(owed);
        return aging;
    }
    std::stable_sort(charges.begin(), charges.end(), [](const Charge& a, const Charge& b) {
        return a.dueDate != b.dueDate ? a.dueDate < b.dueDate : a.invoiceDate < b.invoiceDate;
    });
    // Payments settle the oldest first: what is owed is the newest invoices' charges,
    // as far back as the balance reaches.
    std::array<qint64, AgeCount> byAge{};
    for (auto charge = charges.rbegin(); charge != charges.rend() && owed > 0; ++charge) {
        const qint64 unpaid = std::min(owed, std::max<qint64>(0, cents::of(charge->amount)));
        if (unpaid == 0)
            continue;
        byAge[size_t(ageOf(charge->dueDate, asOf))] += unpaid;
        aging.oldestUnpaid = charge->invoiceDate.isValid() ? charge->invoiceDate : charge->dueDate;
        owed -= unpaid;
    }
    for (int age = 0; age < AgeCount; ++age)
        aging.byAge[size_t(age)] = cents::amount(byAge[size_t(age)]);
    aging.earlierBalance = cents::amount(owed);
    return aging;
}

std::vector<AccountAging> ageAccounts(Connection& db, const QDate& asOf)
{
    const RecordSetPtr accounts = db.execute(QStringLiteral(
        "SELECT ID, RuroID, Company, AcctBalance FROM tblMain WHERE AcctBalance <> 0 ORDER BY ID;"));
    // One pass over the invoices of those accounts, account by account in the same
    // order, through the index on the invoices' account.
    const RecordSetPtr invoices = db.execute(
        QStringLiteral("SELECT m.ID, i.CurrentCharge, i.InvoiceDate, i.DueDate FROM tblMain m "
                       "JOIN tblInvoice i ON i.RuroID = m.RuroID WHERE m.AcctBalance <> 0")
        + (ledger::hasPaymentHistory(db) ? QStringLiteral(" AND i.VoidDate IS NULL") : QString())
        + QStringLiteral(" ORDER BY m.ID;"));

    std::vector<AccountAging> result;
    result.reserve(size_t(accounts->recordCount()));
    std::vector<Charge> charges;
    int next = 0;
    const int invoiceCount = invoices->recordCount();
    for (int row = 0; row < accounts->recordCount(); ++row) {
        const qint64 id = accounts->valueAt(row, 0).toLongLong();
        charges.clear();
        for (; next < invoiceCount && invoices->valueAt(next, 0).toLongLong() == id; ++next) {
            const QDate invoiceDate = storedDate(invoices->textAt(next, 2));
            const QDate dueDate = storedDate(invoices->textAt(next, 3));
            charges.push_back({invoiceDate, dueDate.isValid() ? dueDate : invoiceDate,
                               invoices->valueAt(next, 1).toDouble()});
        }
        AccountAging account;
        account.ruroId = accounts->textAt(row, 1);
        account.company = accounts->textAt(row, 2);
        account.balance = accounts->valueAt(row, 3).toDouble();
        account.aging = ageBalance(account.balance, charges, asOf);
        result.push_back(std::move(account));
    }
    return result;
}

Aging totalOf(const std::vector<AccountAging>& accounts)
{
    std::array<qint64, AgeCount> byAge{};
    qint64 earlier = 0;
    qint64 credit = 0;
    Aging total;
    for (const AccountAging& account : accounts) {
        const Aging& aging = account.aging;
        for (int age = 0; age < AgeCount; ++age)
            byAge[size_t(age)] += cents::of(aging.byAge[size_t(age)]);
        earlier += cents::of(aging.earlierBalance);
        credit += cents::of(aging.credit);
        if (aging.oldestUnpaid.isValid() && (!total.oldestUnpaid.isValid() || aging.oldestUnpaid < total.oldestUnpaid))
            total.oldestUnpaid = aging.oldestUnpaid;
    }
    for (int age = 0; age < AgeCount; ++age)
        total.byAge[size_t(age)] = cents::amount(byAge[size_t(age)]);
    total.earlierBalance = cents::amount(earlier);
    total.credit = cents::amount(credit);
    return total;
}

} // namespace ruro::receivables
