/*
 * Tests ruro::backupDatabase and ruro::restoreDatabase, which copy one SQLite database file onto
 * another in chunks of pagesPerStep pages. After each chunk they call CopyOptions::progress with
 * the pages done and the page count, and a false answer stops the copy with a ruro::Error. Each
 * test fills a TestDatabase through addAccounts and runs a copy. It then checks the result with
 * countRows, which opens the file through the SQLite C library, and with ruro::integrityCheck. A
 * failure must throw and leave the target as it was: a failed backup keeps an earlier file of that
 * name with no extra file beside it, and a failed restore keeps the live rows.
 */
#include "FileSizeLimit.h"
#include "TestDatabase.h"

#include "Error.h"
#include "db/Backup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Rows big enough that a copy takes many chunks of a few pages.
void addAccounts(const TestDatabase& db, const QString& prefix, int count)
{
    // A recursive CTE counts from 1 to count and inserts one row per number, with the prefix plus
    // the number as RuroID. printf('%.300c', 'x') gives each row 300 x characters of notes.
    db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "INSERT INTO tblMain (RuroID, LName, Notes) SELECT '%2' || i, 'Name ' || i, "
                           "printf('%.300c', 'x') FROM n")
                .arg(count)
                .arg(prefix));
}

// Counts tblMain rows matching the where text through a separate read-only SQLite handle. The
// default "1" counts every row, and a statement that yields no row gives -1.
int countRows(const QString& path, const QString& where = QStringLiteral("1"))
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, QStringLiteral("SELECT count(*) FROM tblMain WHERE %1").arg(where).toUtf8().constData(), -1,
                       &statement, nullptr);
    const int count = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
    sqlite3_finalize(statement);
    sqlite3_close_v2(db);
    return count;
}

// Files a failed backup might have left in the folder, beside the ones expected.
QStringList filesIn(const QString& folder)
{
    // Hidden files are included so that a leftover file whose name starts with a dot still shows.
    // Sorting by name makes two lists compare in order.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}


} // namespace

class tst_backup : public QObject
{
    Q_OBJECT

private slots:
    void backupIsCompleteAndReportsProgress();
    void backupStaysConsistentWhileAnotherConnectionWrites();
    void backupRefused_data();
    void backupRefused();
    void restoreReplacesTheLiveContent();
    void restoreFailingHalfwayLeavesTheLiveDatabase_data();
    void restoreFailingHalfwayLeavesTheLiveDatabase();
    void restoreOverAJournalLeftByAKilledWriter();
    void restoreRefusesAnEmptyFile();
};

void tst_backup::backupIsCompleteAndReportsProgress()
{
    TestDatabase db;
    addAccounts(db, QStringLiteral("L-"), 2000);
    QTemporaryDir out;
    const QString target = out.filePath(QStringLiteral("copy.mow"));

    QList<int> copied;
    int total = 0;
    ruro::CopyOptions options;
    // At 16 pages per step, 2000 rows of 300-character notes need more than the ten calls checked
    // below.
    options.pagesPerStep = 16;
    options.progress = [&](int pages, int pageCount) {
        copied.append(pages);
        total = pageCount;
        return true;
    };
    ruro::backupDatabase(db.databasePath(), target, options);

    QCOMPARE(countRows(target), 2000);
    QCOMPARE(ruro::integrityCheck(target), QStringLiteral("ok"));
    QVERIFY(copied.size() > 10);
    // Progress counts only grow and end at the page count, so the last call reports the whole
    // copy.
    QVERIFY(std::is_sorted(copied.begin(), copied.end()));
    QCOMPARE(copied.last(), total);
    // Only the backup is in the folder: no other file was left beside it.
    QCOMPARE(filesIn(out.path()), QStringList{QStringLiteral("copy.mow")});
}

