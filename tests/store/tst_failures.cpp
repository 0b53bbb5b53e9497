/*
 * Drives dllRuro operations into failure and checks three results: the boxes recorded by
 * ScriptedMessageBoxes, the text of error.log, and the rows left in the TestDatabase. Failures
 * come from a read-only connection string, a missing or non-database file, a database.ini naming
 * no listening server, a held lock, a renamed table, or an unwritable log. Each test creates its
 * database and its box recorder before the dllRuro, so boxes shown while the store is constructed
 * are also captured. Expected texts use CR LF line ends and dates replaced by <DATE>, and take the
 * server's wording when TestDatabase::onServer is true.
 */
#include "Error.h"
#include "MessageBox.h"
#include "ScriptedMessageBoxes.h"
#include "StoreFixtures.h"
#include "TestDatabase.h"
#include "db/Connection.h"
#include "dllRuro.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// The failure path: what the operator is told, what error.log holds, and that the
// database keeps the state it had.
class FailuresTest : public QObject
{
    Q_OBJECT

private slots:
    void firstFailureCreatesLogWithBanner_data();
    void firstFailureCreatesLogWithBanner();
    void secondFailureAppendsWithoutBanner();
    void failedWriteLeavesDatabaseAsItWas();
    void secondStatementOfInvoiceFailingUndoesBoth();
    void missingDatabaseFailsWithBoxAndLog();
    void fileThatIsNotADatabaseFailsWithBoxAndLog();
    void unreachableServerFailsWithBoxAndLog();
    void queriesLogWhenDatabaseIsMissing();
    void unwritableLogNeverHidesTheFailure_data();
    void unwritableLogNeverHidesTheFailure();
    void identifierQueryFailureShowsBoxWithoutLog();
    void failedBalanceQueryLeavesConnectionClosed();
    void shortArrayFailsThroughFailurePath();
    void unknownFolderFailsCreation();
    void deleteAsksBeforeCommitting_data();
    void deleteAsksBeforeCommitting();
};

namespace {

// The rule line and the blank line that frame log entries, as lines() compares them.
const QString Hyphens = QStringLiteral("%---------------------------------------------------%");
const QString Blanks = QStringLiteral("%                                                   %");

// Appends Mode=Read; to the store's own connection string, so the operation's writes are refused
// by the engine. failedWriteLeavesDatabaseAsItWas undoes this by setting strConnect back.
void makeReadOnly(dllRuro& store)
{
    store.conDataBase->setConnectionString(store.strConnect + QStringLiteral("Mode=Read;"));
}

// The log with each date line's date and time replaced by <DATE>.
QString logWithoutDates(const QByteArray& log)
{
    // Matches month/day/year with 12-hour time, so 4/1/2007 3:05:09 PM becomes <DATE>. Any other
    // date format is left in place and would break the comparisons.
    QString text = QString::fromUtf8(log);
    text.replace(QRegularExpression(QStringLiteral(R"(\d{1,2}/\d{1,2}/\d{4} \d{1,2}:\d{2}:\d{2} (AM|PM))")),
                 QStringLiteral("<DATE>"));
    return text;
}

QString lines(const QStringList& list)
{
    // Joins with CR LF and also ends the last line, as the log ends every line.
    return list.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

const qint32 ReadOnlyError = ruro::errorNumberForSqlite(8); // SQLITE_READONLY

// The engine's own words for the refused write of the operation: the number is the
// same on either.
QString readOnlyText(const QString& operation)
{
    // On the server the message names the statement. Add operations fail on INSERT, Delete
    // operations on DELETE, and every other operation, MakePayment included, on UPDATE.
    if (!TestDatabase::onServer())
        return QStringLiteral("attempt to write a readonly database");
    const QString verb = operation.startsWith(QLatin1String("Add"))      ? QStringLiteral("INSERT")
                       : operation.startsWith(QLatin1String("Delete")) ? QStringLiteral("DELETE")
                                                                         : QStringLiteral("UPDATE");
    return QStringLiteral("cannot execute %1 in a read-only transaction").arg(verb);
}

} // namespace

// label is the function line the log carries; DeleteRuro and DeleteInvoice are written with a
// space, while strFunction still holds the bare name. titleIndent is the number of spaces expected
// before the banner title for that operation.
void FailuresTest::firstFailureCreatesLogWithBanner_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("titleIndent");

