// One run, figures side by side: the online backup (with its integrity check and
// sync) and the restore of a 200,000-account database against a plain copy of the same
// file, the CSV export of 100,000 accounts against the sqlite3 tool's .mode csv, and
// the import of those 100,000 accounts against the sqlite3 tool's .import.

#include "../reports/SampleDatabase.h"
#include "measured_process.h"

#include "db/Backup.h"
#include "db/Connection.h"
#include "db/Migrations.h"
#include "accounts/AccountImport.h"
#include "dllRuro.h"
#include "main/DatabaseRestore.h"
#include "reports/export/CsvExport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <unistd.h>
#include <vector>

namespace {

// Every figure is the middle of Runs sorted timings; with 3 runs that is index 1, the second
// fastest, so one unusually slow or fast run cannot move the printed figure.
constexpr int Runs = 3;

// Runs the optional before step outside the timer, then times work; this repeats Runs times.
// before puts back the starting state, such as a fresh live database, so every timed run begins
// alike. Returns the middle of the sorted seconds.
double medianSeconds(const std::function<void()>& work, const std::function<void()>& before = {})
{
    std::vector<double> seconds;
    for (int run = 0; run < Runs; ++run) {
        if (before)
            before();
        QElapsedTimer timer;
        timer.start();
        work();
        // nsecsElapsed counts nanoseconds; dividing by 1e9 gives seconds, e.g. 1,250,000,000 ns
        // becomes 1.25 s.
        seconds.push_back(double(timer.nsecsElapsed()) / 1e9);
    }
    std::sort(seconds.begin(), seconds.end());
    return seconds[Runs / 2];
}

// Opens the copied file read-only and fsyncs it, so the time for the copy's data to reach the disk
// falls inside the timed copy and the '+ fsync' row can be set beside the backup.
void syncFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    ::fsync(fd);
    ::close(fd);
}

void copyFile(const QString& from, const QString& to, bool sync)
{
    // QFile::copy does not overwrite an existing file, so the target is removed first; otherwise
    // every run after the first would fail to copy.
    QFile::remove(to);
    if (!QFile::copy(from, to))
        std::fprintf(stderr, "copy failed\n");
    if (sync)
        syncFile(to);
}

void row(const char* what, double seconds, double megabytes)
{
    // Throughput is the file's size over the time: 50 MB in 0.25 s prints 200.0 MB/s.
    std::printf("  %-46s %8.3f s  %8.1f MB/s\n", what, seconds, megabytes / seconds);
}

// One import as the program makes it, timed in its parts.
struct ImportTimes
{
    // Seconds spent in AccountImport::read, parsing the CSV into a SourceFile.
    double reading = 0;
    // Seconds spent opening the store, loading its existing keys and building the plan that checks
    // every row.
    double checking = 0;
    double writing = 0;
    // Seconds after the inner block closes, when store, plan and file are destroyed.
    double releasing = 0;
    // Sum of the four laps, so the parts add up exactly to the run's total.
    double total = 0;
    // Number of planned accounts written; stays 0 when AddRuros fails, and import-once turns 0
    // into exit code 1.
    int imported = 0;
};

// Times one import in four laps. Each lap stores the seconds since the last restart in its part
// and then restarts the timer, so the parts never overlap and nothing between them goes uncounted.
ImportTimes importAccounts(const QString& csv, const QString& folder)
{
    ImportTimes times;
    QElapsedTimer timer;
    timer.start();
    const auto lap = [&timer](double& part) { part = double(timer.nsecsElapsed()) / 1e9; timer.restart(); };
    {
        const AccountImport::SourceFile file = AccountImport::read(csv);
        lap(times.reading);
        // The store lives inside the inner block, so its destruction, together with that of plan
        // and file, lands in the releasing lap rather than the writing lap.
        dllRuro store(folder);
        AccountImport::Plan plan = AccountImport::plan(file, AccountImport::automaticMapping(file.header),
                                                       AccountImport::existingKeys(*store.LoadEditRuro()), true);
        lap(times.checking);
        if (store.AddRuros(plan.accounts))
            times.imported = int(plan.accounts.size());
        else
            std::fprintf(stderr, "the import failed\n");
        lap(times.writing);
    }
    // Measured just after the closing brace, this lap holds only the destructors of the block's
    // locals.
    lap(times.releasing);
    times.total = times.reading + times.checking + times.writing + times.releasing;
    return times;
}