void tst_backup::backupStaysConsistentWhileAnotherConnectionWrites()
{
    TestDatabase db;
    addAccounts(db, QStringLiteral("L-"), 2000);
    QTemporaryDir out;
    const QString target = out.filePath(QStringLiteral("copy.mow"));

    // A save from a window halfway through the copy: the copy starts over and holds it.
    bool written = false;
    ruro::CopyOptions options;
    options.pagesPerStep = 16;
    options.progress = [&](int pages, int pageCount) {
        // The row is inserted once, when the copy is past half its pages. The flag keeps a
        // restarted copy from inserting again when it passes half a second time.
        if (!written && pages > pageCount / 2) {
            db.exec(QStringLiteral("INSERT INTO tblMain (RuroID) VALUES ('L-new')"));
            written = true;
        }
        return true;
    };
    ruro::backupDatabase(db.databasePath(), target, options);

    QVERIFY(written);
    // 2001 rows: the copy holds the row written during it, not only what was there when it began.
    QCOMPARE(countRows(target), 2001);
    QCOMPARE(ruro::integrityCheck(target), QStringLiteral("ok"));
}

void tst_backup::backupRefused_data()
{
    QTest::addColumn<QString>("target");    // relative to the output folder
    QTest::addColumn<qint64>("sizeLimit");  // 0 for none
    QTest::addColumn<QString>("reason");
    // plain.txt is a regular file created below, so a path through it cannot name a folder.
    QTest::newRow("folder through a regular file") << "plain.txt/copy.mow" << qint64(0) << "cannot be written";
    QTest::newRow("missing folder") << "missing/copy.mow" << qint64(0) << "cannot be written";
    QTest::newRow("target is a folder") << "folder" << qint64(0) << "not a file";
    QTest::newRow("disk full halfway") << "copy.mow" << qint64(64 * 1024) << "could not be backed up";
}

