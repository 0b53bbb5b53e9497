/*
 * Checks, through Qt Test's data-driven slots, what lets one SQLite-style statement also run on
 * PostgreSQL. translate rewrites a statement, given the text of the row inserted last, and reports
 * whether it is an insert. parametersInOrder checks the $n numbering, and errorNumberForSqlstate
 * must match the number errorNumberForSqlite gives. engineChoiceFor reads the database.ini that
 * belongs to a database path. Each _data slot builds a table of named rows, and Qt Test runs the
 * matching slot once per row; QFETCH pulls each column by name and type, so both slots of a pair
 * must agree on the columns.
 */
#include "db/Connection.h"
#include "db/EngineChoice.h"
#include "db/PostgresDialect.h"
#include "db/PostgresErrors.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// What lets one statement text serve both engines: the rewriting for the server, the
// server's failures numbered as SQLite's, and database.ini choosing the engine.
class DialectTest : public QObject
{
    Q_OBJECT

private slots:
    void translation_data();
    void translation();
    void parameterOrder_data();
    void parameterOrder();
    void serverFailuresNumberedAsSqlite_data();
    void serverFailuresNumberedAsSqlite();
    void engineChosenBySettings_data();
    void engineChosenBySettings();
};

// Each row gives a statement, the text of the row inserted last (empty when there is none) and the
// expected rewrite. An empty expected text means the statement has nothing to run on the server.
void DialectTest::translation_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("lastInserted");
    QTest::addColumn<QString>("expected");

    // Square-bracketed identifiers become double-quoted ones.
    QTest::newRow("bracketed alias") << "SELECT seq AS [NewRuroID] FROM sqlite_sequence WHERE name = 'tblMain'" << ""
                                     << "SELECT seq AS \"NewRuroID\" FROM sqlite_sequence WHERE name = 'tblMain'";
    // Brackets, REAL and rowid inside string literals, quoted identifiers, line comments and block
    // comments are left alone, so the rewrite must track those spans rather than replace text
    // blindly.
    QTest::newRow("brackets, quotes and comments in texts stay")
        << "SELECT '[x] REAL rowid', \"[y]\" -- [z] REAL\nFROM t /* rowid */" << ""
        << "SELECT '[x] REAL rowid', \"[y]\" -- [z] REAL\nFROM t /* rowid */";
    // A doubled apostrophe stays inside its literal: the [b] after it is still text, while the
    // later [d] is an identifier.
    QTest::newRow("doubled apostrophe") << "UPDATE t SET a = 'it''s [b]', c = [d]" << ""
                                        << "UPDATE t SET a = 'it''s [b]', c = \"d\"";
    // In a column definition, TEXT COLLATE NOCASE becomes citext, matched without regard to case
    // or extra spaces, as the next row shows.
    QTest::newRow("case-blind text column") << "ALTER TABLE tblOwner ADD COLUMN Email TEXT COLLATE NOCASE;" << ""
                                            << "ALTER TABLE tblOwner ADD COLUMN Email citext;";
    QTest::newRow("case-blind text with a default")
        << "ALTER TABLE tblOwner ADD COLUMN InvoiceLayout TEXT  collate  NoCase NOT NULL DEFAULT 'Classic';" << ""
        << "ALTER TABLE tblOwner ADD COLUMN InvoiceLayout citext NOT NULL DEFAULT 'Classic';";
    // Outside a column type, COLLATE NOCASE is dropped and the space before it stays, so the
    // expected text ends with a space.
    QTest::newRow("collation in a query") << "SELECT a FROM t ORDER BY a COLLATE NOCASE" << ""
                                          << "SELECT a FROM t ORDER BY a ";
    // TEXT without NOCASE, and other collations, are not rewritten.
    QTest::newRow("plain text column") << "CREATE TABLE t (a TEXT, b TEXT COLLATE BINARY)" << ""
                                       << "CREATE TABLE t (a TEXT, b TEXT COLLATE BINARY)";
    QTest::newRow("money column") << "ALTER TABLE tblMain ADD COLUMN Credit REAL DEFAULT 0;" << ""
                                  << "ALTER TABLE tblMain ADD COLUMN Credit double precision DEFAULT 0;";
    QTest::newRow("schema version read") << "PRAGMA user_version;" << ""
                                         << "SELECT version AS user_version FROM ruro_version";
    QTest::newRow("schema version written") << "PRAGMA user_version = 4;" << ""
                                            << "UPDATE ruro_version SET version = 4";
    // On the server, quick_check always answers ok under the same column name.
    QTest::newRow("page check") << "PRAGMA quick_check(5);" << "" << "SELECT 'ok' AS quick_check";
    QTest::newRow("SQLite's own tuning") << "PRAGMA cache_size = -65536;" << "" << "";
    // rowid becomes ctid, and last_insert_rowid() becomes the lastInserted text quoted and cast to
    // tid, here '(0,7)'::tid.
    QTest::newRow("row inserted last")
        << "UPDATE tblOwner SET Email = 'a@b.c' WHERE rowid = last_insert_rowid();" << "(0,7)"
        << "UPDATE tblOwner SET Email = 'a@b.c' WHERE ctid = '(0,7)'::tid;";
    // With nothing inserted yet the call becomes NULL::tid, so the comparison matches no row.
    // Spaces inside the call's parentheses are accepted.
    QTest::newRow("no row inserted yet") << "DELETE FROM t WHERE rowid = last_insert_rowid ( )" << ""
                                         << "DELETE FROM t WHERE ctid = NULL::tid";
    // Text between $$ markers passes unchanged, so TG_ARGV[0] keeps its brackets.
    QTest::newRow("function body passed on")
        << "CREATE FUNCTION f() RETURNS trigger AS $$ BEGIN x := TG_ARGV[0]; END $$ LANGUAGE plpgsql" << ""
        << "CREATE FUNCTION f() RETURNS trigger AS $$ BEGIN x := TG_ARGV[0]; END $$ LANGUAGE plpgsql";
    // $n parameters stay as they are, even inside brackets, which still turn into quotes.
    QTest::newRow("parameters") << "INSERT INTO t (a, b) VALUES ($1, [$2])" << ""
                                << "INSERT INTO t (a, b) VALUES ($1, \"$2\")";
    // A list of a table's rows comes in the order of their IDs, as a file gives it.
    QTest::newRow("list in natural order") << "SELECT RuroID,Company FROM tblMain;" << ""
                                           << "SELECT RuroID,Company FROM tblMain ORDER BY tblMain.ID;";
    // The added ORDER BY follows the WHERE clause and is qualified by the table name when the
    // table has no alias.
    QTest::newRow("list with a condition") << "SELECT InvoiceID FROM tblInvoice WHERE VoidDate IS NULL;" << ""
                                           << "SELECT InvoiceID FROM tblInvoice WHERE VoidDate IS NULL ORDER BY "
                                              "tblInvoice.ID;";
    // With an alias, the order uses the alias of the outer FROM table, not that of a joined one.
    QTest::newRow("list joined, by its alias")
        << "SELECT p.PaymentID,m.Company FROM tblPayment p LEFT JOIN tblMain m ON m.RuroID = p.RuroID;" << ""
        << "SELECT p.PaymentID,m.Company FROM tblPayment p LEFT JOIN tblMain m ON m.RuroID = p.RuroID ORDER BY "
           "p.ID;";
    // A counting subquery in the select list does not stop the order, and the outer table's AS
    // alias m is used.
    QTest::newRow("list with a subquery that counts")
        << "SELECT RuroID, (SELECT COUNT(*) FROM tblInvoice i WHERE i.RuroID = m.RuroID) FROM tblMain AS m" << ""
        << "SELECT RuroID, (SELECT COUNT(*) FROM tblInvoice i WHERE i.RuroID = m.RuroID) FROM tblMain AS m "
           "ORDER BY m.ID";
    // Aggregates get no added order: COUNT here, string_agg and TOTAL below.
    QTest::newRow("a count keeps no order") << "SELECT COUNT(*) FROM tblMain;" << ""
                                            << "SELECT COUNT(*) FROM tblMain;";
    QTest::newRow("an aggregate of the server's keeps no order")
        << "SELECT string_agg(RuroID, ',') FROM tblMain" << "" << "SELECT string_agg(RuroID, ',') FROM tblMain";
    // An existing ORDER BY is kept as it is.
    QTest::newRow("a sorted list keeps its order") << "SELECT RuroID FROM tblMain ORDER BY Company;" << ""
                                                   << "SELECT RuroID FROM tblMain ORDER BY Company;";
    // The ORDER BY goes before a trailing line comment, which would otherwise swallow it, and the
    // subquery's table is not taken as the outer one.
    QTest::newRow("a filtered list in ID order, before a comment")
        << "SELECT RuroID FROM tblInvoice i WHERE i.RuroID IN (SELECT RuroID FROM tblMain) -- due" << ""
        << "SELECT RuroID FROM tblInvoice i WHERE i.RuroID IN (SELECT RuroID FROM tblMain) ORDER BY i.ID -- due";
    QTest::newRow("a sum") << "SELECT COUNT(*), TOTAL(AcctBalance) FROM tblMain WHERE Fee > 0" << ""
                           << "SELECT COUNT(*), TOTAL(AcctBalance) FROM tblMain WHERE Fee > 0";
    // DISTINCT rows get no added order.
    QTest::newRow("distinct rows") << "SELECT DISTINCT RuroID FROM tblInvoice" << ""
                                   << "SELECT DISTINCT RuroID FROM tblInvoice";
    // tblOwner gets no ORDER BY, unlike tblMain, tblInvoice and tblPayment above.
    QTest::newRow("a table without IDs") << "SELECT * FROM tblOwner;" << "" << "SELECT * FROM tblOwner;";
}

