#include "Statement.h"

#include "Cents.h"
#include "LedgerSchema.h"

#include "../Error.h"
#include "../Formats.h"
#include "../StatementText.h"
#include "../db/Connection.h"

#include <algorithm>

namespace ruro::statements {

namespace {

bool isVoid(const Entry& entry)
{
    return entry.voidDate.isValid();
}

// What the entry did to the balance, in cents.
qint64 effect(const Entry& entry)
{
    if (isVoid(entry))
        return 0;
    const qint64 amount = cents::of(entry.amount);
    return entry.kind == Entry::Kind::Invoice ? amount : -amount;
}

Line lineOf(const Entry& entry, qint64 balance)
{
    Line line;
    line.kind = entry.kind == Entry::Kind::Invoice ? Line::Kind::Invoice : Line::Kind::Payment;
    line.date = entry.date;
    line.id = entry.id;
    line.method = entry.method;
    line.reference = entry.reference;
    (entry.kind == Entry::Kind::Invoice ? line.charge : line.payment) = entry.amount;
    line.balance = cents::amount(balance);
    line.voidDate = entry.voidDate;
    return line;
}

} // namespace

Statement compose(double currentBalance, std::vector<Entry> entries, const QDate& from, const QDate& to,
                  const QDate& historyStart)
{
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.date != b.date ? a.date < b.date : a.entered < b.entered;
    });
    const bool broughtForward = historyStart.isValid() && from < historyStart;
    const QDate start = broughtForward ? std::min(historyStart, to.addDays(1)) : from;

    qint64 closing = cents::of(currentBalance);
    for (const Entry& entry : entries) {
        if (entry.date > to)
            closing -= effect(entry);
    }
    qint64 balance = closing;
    for (const Entry& entry : entries) {
        if (entry.date >= start && entry.date <= to)
            balance -= effect(entry);
    }

    Statement statement;
    statement.from = from;
    statement.to = to;
    Line opening;
    opening.kind = broughtForward ? Line::Kind::BroughtForward : Line::Kind::Opening;
    opening.date = std::min(start, to);
    opening.balance = cents::amount(balance);
    statement.lines.push_back(opening);
    std::vector<receivables::Charge> charges;
    for (const Entry& entry : entries) {
        if (entry.date >= start && entry.date <= to) {
            balance += effect(entry);
            statement.lines.push_back(lineOf(entry, balance));
        }
        if (entry.kind == Entry::Kind::Invoice && !isVoid(entry) && entry.date <= to)
            charges.push_back({entry.date, entry.dueDate.isValid() ? entry.dueDate : entry.date, entry.amount});
    }
    statement.closing = cents::amount(closing);
    statement.aging = receivables::ageBalance(statement.closing, std::move(charges), to);
    return statement;
}

namespace {

QDate dateAt(const RecordSet& rows, int row, int column)
{
    return storedDate(rows.textAt(row, column));
}

Account readAccount(Connection& db, const QString& ruroId)
{
    const RecordSetPtr rows =
        db.execute(QStringLiteral("SELECT RuroID, Company, Address, City, State, Zip, AcctBalance FROM tblMain "
                                  "WHERE RuroID = %1;")
                       .arg(statement::quotedUnchanged(ruroId)));
    if (!rows || rows->recordCount() == 0)
        throw Error(ErrorNumber::ItemNotFound, QStringLiteral("There is no account %1.").arg(ruroId));
    Account account;
    account.ruroId = rows->textAt(0, 0);
    account.company = rows->textAt(0, 1);
    account.address = rows->textAt(0, 2);
    account.city = rows->textAt(0, 3);
    account.state = rows->textAt(0, 4);
    account.zip = rows->textAt(0, 5);
    account.balance = rows->valueAt(0, 6).toDouble();
    return account;
}

void readInvoices(Connection& db, const QString& ruroId, bool voids, std::vector<Entry>& entries)
{
    const RecordSetPtr rows =
        db.execute(QStringLiteral("SELECT InvoiceID, InvoiceDate, AddDate, CurrentCharge, DueDate, %1 FROM tblInvoice "
                                  "WHERE RuroID = %2 ORDER BY ID;")
                       .arg(voids ? QStringLiteral("VoidDate") : QStringLiteral("NULL"),
                            statement::quotedUnchanged(ruroId)));
    for (int row = 0; row < rows->recordCount(); ++row) {
        Entry entry;
        entry.kind = Entry::Kind::Invoice;
        entry.id = rows->textAt(row, 0);
        entry.date = dateAt(*rows, row, 1);
        entry.entered = parseDateText(rows->textAt(row, 2));
        entry.amount = rows->valueAt(row, 3).toDouble();
        entry.dueDate = dateAt(*rows, row, 4);
        entry.voidDate = dateAt(*rows, row, 5);
        entries.push_back(std::move(entry));
    }
}

void readPayments(Connection& db, const QString& ruroId, std::vector<Entry>& entries)
{
    const RecordSetPtr rows =
        db.execute(QStringLiteral("SELECT PaymentID, PaymentDate, AddDate, Amount, Method, Reference, VoidDate "
                                  "FROM tblPayment WHERE RuroID = %1 ORDER BY ID;")
                       .arg(statement::quotedUnchanged(ruroId)));
    for (int row = 0; row < rows->recordCount(); ++row) {
        Entry entry;
        entry.kind = Entry::Kind::Payment;
        entry.id = rows->textAt(row, 0);
        entry.date = dateAt(*rows, row, 1);
        entry.entered = parseDateText(rows->textAt(row, 2));
        entry.amount = rows->valueAt(row, 3).toDouble();
        entry.method = rows->textAt(row, 4);
        entry.reference = rows->textAt(row, 5);
        entry.voidDate = dateAt(*rows, row, 6);
        entries.push_back(std::move(entry));
    }
}

// The first day whose payments are all recorded; a file without payment history has
// none recorded yet, so everything up to today is brought forward.
QDate historyStart(Connection& db, bool history)
{
    if (!history)
        return QDate::currentDate().addDays(1);
    const RecordSetPtr rows = db.execute(QStringLiteral("SELECT MIN(StartDate) FROM tblPaymentHistory;"));
    return rows && rows->recordCount() > 0 ? storedDate(rows->textAt(0, 0)) : QDate();
}

} // namespace

CustomerStatement readStatement(Connection& db, const QString& ruroId, const QDate& from, const QDate& to)
{
    CustomerStatement result;
    result.account = readAccount(db, ruroId);
    const bool history = ledger::hasPaymentHistory(db);
    std::vector<Entry> entries;
    readInvoices(db, result.account.ruroId, history, entries);
    if (history)
        readPayments(db, result.account.ruroId, entries);
    result.statement = compose(result.account.balance, std::move(entries), from, to, historyStart(db, history));
    return result;
}

QStringList accountsWithBalance(Connection& db)
{
    const RecordSetPtr rows = db.execute(
        QStringLiteral("SELECT RuroID FROM tblMain WHERE AcctBalance <> 0 ORDER BY Company, LName, FName, ID;"));
    QStringList ids;
    ids.reserve(rows->recordCount());
    for (int row = 0; row < rows->recordCount(); ++row)
        ids.append(rows->textAt(row, 0));
    return ids;
}

} // namespace ruro::statements