void tst_backup::backupRefused()
{
    QFETCH(QString, target);
    QFETCH(qint64, sizeLimit);
    QFETCH(QString, reason);
    TestDatabase db;
    addAccounts(db, QStringLiteral("L-"), 2000);
    QTemporaryDir out;
    QFile plain(out.filePath(QStringLiteral("plain.txt")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.write("not a folder");
    plain.close();
    QDir(out.path()).mkdir(QStringLiteral("folder"));
    // An earlier backup of that name must survive a failed one.
    QFile earlier(out.filePath(QStringLiteral("copy.mow")));
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("the earlier backup");
    earlier.close();
    const QStringList before = filesIn(out.path());

    try {
        // The limit lives in the optional only for the try block and ends with it, before the
        // folder is checked.
        std::optional<FileSizeLimit> limit;
        if (sizeLimit > 0)
            limit.emplace(rlim_t(sizeLimit));
        ruro::backupDatabase(db.databasePath(), out.filePath(target));
        QFAIL("the backup was not refused");
    } catch (const ruro::Error& error) {
        QVERIFY2(error.description().contains(reason), qPrintable(error.description()));
    }
    // The same file names as before the attempt, and the earlier backup's bytes are unchanged.
    QCOMPARE(filesIn(out.path()), before);
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    QCOMPARE(earlier.readAll(), QByteArray("the earlier backup"));
}

void tst_backup::restoreReplacesTheLiveContent()
{
    TestDatabase live;
    addAccounts(live, QStringLiteral("L-"), 300);
    TestDatabase backup;
    addAccounts(backup, QStringLiteral("B-"), 1200);

    ruro::restoreDatabase(backup.databasePath(), live.databasePath());

    // None of the 300 live rows is left; all 1200 are from the backup.
    QCOMPARE(countRows(live.databasePath()), 1200);
    QCOMPARE(countRows(live.databasePath(), QStringLiteral("RuroID LIKE 'B-%'")), 1200);
    QCOMPARE(ruro::integrityCheck(live.databasePath()), QStringLiteral("ok"));
    // The backup file itself still holds its 1200 rows.
    QCOMPARE(countRows(backup.databasePath()), 1200);
}

void tst_backup::restoreFailingHalfwayLeavesTheLiveDatabase_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::newRow("stopped after the first chunk") << true;
    QTest::newRow("disk full halfway") << false;
}

void tst_backup::restoreFailingHalfwayLeavesTheLiveDatabase()
{
    QFETCH(bool, cancel);
    TestDatabase live;
    addAccounts(live, QStringLiteral("L-"), 20);
    TestDatabase backup;
    addAccounts(backup, QStringLiteral("B-"), 2000);
    // The size limit below is set only 64 KiB past the live file, so restoring the much larger
    // backup runs out of room partway.
    const qint64 liveSize = QFileInfo(live.databasePath()).size();

    int chunks = 0;
    ruro::CopyOptions options;
    options.pagesPerStep = 16;
    // With cancel, ++chunks < 2 allows the first call and refuses the second. Without it every
    // call answers true, and only the size limit stops the copy.
    options.progress = [&](int, int) { return !cancel || ++chunks < 2; };
    try {
        std::optional<FileSizeLimit> limit;
        if (!cancel)
            limit.emplace(rlim_t(liveSize + 64 * 1024));
        ruro::restoreDatabase(backup.databasePath(), live.databasePath(), options);
        QFAIL("the restore did not fail");
    } catch (const ruro::Error&) {
    }

    // The 20 live rows are kept, the file passes the check, and no journal is left beside it.
    QCOMPARE(countRows(live.databasePath()), 20);
    QCOMPARE(countRows(live.databasePath(), QStringLiteral("RuroID LIKE 'L-%'")), 20);
    QCOMPARE(ruro::integrityCheck(live.databasePath()), QStringLiteral("ok"));
    QVERIFY(!QFile::exists(live.databasePath() + QStringLiteral("-journal")));
}

void tst_backup::restoreOverAJournalLeftByAKilledWriter()
{
    TestDatabase live;
    addAccounts(live, QStringLiteral("L-"), 500);
    TestDatabase backup;
    addAccounts(backup, QStringLiteral("B-"), 800);
    const QByteArray livePath = QFile::encodeName(live.databasePath());

    // A writer that changed pages in the file itself and died before its commit.
    const pid_t writer = fork();
    if (writer == 0) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(livePath.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db, "PRAGMA cache_size=2; BEGIN; UPDATE tblMain SET Notes = printf('%.900c', 'y');", nullptr,
                     nullptr, nullptr);
        std::raise(SIGKILL);
    }
    int status = 0;
    QCOMPARE(waitpid(writer, &status, 0), writer);
    QVERIFY(WIFSIGNALED(status));
    QVERIFY(QFileInfo(live.databasePath() + QStringLiteral("-journal")).size() > 0);

    ruro::restoreDatabase(backup.databasePath(), live.databasePath());

    QCOMPARE(ruro::integrityCheck(live.databasePath()), QStringLiteral("ok"));
    QCOMPARE(countRows(live.databasePath()), 800);
    // All 800 rows are the backup's, and none carries the child's y notes, so the journal left
    // behind neither undid nor mixed into the restored content.
    QCOMPARE(countRows(live.databasePath(), QStringLiteral("RuroID LIKE 'B-%' AND Notes NOT LIKE 'y%'")), 800);
}

void tst_backup::restoreRefusesAnEmptyFile()
{
    TestDatabase live;
    addAccounts(live, QStringLiteral("L-"), 20);
    QTemporaryDir out;
    const QString empty = out.filePath(QStringLiteral("empty.mow"));
    // A zero-byte file. Restoring from it throws, and the 20 live rows remain.
    QFile(empty).open(QIODevice::WriteOnly);

    QVERIFY_THROWS_EXCEPTION(ruro::Error, ruro::restoreDatabase(empty, live.databasePath()));
    QCOMPARE(countRows(live.databasePath()), 20);
}

QTEST_GUILESS_MAIN(tst_backup)
#include "tst_backup.moc"
