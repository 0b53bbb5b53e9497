/*
 * Checks schema upgrades and file checks. Most tests copy a fixture file made by an earlier build
 * over the test database and snapshot its rows with contentsOfVersion. They then run migrateFile,
 * compare the snapshot, the recorded version and the check verdict, and finally write through
 * dllRuro to show the upgraded file is used with no message box shown. Other tests set
 * user_version past the newest, damage the file, or hold an exclusive lock from a second
 * connection, and look at what checkDatabaseFile reports. Cases that need a file of their own are
 * skipped in a server run.
 */
#include "DatabaseDamage.h"
#include "Error.h"
#include "ScriptedMessageBoxes.h"
#include "TestDatabase.h"
#include "db/Connection.h"
#include "db/DatabaseCheck.h"
#include "db/Migrations.h"
#include "dllRuro.h"
#include "ledger/Statement.h"

#include <QFile>
#include <QtTest>

// Schema versions: a file made before versions were recorded is brought up to date
// with its records and identifiers kept, a file of a newer version is refused, and a
// damaged file or one that is not Sodwick's is told apart from a sound one.
class SchemaTest : public QObject
{
    Q_OBJECT

private slots:
    void versionOneFileIsMigratedKeepingItsRecords();
    void olderFilesGetProfileContactsAndClassicInvoice_data();
    void olderFilesGetProfileContactsAndClassicInvoice();
    void versionThreeFileGetsPaymentHistory();
    void newerVersionIsRefused();
    void damagedFilesAreFound_data();
    void damagedFilesAreFound();
    void lockedFileIsNotCalledDamaged();
};