// Besides the text, insert must be set exactly when the statement starts with INSERT (only the
// parameters row). isEmptyStatement on the result must also agree with an empty expected text.
void DialectTest::translation()
{
    QFETCH(QString, statement);
    QFETCH(QString, lastInserted);
    QFETCH(QString, expected);
    const ruro::postgres::Translation translation = ruro::postgres::translate(statement, lastInserted);
    QCOMPARE(translation.text, expected);
    QCOMPARE(translation.insert, statement.startsWith(QLatin1String("INSERT")));
    QCOMPARE(ruro::postgres::isEmptyStatement(translation.text), expected.isEmpty());
}

// A statement is in order when its numbers first appear as $1, $2, … with no gap. Repeating a
// number already seen is fine, and a statement with no parameters passes.
void DialectTest::parameterOrder_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<bool>("inOrder");
    QTest::newRow("in order") << "INSERT INTO t VALUES ($1, $2, $3)" << true;
    QTest::newRow("used twice") << "UPDATE t SET a = $1, b = $2 WHERE a <> $1" << true;
    QTest::newRow("none") << "DELETE FROM t" << true;
    // $2 appears before $1, so the order fails.
    QTest::newRow("out of order") << "UPDATE t SET a = $2 WHERE b = $1" << false;
    // $3 without $2 leaves a gap.
    QTest::newRow("one left out") << "INSERT INTO t VALUES ($1, $3)" << false;
    // '$2' lies inside a literal, so only $1 counts.
    QTest::newRow("in a text, not a parameter") << "INSERT INTO t VALUES ('$2', $1)" << true;
}

