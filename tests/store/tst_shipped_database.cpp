/*
 * Runs the database-making program named by MAKE_EMPTY_DATABASE on paths in temporary folders and
 * checks what it leaves behind: a file whose tbl tables are all empty and at the newest migration
 * version, with no other file beside it; any file already at the path left byte for byte; a
 * leftover journal removed, so that the new file passes checkDatabaseFile. It also checks that a
 * default-built dllRuro points its folder and connection string at the library's own folder, and
 * what messageBox answers when its third argument is empty. Each slot makes its own temporary
 * folder, so no slot depends on another's order.
 */
#include "MessageBox.h"
#include "db/Connection.h"
#include "db/DatabaseCheck.h"
#include "db/Migrations.h"
#include "dllRuro.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The empty database that ships beside the program, and where the record store looks
// for it.
class ShippedDatabaseTest : public QObject
{
    Q_OBJECT

private slots:
    void createsEmptyTables();
    void neverReplacesAnExistingDatabase();
    void journalOfADeletedDatabaseIsNotKept();
    void storeFindsDatabaseBesideItsLibrary();
    void questionWithoutHandlerAnswersNo();
};

namespace {

// Returns the program's exit code, and every test here expects 0. QProcess::execute gives -2 if
// the program cannot be started and -1 if it crashes.
int makeDatabase(const QString& path)
{
    return QProcess::execute(QStringLiteral(MAKE_EMPTY_DATABASE), {path});
}

} // namespace

void ShippedDatabaseTest::createsEmptyTables()
{
    QTemporaryDir folder;
    // The ruro subfolder does not exist yet, so a pass also shows that the program creates it.
    const QString path = folder.filePath(QStringLiteral("ruro/ruro.mow"));
    QCOMPARE(makeDatabase(path), 0);

    ruro::Connection connection;
    connection.setConnectionString(QStringLiteral("Data Source=") + path + QLatin1Char(';'));
    connection.open();
    // Only tables with the tbl prefix are listed, which keeps SQLite's own tables out of the
    // comparison below. ORDER BY makes the list come out in the same order as the sorted
    // expectation.
    const RecordSetPtr tables = connection.execute(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'tbl%' ORDER BY name;"));
    QStringList names;
    for (; !tables->eof(); tables->moveNext()) {
        const QString name = tables->value(QStringLiteral("name")).toString();
        names << name;
        // Every listed table must hold zero rows.
        QCOMPARE(connection.execute(QStringLiteral("SELECT * FROM ") + name)->recordCount(), 0);
    }
    // At the newest version, through the same steps as an existing file.
    QCOMPARE(ruro::migrations::version(connection), ruro::migrations::newestVersion());
    // Passes only when execute returns a record set for a query on the Version column.
    QVERIFY(connection.execute(QStringLiteral("SELECT Version FROM tblMain;")));
    connection.close();
    // No payment history row either: a database without accounts records every payment.
    QCOMPARE(names, (QStringList{QStringLiteral("tblEquip"), QStringLiteral("tblInvoice"), QStringLiteral("tblMain"),
                                 QStringLiteral("tblOwner"), QStringLiteral("tblPayment"),
                                 QStringLiteral("tblPaymentHistory")}));
    // The ruro folder must hold the database file alone, so no journal or other file is left once
    // the program ends.
    QCOMPARE(QDir(folder.filePath(QStringLiteral("ruro"))).entryList(QDir::Files), QStringList{QStringLiteral("ruro.mow")});
}

void ShippedDatabaseTest::neverReplacesAnExistingDatabase()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("ruro/ruro.mow"));
    // The file written here is plain text, not a database. The program must still exit 0 and leave
    // it unchanged.
    QDir(folder.path()).mkpath(QStringLiteral("ruro"));
    QFile existing(path);
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("the user's records");
    existing.close();

    QCOMPARE(makeDatabase(path), 0);
    QVERIFY(existing.open(QIODevice::ReadOnly));
    QCOMPARE(existing.readAll(), QByteArray("the user's records"));
}

void ShippedDatabaseTest::journalOfADeletedDatabaseIsNotKept()
{
    // The database was deleted to start over, but a crash had left its journal: SQLite
    // would apply that journal to the new database.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("ruro/ruro.mow"));
    QDir(folder.path()).mkpath(QStringLiteral("ruro"));
    QFile journal(path + QStringLiteral("-journal"));
    QVERIFY(journal.open(QIODevice::WriteOnly));
    // A journal of 8192 bytes. After the program runs it must be gone, and the new file must be
    // judged Usable.
    journal.write(QByteArray(8192, 'j'));
    journal.close();

    QCOMPARE(makeDatabase(path), 0);
    QVERIFY(!journal.exists());
    QCOMPARE(ruro::checkDatabaseFile(path).verdict, ruro::DatabaseCheck::Verdict::Usable);
}

void ShippedDatabaseTest::storeFindsDatabaseBesideItsLibrary()
{
    dllRuro store;
    // RURO_LIBRARY_FILE is the built library's path. The store's folder must be that file's
    // absolute directory, and the database is looked for under ruro/ruro.mow inside it.
    const QString folder = QFileInfo(QStringLiteral(RURO_LIBRARY_FILE)).absolutePath();
    QCOMPARE(store.folder(), folder);
    QCOMPARE(store.strConnect, QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;User ID=;Data Source=") + folder
                                   + QStringLiteral("/ruro/ruro.mow;Persist Security Info=False;"));
    // strFunction starts empty before any operation has run.
    QVERIFY(store.strFunction.isEmpty());
    // RefreshLawns must succeed, so a database has to be found at that path beside the library.
    QVERIFY(store.RefreshLawns());
}

void ShippedDatabaseTest::questionWithoutHandlerAnswersNo()
{
    // With an empty third argument, the Question style answers No and the Information style
    // answers Ok, so a caller asking before a delete gets No back.
    QCOMPARE(ruro::messageBox(QStringLiteral("Delete?"), ruro::MessageStyle::Question, QString()),
             ruro::MessageAnswer::No);
    QCOMPARE(ruro::messageBox(QStringLiteral("Saved"), ruro::MessageStyle::Information, QString()),
             ruro::MessageAnswer::Ok);
}

QTEST_GUILESS_MAIN(ShippedDatabaseTest)
#include "tst_shipped_database.moc"
