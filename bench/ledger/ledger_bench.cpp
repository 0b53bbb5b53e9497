// One run, median of three:
//   the statement of one account with 2,000 entries (1,000 invoices, 1,000 payments,
//   some void) from the database to laid-out pages, and to every page's items;
//   the receivables aging of 100,000 accounts with 500,000 invoices: the store's
//   calculation alone, and to laid-out pages.
// The rows are written straight into a fresh database of the newest schema, dated as
// the program writes them: M/d/yyyy in the invoices, ISO 8601 in the payments.

#include "db/Connection.h"
#include "db/Migrations.h"
#include "ledger/Receivables.h"
#include "reports/LedgerReports.h"
#include "reports/data/DataReport.h"
#include "reports/engine/ReportLayout.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Each printed timing is the middle of three runs.
constexpr int Runs = 3;
constexpr int Accounts = 100000;
// Accounts × InvoicesPerAccount gives the 500,000 invoices of the aging.
constexpr int InvoicesPerAccount = 5;
// The statement account gets 1,000 invoices and 1,000 payments, the 2,000 entries of its
// statement.
constexpr int StatementInvoices = 1000;
constexpr int StatementPayments = 1000;

double medianSeconds(const std::function<void()>& work)
{
    std::vector<double> seconds;
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        seconds.push_back(double(timer.nsecsElapsed()) / 1e9);
    }
    std::sort(seconds.begin(), seconds.end());
    return seconds[Runs / 2];
}

// The program's M/d/yyyy form of an SQL date expression.
QString shortDate(const QString& day)
{
    // Builds an SQL expression from a date text. Casting the month and day to INTEGER drops their
    // leading zeros, so '2024-01-05' yields 1/5/2024.
    return QStringLiteral("(CAST(strftime('%m', %1) AS INTEGER) || '/' || CAST(strftime('%d', %1) AS INTEGER) || '/' "
                          "|| strftime('%Y', %1))")
        .arg(day);
}

