// The record store on a PostgreSQL server beside the same work on an SQLite file: the
// AddRuro round trip (a durable commit on each: fsync and synchronous_commit on, over a
// Unix socket) and LoadLawns of 100,000 accounts, with psql's \copy of the same rows as
// what reading them from the server costs at least; and the move of a business to the
// server (copy-to-server) of 100,000 accounts with an invoice each. The server is a
// private one, made and removed by the run.
#include "db/Connection.h"
#include "db/Migrations.h"
#include "db/ServerCopy.h"
#include "dllRuro.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <numeric>
#include <stdexcept>

namespace {

constexpr int ListAccounts = 100000;

QString serverFolder;

void serverScript(const QStringList& arguments)
{
    if (QProcess::execute(QStringLiteral(TEST_SERVER_SCRIPT), arguments) != 0)
        throw std::runtime_error("the test server script failed");
}

void psql(const QString& database, const QString& command)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(QStringLiteral("psql"), {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-h"), serverFolder,
                                           QStringLiteral("-U"), QStringLiteral("postgres"), QStringLiteral("-d"),
                                           database, QStringLiteral("-c"), command});
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        throw std::runtime_error("psql failed: " + command.toStdString());
}

QStringList account(qint64 number)
{
    return {QStringLiteral("L-%1").arg(number), QStringLiteral("Last"), QStringLiteral("First"),
            QStringLiteral("Yard %1").arg(number), QStringLiteral("4 Elm St"), QStringLiteral("Town"), QStringLiteral("ST"),
            QStringLiteral("12345"), QStringLiteral("555-0100"), QStringLiteral("YES"), QStringLiteral("NO"),
            QStringLiteral("NO"), QStringLiteral("NO"), QStringLiteral("NO"), QStringLiteral("NO"), QStringLiteral("NO"),
            QStringLiteral("NO"), QStringLiteral("NO"), QStringLiteral("NO"), QStringLiteral("First Last"),
            QStringLiteral("Back yard"), QStringLiteral("Weekly")};
}

// A program folder whose records are in ruro/ruro.mow, or on the server's database
// `database` when it is given, holding `accounts` accounts.
class Program
{
public:
    Program(const QString& database, int accounts)
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("ruro"));
        if (!database.isEmpty()) {
            psql(QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE ") + database);
            QFile settings(m_dir.filePath(QStringLiteral("ruro/database.ini")));
            if (!settings.open(QIODevice::WriteOnly))
                throw std::runtime_error("cannot write database.ini");
            settings.write(QStringLiteral("[database]\nengine=postgresql\nconninfo=host=%1 dbname=%2 user=postgres\n")
                               .arg(serverFolder, database)
                               .toUtf8());
        }
        ruro::migrations::createDatabase(m_dir.filePath(QStringLiteral("ruro/ruro.mow")));
        QList<dllRuro::NewAccount> list;
        for (int i = 0; i < accounts; ++i)
            list.append({account(0), 35, QDateTime(QDate(2007, 4, 1), QTime(0, 0)), 0, 0});
        dllRuro store(folder());
        if (accounts > 0 && !store.AddRuros(list))
            throw std::runtime_error("cannot fill the database");
    }

    QString folder() const { return m_dir.path(); }
    QString database() const { return m_dir.filePath(QStringLiteral("ruro/ruro.mow")); }

    // An invoice for every account, as a month's batch invoicing makes them.
    void invoiceEveryAccount() const
    {
        ruro::Connection db;
        db.setConnectionString(QStringLiteral("Data Source=") + database());
        db.open();
        db.execute(QStringLiteral(
            "INSERT INTO tblInvoice (InvoiceID, Company, Address, City, State, Zip, CurrentCharge, PastDueAmount, "
            "InvoiceAmount, InvoiceDate, RuroID, Notes, DueDate, AddDate) SELECT 'I-' || ID, Company, Address, City, "
            "State, Zip, Fee, 0, Fee, '2026-03-01', RuroID, NULL, '2026-03-11', '2026-03-01' FROM tblMain;"));
        db.close();
    }

private:
    QTemporaryDir m_dir;
};

void addRuro(benchmark::State& state, const Program* program)
{
    dllRuro store(program->folder());
    qint64 number = 0;
    for (auto _ : state) {
        QStringList text = account(++number);
        double fee = 35;
        QDateTime start(QDate(2007, 4, 1), QTime(0, 0));
        if (!store.AddRuro(text, fee, start))
            state.SkipWithError("AddRuro failed");
    }
}

void loadLawns(benchmark::State& state, const Program* program)
{
    dllRuro store(program->folder());
    for (auto _ : state) {
        const RecordSetPtr rows = store.LoadLawns();
        if (!rows || rows->recordCount() != ListAccounts)
            state.SkipWithError("LoadLawns failed");
    }
}

void psqlCopy(benchmark::State& state, const QString* database)
{
    for (auto _ : state)
        psql(*database, QStringLiteral("\\copy (SELECT * FROM tblMain) TO STDOUT"));
}

// Each round onto an empty database of its own, made and dropped outside the timing.
void copyToServer(benchmark::State& state, const Program* program)
{
    int round = 0;
    qint64 rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString database = QStringLiteral("moved_%1").arg(++round);
        psql(QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE ") + database);
        state.ResumeTiming();
        const ruro::CopiedRows copied = ruro::copyToServer(
            program->database(), QStringLiteral("host=%1 dbname=%2 user=postgres").arg(serverFolder, database));
        state.PauseTiming();
        rows = std::accumulate(copied.cbegin(), copied.cend(), qint64(0));
        psql(QStringLiteral("postgres"), QStringLiteral("DROP DATABASE ") + database + QStringLiteral(" WITH (FORCE)"));
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
    state.counters["rows/s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    serverFolder = QStringLiteral("/tmp/sodwick-bench-server-%1").arg(QCoreApplication::applicationPid());
    serverScript({QStringLiteral("start"), serverFolder, QStringLiteral("durable")});
    int result = 0;
    try {
        const Program fileSaves({}, 0);
        const Program serverSaves(QStringLiteral("saves"), 0);
        const Program fileList({}, ListAccounts);
        fileList.invoiceEveryAccount();
        const QString listDatabase = QStringLiteral("list");
        const Program serverList(listDatabase, ListAccounts);

        benchmark::RegisterBenchmark("AddRuro/sqlite", addRuro, &fileSaves)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("AddRuro/postgresql", addRuro, &serverSaves)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("LoadLawns_100000/sqlite", loadLawns, &fileList)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("LoadLawns_100000/postgresql", loadLawns, &serverList)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("psql_copy_100000/postgresql", psqlCopy, &listDatabase)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("copy_to_server_100000_accounts_and_invoices", copyToServer, &fileList)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(3);
        benchmark::RunSpecifiedBenchmarks();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        result = 1;
    }
    benchmark::Shutdown();
    serverScript({QStringLiteral("stop"), serverFolder});
    return result;
}
