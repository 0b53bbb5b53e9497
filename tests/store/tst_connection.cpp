/*
 * Tests ruro::Connection and the record sets and prepared statements it hands out, each against a
 * fresh TestDatabase. openDatabase opens the file with a connection string whose Data Source names
 * it. Record sets are read after their connection is closed or gone, so they hold their own rows;
 * moving past either end sets bof or eof. Failures throw ruro::Error and are also collected in
 * errors() until clearErrors. Further checks cover one statement per text, parameters bound as $1,
 * $2 in order, paths written with backslashes and another case, files never created by opening,
 * and symbolic links resolved to the real file.
 */
#include "Error.h"
#include "ScriptedMessageBoxes.h"
#include "TestDatabase.h"
#include "db/Connection.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// The database access layer under the record store and the reports.
class ConnectionTest : public QObject
{
    Q_OBJECT

private slots:
    void recordSetMovesBothWays();
    void emptyRecordSetIsAtBothEnds();
    void readingWithoutCurrentRowFails();
    void manyRowsAndLargeValuesSurviveStorage();
    void snapshotOutlivesConnection();
    void openingTwiceFails();
    void rollbackWithoutTransactionIsHarmless();
    void secondStatementInOneTextIsRefused();
    void preparedStatementRunsWithEachNewValues();
    void unfitStatementIsNotPrepared_data();
    void unfitStatementIsNotPrepared();
    void dataSourceWrittenForAnotherFileSystem();
    void missingFileIsNeverCreated();
    void symbolicLinksAreFollowed_data();
    void symbolicLinksAreFollowed();
};

namespace {

void openDatabase(ruro::Connection& connection, const TestDatabase& db)
{
    // Provider and Persist Security Info surround Data Source, so the path must be picked out from
    // among other keys.
    connection.setConnectionString(QStringLiteral("Provider=x;Data Source=") + db.databasePath()
                                   + QStringLiteral(";Persist Security Info=False;"));
    connection.open();
}

} // namespace

void ConnectionTest::recordSetMovesBothWays()
{
    TestDatabase db;
    db.exec(QStringLiteral("INSERT INTO tblMain (RuroID, Fee) VALUES ('L-1', 1.5), ('L-2', NULL), ('L-3', 3)"));
    ruro::Connection connection;
    openDatabase(connection, db);
    const RecordSetPtr set = connection.execute(QStringLiteral("SELECT RuroID, Fee FROM tblMain ORDER BY ID;"));
    // The connection closes before any row is read, so every read below uses the set's own rows.
    connection.close();

    QCOMPARE(set->recordCount(), 3);
    QVERIFY(!set->bof() && !set->eof());
    // Column names match regardless of case: 'ruroid' finds RuroID.
    QCOMPARE(set->value(QStringLiteral("ruroid")).toString(), QStringLiteral("L-1"));
    set->moveNext();
    QVERIFY(set->value(QStringLiteral("Fee")).isNull());
    set->moveLast();
    QCOMPARE(set->value(QStringLiteral("Fee")).toDouble(), 3.0);
    // Moving past the last row sets eof, and a further moveNext there keeps eof without throwing.
    set->moveNext();
    QVERIFY(set->eof() && !set->bof());
    set->moveNext();
    QVERIFY(set->eof());
    // From eof, movePrevious returns to the last row.
    set->movePrevious();
    QCOMPARE(set->value(QStringLiteral("RuroID")).toString(), QStringLiteral("L-3"));
    set->moveFirst();
    // Before the first row bof is set and eof clear; moveNext then returns to the first row.
    set->movePrevious();
    QVERIFY(set->bof() && !set->eof());
    set->moveNext();
    QCOMPARE(set->value(QStringLiteral("RuroID")).toString(), QStringLiteral("L-1"));
    // columnNames keeps the case written in the SELECT.
    QCOMPARE(set->columnNames(), (QStringList{QStringLiteral("RuroID"), QStringLiteral("Fee")}));
}

void ConnectionTest::emptyRecordSetIsAtBothEnds()
{
    TestDatabase db;
    ruro::Connection connection;
    openDatabase(connection, db);
    const RecordSetPtr set = connection.execute(QStringLiteral("SELECT * FROM tblOwner;"));
    // An empty result is at bof and eof at once, no move changes that, and its columns are still
    // counted.
    QVERIFY(set->bof() && set->eof());
    set->moveFirst();
    set->moveNext();
    set->movePrevious();
    QVERIFY(set->bof() && set->eof());
    QCOMPARE(set->columnCount(), 16);
}

