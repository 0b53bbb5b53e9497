/*
 * Tests copying a business's records from its SQLite file to the test server, and backing the
 * server up to a file. init builds a new file in a temporary program folder and fills it through
 * dllRuro. Each test then makes a server database, copies or moves the file onto it, and compares
 * the two with contents, which reads every table through the record store so both sides are read
 * the same way. Failure cases check that the server holds no tables or rows afterwards and that
 * the folder still chooses SQLite. Command-line cases run the program itself.
 */
#include "MessageBox.h"
#include "ScriptedMessageBoxes.h"
#include "StoreFixtures.h"
#include "TestDatabase.h"
#include "db/Backup.h"
#include "db/EngineChoice.h"
#include "db/Migrations.h"
#include "db/ServerCopy.h"
#include "dllRuro.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

#include <numeric>

// Records between a file and the server: moving a business from its file to the server,
// where everything arrives or nothing does, and the server's backup, which is a file.
class ServerCopyTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void everyRecordAndNumberArrives();
    void copyThatFailsLeavesServerEmpty_data();
    void copyThatFailsLeavesServerEmpty();
    void commandLineMovesTheProgramToTheServer();
    void backupOfServerIsAFileLikeAnyOther();

private:
    std::unique_ptr<QTemporaryDir> m_file; // a program folder whose records are in its file
};