// Accounts L-1..L-100000 with five monthly invoices each, of which the balance leaves
// one to five unpaid, one in ten in credit; L-100001 with the statement's entries.
void fillDatabase(const QString& path)
{
    ruro::Connection db;
    db.setConnectionString(QStringLiteral("Data Source=%1;").arg(path));
    db.open();
    // Every insert runs inside one transaction, so the whole fill commits once.
    db.beginTrans();
    // A recursive CTE numbers the accounts 1 to 100,000. AcctBalance is -25 for every tenth
    // account and otherwise 40 × (i mod 5 + 1) + (i mod 7), so account 3 gets 40 × 4 + 3 = 163.
    // Invoice i goes to account i / 5 + 1, dated month i mod 5 + 7 of 2026: invoice 0 goes to L-1
    // on 7/1/2026, due 7/11/2026.
    db.executeScript(QStringLiteral(
        "INSERT INTO tblOwner (OwnerID, Company) VALUES ('O-1', 'Greene Lawn & Garden');"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO tblMain (RuroID, Company, LName, FName, Address, City, State, Zip, Fee, AcctBalance) "
        "SELECT 'L-' || i, 'Customer ' || i, 'Last' || i, 'First', i || ' Elm St', 'Riverton', 'IL', '62704', 40, "
        "CASE WHEN i % 10 = 0 THEN -25 ELSE 40 * (i % 5 + 1) + (i % 7) END FROM n;"
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1 * %2 - 1) "
        "INSERT INTO tblInvoice (InvoiceID, RuroID, Company, CurrentCharge, PastDueAmount, InvoiceAmount, "
        "InvoiceDate, DueDate, AddDate) "
        "SELECT 'I-' || (i + 1), 'L-' || (i / %2 + 1), 'Customer ' || (i / %2 + 1), 40, 0, 40, "
        "(i % %2 + 7) || '/1/2026', (i % %2 + 7) || '/11/2026 9:15:00 AM', (i % %2 + 7) || '/1/2026 9:15:00 AM' "
        "FROM n;")
                          .arg(Accounts)
                          .arg(InvoicesPerAccount));
    // The statement account L-100001 gets invoice i dated 2024-01-01 plus i days in M/d/yyyy form
    // and due ten days later, with every fiftieth voided (20 voids). Its payments are dated
    // 2024-01-05 plus i days in ISO form, with every seventy-fifth voided (i = 0, 75, …, 975: 14
    // voids).
    db.executeScript(QStringLiteral(
        "INSERT INTO tblMain (RuroID, Company, Address, City, State, Zip, Fee, AcctBalance) VALUES "
        "('L-%1', 'Statement Customer', '1 Long Lane', 'Riverton', 'IL', '62704', 40, 500);"
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %2 - 1) "
        "INSERT INTO tblInvoice (InvoiceID, RuroID, CurrentCharge, InvoiceDate, DueDate, AddDate, VoidDate) "
        "SELECT 'I-S' || i, 'L-%1', 40, %4, %5, %4 || ' 9:00:00 AM', "
        "CASE WHEN i % 50 = 0 THEN '2026-01-01 10:00:00' END FROM n;"
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %3 - 1) "
        "INSERT INTO tblPayment (PaymentID, RuroID, PaymentDate, Amount, Method, Reference, AddDate, VoidDate) "
        "SELECT 'P-' || (i + 1), 'L-%1', date('2024-01-05', '+' || i || ' days'), 39.5, 'Check', 1000 + i, "
        "datetime('2024-01-05 10:00:00', '+' || i || ' days'), "
        "CASE WHEN i % 75 = 0 THEN '2026-01-02 10:00:00' END FROM n;")
                          .arg(Accounts + 1)
                          .arg(StatementInvoices)
                          .arg(StatementPayments)
                          .arg(shortDate(QStringLiteral("date('2024-01-01', '+' || i || ' days')")),
                               shortDate(QStringLiteral("date('2024-01-11', '+' || i || ' days')"))));
    db.commitTrans();
    // ANALYZE gathers table statistics for SQLite's query planner after the bulk fill, before any
    // query is timed.
    db.execute(QStringLiteral("ANALYZE;"));
    db.close();
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QTemporaryDir folder;
    QDir(folder.path()).mkpath(QStringLiteral("ruro"));
    const QString database = QDir(folder.path()).filePath(QStringLiteral("ruro/ruro.mow"));
    // The newest schema is created first; fillDatabase then writes rows straight into its tables.
    ruro::migrations::createDatabase(database);
    QElapsedTimer filling;
    filling.start();
    fillDatabase(database);
    std::printf("database: %d accounts, %d invoices, and one account of %d entries (%.1f s to write)\n", Accounts,
                Accounts * InvoicesPerAccount, StatementInvoices + StatementPayments, filling.nsecsElapsed() / 1e9);

    // The report connection reads ruro/ruro.mow below the current folder, as in the program.
    QDir::setCurrent(folder.path());
    reports::DataReport& data = reports::dataReport();
    const QString company = QStringLiteral("Greene Lawn & Garden");
    const QString statementAccount = QStringLiteral("L-%1").arg(Accounts + 1);
    const QDate from(2024, 1, 1);
    // The range covers every statement entry: the last invoice is dated 999 days after 2024-01-01,
    // which is still in 2026.
    const QDate to(2026, 12, 31);

    int pages = 0;
    // pages keeps the last run's page count for the printout; this row builds the layout but never
    // asks for page items.
    const double statement = medianSeconds([&] {
        pages = reports::statementLayout(statementAccount, from, to, company)->pageCount();
    });
    // Also fetches every page's items, so the difference from the row above is the cost of
    // producing the items.
    const double statementItems = medianSeconds([&] {
        const auto layout = reports::statementLayout(statementAccount, from, to, company);
        for (int page = 0; page < layout->pageCount(); ++page)
            layout->pageItems(page);
    });
    std::printf("statement of 2,000 entries, to laid-out pages (%d):   %7.3f s\n", pages, statement);
    std::printf("statement of 2,000 entries, and every page's items:   %7.3f s\n", statementItems);

    size_t aged = 0;
    // The aging is taken as of 2026-12-13, after every invoice's due date; aged holds the size of
    // the list returned, printed as the number of accounts.
    const double aging = medianSeconds([&] { aged = data.receivablesAging(QDate(2026, 12, 13)).size(); });
    const double agingPages = medianSeconds(
        [&] { pages = reports::agingLayout(reports::AgingOrder::ByTotal, company)->pageCount(); });
    std::printf("aging of %zu accounts with a balance, calculation:   %7.3f s\n", aged, aging);
    std::printf("aging, to laid-out pages (%d):                        %7.3f s\n", pages, agingPages);
    // Releases the shared report data before the temporary folder holding the database is removed
    // at the end of main.
    data.release();
    return 0;
}