void ConnectionTest::readingWithoutCurrentRowFails()
{
    TestDatabase db;
    db.exec(QStringLiteral("INSERT INTO tblMain (RuroID) VALUES ('L-1')"));
    ruro::Connection connection;
    openDatabase(connection, db);
    const RecordSetPtr set = connection.execute(QStringLiteral("SELECT RuroID FROM tblMain;"));
    // An unknown column throws even while there is a current row.
    QVERIFY_THROWS_EXCEPTION(ruro::Error, set->value(QStringLiteral("NoSuchColumn")));
    set->moveNext();
    // After the only row, moveNext leaves no current row, so reading a known column throws too.
    QVERIFY_THROWS_EXCEPTION(ruro::Error, set->value(QStringLiteral("RuroID")));
}

void ConnectionTest::manyRowsAndLargeValuesSurviveStorage()
{
    TestDatabase db;
    // Enough rows to cross the store's cell blocks and text chunks, and values larger
    // than a chunk, between small ones.
    db.exec(TestDatabase::onServer()
                ? QStringLiteral("INSERT INTO tblMain (ID, RuroID, Notes, Fee) "
                                 "SELECT i, 'L-' || i, CASE WHEN i % 20000 = 0 THEN repeat('x', 700000) "
                                 "ELSE 'note ' || i || ' é' END, i / 4.0 FROM generate_series(1, 70000) AS i")
                : QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 70000) "
                                 "INSERT INTO tblMain (ID, RuroID, Notes, Fee) "
                                 "SELECT i, 'L-' || i, CASE WHEN i % 20000 = 0 THEN printf('%.*c', 700000, 'x') "
                                 "ELSE printf('note %d é', i) END, i / 4.0 FROM n"));
    ruro::Connection connection;
    openDatabase(connection, db);
    const RecordSetPtr set = connection.execute(QStringLiteral("SELECT ID, RuroID, Notes, Fee FROM tblMain ORDER BY ID;"));
    connection.close();

    QCOMPARE(set->recordCount(), 70000);
    // The large notes fall on IDs divisible by 20000, so row 19999 holds ID 20000. Rows 65535 and
    // 65536 straddle 2^16, and row 69999 is the last.
    for (const int row : {0, 1, 19998, 19999, 20000, 65535, 65536, 69999}) {
        const int id = row + 1;
        QCOMPARE(set->valueAt(row, 0).toLongLong(), qlonglong(id));
        QCOMPARE(set->valueAt(row, 1).toString(), QStringLiteral("L-%1").arg(id));
        const QString notes = set->valueAt(row, 2).toString();
        if (id % 20000 == 0)
            QCOMPARE(notes, QString(700000, QLatin1Char('x')));
        else
            QCOMPARE(notes, QStringLiteral("note %1 é").arg(id));
        // i / 4.0 is exact in a double, so Fee compares equal without tolerance.
        QCOMPARE(set->valueAt(row, 3).toDouble(), id / 4.0);
    }
    // The set's size must cover at least the three 700000-character notes, at IDs 20000, 40000 and
    // 60000.
    QVERIFY(set->byteSize() > 3 * 700000);
}

void ConnectionTest::snapshotOutlivesConnection()
{
    TestDatabase db;
    db.exec(QStringLiteral("INSERT INTO tblMain (RuroID) VALUES ('L-1')"));
    RecordSetPtr set;
    {
        ruro::Connection connection;
        openDatabase(connection, db);
        set = connection.execute(QStringLiteral("SELECT RuroID FROM tblMain;"));
    }
    // No lock outlives the connection: another writer goes straight through.
    db.exec(QStringLiteral("DELETE FROM tblMain"));
    QCOMPARE(set->value(QStringLiteral("RuroID")).toString(), QStringLiteral("L-1"));
}

void ConnectionTest::openingTwiceFails()
{
    TestDatabase db;
    ruro::Connection connection;
    openDatabase(connection, db);
    // Opening an open connection throws but leaves it open. Closing twice and rolling back when
    // closed each throw too, and all three errors stay in errors() until clearErrors.
    QVERIFY_THROWS_EXCEPTION(ruro::Error, connection.open());
    QVERIFY(connection.isOpen());
    connection.close();
    QVERIFY_THROWS_EXCEPTION(ruro::Error, connection.close());
    QVERIFY_THROWS_EXCEPTION(ruro::Error, connection.rollbackTrans());
    QCOMPARE(connection.errors().size(), 3);
    connection.clearErrors();
    QVERIFY(connection.errors().isEmpty());
}

