#include "DatabaseDamage.h"
#include "Error.h"
#include "ScriptedMessageBoxes.h"
#include "TestDatabase.h"
#include "db/Connection.h"
#include "db/DatabaseCheck.h"
#include "db/Migrations.h"
#include "dllRuro.h"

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
    void newerVersionIsRefused();
    void damagedFilesAreFound_data();
    void damagedFilesAreFound();
    void lockedFileIsNotCalledDamaged();
};

namespace {

// Every row of every table, as text, in the columns that version 1 has.
QString contentsOfVersionOne(const QString& path)
{
    ruro::Connection db;
    db.setConnectionString(QStringLiteral("Data Source=") + path + QLatin1Char(';'));
    db.open();
    QString text;
    const auto tables = ruro::migrations::tablesOfVersion(1);
    for (auto table = tables.cbegin(); table != tables.cend(); ++table) {
        const RecordSetPtr rows =
            db.execute(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid;").arg(table.value().join(','), table.key()));
        for (int row = 0; row < rows->recordCount(); ++row) {
            for (int column = 0; column < rows->columnCount(); ++column)
                text += rows->textAt(row, column) + QLatin1Char('|');
            text += QLatin1Char('\n');
        }
    }
    db.close();
    return text;
}

} // namespace

void SchemaTest::versionOneFileIsMigratedKeepingItsRecords()
{
    TestDatabase db;
    QFile::remove(db.databasePath());
    QVERIFY(QFile::copy(QStringLiteral(VERSION_ONE_FIXTURE), db.databasePath()));
    QFile(db.databasePath()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const QString before = contentsOfVersionOne(db.databasePath());
    QCOMPARE(ruro::migrations::fileVersion(db.databasePath()), 1);
    QCOMPARE(ruro::checkDatabaseFile(db.databasePath()).verdict, ruro::DatabaseCheck::Verdict::Usable);

    ruro::migrations::migrateFile(db.databasePath());
    ruro::migrations::migrateFile(db.databasePath()); // nothing left to do

    QCOMPARE(ruro::migrations::fileVersion(db.databasePath()), ruro::migrations::newestVersion());
    QCOMPARE(contentsOfVersionOne(db.databasePath()), before);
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
    QVERIFY(boxes.shown().isEmpty());
}

void SchemaTest::newerVersionIsRefused()
{
    TestDatabase db;
    db.exec(QStringLiteral("PRAGMA user_version = %1").arg(ruro::migrations::newestVersion() + 1));

    const ruro::DatabaseCheck check = ruro::checkDatabaseFile(db.databasePath());
    QCOMPARE(check.verdict, ruro::DatabaseCheck::Verdict::Newer);
    QCOMPARE(check.version, ruro::migrations::newestVersion() + 1);
    QVERIFY(check.description.contains(QStringLiteral("newer Sodwick")));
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
    QFETCH(Damage, damage);
    TestDatabase db;
    damageDatabase(db.databasePath(), damage);
    const qint64 size = QFile(db.databasePath()).size();

    const ruro::DatabaseCheck check = ruro::checkDatabaseFile(db.databasePath());

    QCOMPARE(check.verdict, ruro::DatabaseCheck::Verdict::Damaged);
    QVERIFY(!check.description.isEmpty());
    QVERIFY(check.number != 0);
    QCOMPARE(QFile(db.databasePath()).size(), size);
}

void SchemaTest::lockedFileIsNotCalledDamaged()
{
    TestDatabase db;
    ruro::Connection::setBusyTimeout(50);
    ruro::Connection other;
    other.setConnectionString(QStringLiteral("Data Source=") + db.databasePath() + QLatin1Char(';'));
    other.open();
    other.execute(QStringLiteral("BEGIN EXCLUSIVE;"));
    QVERIFY_THROWS_EXCEPTION(ruro::Error, ruro::checkDatabaseFile(db.databasePath()));
    other.close();
    ruro::Connection::setBusyTimeout(2000);
    QCOMPARE(ruro::checkDatabaseFile(db.databasePath()).verdict, ruro::DatabaseCheck::Verdict::Usable);
}

QTEST_GUILESS_MAIN(SchemaTest)
#include "tst_schema.moc"