    QTest::newRow("AddRuro") << "AddRuro" << "AddRuro - DLL Function" << 14;
    QTest::newRow("UpdateRuro") << "UpdateRuro" << "UpdateRuro - DLL Function" << 13;
    QTest::newRow("AddOwner") << "AddOwner" << "AddOwner - DLL Function" << 14;
    QTest::newRow("UpdateOwner") << "UpdateOwner" << "UpdateOwner - DLL Function" << 13;
    QTest::newRow("AddMaintenance") << "AddMaintenance" << "AddMaintenance - DLL Function" << 14;
    QTest::newRow("UpdateEquipment") << "UpdateEquipment" << "UpdateEquipment - DLL Function" << 14;
    QTest::newRow("AddInvoice") << "AddInvoice" << "AddInvoice - DLL Function" << 14;
    QTest::newRow("MakePayment") << "MakePayment" << "MakePayment - DLL Function" << 14;
    QTest::newRow("DeleteRuro") << "DeleteRuro" << "Delete Ruro - DLL Function" << 14;
    QTest::newRow("DeleteEquipMaint") << "DeleteEquipMaint" << "DeleteEquipMaint - DLL Function" << 14;
    QTest::newRow("DeleteInvoice") << "DeleteInvoice" << "Delete Invoice - DLL Function" << 14;
}

// On a read-only connection, each operation must return false and set strFunction. It must show
// exactly one critical box and write a fresh error.log with the banner before the entry, then
// leave the connection closed.
void FailuresTest::firstFailureCreatesLogWithBanner()
{
    QFETCH(QString, operation);
    QFETCH(QString, label);
    QFETCH(int, titleIndent);

    TestDatabase db;
    ScriptedMessageBoxes boxes;
    dllRuro store(db.folder());
    makeReadOnly(store);

    // Inputs for every operation are built, and the row's operation uses only its own.
    QStringList account = fixtures::account(QStringLiteral("L-1"));
    // UpdateOwner gets the ownerUpdate fields instead of owner's.
    QStringList owner = operation == "UpdateOwner" ? fixtures::ownerUpdate() : fixtures::owner();
    QStringList equipment = fixtures::equipment(QStringLiteral("M-1"));
    QStringList invoice = fixtures::invoice(QStringLiteral("I-1"), QStringLiteral("L-1"));
    QList<QDateTime> dates{fixtures::day(2007, 2, 1), fixtures::day(2007, 7, 1)};
    QList<double> money{40, 25, 65, 35};
    double single = 35;
    QDateTime date = fixtures::day(2007, 4, 1);
    QString id = QStringLiteral("L-1");

    bool result = true;
    if (operation == "AddRuro") result = store.AddRuro(account, single, date);
    if (operation == "UpdateRuro") result = store.UpdateRuro(account, single, date);
    if (operation == "AddOwner") result = store.AddOwner(owner);
    if (operation == "UpdateOwner") result = store.UpdateOwner(owner);
    if (operation == "AddMaintenance") result = store.AddMaintenance(equipment, dates, single);
    if (operation == "UpdateEquipment") result = store.UpdateEquipment(equipment, dates, single);
    if (operation == "AddInvoice") result = store.AddInvoice(invoice, money, date);
    if (operation == "MakePayment") result = store.MakePayment(id, money);
    if (operation == "DeleteRuro") result = store.DeleteRuro(id);
    if (operation == "DeleteEquipMaint") result = store.DeleteEquipMaint(id);
    if (operation == "DeleteInvoice") result = store.DeleteInvoice(id);

    QVERIFY(!result);
    QCOMPARE(store.strFunction, operation);
    QCOMPARE(boxes.shown().size(), 1);
    QCOMPARE(boxes.shown().at(0).style, ruro::MessageStyle::Critical);
    QCOMPARE(boxes.shown().at(0).title, QStringLiteral("Sodwick"));
    // The box reads ERROR # n, a blank line, the engine's message, then the library and function
    // lines, all CR LF separated, with nothing after the function name.
    QCOMPARE(boxes.shown().at(0).text, QStringLiteral("ERROR # %1\r\n\r\n%2\r\nIn the Dynamic Link Library\r\nFunction: %3")
                                           .arg(ReadOnlyError)
                                           .arg(readOnlyText(operation), operation));
    // In the first entry after the banner, two spaces separate the date from Error; an appended
    // entry has one.
    QCOMPARE(logWithoutDates(db.errorLog()),
             lines({Hyphens, QString(titleIndent, ' ') + QStringLiteral("Sodwick - Error Log"), Hyphens, Blanks,
                    QStringLiteral("<DATE>  Error: %1").arg(ReadOnlyError), label, Hyphens, readOnlyText(operation),
                    Hyphens}));
    QVERIFY(!store.conDataBase->isOpen());
}