void ConnectionTest::rollbackWithoutTransactionIsHarmless()
{
    TestDatabase db;
    ruro::Connection connection;
    openDatabase(connection, db);
    // A rollback with no transaction begun does nothing. The later one undoes the insert, so
    // tblOwner stays empty.
    connection.rollbackTrans();
    connection.beginTrans();
    connection.execute(QStringLiteral("INSERT INTO tblOwner (OwnerID) VALUES ('O-1');"));
    connection.rollbackTrans();
    connection.close();
    QCOMPARE(db.count(QStringLiteral("tblOwner")), 0);
}

void ConnectionTest::secondStatementInOneTextIsRefused()
{
    TestDatabase db;
    db.exec(QStringLiteral("INSERT INTO tblMain (RuroID) VALUES ('L-1')"));
    ruro::Connection connection;
    openDatabase(connection, db);
    // The two-statement text is refused whole, so neither delete runs and tblMain keeps its row.
    QVERIFY_THROWS_EXCEPTION(ruro::Error,
                             connection.execute(QStringLiteral("DELETE FROM tblOwner WHERE OwnerID = 'x'; "
                                                               "DELETE FROM tblMain;")));
    // Extra semicolons and whitespace after a single statement are accepted.
    connection.execute(QStringLiteral("DELETE FROM tblOwner;;  \r\n"));
    connection.close();
    QCOMPARE(db.count(QStringLiteral("tblMain")), 1);
}

void ConnectionTest::preparedStatementRunsWithEachNewValues()
{
    TestDatabase db;
    ruro::Connection connection;
    openDatabase(connection, db);
    StatementRecorder recorder;
    ruro::PreparedStatement insert =
        connection.prepare(QStringLiteral("INSERT INTO tblMain (RuroID, Notes, Fee) VALUES ($1, $2, $3);"));
    insert.bind(1, QStringLiteral("L-1"));
    // The notes hold quotes and statement text. Bound as a value, they are stored exactly as
    // written.
    insert.bind(2, QStringLiteral("O'Brien'); DELETE FROM tblMain; --"));
    insert.bind(3, 12.5);
    insert.step();
    // The same identifier again: the unique index refuses it, and the statement is
    // ready for the next values all the same; the notes keep their last value.
    QVERIFY_THROWS_EXCEPTION(ruro::Error, insert.step());
    // The failed step also adds its error to errors().
    QCOMPARE(connection.errors().size(), 1);
    QCOMPARE(connection.errors().first().number(), ruro::errorNumberForSqlite(2067)); // SQLITE_CONSTRAINT_UNIQUE
    // Parameter 2 is not bound again, so the third step's row keeps the old notes. The null
    // QString is stored as empty text, as the expected '' shows.
    insert.bind(1, QString());
    insert.bind(3, 0.0);
    insert.step();
    connection.close();

    // Prepared once and stepped three times, the statement is recorded only once.
    QCOMPARE(recorder.statements().size(), 1);
    if (TestDatabase::onServer()) {
        QCOMPARE(db.scalar(QStringLiteral("SELECT string_agg(quote_nullable(RuroID) || ' ' || quote_nullable(Notes) || ' ' "
                                          "|| quote_nullable(Fee), ' | ' ORDER BY ID) FROM tblMain")),
                 QVariant(QStringLiteral("'L-1' 'O''Brien''); DELETE FROM tblMain; --' '12.5' | "
                                         "'' 'O''Brien''); DELETE FROM tblMain; --' '0'")));
        return;
    }
    // SQLite's quote() shows the stored reals as 12.5 and 0.0, so the text also confirms that Fee
    // kept a real type.
    QCOMPARE(db.scalar(QStringLiteral("SELECT group_concat(quote(RuroID) || ' ' || quote(Notes) || ' ' || quote(Fee), "
                                      "' | ') FROM tblMain")),
             QVariant(QStringLiteral("'L-1' 'O''Brien''); DELETE FROM tblMain; --' 12.5 | "
                                     "'' 'O''Brien''); DELETE FROM tblMain; --' 0.0")));
}

void ConnectionTest::unfitStatementIsNotPrepared_data()
{
    // Each row breaks a rule of prepare: it returns rows, numbers parameters out of order, uses
    // another parameter style, holds two statements or none, or names a table that does not exist.
    QTest::addColumn<QString>("statement");
    QTest::newRow("returns rows") << QStringLiteral("SELECT RuroID FROM tblMain WHERE ID = $1");
    QTest::newRow("parameters out of order") << QStringLiteral("UPDATE tblMain SET Notes = $2 WHERE RuroID = $1");
    QTest::newRow("parameters by another name") << QStringLiteral("DELETE FROM tblMain WHERE RuroID = ?");
    QTest::newRow("two statements") << QStringLiteral("DELETE FROM tblMain; DELETE FROM tblOwner WHERE OwnerID = $1");
    QTest::newRow("no statement") << QStringLiteral(" ; ");
    QTest::newRow("not a statement") << QStringLiteral("INSERT INTO tblNothing VALUES ($1)");
}