namespace {

// Every row of every table, as text, in the columns that the version has.
QString contentsOfVersion(const QString& path, int version)
{
    ruro::Connection db;
    db.setConnectionString(QStringLiteral("Data Source=") + path + QLatin1Char(';'));
    db.open();
    QString text;
    // tablesOfVersion gives each table name with its column list for that version. Reading only
    // those columns leaves out what later steps add, so a snapshot taken before migration can be
    // compared with one taken after.
    const auto tables = ruro::migrations::tablesOfVersion(version);
    for (auto table = tables.cbegin(); table != tables.cend(); ++table) {
        // Ordering by rowid makes the text line up row for row, so a lost, added or reordered row
        // changes the string.
        const RecordSetPtr rows =
            db.execute(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid;").arg(table.value().join(','), table.key()));
        for (int row = 0; row < rows->recordCount(); ++row) {
            for (int column = 0; column < rows->columnCount(); ++column)
                text += rows->textAt(row, column) + QLatin1Char('|');
            text += QLatin1Char('\n');
        }
    }
    // The connection is closed before the test goes on to migrate, check or write the same file.
    db.close();
    return text;
}

// The test's database replaced by a copy of a file an earlier build made.
void copyFixture(const TestDatabase& db, const QString& fixture)
{
    // TestDatabase has already made a file here, and QFile::copy does not overwrite an existing
    // destination, so the file is removed first.
    QFile::remove(db.databasePath());
    // On failure, QVERIFY returns from this helper only; the calling test carries on and fails at
    // its next check.
    QVERIFY(QFile::copy(fixture, db.databasePath()));
    // QFile::copy keeps the fixture's permissions, which may be read-only; the owner is given
    // write access so migrateFile and the store can write the copy.
    QFile(db.databasePath()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace

void SchemaTest::versionOneFileIsMigratedKeepingItsRecords()
{
    if (TestDatabase::onServer())
        QSKIP("A file's own case: files made by earlier builds.");
    TestDatabase db;
    copyFixture(db, QStringLiteral(VERSION_ONE_FIXTURE));
    // The snapshot uses version 1 columns so it can be compared after migration, when more columns
    // exist.
    const QString before = contentsOfVersion(db.databasePath(), 1);
    QCOMPARE(ruro::migrations::fileVersion(db.databasePath()), 1);
    // An old version is not damage: the unmigrated file already counts as usable.
    QCOMPARE(ruro::checkDatabaseFile(db.databasePath()).verdict, ruro::DatabaseCheck::Verdict::Usable);

    // The first call brings the file to newestVersion; the second must neither throw nor change
    // the version or the rows.
    ruro::migrations::migrateFile(db.databasePath());
    ruro::migrations::migrateFile(db.databasePath()); // nothing left to do

    QCOMPARE(ruro::migrations::fileVersion(db.databasePath()), ruro::migrations::newestVersion());
    QCOMPARE(contentsOfVersion(db.databasePath(), 1), before);
    // A row with a NULL Version would make the || expression NULL, and group_concat would drop it.
    // The expected string therefore shows that all four rows now hold Version 0 and that the IDs
    // keep their gap (5, not 4).
    QCOMPARE(db.scalar(QStringLiteral("SELECT group_concat(RuroID || '@' || ID || ':' || Version) FROM tblMain")).toString(),
             QStringLiteral("L-1@1:0,L-2@2:0,L-3@3:0,L-4@5:0"));
    QCOMPARE(db.scalar(QStringLiteral("SELECT SUM(Version) FROM tblEquip")).toInt(), 0);
    QCOMPARE(db.scalar(QStringLiteral("SELECT Version FROM tblOwner")).toInt(), 0);

    // The next account is numbered after every account the file ever had, so that no
    // identifier in it is issued again (that build issued L-4 twice, the second at ID 5).
    ScriptedMessageBoxes boxes;
    dllRuro store(db.folder());
    const RecordSetPtr next = store.GetNewRuroID();
    QCOMPARE(next->value(QStringLiteral("NewRuroID")).toInt(), 5);
    // The last field, "0", matches the Version that L-2 was shown to hold above.
    QStringList account = {QStringLiteral("L-2"), QStringLiteral("Last"), QStringLiteral("First"), QStringLiteral("Oak Hill"),
                           QStringLiteral("2 Elm St"), QStringLiteral("Springfield"), QStringLiteral("IL"),
                           QStringLiteral("62701"), QStringLiteral("217-555-0102"), QStringLiteral("YES"),
                           QStringLiteral("NO"), QStringLiteral("NO"), QStringLiteral("NO"), QStringLiteral("NO"),
                           QStringLiteral("NO"), QStringLiteral("NO"), QStringLiteral("NO"), QStringLiteral("NO"),
                           QStringLiteral("NO"), QStringLiteral("First Last"), QString(), QStringLiteral("Weekly"),
                           QStringLiteral("0")};
    double fee = 27;
    QDateTime start(QDate(2007, 4, 2), QTime(0, 0));
    QVERIFY(store.UpdateRuro(account, fee, start));
    QCOMPARE(db.scalar(QStringLiteral("SELECT AcctBalance FROM tblMain WHERE RuroID = 'L-2'")).toDouble(), 80.0);
    // An empty list means the store showed no error or question while opening, numbering and
    // updating the migrated file.
    QVERIFY(boxes.shown().isEmpty());
}

void SchemaTest::olderFilesGetProfileContactsAndClassicInvoice_data()
{
    // profileVersion is the number handed to UpdateOwner as the profile's tenth field, set per
    // fixture.
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("profileVersion");
    QTest::newRow("version 1") << QStringLiteral(VERSION_ONE_FIXTURE) << 1 << 0;
    QTest::newRow("version 2") << QStringLiteral(VERSION_TWO_FIXTURE) << 2 << 1;
}

// The profile gains an e-mail and a web address, empty, and keeps the invoice it
// printed; the profile then saves them through the record store.
void SchemaTest::olderFilesGetProfileContactsAndClassicInvoice()
{
    if (TestDatabase::onServer())
        QSKIP("A file's own case: files made by earlier builds.");
    QFETCH(QString, fixture);
    QFETCH(int, version);
    QFETCH(int, profileVersion);
    TestDatabase db;
    copyFixture(db, fixture);
    QCOMPARE(ruro::migrations::fileVersion(db.databasePath()), version);
    // Each fixture is snapshotted in the columns of its own version.
    const QString before = contentsOfVersion(db.databasePath(), version);

    ruro::migrations::migrateFile(db.databasePath());

    QCOMPARE(ruro::migrations::fileVersion(db.databasePath()), ruro::migrations::newestVersion());
    QCOMPARE(ruro::checkDatabaseFile(db.databasePath()).verdict, ruro::DatabaseCheck::Verdict::Usable);
    QCOMPARE(contentsOfVersion(db.databasePath(), version), before);
    // A count of exactly 1 also shows that migration added no second owner row.
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tblOwner WHERE Email IS NULL AND WebAddress IS NULL "
                                      "AND InvoiceLayout = 'Classic'")).toInt(),
             1);

    ScriptedMessageBoxes boxes;
    dllRuro store(db.folder());
    // The last three fields fill the columns the migration added: e-mail, web address and invoice
    // layout.
    QStringList profile = {QStringLiteral("Reed"), QStringLiteral("Dana"), QStringLiteral("Greenway Lawn Care"),
                           QStringLiteral("4 Elm St"), QStringLiteral("Springfield"), QStringLiteral("IL"),
                           QStringLiteral("62701"), QStringLiteral("Dana Reed"), QStringLiteral("217-555-0199"),
                           QString::number(profileVersion), QStringLiteral("dana@greenway.example"),
                           QStringLiteral("greenway.example"), QStringLiteral("Modern")};
    QVERIFY(store.UpdateOwner(profile));
    // || would give NULL if any of the three columns were NULL, so the expected string shows all
    // three were written.
    QCOMPARE(db.scalar(QStringLiteral("SELECT Email || ' ' || WebAddress || ' ' || InvoiceLayout FROM tblOwner"))
                 .toString(),
             QStringLiteral("dana@greenway.example greenway.example Modern"));
    QVERIFY(boxes.shown().isEmpty());
}

// The payments of a file made before they were kept start on the day it is brought up
// to date; a statement reaching back before that day brings its balance forward.
void SchemaTest::versionThreeFileGetsPaymentHistory()
{
    if (TestDatabase::onServer())
        QSKIP("A file's own case: files made by earlier builds.");
    TestDatabase db;
    copyFixture(db, QStringLiteral(VERSION_THREE_FIXTURE));
    QCOMPARE(ruro::migrations::fileVersion(db.databasePath()), 3);
    const QString before = contentsOfVersion(db.databasePath(), 3);

    ruro::migrations::migrateFile(db.databasePath());

    QCOMPARE(ruro::checkDatabaseFile(db.databasePath()).verdict, ruro::DatabaseCheck::Verdict::Usable);
    QCOMPARE(contentsOfVersion(db.databasePath(), 3), before);
    // Migration creates no payments for the money already recorded in the file.
    QCOMPARE(db.count(QStringLiteral("tblPayment")), 0);
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tblInvoice WHERE VoidDate IS NULL")).toInt(), 3);
    const QDate today = QDate::currentDate();
    // The history's start is stored as the migration day in ISO form, the boundary a statement
    // uses to bring a balance forward.
    QCOMPARE(db.scalar(QStringLiteral("SELECT StartDate FROM tblPaymentHistory")).toString(),
             today.toString(Qt::ISODate));

    ScriptedMessageBoxes boxes;
    dllRuro store(db.folder());
    QString account = QStringLiteral("L-1");
    QList<double> money{30, 0, 0, 0};
    // L-1 pays 30 by card today, after the history start, so the payment is recorded in tblPayment
    // as P-1.
    QVERIFY(store.MakePayment(account, money, {today, QStringLiteral("Card"), QString(), QString(), {}}));
    QString invoice = QStringLiteral("I-3");
    QVERIFY(store.VoidInvoice(invoice));
    QCOMPARE(db.scalar(QStringLiteral("SELECT group_concat(RuroID || ' ' || AcctBalance, ', ') FROM tblMain"))
                 .toString(),
             QStringLiteral("L-1 0.0, L-2 0.0"));
    QCOMPARE(db.scalar(QStringLiteral("SELECT PaymentID || ' ' || Method FROM tblPayment")).toString(),
             QStringLiteral("P-1 Card"));

    ruro::Connection connection;
    connection.setConnectionString(QStringLiteral("Data Source=%1;").arg(db.databasePath()));
    connection.open();
    // Reading 90 days back reaches before the history start. The statement therefore opens with a
    // BroughtForward line of 30, has two lines in all, and closes at 0 after the payment.
    const ruro::statements::Statement statement =
        ruro::statements::readStatement(connection, account, today.addDays(-90), today).statement;
    QCOMPARE(statement.lines.size(), size_t(2));
    QCOMPARE(statement.lines.front().kind, ruro::statements::Line::Kind::BroughtForward);
    QCOMPARE(statement.lines.front().balance, 30.0);
    QCOMPARE(statement.closing, 0.0);
    QVERIFY(boxes.shown().isEmpty());
}

void SchemaTest::newerVersionIsRefused()
{
    TestDatabase db;
    // The version is the file's SQLite user_version; one past newestVersion stands for a file
    // written by a newer build.
    db.exec(QStringLiteral("PRAGMA user_version = %1").arg(ruro::migrations::newestVersion() + 1));

    const ruro::DatabaseCheck check = ruro::checkDatabaseFile(db.databasePath());
    QCOMPARE(check.verdict, ruro::DatabaseCheck::Verdict::Newer);
    QCOMPARE(check.version, ruro::migrations::newestVersion() + 1);
    QVERIFY(check.description.contains(QStringLiteral("newer Sodwick")));
    // The file must stay untouched: migrateFile throws, and the version read back afterwards is
    // unchanged.
    QVERIFY_THROWS_EXCEPTION(ruro::Error, ruro::migrations::migrateFile(db.databasePath()));
    QCOMPARE(db.scalar(QStringLiteral("PRAGMA user_version")).toInt(), ruro::migrations::newestVersion() + 1);
}

void SchemaTest::damagedFilesAreFound_data()
{
    QTest::addColumn<Damage>("damage");
    QTest::newRow("garbage") << Damage::Garbage;
    QTest::newRow("truncated") << Damage::Truncated;
    QTest::newRow("zero length") << Damage::ZeroLength;
    QTest::newRow("overwritten pages") << Damage::OverwrittenPages;
    QTest::newRow("another program's database") << Damage::OtherDatabase;
}

void SchemaTest::damagedFilesAreFound()
{
    if (TestDatabase::onServer())
        QSKIP("A file's own case: a damaged file.");
    QFETCH(Damage, damage);
    TestDatabase db;
    damageDatabase(db.databasePath(), damage);
    // The size is taken so the test can confirm that checking a damaged file does not repair,
    // truncate or rewrite it.
    const qint64 size = QFile(db.databasePath()).size();

    const ruro::DatabaseCheck check = ruro::checkDatabaseFile(db.databasePath());

    QCOMPARE(check.verdict, ruro::DatabaseCheck::Verdict::Damaged);
    QVERIFY(!check.description.isEmpty());
    // Each damage kind must come with a description and a nonzero number.
    QVERIFY(check.number != 0);
    QCOMPARE(QFile(db.databasePath()).size(), size);
}

void SchemaTest::lockedFileIsNotCalledDamaged()
{
    if (TestDatabase::onServer())
        QSKIP("A file's own case: a file locked by another program.");
    TestDatabase db;
    // A 50 ms busy timeout makes the check give up quickly on the locked file instead of waiting.
    ruro::Connection::setBusyTimeout(50);
    ruro::Connection other;
    other.setConnectionString(QStringLiteral("Data Source=") + db.databasePath() + QLatin1Char(';'));
    other.open();
    // An exclusive transaction on the second connection keeps every other connection from reading
    // the file.
    other.execute(QStringLiteral("BEGIN EXCLUSIVE;"));
    // A lock must surface as an Error, not as a Damaged verdict.
    QVERIFY_THROWS_EXCEPTION(ruro::Error, ruro::checkDatabaseFile(db.databasePath()));
    other.close();
    // The busy timeout is a setting on Connection, not one connection, so it is put back for
    // whatever runs next.
    ruro::Connection::setBusyTimeout(2000);
    // Once the lock is released, the same file checks as usable.
    QCOMPARE(ruro::checkDatabaseFile(db.databasePath()).verdict, ruro::DatabaseCheck::Verdict::Usable);
}

QTEST_GUILESS_MAIN(SchemaTest)
#include "tst_schema.moc"