// A second failure on the same store appends to error.log. The first file's bytes remain its
// prefix, and the new entry opens with a blank frame line instead of a banner.
void FailuresTest::secondFailureAppendsWithoutBanner()
{
    TestDatabase db;
    ScriptedMessageBoxes boxes;
    dllRuro store(db.folder());
    makeReadOnly(store);
    QStringList owner = fixtures::owner();
    QVERIFY(!store.AddOwner(owner));
    const QByteArray first = db.errorLog();
    owner = fixtures::ownerUpdate();
    QVERIFY(!store.UpdateOwner(owner));

    const QByteArray log = db.errorLog();
    QVERIFY(log.startsWith(first));
    QCOMPARE(logWithoutDates(log.mid(first.size())),
             lines({Blanks, QStringLiteral("<DATE> Error: %1").arg(ReadOnlyError),
                    QStringLiteral("UpdateOwner - DLL Function"), Hyphens, readOnlyText(QStringLiteral("UpdateOwner")),
                    Hyphens}));
}

// The read-only UpdateRuro leaves Company as inserted. Restoring strConnect on the same connection
// then lets the same call succeed, so a failure leaves the store usable.
void FailuresTest::failedWriteLeavesDatabaseAsItWas()
{
    TestDatabase db;
    ScriptedMessageBoxes boxes;
    db.exec(QStringLiteral("INSERT INTO tblMain (RuroID, Company) VALUES ('L-1', 'Oak')"));
    dllRuro store(db.folder());
    makeReadOnly(store);
    QStringList account = fixtures::account(QStringLiteral("L-1"), QStringLiteral("Changed"));
    double fee = 10;
    QDateTime date = fixtures::day(2007, 4, 1);

    QVERIFY(!store.UpdateRuro(account, fee, date));
    QCOMPARE(db.scalar(QStringLiteral("SELECT Company FROM tblMain")).toString(), QStringLiteral("Oak"));

    // The same object works again once the database can be written.
    store.conDataBase->setConnectionString(store.strConnect);
    account = fixtures::account(QStringLiteral("L-1"), QStringLiteral("Changed"));
    QVERIFY(store.UpdateRuro(account, fee, date));
    QCOMPARE(db.scalar(QStringLiteral("SELECT Company FROM tblMain")).toString(), QStringLiteral("Changed"));
}