void ConnectionTest::unfitStatementIsNotPrepared()
{
    QFETCH(QString, statement);
    TestDatabase db;
    db.exec(QStringLiteral("INSERT INTO tblMain (RuroID) VALUES ('L-1')"));
    ruro::Connection connection;
    openDatabase(connection, db);
    QVERIFY_THROWS_EXCEPTION(ruro::Error, connection.prepare(statement));
    // Refused with one error recorded and nothing run: tblMain keeps its row although one text
    // would delete it.
    QCOMPARE(connection.errors().size(), 1);
    connection.close();
    QCOMPARE(db.count(QStringLiteral("tblMain")), 1);
}

void ConnectionTest::dataSourceWrittenForAnotherFileSystem()
{
    TestDatabase db;
    const QString previous = QDir::currentPath();
    // With the working folder set to the database folder, the relative, backslashed, upper-case
    // Data Source must resolve to ruro/ruro.mow there.
    QDir::setCurrent(db.folder());
    ruro::Connection connection;
    connection.setConnectionString(QStringLiteral("Provider=MSDataShape;Data Source=Ruro\\RURO.mow;"));
    // On a server database.ini is found through the same path; no file is there to match.
    if (!TestDatabase::onServer())
        QCOMPARE(connection.dataSourcePath(), QDir(db.folder()).filePath(QStringLiteral("ruro/ruro.mow")));
    connection.open();
    connection.close();
    // Restores the working folder so that later tests resolve paths as before.
    QDir::setCurrent(previous);
}

void ConnectionTest::missingFileIsNeverCreated()
{
    if (TestDatabase::onServer())
        QSKIP("A file's own case: the records are on the server.");
    TestDatabase db;
    ruro::Connection connection;
    const QString missing = QDir(db.folder()).filePath(QStringLiteral("ruro/other.mow"));
    connection.setConnectionString(QStringLiteral("Data Source=") + missing + QLatin1Char(';'));
    try {
        connection.open();
        QFAIL("opening a missing file must fail");
    } catch (const ruro::Error& error) {
        // The error carries a negative number and the missing path. No file appears, and the
        // connection stays closed.
        QVERIFY(error.number() < 0);
        QVERIFY(error.description().contains(missing));
    }
    QVERIFY(!QFile::exists(missing));
    QVERIFY(!connection.isOpen());
}

void ConnectionTest::symbolicLinksAreFollowed_data()
{
    QTest::addColumn<bool>("linkFolder");
    QTest::newRow("ruro.mow a link") << false;
    QTest::newRow("ruro/ a link") << true;
}

void ConnectionTest::symbolicLinksAreFollowed()
{
    if (TestDatabase::onServer())
        QSKIP("A file's own case: the records are on the server.");
    QFETCH(bool, linkFolder);
    TestDatabase db;
    QTemporaryDir elsewhere;
    const QDir program(elsewhere.path());
    if (linkFolder) {
        // The whole ruro folder is a link into the database folder.
        QVERIFY(QFile::link(QDir(db.folder()).filePath(QStringLiteral("ruro")), program.filePath(QStringLiteral("ruro"))));
    } else {
        QVERIFY(program.mkdir(QStringLiteral("ruro")));
        // Only the file is a link, inside a real ruro folder.
        QVERIFY(QFile::link(db.databasePath(), program.filePath(QStringLiteral("ruro/ruro.mow"))));
    }

    ruro::Connection connection;
    connection.setConnectionString(QStringLiteral("Data Source=") + program.filePath(QStringLiteral("ruro/ruro.mow"))
                                   + QLatin1Char(';'));
    connection.open();
    connection.beginTrans();
    connection.execute(QStringLiteral("INSERT INTO tblOwner (OwnerID) VALUES ('O-1');"));
    // The committed write leaves the journal that the check below expects beside the real file.
    connection.commitTrans();
    connection.close();

    QCOMPARE(db.count(QStringLiteral("tblOwner")), 1);
    // The journal lies beside the file itself, where every opener looks for it.
    QVERIFY(QFile::exists(db.databasePath() + QStringLiteral("-journal")));
    // Checked only when the file itself is the link; with the folder linked, this path and the
    // real journal are the same file.
    if (!linkFolder)
        QVERIFY(!QFile::exists(program.filePath(QStringLiteral("ruro/ruro.mow-journal"))));
}

QTEST_GUILESS_MAIN(ConnectionTest)
#include "tst_connection.moc"