// One column list serves both our record-set read and the sqlite3 tool's query, so both sides
// export the same columns in the same order.
const char* const AccountColumns =
    "RuroID, LName, FName, Company, Address, City, State, Zip, Phone1, Fee, Mow, Edge, Mulch, Rake, Vacuum, "
    "Spray, Fertilize, Blow, Water, Other, StartDate, RuroName, Notes, Schedule, ModDate, AcctBalance, "
    "PastDueAmount, LastPayment, UpToDate";

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // The first argument picks one section (backup, export or import) or the import-once mode;
    // with no argument every section runs in turn.
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    // import-once CSV FOLDER runs one import and exits with 0 if any account was imported,
    // otherwise 1. The import section starts this same executable this way, so the import's peak
    // memory is measured in a process of its own.
    if (only == QLatin1String("import-once") && argc == 4)
        return importAccounts(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3])).imported > 0 ? 0 : 1;
    // All sample databases, copies and CSV files go under this temporary folder, which is removed
    // when work goes out of scope at the end of main.
    QTemporaryDir work;

    if (only.isEmpty() || only == QLatin1String("backup")) {
        const QString folder = work.filePath(QStringLiteral("big"));
        createSampleDatabase(folder, 200000, 100);
        const QString database = folder + QStringLiteral("/ruro/ruro.mow");
        // File size in decimal megabytes, e.g. 52,000,000 bytes gives 52.0; every row of this
        // section divides it by its time.
        const double megabytes = double(QFileInfo(database).size()) / 1e6;
        const QString target = work.filePath(QStringLiteral("backup.mow"));
        std::printf("Backup and restore of 200,000 accounts (%.1f MB), median of %d runs\n", megabytes, Runs);
        row("online backup (+ integrity check, fsync, rename)",
            medianSeconds([&] { ruro::backupDatabase(database, target); }), megabytes);
        row("online backup without progress chunks (-1)", medianSeconds([&] {
                ruro::CopyOptions whole;
                // A step of 2^30 pages is far more than this database holds, so the backup goes in
                // one step without progress chunks.
                whole.pagesPerStep = 1 << 30;
                ruro::backupDatabase(database, target, whole);
            }),
            megabytes);
        // The restore rows write into live, which the before step resets to an unsynced copy of
        // the source, so each timed restore meets the same starting file.
        const QString live = work.filePath(QStringLiteral("live.mow"));
        row("restore into a live database (backup API)", medianSeconds([&] { ruro::restoreDatabase(target, live); },
                                                                        [&] { copyFile(database, live, false); }),
            megabytes);
        // The Candidate is built inside the timed work, so its checking is part of the figure
        // along with the restore itself.
        row("Restore Database (check, backup first, copy in)", medianSeconds([&] {
                const DatabaseRestore::Candidate candidate(target);
                DatabaseRestore::restore(candidate, live, work.filePath(QStringLiteral("before")));
            },
            [&] { copyFile(database, live, false); }),
            megabytes);
        // Without a sync the copy can return before its data reach the disk; the next row adds the
        // fsync.
        row("plain file copy", medianSeconds([&] { copyFile(database, target, false); }), megabytes);
        row("plain file copy + fsync", medianSeconds([&] { copyFile(database, target, true); }), megabytes);
        // Timed once, not as a median, to show the integrity check's share of the online backup's
        // time.
        QElapsedTimer timer;
        timer.start();
        const QString findings = ruro::integrityCheck(target);
        row("of which: integrity_check alone", double(timer.nsecsElapsed()) / 1e9, megabytes);
        // Any finding other than the text ok is printed after the row.
        if (findings != QLatin1String("ok"))
            std::printf("  integrity check said: %s\n", qPrintable(findings));
    }

    if (only.isEmpty() || only == QLatin1String("export")) {
        const QString folder = work.filePath(QStringLiteral("export"));
        createSampleDatabase(folder, 100000, 100);
        const QString database = folder + QStringLiteral("/ruro/ruro.mow");
        const QString ours = work.filePath(QStringLiteral("ours.csv"));
        const QString tool = work.filePath(QStringLiteral("tool.csv"));
        std::printf("\nCSV export of 100,000 accounts, median of %d runs\n", Runs);
        // The size of ours after these runs is the MB/s figure for the whole export and for both
        // of its split rows.
        const double exportSeconds =
            medianSeconds([&] { reports::exportTable(database, reports::ExportTable::Accounts, ours); });
        const double oursMb = double(QFileInfo(ours).size()) / 1e6;
        row("Export to CSV (ISO dates, guarded texts)", exportSeconds, oursMb);
        ruro::Connection connection;
        connection.setConnectionString(QStringLiteral("Data Source=%1;Mode=Read;").arg(database));
        connection.open();
        // rows keeps the last run's record set, so the next row can write it as CSV without
        // reading it again; together the two split rows can be set beside the whole export.
        RecordSetPtr rows;
        row("of which: reading the rows into a record set", medianSeconds([&] {
                // Same columns and ORDER BY ID as the tool's query, so both outputs hold the same
                // rows in the same order.
                rows = connection.execute(QStringLiteral("SELECT %1 FROM tblMain ORDER BY ID").arg(QLatin1String(AccountColumns)));
            }),
            oursMb);
        row("of which: writing the record set as CSV", medianSeconds([&] { reports::writeCsv(*rows, ours); }), oursMb);
        const double toolSeconds = medianSeconds([&] {
            QProcess sqlite;
            // The tool's output goes straight into tool.csv, and the timing includes starting the
            // process.
            sqlite.setStandardOutputFile(tool);
            sqlite.start(QStringLiteral("sqlite3"),
                         {QStringLiteral("-header"), QStringLiteral("-csv"), database,
                          QStringLiteral("SELECT %1 FROM tblMain ORDER BY ID").arg(QLatin1String(AccountColumns))});
            // waitForFinished(-1) waits with no timeout. A failed start or a nonzero exit is
            // reported, but that run's time still counts toward the median.
            if (!sqlite.waitForFinished(-1) || sqlite.exitCode() != 0)
                std::fprintf(stderr, "sqlite3 failed: is it installed?\n");
        });
        // MB/s uses the tool's own output size, which may differ from ours, since the labels say
        // ours writes ISO dates and guarded texts.
        row("sqlite3 -csv -header (same columns)", toolSeconds, double(QFileInfo(tool).size()) / 1e6);
    }
    if (only.isEmpty() || only == QLatin1String("import")) {
        const QString folder = work.filePath(QStringLiteral("import"));
        createSampleDatabase(folder, 100000, 0);
        const QString csv = work.filePath(QStringLiteral("accounts.csv"));
        // The import's input is our own export of a fresh sample, so the CSV carries the headers
        // that the tool's script below selects, such as "Last Name".
        reports::exportTable(folder + QStringLiteral("/ruro/ruro.mow"), reports::ExportTable::Accounts, csv);
        const double megabytes = double(QFileInfo(csv).size()) / 1e6;
        const QString into = work.filePath(QStringLiteral("into"));
        const QString database = into + QStringLiteral("/ruro/ruro.mow");
        // Deletes the target folder and creates a fresh database of the current schema at
        // into/ruro/ruro.mow, so every import, ours or the tool's, starts from an empty database.
        const auto emptyDatabase = [&] {
            QDir(into).removeRecursively();
            QDir().mkpath(into + QStringLiteral("/ruro"));
            ruro::migrations::createDatabase(database);
        };
        std::printf("\nImport of 100,000 accounts from CSV (%.1f MB) into an empty database, median of %d runs\n",
                    megabytes, Runs);
        // Each run times its own parts, so that the parts add up to the run.
        std::vector<ImportTimes> runs;
        // Runs our import in this process Runs times, each into a fresh database; emptyDatabase
        // stays outside the timing because importAccounts starts its own timer.
        for (int run = 0; run < Runs; ++run) {
            emptyDatabase();
            runs.push_back(importAccounts(csv, into));
        }
        // Median of one part across the runs, chosen through a pointer to member: totals of 2.1,
        // 1.9 and 2.4 sort to 1.9, 2.1, 2.4 and give 2.1. Each part's median is taken on its own,
        // so the part medians need not add up to the total's median.
        const auto median = [&](double ImportTimes::*part) {
            std::vector<double> seconds;
            for (const ImportTimes& times : runs)
                seconds.push_back(times.*part);
            std::sort(seconds.begin(), seconds.end());
            return seconds[Runs / 2];
        };
        row("Import Accounts (read, check, one transaction)", median(&ImportTimes::total), megabytes);
        row("of which: reading the file", median(&ImportTimes::reading), megabytes);
        row("of which: checking every row", median(&ImportTimes::checking), megabytes);
        row("of which: AddRuros, one transaction", median(&ImportTimes::writing), megabytes);
        row("of which: letting the rows go", median(&ImportTimes::releasing), megabytes);
        // The tool reads the file into a table of its own, then copies it into tblMain
        // in one transaction, as a script would.
        const QByteArray script = QStringLiteral(
            ".import --csv '%1' staging\n"
            "BEGIN;\n"
            "INSERT INTO tblMain (RuroID, LName, FName, Company, Address, City, State, Zip, Phone1, Fee, Mow, Edge, "
            "Mulch, Rake, Vacuum, Spray, Fertilize, Blow, Water, Other, StartDate, RuroName, Notes, Schedule, "
            "AcctBalance, PastDueAmount) SELECT 'L-' || rowid, \"Last Name\", \"First Name\", Company, Address, City, "
            "State, ZIP, Phone, Fee, Mow, Edge, Mulch, Rake, Vacuum, Spray, Fertilize, Blow, Water, Other, "
            "\"Start Date\", \"Account Name\", Notes, Schedule, \"Account Balance\", \"Past Due Amount\" FROM staging;\n"
            "DROP TABLE staging;\nCOMMIT;\n").arg(csv).toUtf8();
        // runMeasured gives the script to sqlite3 on standard input, with the database as its only
        // argument, and records the wall time and the peak memory of each run.
        std::vector<MeasuredProcess> tool;
        for (int run = 0; run < Runs; ++run) {
            emptyDatabase();
            tool.push_back(runMeasured(QStringLiteral("sqlite3"), {database}, script));
            if (!tool.back().succeeded)
                std::fprintf(stderr, "sqlite3 failed: is it installed?\n");
        }
        // Sorted by seconds, so tool[Runs / 2] is the median run; its peak memory is printed
        // below.
        std::sort(tool.begin(), tool.end(), [](const auto& a, const auto& b) { return a.seconds < b.seconds; });
        row("sqlite3 .import, then INSERT ... SELECT", tool[Runs / 2].seconds, megabytes);
        // The count comes from our first run; every run imports the same CSV into an empty
        // database.
        std::printf("  (%d accounts imported; the tool checks nothing and converts no date)\n", runs.front().imported);

        // Alone in a process, so that the peak belongs to the import.
        emptyDatabase();
        // Runs this same executable in import-once mode, so the child's peak resident memory comes
        // from one import alone, without the earlier sections' allocations.
        const MeasuredProcess ours = runMeasured(QCoreApplication::applicationFilePath(),
                                                 {QStringLiteral("import-once"), csv, into});
        if (!ours.succeeded)
            std::fprintf(stderr, "the import alone failed\n");
        std::printf("Peak memory of the process\n");
        std::printf("  %-46s %8.1f MB\n", "Import Accounts, one import", ours.peakMegabytes);
        std::printf("  %-46s %8.1f MB\n", "sqlite3 .import, then INSERT ... SELECT", tool[Runs / 2].peakMegabytes);
    }
    return 0;
}