// refuse makes the database reject UPDATEs of tblMain, so AddInvoice fails on its balance update.
// No invoice row may remain and the balances must stay 100 and 5, so the earlier insert is undone
// together with the update.
void FailuresTest::secondStatementOfInvoiceFailingUndoesBoth()
{
    TestDatabase db;
    ScriptedMessageBoxes boxes;
    db.exec(QStringLiteral("INSERT INTO tblMain (RuroID, AcctBalance, PastDueAmount) VALUES ('L-1', 100, 5);"));
    db.refuse(QStringLiteral("UPDATE"), QStringLiteral("tblMain"));
    dllRuro store(db.folder());
    QStringList invoice = fixtures::invoice(QStringLiteral("I-1"), QStringLiteral("L-1"));
    QList<double> money{40, 25, 65};
    QDateTime date = fixtures::day(2007, 6, 1);

    QVERIFY(!store.AddInvoice(invoice, money, date));
    QCOMPARE(db.count(QStringLiteral("tblInvoice")), 0);
    QCOMPARE(db.scalar(QStringLiteral("SELECT AcctBalance FROM tblMain")).toDouble(), 100.0);
    QCOMPARE(db.scalar(QStringLiteral("SELECT PastDueAmount FROM tblMain")).toDouble(), 5.0);
    QCOMPARE(store.strFunction, QStringLiteral("AddInvoice"));
    QVERIFY(db.errorLog().contains("refused"));
}

// With no ruro/ruro.mow under the folder, a write and GetNewRuroID both fail with a critical box
// naming the missing file. error.log is written in the folder given to dllRuro, and the attempt
// must not create the database file.
void FailuresTest::missingDatabaseFailsWithBoxAndLog()
{
    QTemporaryDir folder;
    ScriptedMessageBoxes boxes;
    dllRuro store(folder.path());
    QStringList owner = fixtures::owner();

    // The rollback and close that find no open connection do not hide the failure.
    QVERIFY(!store.AddOwner(owner));
    QVERIFY(!store.GetNewRuroID());
    QCOMPARE(store.lastFailure(), ruro::Failure::Failed);
    QCOMPARE(boxes.shown().size(), 2);
    for (const auto& box : boxes.shown()) {
        QCOMPARE(box.style, ruro::MessageStyle::Critical);
        QVERIFY2(box.text.contains(QStringLiteral("Could not find file")), qPrintable(box.text));
    }
    QFile log(folder.filePath(QStringLiteral("error.log")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(log.readAll().contains("AddOwner - DLL Function"));
    QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("ruro/ruro.mow"))));
}

// SQLite only: the database file is overwritten with 4096 bytes of x, so opening it fails as not a
// database.
void FailuresTest::fileThatIsNotADatabaseFailsWithBoxAndLog()
{
    if (TestDatabase::onServer())
        QSKIP("A file's own case: the records are on the server.");
    TestDatabase db;
    ScriptedMessageBoxes boxes;
    {
        QFile file(db.databasePath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(4096, 'x'));
    }
    dllRuro store(db.folder());
    QStringList owner = fixtures::owner();

    QVERIFY(!store.AddOwner(owner));
    QCOMPARE(boxes.shown().size(), 1);
    QVERIFY(boxes.shown().at(0).text.startsWith(
        QStringLiteral("ERROR # %1\r\n\r\n").arg(ruro::errorNumberForSqlite(26)))); // SQLITE_NOTADB
    // A list reports nothing on screen, but the log says that it failed.
    QVERIFY(!store.LoadLawns());
    QCOMPARE(store.lastFailure(), ruro::Failure::Failed);
    QCOMPARE(boxes.shown().size(), 1);
    QVERIFY(db.errorLog().contains("AddOwner - DLL Function"));
    QVERIFY(db.errorLog().contains("LoadLawns - DLL Function"));
    // The failed open must neither rewrite nor truncate the file.
    QCOMPARE(QFile(db.databasePath()).size(), 4096);
}