void DialectTest::parameterOrder()
{
    QFETCH(QString, statement);
    QFETCH(bool, inOrder);
    QCOMPARE(ruro::postgres::parametersInOrder(statement), inOrder);
}

// Each SQLSTATE is paired with a SQLite result code. The test compares the two functions' results
// rather than fixed numbers, so only the shared numbering matters.
void DialectTest::serverFailuresNumberedAsSqlite_data()
{
    QTest::addColumn<QByteArray>("sqlstate");
    QTest::addColumn<int>("sqliteCode");
    QTest::newRow("duplicate identifier") << QByteArray("23505") << 2067; // SQLITE_CONSTRAINT_UNIQUE
    QTest::newRow("null where none may be") << QByteArray("23502") << 1299; // SQLITE_CONSTRAINT_NOTNULL
    QTest::newRow("other constraint") << QByteArray("23P01") << 19;         // SQLITE_CONSTRAINT
    // A lock timeout and a deadlock both read as busy, so callers can treat them alike.
    QTest::newRow("lock held too long") << QByteArray("55P03") << 5;        // SQLITE_BUSY
    QTest::newRow("deadlock") << QByteArray("40P01") << 5;
    QTest::newRow("read-only") << QByteArray("25006") << 8;                 // SQLITE_READONLY
    QTest::newRow("disk full") << QByteArray("53100") << 13;                // SQLITE_FULL
    QTest::newRow("connection failed") << QByteArray("08006") << 14;        // SQLITE_CANTOPEN
    QTest::newRow("server shut down") << QByteArray("57P01") << 10;         // SQLITE_IOERR
    // With no SQLSTATE at all, as when the connection drops, the code reads as an I/O error, the
    // same as a server shutdown.
    QTest::newRow("connection lost, no code") << QByteArray() << 10;
    QTest::newRow("damaged data") << QByteArray("XX001") << 11;             // SQLITE_CORRUPT
    QTest::newRow("no such table") << QByteArray("42P01") << 1;             // SQLITE_ERROR
}

