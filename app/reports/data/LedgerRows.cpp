/*
 * Turns the store's statement and receivables aging into detached record sets that the report
 * engine reads like a command's rows. A small wrapper over the builder appends values cell by cell
 * in column order, so each row must add exactly as many values as there are columns. Dates go in
 * as short date text; invalid dates become nulls, and so do zero amounts where asked. A statement
 * gives one row per line; the aging is sorted first and gives one row per account, plus an extra
 * row for each earlier balance.
 */
#include "LedgerRows.h"

#include "Formats.h"
#include "RecordSetBuilder.h"

#include <algorithm>

namespace reports {

namespace {

using ruro::receivables::AccountAging;
using ruro::statements::Line;

// The column list fixes the row width, and the flags mark which columns hold dates.
class Rows
{
public:
    Rows(const QStringList& columns, const std::vector<bool>& dates)
        : m_builder(columns, dates)
    {
    }
    void text(const QString& value)
    {
        // The builder takes the text as UTF-8 bytes with an explicit length.
        const QByteArray utf8 = value.toUtf8();
        m_builder.addText(utf8.constData(), int(utf8.size()));
    }
    void date(const QDate& value)
    {
        if (value.isValid())
            text(ruro::shortDateText(value));
        else
            m_builder.addNull();
    }
    // Null for 0 when the amount is one of several that may be empty.
    void amount(double value, bool zeroAsNull = false)
    {
        // The comparison is exact: only an amount of exactly 0 becomes null, and a remainder such
        // as 0.001 is still written.
        if (zeroAsNull && value == 0)
            m_builder.addNull();
        else
            m_builder.addReal(value);
    }
    void null() { m_builder.addNull(); }
    CommandRowsPtr finish()
    {
        auto rows = std::make_shared<CommandRows>();
        rows->rows = m_builder.finish();
        return rows;
    }

private:
    ruro::RecordSetBuilder m_builder;
};

QString itemOf(const Line& line)
{
    switch (line.kind) {
    case Line::Kind::Opening:
        return QStringLiteral("Opening balance");
    case Line::Kind::BroughtForward:
        return QStringLiteral("Balance brought forward");
    case Line::Kind::Invoice:
        return QStringLiteral("Invoice ") + line.id;
    case Line::Kind::Payment:
        break;
    }
    // Payment breaks out of the switch to reach this return.
    return QStringLiteral("Payment ") + line.id;
}

QString referenceOf(const Line& line)
{
    // Trimming removes the joining space when either part is empty: an empty method with reference
    // "123" gives "123", not " 123".
    return QStringList{line.method, line.reference}.join(QLatin1Char(' ')).trimmed();
}

} // namespace

CommandRowsPtr statementRows(const ruro::statements::Statement& statement)
{
    Rows rows({QStringLiteral("EntryDate"), QStringLiteral("Item"), QStringLiteral("Reference"),
               QStringLiteral("Charge"), QStringLiteral("Payment"), QStringLiteral("Balance"),
               QStringLiteral("VoidNote")},
              {true, false, false, false, false, false, false});
    for (const Line& line : statement.lines) {
        // Opening and brought-forward lines are not entries, so they keep their balance even when
        // a void date is set.
        const bool entry = line.kind == Line::Kind::Invoice || line.kind == Line::Kind::Payment;
        const bool isVoid = line.voidDate.isValid();
        rows.date(line.date);
        rows.text(itemOf(line));
        rows.text(referenceOf(line));
        // Charge and Payment each hold a value only for their own kind of line, and the other
        // column gets null. A zero charge still shows as 0 because zeroAsNull is not set.
        if (line.kind == Line::Kind::Invoice)
            rows.amount(line.charge);
        else
            rows.null();
        if (line.kind == Line::Kind::Payment)
            rows.amount(line.payment);
        else
            rows.null();
        if (entry && isVoid)
            rows.null();
        else
            rows.amount(line.balance);
        // VoidNote closes every row, so each line always gives seven values.
        rows.text(isVoid ? QStringLiteral("Void ") + ruro::shortDateText(line.voidDate) : QString());
    }
    return rows.finish();
}

CommandRowsPtr agingRows(std::vector<AccountAging> accounts, AgingOrder order)
{
    // Orders by company without regard to case; the identifier breaks ties between companies with
    // the same name.
    const auto byName = [](const AccountAging& a, const AccountAging& b) {
        const int names = a.company.compare(b.company, Qt::CaseInsensitive);
        return names != 0 ? names < 0 : a.ruroId.compare(b.ruroId, Qt::CaseInsensitive) < 0;
    };
    if (order == AgingOrder::ByName) {
        std::stable_sort(accounts.begin(), accounts.end(), byName);
    } else {
        // Largest balance first, and equal balances fall back to name order: balances 300, 300 and
        // 120 give the two 300s by company, then the 120.
        std::stable_sort(accounts.begin(), accounts.end(), [&](const AccountAging& a, const AccountAging& b) {
            return a.balance != b.balance ? a.balance > b.balance : byName(a, b);
        });
    }

    Rows rows({QStringLiteral("RuroID"), QStringLiteral("Company"), QStringLiteral("OldestUnpaid"),
               QStringLiteral("Current"), QStringLiteral("Days1To30"), QStringLiteral("Days31To60"),
               QStringLiteral("Days61To90"), QStringLiteral("Over90"), QStringLiteral("Credit"),
               QStringLiteral("Total"), QStringLiteral("Accounts")},
              {false, false, true, false, false, false, false, false, false, false, false});
    for (const AccountAging& account : accounts) {
        const ruro::receivables::Aging& aging = account.aging;
        rows.text(account.ruroId);
        rows.text(account.company);
        rows.date(aging.oldestUnpaid);
        // Each age bucket, and then the credit, is null when zero; Total and the Accounts count of
        // 1 are always written.
        for (const double amount : aging.byAge)
            rows.amount(amount, true);
        rows.amount(aging.credit, true);
        rows.amount(aging.total());
        rows.amount(1);
        // Without an earlier balance the account takes one row; otherwise a second row of the same
        // width follows it.
        if (aging.earlierBalance == 0)
            continue;
        rows.null();
        rows.text(QStringLiteral("Earlier balance"));
        rows.null();
        // One null goes in for each bucket before the last, so the earlier balance lands in the
        // last bucket column. With 11 columns, that column is Over90 when there are five buckets.
        for (int age = 0; age < ruro::receivables::AgeCount - 1; ++age)
            rows.null();
        rows.amount(aging.earlierBalance);
        rows.null();
        rows.null();
        rows.null();
    }
    return rows.finish();
}

} // namespace reports