// The socket folder is the temporary folder itself, where no server socket exists, so connecting
// fails with the system's reason. Only the write shows a box; the query only logs.
void FailuresTest::unreachableServerFailsWithBoxAndLog()
{
    // database.ini names a server's socket folder where no server listens.
    QTemporaryDir folder;
    const QDir program(folder.path());
    QVERIFY(program.mkdir(QStringLiteral("ruro")));
    QFile settings(program.filePath(QStringLiteral("ruro/database.ini")));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    // The settings file goes in ruro/ beside where the database would be, while error.log is
    // expected in the folder itself.
    settings.write(QStringLiteral("[database]\nengine=postgresql\nconninfo=host=%1 dbname=ruro\n")
                       .arg(folder.path())
                       .toUtf8());
    settings.close();
    ScriptedMessageBoxes boxes;
    dllRuro store(folder.path());
    QStringList owner = fixtures::owner();

    QVERIFY(!store.AddOwner(owner));
    QVERIFY(!store.LoadLawns());
    QCOMPARE(store.lastFailure(), ruro::Failure::Failed);
    QCOMPARE(boxes.shown().size(), 1);
    const QString text = boxes.shown().at(0).text;
    QVERIFY2(text.startsWith(QStringLiteral("ERROR # %1\r\n\r\nCould not connect to the database server %2: ")
                                 .arg(ruro::errorNumberForSqlite(14)) // SQLITE_CANTOPEN
                                 .arg(folder.path())),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("No such file or directory")), qPrintable(text)); // the reason
    QFile log(program.filePath(QStringLiteral("error.log")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray logged = log.readAll();
    QVERIFY(logged.contains("AddOwner - DLL Function"));
    QVERIFY(logged.contains("LoadLawns - DLL Function"));
    // A failed server connection must not fall back to creating a local database file.
    QVERIFY(!QFile::exists(program.filePath(QStringLiteral("ruro/ruro.mow"))));
}

// On a missing database, each Load and Refresh query, called through a member pointer, returns an
// empty pointer and sets lastFailure without showing a box. Each logs its own entry: the function
// line, a rule, then the missing-file message.
void FailuresTest::queriesLogWhenDatabaseIsMissing()
{
    QTemporaryDir folder;
    ScriptedMessageBoxes boxes;
    dllRuro store(folder.path());
    const QList<std::pair<RecordSetPtr (dllRuro::*)(), const char*>> queries{
        {&dllRuro::LoadInvoices, "LoadInvoices"},
        {&dllRuro::LoadDeleteInvoices, "LoadDeleteInvoices"},
        {&dllRuro::LoadLawns, "LoadLawns"},
        {&dllRuro::LoadDeleteLawns, "LoadDeleteLawns"},
        {&dllRuro::LoadDeleteMaintenance, "LoadDeleteMaintenance"},
        {&dllRuro::LoadEquip, "LoadEquip"},
        {&dllRuro::LoadOwner, "LoadOwner"},
        {&dllRuro::RefreshOwner, "RefreshOwner"},
        {&dllRuro::RefreshLawns, "RefreshLawns"},
        {&dllRuro::RefreshMaintenance, "RefreshMaintenance"},
        {&dllRuro::RefreshPastDueAccounts, "RefreshPastDueAccounts"},
        {&dllRuro::RefreshInvoices, "RefreshInvoices"},
    };
    for (const auto& [query, name] : queries) {
        QVERIFY(!(store.*query)());
        QCOMPARE(store.lastFailure(), ruro::Failure::Failed);
    }
    QVERIFY(boxes.shown().isEmpty());

    QFile logFile(folder.filePath(QStringLiteral("error.log")));
    QVERIFY(logFile.open(QIODevice::ReadOnly));
    const QString log = logWithoutDates(logFile.readAll());
    for (const auto& [query, name] : queries)
        QVERIFY2(log.contains(QStringLiteral("%1 - DLL Function\r\n%2\r\nCould not find file").arg(name, Hyphens)), name);
}

void FailuresTest::unwritableLogNeverHidesTheFailure_data()
{
    QTest::addColumn<QString>("logTarget");
    QTest::addColumn<QString>("reason");

    // /dev/full opens but every write fails with no space left. plain-file/error.log cannot open
    // because a regular file stands where a folder is needed.
    QTest::newRow("disk full") << "/dev/full" << "No space left on device";
    QTest::newRow("path through a regular file") << "plain-file/error.log" << "Not a directory";
}

// error.log is made a symbolic link to the unwritable target. AddOwner on a read-only connection
// must still return false without throwing, and its one box must carry the original failure plus a
// sentence saying why the log could not be written.
void FailuresTest::unwritableLogNeverHidesTheFailure()
{
    QFETCH(QString, logTarget);
    QFETCH(QString, reason);

    TestDatabase db;
    ScriptedMessageBoxes boxes;
    // plain-file is created empty so that the second row's path runs through a regular file.
    QFile plain(QDir(db.folder()).filePath(QStringLiteral("plain-file")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    // error.log leads where nothing can be written: root's writes are refused there too.
    QVERIFY(QFile::link(QDir(db.folder()).absoluteFilePath(logTarget), db.errorLogPath()));
    dllRuro store(db.folder());
    makeReadOnly(store);
    QStringList owner = fixtures::owner();

    bool saved = true;
    try {
        saved = store.AddOwner(owner);
    } catch (...) {
        QFAIL("nothing may be thrown to the caller");
    }

    QVERIFY(!saved);
    QCOMPARE(boxes.shown().size(), 1);
    const QString text = boxes.shown().at(0).text;
    QVERIFY2(text.startsWith(QStringLiteral("ERROR # %1\r\n\r\n%2\r\n").arg(ReadOnlyError).arg(readOnlyText(QStringLiteral("AddOwner")))),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Function: AddOwner\r\n\r\nThe error could not be written to error.log: ")),
             qPrintable(text));
    QVERIFY2(text.contains(reason), qPrintable(text));
}

// With a 50 ms busy timeout, another connection's exclusive hold makes GetNewMaintID give up. The
// failure shows a box but writes nothing to error.log, and once the hold is released GetNewRuroID
// works again on the same store.
void FailuresTest::identifierQueryFailureShowsBoxWithoutLog()
{
    TestDatabase db;
    ScriptedMessageBoxes boxes;
    // The timeout is set on the class, not on one connection, so it is put back to 2000 afterward
    // for later tests.
    ruro::Connection::setBusyTimeout(50);
    dllRuro store(db.folder());
    {
        // Another program holds the database for longer than the store waits.
        ruro::Connection other;
        other.setConnectionString(QStringLiteral("Data Source=") + db.databasePath() + QLatin1Char(';'));
        other.open();
        // On the server, an ACCESS EXCLUSIVE lock on sqlite_sequence, kept inside an open
        // transaction, blocks even reads of that table. On SQLite, BEGIN EXCLUSIVE locks the whole
        // file.
        if (TestDatabase::onServer()) {
            other.beginTrans();
            other.execute(QStringLiteral("LOCK TABLE sqlite_sequence IN ACCESS EXCLUSIVE MODE;"));
        } else {
            other.execute(QStringLiteral("BEGIN EXCLUSIVE;"));
        }
        QVERIFY(!store.GetNewMaintID());
        // Closing releases the hold before the later GetNewRuroID.
        other.close();
    }
    ruro::Connection::setBusyTimeout(2000);

    QCOMPARE(store.strFunction, QStringLiteral("GetNewMaintID"));
    QCOMPARE(boxes.shown().size(), 1);
    QVERIFY(boxes.shown().at(0).text.startsWith(QStringLiteral("ERROR # ")));
    QVERIFY(boxes.shown().at(0).text.endsWith(QStringLiteral("Function: GetNewMaintID")));
    QVERIFY(db.errorLog().isEmpty());
    QVERIFY(store.GetNewRuroID());
}

// With tblMain renamed, GetPastDue, GetAcctBalance and LoadPaymentUpdates throw ruro::Error to the
// caller instead of showing a box, yet still leave the connection closed. A later AddOwner must
// succeed without any box.
void FailuresTest::failedBalanceQueryLeavesConnectionClosed()
{
    TestDatabase db;
    ScriptedMessageBoxes boxes;
    db.exec(QStringLiteral("ALTER TABLE tblMain RENAME TO tblGone"));
    dllRuro store(db.folder());
    QString id = QStringLiteral("L-1");

    QVERIFY_THROWS_EXCEPTION(ruro::Error, store.GetPastDue(id));
    QVERIFY_THROWS_EXCEPTION(ruro::Error, store.GetAcctBalance(id));
    QVERIFY_THROWS_EXCEPTION(ruro::Error, store.LoadPaymentUpdates());
    QVERIFY(!store.conDataBase->isOpen());

    // The next write is not harmed by the failed queries.
    QStringList owner = fixtures::owner();
    QVERIFY(store.AddOwner(owner));
    QVERIFY(boxes.shown().isEmpty());
}

void FailuresTest::shortArrayFailsThroughFailurePath()
{
    TestDatabase db;
    ScriptedMessageBoxes boxes;
    db.exec(QStringLiteral("INSERT INTO tblMain (RuroID, AcctBalance) VALUES ('L-1', 100)"));
    dllRuro store(db.folder());
    QString id = QStringLiteral("L-1");
    // Three amounts, one fewer than the four that MakePayment gets in
    // firstFailureCreatesLogWithBanner. The call must fail through the usual failure path with the
    // balance still at 100.
    QList<double> threeElements{30, 0, 70};

    QVERIFY(!store.MakePayment(id, threeElements));
    QCOMPARE(store.strFunction, QStringLiteral("MakePayment"));
    QCOMPARE(db.scalar(QStringLiteral("SELECT AcctBalance FROM tblMain")).toDouble(), 100.0);
}

// Run from an empty temporary current folder. A null folder makes construction show the
// cannot-be-found box and leave conDataBase null, AddOwner then fails with ERROR # 91 in a second
// box, and a second construction shows a third.
void FailuresTest::unknownFolderFailsCreation()
{
    QTemporaryDir current;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(current.path());
    ScriptedMessageBoxes boxes;
    {
        dllRuro store{QString()};
        QVERIFY(!store.conDataBase);
        QStringList owner = fixtures::owner();
        QVERIFY(!store.AddOwner(owner));
    }
    {
        dllRuro again{QString()};
    }
    // Restored before the checks below so that later tests run in the original folder.
    QDir::setCurrent(previous);

    // Creation's box, the operation's own box, and the second creation's box.
    QCOMPARE(boxes.shown().size(), 3);
    QCOMPARE(boxes.shown().at(0).text, QStringLiteral("The database cannot be found!  If the database has been \r\n"
                                                      "moved it must be relocated back to the original folder! "));
    QCOMPARE(boxes.shown().at(0).style, ruro::MessageStyle::Critical);
    QCOMPARE(boxes.shown().at(0).title, QStringLiteral("Sodwick"));
    QVERIFY(boxes.shown().at(1).text.startsWith(QStringLiteral("ERROR # 91\r\n")));

    // With no folder known, error.log is written to the current folder.
    QFile logFile(current.filePath(QStringLiteral("error.log")));
    QVERIFY(logFile.open(QIODevice::ReadOnly));
    const QString log = logWithoutDates(logFile.readAll());
    // The last entry closes with this shorter rule instead of Hyphens.
    const QString shortRule = QStringLiteral("%---------------------------------%");
    const QString first = lines({Hyphens, QStringLiteral("              Sodwick - Error Log"), Hyphens, Blanks});
    QVERIFY(log.startsWith(first));
    // The first entry after the banner reports 76 for the connection setup, with two spaces before
    // Error.
    QVERIFY(log.contains(QStringLiteral("<DATE>  Error: 76\r\nInitialize Database Connection\r\n") + Hyphens));
    // The log must end with an entry under an Error Information heading that explains the unknown
    // folder.
    QVERIFY(log.endsWith(lines({Blanks, QStringLiteral("% Error Information %"), QStringLiteral("<DATE> Error: 76"),
                                QStringLiteral("Initialize Database Connection"), Hyphens,
                                QStringLiteral("Path not found: the folder of the record store is unknown."),
                                shortRule})));
}

// answer is the reply scripted for the confirmation box. No must keep the row and return false;
// Yes must delete it and return true.
void FailuresTest::deleteAsksBeforeCommitting_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("rowsLeft");
    QTest::addColumn<QString>("question");

    const QString account = QStringLiteral("Delete this Account Record?\r\n\r\nOnce deleted it can't be recovered!");
    const QString equipment = QStringLiteral("Delete this Maintenance Record?\r\n\r\nOnce deleted it can't be recovered!");
    const QString invoice = QStringLiteral("Delete this Invoice?\r\n\r\nOnce deleted it can't be recovered!");
    QTest::newRow("account, No") << "tblMain" << ruro::MessageAnswer::No << false << 1 << account;
    QTest::newRow("account, Yes") << "tblMain" << ruro::MessageAnswer::Yes << true << 0 << account;
    QTest::newRow("equipment, No") << "tblEquip" << ruro::MessageAnswer::No << false << 1 << equipment;
    QTest::newRow("equipment, Yes") << "tblEquip" << ruro::MessageAnswer::Yes << true << 0 << equipment;
    QTest::newRow("invoice, No") << "tblInvoice" << ruro::MessageAnswer::No << false << 1 << invoice;
    QTest::newRow("invoice, Yes") << "tblInvoice" << ruro::MessageAnswer::Yes << true << 0 << invoice;
}

// Each table gets one row X-1, and answerNext scripts the reply to the next box. That box must be
// the only one: a Question titled ** WARNING ** with the table's own text.
void FailuresTest::deleteAsksBeforeCommitting()
{
    QFETCH(QString, table);
    QFETCH(int, answer);
    QFETCH(bool, result);
    QFETCH(int, rowsLeft);
    QFETCH(QString, question);

    TestDatabase db;
    ScriptedMessageBoxes boxes;
    db.exec(QStringLiteral("INSERT INTO tblMain (RuroID, AcctBalance) VALUES ('X-1', 100);"
                           "INSERT INTO tblEquip (EquipID) VALUES ('X-1');"
                           "INSERT INTO tblInvoice (InvoiceID, RuroID, InvoiceAmount) VALUES ('X-1', 'X-1', 65);"));
    dllRuro store(db.folder());
    QString id = QStringLiteral("X-1");
    boxes.answerNext(answer);

    bool deleted = false;
    if (table == "tblMain") deleted = store.DeleteRuro(id);
    if (table == "tblEquip") deleted = store.DeleteEquipMaint(id);
    if (table == "tblInvoice") deleted = store.DeleteInvoice(id);

    QCOMPARE(deleted, result);
    QCOMPARE(db.count(table), rowsLeft);
    QCOMPARE(boxes.shown().size(), 1);
    QCOMPARE(boxes.shown().at(0).text, question);
    QCOMPARE(boxes.shown().at(0).style, ruro::MessageStyle::Question);
    QCOMPARE(boxes.shown().at(0).title, QStringLiteral("** WARNING **"));
    // Deleting never touches the other tables or the account's balance.
    const int others = db.count(QStringLiteral("tblMain")) + db.count(QStringLiteral("tblEquip"))
        + db.count(QStringLiteral("tblInvoice")) - db.count(table);
    QCOMPARE(others, 2);
    // A declined or completed delete writes nothing to error.log.
    QVERIFY(db.errorLog().isEmpty());
}

QTEST_GUILESS_MAIN(FailuresTest)
#include "tst_failures.moc"