namespace {

QString filePath(const QTemporaryDir& folder)
{
    // The file the tests create, fill and copy; a dllRuro opened on the folder reads these same
    // records.
    return QDir(folder.path()).filePath(QStringLiteral("ruro/ruro.mow"));
}

void execOnFile(const QTemporaryDir& folder, const char* sql)
{
    // SQL is run on the file directly, past the store, so a test can put in values the store would
    // not write, such as a fee that is text.
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(filePath(folder).toUtf8().constData(), &db), SQLITE_OK);
    QCOMPARE(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// Three accounts, the newest deleted, a profile, a mower and an invoice.
void fillFile(const QTemporaryDir& folder)
{
    ScriptedMessageBoxes boxes;
    dllRuro store(folder.path());
    // The names contain an apostrophe, so the copy must carry quoted text intact.
    for (const char* id : {"L-1", "L-2", "L-3"}) {
        QStringList text = fixtures::account(QLatin1String(id), QStringLiteral("O'Hara %1").arg(QLatin1String(id)));
        double fee = 35.5;
        // The start time has seconds, which the comparison of contents would show if the copy lost
        // them.
        QDateTime start(QDate(2007, 4, 1), QTime(9, 15, 2));
        QVERIFY(store.AddRuro(text, fee, start));
    }
    boxes.answerNext(ruro::MessageAnswer::Yes);
    QString deleted = QStringLiteral("L-3");
    QVERIFY(store.DeleteRuro(deleted));
    QStringList owner = fixtures::owner();
    // E-mail, an empty web address and a layout, so both a filled and an empty text value cross to
    // the server.
    owner << QStringLiteral("yard@example.com") << QString() << QStringLiteral("Modern");
    QVERIFY(store.AddOwner(owner));
    QStringList equipment = fixtures::equipment(QStringLiteral("M-1"));
    QList<QDateTime> dates{fixtures::day(2007, 2, 1), fixtures::day(2007, 7, 1)};
    double cost = 19.99;
    QVERIFY(store.AddMaintenance(equipment, dates, cost));
    QStringList invoice = fixtures::invoice(QStringLiteral("I-1"), QStringLiteral("L-2"));
    // Fractional amounts: 40.1 plus 25 is 65.1, so a rounding in the copy would show in the
    // comparison.
    QList<double> money{40.1, 25, 65.1};
    QDateTime date = fixtures::day(2007, 6, 1);
    QVERIFY(store.AddInvoice(invoice, money, date));
    QCOMPARE(boxes.shown().size(), 1); // the delete's question
}

// Every row of every table as text, as the store reads it.
QString contents(const QString& folder)
{
    dllRuro store(folder);
    QString text;
    for (const RecordSetPtr& rows : {store.LoadLawns(), store.LoadOwner(), store.LoadEquip(), store.LoadDeleteInvoices()}) {
        // A record set that cannot be loaded ends the text at once with "unreadable".
        if (!rows)
            return QStringLiteral("unreadable");
        // Column names are included, so a column missing or renamed on one side shows up as a
        // difference.
        text += rows->columnNames().join(QLatin1Char('|')) + QLatin1Char('\n');
        for (int row = 0; row < rows->recordCount(); ++row) {
            for (int column = 0; column < rows->columnCount(); ++column)
                text += rows->valueAt(row, column).toString() + QLatin1Char('|');
            text += QLatin1Char('\n');
        }
    }
    return text;
}

} // namespace

void ServerCopyTest::init()
{
    if (!TestDatabase::onServer())
        QSKIP("The copy needs the test server.");
    m_file = std::make_unique<QTemporaryDir>();
    QDir(m_file->path()).mkpath(QStringLiteral("ruro"));
    // createDatabase makes the file at the newest schema, which the copy expects, before fillFile
    // adds records.
    ruro::migrations::createDatabase(filePath(*m_file));
    fillFile(*m_file);
}

void ServerCopyTest::everyRecordAndNumberArrives()
{
    TestDatabase server(TestDatabase::Schema::None);
    QList<std::pair<int, int>> told; // rows copied, rows in all
    // Returning true lets the copy go on; each call records (copied, total).
    const ruro::CopiedRows rows = ruro::copyToServer(filePath(*m_file), server.conninfo(), [&told](int copied, int total) {
        told.append({copied, total});
        return true;
    });

    QCOMPARE(contents(server.folder()), contents(m_file->path()));
    // Two accounts, not three: the deleted L-3 is not among the rows copied.
    QCOMPARE(rows.value(QStringLiteral("tblMain")), 2);
    QCOMPARE(rows.value(QStringLiteral("tblEquip")), 1);
    QCOMPARE(rows.value(QStringLiteral("tblInvoice")), 1);
    QCOMPARE(rows.value(QStringLiteral("tblOwner")), 1);
    const qint64 all = std::accumulate(rows.cbegin(), rows.cend(), qint64(0));
    // Progress must open at 0 of all rows and end at all of all, e.g. (0, n) then (n, n).
    QCOMPARE(told.first(), std::make_pair(0, int(all)));
    QCOMPARE(told.last(), std::make_pair(int(all), int(all)));
    ScriptedMessageBoxes boxes;
    dllRuro store(server.folder());
    // The deleted account's number is not given out again.
    QCOMPARE(store.GetNewRuroID()->valueAt(0, 0).toInt(), 3);
    QCOMPARE(store.GetNewMaintID()->valueAt(0, 0).toInt(), 1);
    QStringList text = fixtures::account(QStringLiteral("L-4"));
    double fee = 10;
    QDateTime start = fixtures::day(2008, 1, 1);
    QVERIFY(store.AddRuro(text, fee, start));
    // ID 4, not 3: numbering on the server continues past the deleted account instead of from the
    // two rows present.
    QCOMPARE(server.scalar(QStringLiteral("SELECT ID FROM tblMain WHERE RuroID = 'L-4'")).toInt(), 4);
    // The copy leaves the server at the same schema version as a newly made file.
    QCOMPARE(ruro::migrations::fileVersion(server.databasePath()), ruro::migrations::newestVersion());
    QVERIFY(boxes.shown().isEmpty());
}

void ServerCopyTest::copyThatFailsLeavesServerEmpty_data()
{
    QTest::addColumn<QString>("spoil");          // done to the file first
    QTest::addColumn<bool>("serverHasTables");    // the server's database is not empty
    QTest::addColumn<bool>("stopped");            // the progress stops the copy once rows are copied
    QTest::addColumn<bool>("settingsUnwritable"); // database.ini cannot be written
    QTest::addColumn<QString>("reason");
    // SQLite keeps 'a lot' in the fee column as text; the server's double precision column rejects
    // it, and that type is named in the error.
    QTest::newRow("a fee that is no number") << "UPDATE tblMain SET Fee = 'a lot' WHERE RuroID = 'L-2'" << false
                                             << false << false << "double precision";
    // The file now reads as version 2, and the copy is refused with that version in its reason.
    QTest::newRow("a file of an older version") << "PRAGMA user_version = 2" << false << false << false
                                                << "schema version 2";
    QTest::newRow("tables on the server already") << QString() << true << false << false
                                                  << "already holds Sodwick's tables";
    QTest::newRow("stopped from the progress bar") << QString() << false << true << false
                                                   << "stopped before it was complete";
    QTest::newRow("database.ini cannot be written") << QString() << false << false << true << "database.ini";
}

void ServerCopyTest::copyThatFailsLeavesServerEmpty()
{
    QFETCH(QString, spoil);
    QFETCH(bool, serverHasTables);
    QFETCH(bool, stopped);
    QFETCH(bool, settingsUnwritable);
    QFETCH(QString, reason);
    // The spoiling SQL is run on the file before the server database is made.
    if (!spoil.isEmpty())
        execOnFile(*m_file, spoil.toUtf8().constData());
    // A folder where the file would be: no one, root included, writes it.
    if (settingsUnwritable)
        QVERIFY(QDir(m_file->path()).mkpath(QStringLiteral("ruro/database.ini")));
    TestDatabase server(serverHasTables ? TestDatabase::Schema::Made : TestDatabase::Schema::None);

    try {
        // With stopped false the copy always goes on. With stopped true it goes on past the (0,
        // total) report and is stopped at the first report after rows are copied.
        ruro::moveToServer(filePath(*m_file), server.conninfo(), [stopped](int copied, int) {
            return !stopped || copied == 0;
        });
        // Reached only if moveToServer returned without throwing.
        QFAIL("the copy must fail");
    } catch (const ruro::Error& error) {
        // The expected reason must appear in the description, which is printed if it does not.
        QVERIFY2(error.description().contains(reason), qPrintable(error.description()));
    }
    // A server that already had tables keeps them, but empty; otherwise to_regclass gives NULL,
    // meaning tblMain was never left behind.
    if (serverHasTables)
        QCOMPARE(server.count(QStringLiteral("tblMain")), 0);
    else
        QVERIFY(server.scalar(QStringLiteral("SELECT to_regclass('tblMain')")).isNull());
    // The program folder still works on its file.
    QCOMPARE(ruro::engineChoiceFor(filePath(*m_file)).kind, ruro::EngineChoice::Kind::Sqlite);
}

void ServerCopyTest::commandLineMovesTheProgramToTheServer()
{
    TestDatabase server(TestDatabase::Schema::None);
    const QString before = contents(m_file->path());
    QProcess program;
    // The program is run as a user would: copy-to-server, the server's connection string, and
    // --database naming the file.
    program.start(QStringLiteral(SODWICK_PROGRAM),
                  {QStringLiteral("copy-to-server"), server.conninfo(), QStringLiteral("--database"), filePath(*m_file)});
    QVERIFY(program.waitForFinished(60000));
    QVERIFY2(program.exitCode() == 0, program.readAllStandardError().constData());
    const QByteArray told = program.readAllStandardOutput();
    // The summary counts what was copied: 2 accounts, since L-3 was deleted, with singular wording
    // for one equipment record and one invoice.
    QVERIFY2(told.contains("): 2 customer accounts, 1 equipment record, 1 invoice, 0 payments; "), told.constData());
    QVERIFY(told.contains("names it from now on"));

    // The program folder works on the server now; its file stays as it was.
    QVERIFY(QFile::exists(QDir(m_file->path()).filePath(QStringLiteral("ruro/database.ini"))));
    QCOMPARE(contents(m_file->path()), before);
    QCOMPARE(contents(server.folder()), before);
    ScriptedMessageBoxes boxes;
    dllRuro store(m_file->path());
    QStringList owner = fixtures::ownerUpdate();
    // Field 8 of the owner list is the phone; the new value is read back from the server to show
    // the folder's store now writes there.
    owner[8] = QStringLiteral("555-0123");
    QVERIFY(store.UpdateOwner(owner));
    QCOMPARE(server.scalar(QStringLiteral("SELECT Phone FROM tblOwner")).toString(), owner.at(8));
}

void ServerCopyTest::backupOfServerIsAFileLikeAnyOther()
{
    TestDatabase server(TestDatabase::Schema::None);
    // Copied with no progress callback.
    ruro::copyToServer(filePath(*m_file), server.conninfo());
    {
        // A station's save after the copy, so that the backup is of the server's own.
        ScriptedMessageBoxes boxes;
        dllRuro store(server.folder());
        QStringList text = fixtures::account(QStringLiteral("L-4"), QStringLiteral("Late"));
        double fee = 12.25;
        QDateTime start = fixtures::day(2008, 1, 1);
        QVERIFY(store.AddRuro(text, fee, start));
    }
    QTemporaryDir restored;
    QDir(restored.path()).mkpath(QStringLiteral("ruro"));
    // The backup goes where a program folder keeps its file, so a dllRuro opened on that folder
    // reads it.
    const QString backup = filePath(restored);

    QProcess program;
    // The backup command is given the server as --database and a file path as its destination.
    program.start(QStringLiteral(SODWICK_PROGRAM), {QStringLiteral("backup"), backup, QStringLiteral("--database"),
                                                    server.databasePath()});
    QVERIFY(program.waitForFinished(60000));
    QVERIFY2(program.exitCode() == 0, program.readAllStandardError().constData());

    QCOMPARE(ruro::integrityCheck(backup), QStringLiteral("ok"));
    // The backup carries the newest schema version, like any file made by this build.
    QCOMPARE(ruro::migrations::fileVersion(backup), ruro::migrations::newestVersion());
    QCOMPARE(contents(restored.path()), contents(server.folder()));
    ScriptedMessageBoxes boxes;
    dllRuro fromBackup(restored.path());
    // The next number is 4, taken from the server's rows, which include L-4.
    QCOMPARE(fromBackup.GetNewRuroID()->valueAt(0, 0), QVariant(qlonglong(4)));
    // A backup is not restored onto the server.
    QVERIFY_THROWS_EXCEPTION(ruro::Error, ruro::restoreDatabase(backup, server.databasePath()));
    // The server still holds its three accounts, L-1, L-2 and L-4, after the refused restore.
    QCOMPARE(server.count(QStringLiteral("tblMain")), 3);
    // Nothing of the copy's making is left beside it.
    QCOMPARE(QDir(restored.filePath(QStringLiteral("ruro"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("ruro.mow")});
}

QTEST_GUILESS_MAIN(ServerCopyTest)
#include "tst_server_copy.moc"