void DialectTest::serverFailuresNumberedAsSqlite()
{
    QFETCH(QByteArray, sqlstate);
    QFETCH(int, sqliteCode);
    // An empty QByteArray is passed as nullptr rather than as a pointer to an empty string, which
    // is how the no-code row reaches the function.
    QCOMPARE(ruro::errorNumberForSqlstate(sqlstate.isEmpty() ? nullptr : sqlstate.constData()),
             ruro::errorNumberForSqlite(sqliteCode));
}

// conninfo holds the expected connection string when the server is chosen, or empty for the SQLite
// file. When server is false but conninfo is not empty, it holds a piece of the refusal text.
void DialectTest::engineChosenBySettings_data()
{
    QTest::addColumn<QString>("settings"); // empty: no database.ini
    QTest::addColumn<bool>("server");
    QTest::addColumn<QString>("conninfo"); // or what the refusal says
    // A null settings string means no database.ini is written at all.
    QTest::newRow("no settings: the file") << QString() << false << QString();
    QTest::newRow("sqlite named") << "[database]\nengine=sqlite\n" << false << QString();
    QTest::newRow("connection string")
        << "[database]\nengine=postgresql\nconninfo=host=/run/postgresql dbname=ruro user=office\n" << true
        << "host=/run/postgresql dbname=ruro user=office";
    // engine is matched without regard to case, and a service entry becomes service=<name>.
    QTest::newRow("service") << "[database]\nengine=PostgreSQL\nservice=sodwick\n" << true << "service=sodwick";
    // The quotes around the conninfo value, which holds a comma in its host list, are removed.
    QTest::newRow("host list") << "[database]\nengine=postgresql\nconninfo=\"host=a,b dbname=ruro\"\n" << true
                               << "host=a,b dbname=ruro";
    // A connection string that carries a password is refused rather than used.
    QTest::newRow("password refused") << "[database]\nengine=postgresql\nconninfo=host=a password=secret\n" << false
                                      << "holds a password";
    QTest::newRow("no server") << "[database]\nengine=postgresql\n" << false << "names no server";
    QTest::newRow("unknown engine") << "[database]\nengine=oracle\n" << false << "\"oracle\" is unknown";
}

// Writes the settings at engineSettingsPath for a database path in a temporary folder. The test
// never creates the database file itself.
void DialectTest::engineChosenBySettings()
{
    QFETCH(QString, settings);
    QFETCH(bool, server);
    QFETCH(QString, conninfo);
    QTemporaryDir folder;
    const QString database = folder.filePath(QStringLiteral("ruro.mow"));
    // isNull rather than isEmpty, so only the first row skips writing the file.
    if (!settings.isNull()) {
        QFile file(ruro::engineSettingsPath(database));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(settings.toUtf8());
    }
    // A refusal is expected when the row names no server but carries text. engineChoiceFor must
    // then throw a ruro::Error whose description starts with the settings path and contains that
    // text. Otherwise it must return normally, and any thrown error fails the row.
    const bool refused = !server && !conninfo.isEmpty();
    try {
        const ruro::EngineChoice choice = ruro::engineChoiceFor(database);
        QVERIFY(!refused);
        QCOMPARE(choice.kind == ruro::EngineChoice::Kind::Postgres, server);
        QCOMPARE(choice.conninfo, conninfo);
    } catch (const ruro::Error& error) {
        QVERIFY2(refused, qPrintable(error.description()));
        QVERIFY2(error.description().contains(conninfo), qPrintable(error.description()));
        QVERIFY(error.description().startsWith(ruro::engineSettingsPath(database)));
    }
}

// Runs the tests without creating a GUI application object.
QTEST_GUILESS_MAIN(DialectTest)
#include "tst_dialect.moc"
