#include "Migrations.h"

#include "../StatementTrace.h"
#include "Connection.h"
#include "EngineChoice.h"

#include "../Formats.h"

#include <QFile>
#include <iterator>

namespace ruro::migrations {

namespace {

// Version 1 to 2: each record counts its changes, so that an update can tell that
// another window changed the record after it was read.
void addRecordVersions(Connection& db)
{
    for (const char* table : {"tblMain", "tblEquip", "tblOwner"}) {
        db.execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN Version INTEGER NOT NULL DEFAULT 0;")
                       .arg(QLatin1String(table)));
    }
}

// Version 2 to 3: the company's e-mail and web address, which the Modern invoice
// prints, and the invoice layout the company chose. Files made before it keep
// printing the Classic invoice they always printed.
void addOwnerContactsAndInvoiceLayout(Connection& db)
{
    db.execute(QStringLiteral("ALTER TABLE tblOwner ADD COLUMN Email TEXT COLLATE NOCASE;"));
    db.execute(QStringLiteral("ALTER TABLE tblOwner ADD COLUMN WebAddress TEXT COLLATE NOCASE;"));
    db.execute(QStringLiteral("ALTER TABLE tblOwner ADD COLUMN InvoiceLayout TEXT COLLATE NOCASE NOT NULL "
                              "DEFAULT 'Classic';"));
}

// A table whose ID counts up as SQLite's AUTOINCREMENT does, the largest ever given
// kept in sqlite_sequence; on a server the schema's trigger gives the IDs and keeps it.
void createCountedTable(Connection& db, const QString& table, const QString& columns)
{
    if (!db.isOnServer()) {
        db.execute(QStringLiteral("CREATE TABLE %1 ( ID INTEGER PRIMARY KEY AUTOINCREMENT,%2);").arg(table, columns));
        return;
    }
    db.execute(QStringLiteral("CREATE TABLE %1 (ID bigint PRIMARY KEY,%2);").arg(table, columns));
    db.execute(QStringLiteral("CREATE TRIGGER %1_ID BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION "
                              "ruro_next_id('%1');")
                   .arg(table));
}

// On a server, the table's changes tell the stations that listen (ServerChanges) that
// records of this kind changed, as schema.postgresql.sql has it for the first tables.
void announceChanges(Connection& db, const QString& table, const QString& kind)
{
    db.execute(QStringLiteral("CREATE TRIGGER %1_changed AFTER INSERT OR UPDATE OR DELETE ON %1 FOR EACH STATEMENT "
                              "EXECUTE FUNCTION ruro_notify_changed('%2');")
                   .arg(table, kind));
}

// Version 3 to 4: every payment kept as a row of its own, and voids. A payment
// records what it took off the past due, so that voiding it gives back exactly that.
// tblPaymentHistory holds the day payments began to be recorded in a file that had had
// accounts before: until that day their history lacks its payments. New tables keep
// ISO 8601 dates, which sort and range-query as text; so does the invoices' void date.
void addPaymentHistory(Connection& db)
{
    createCountedTable(db, QStringLiteral("tblPayment"),
                       QStringLiteral(
        " PaymentID TEXT COLLATE NOCASE,"
        " RuroID TEXT COLLATE NOCASE,"
        " PaymentDate DATETIME,"
        " Amount REAL,"
        " Method TEXT COLLATE NOCASE,"
        " Reference TEXT COLLATE NOCASE,"
        " Notes TEXT COLLATE NOCASE,"
        " BalanceAfter REAL,"
        " PastDueReduced REAL,"
        " AddDate DATETIME,"
        " VoidDate DATETIME"));
    if (db.isOnServer())
        announceChanges(db, QStringLiteral("tblPayment"), QStringLiteral("Payments"));
    db.executeScript(QStringLiteral(
        "CREATE UNIQUE INDEX tblPayment_PaymentID ON tblPayment (PaymentID);"
        "CREATE INDEX tblPayment_RuroID ON tblPayment (RuroID);"
        "ALTER TABLE tblInvoice ADD COLUMN VoidDate DATETIME;"
        "CREATE INDEX tblInvoice_RuroID ON tblInvoice (RuroID);"
        "CREATE TABLE tblPaymentHistory (StartDate DATETIME NOT NULL);"));
    // A database that never had an account records every payment from the start. The
    // sequence tells without reading the accounts.
    db.execute(QStringLiteral("INSERT INTO tblPaymentHistory (StartDate) SELECT '%1' WHERE EXISTS (SELECT 1 FROM "
                              "sqlite_sequence WHERE name = 'tblMain');")
                   .arg(isoDateText(QDate::currentDate())));
}

using Step = void (*)(Connection&);

// Steps[i] takes a database from version i + 1 to version i + 2. A new version is one
// more function above and one more entry at the end here.
constexpr Step Steps[] = {
    addRecordVersions,
    addOwnerContactsAndInvoiceLayout,
    addPaymentHistory,
};

// Version 1: schema.sql, or on a server the same tables in its own words with what the
// statements take from SQLite (schema.postgresql.sql).
QString baselineSchema(bool onServer = false)
{
    QFile schema(onServer ? QStringLiteral(":/ruro/schema.postgresql.sql") : QStringLiteral(":/ruro/schema.sql"));
    if (!schema.open(QIODevice::ReadOnly))
        throw Error(ErrorNumber::PathFileAccess, QStringLiteral("The schema is missing from the record store."));
    return QString::fromUtf8(schema.readAll());
}

void openFile(Connection& db, const QString& path)
{
    db.setConnectionString(QStringLiteral("Data Source=") + path + QLatin1Char(';'));
    db.open();
}

Error newerVersion(int found)
{
    return Error(ErrorNumber::UnrecognizedDatabase,
                 QStringLiteral("The database is of version %1, made by a newer Sodwick; this one knows versions up "
                                "to %2.")
                     .arg(found)
                     .arg(newestVersion()));
}

// Runs one step inside its own transaction; false when the file is up to date. The
// version is read again inside the transaction, so that two processes never run the
// same step twice.
bool runNextStep(Connection& db)
{
    db.beginTrans(TransactionLock::Immediate);
    try {
        const int current = version(db);
        if (current > newestVersion())
            throw newerVersion(current);
        const bool stepDue = current < newestVersion();
        if (stepDue) {
            Steps[current - 1](db);
            db.execute(QStringLiteral("PRAGMA user_version = %1;").arg(current + 1));
        }
        db.commitTrans();
        return stepDue;
    } catch (const Error&) {
        try {
            db.rollbackTrans();
        } catch (const Error&) {
            // The connection is gone; its close rolls back in any case.
        }
        throw;
    }
}

// The server's database must be empty: its schema is made here, or it already has one.
void createServerDatabase(const QString& path)
{
    Connection db;
    openFile(db, path);
    if (!db.tableColumns(QStringLiteral("tblMain")).isEmpty()) {
        throw Error(ErrorNumber::UnrecognizedDatabase,
                    QStringLiteral("The server's database already holds Sodwick's tables; nothing was created."));
    }
    db.beginTrans();
    createSchema(db);
    db.commitTrans();
    db.close();
}

} // namespace

int newestVersion()
{
    return int(std::size(Steps)) + 1;
}

int version(Connection& db)
{
    const RecordSetPtr result = db.execute(QStringLiteral("PRAGMA user_version;"));
    const int recorded = result->valueAt(0, 0).toInt();
    return recorded == 0 ? 1 : recorded;
}

int fileVersion(const QString& path)
{
    Connection db;
    openFile(db, path);
    const int found = version(db);
    db.close();
    return found;
}

void migrate(Connection& db)
{
    while (runNextStep(db)) {
    }
}

void migrateFile(const QString& path)
{
    Connection db;
    openFile(db, path);
    migrate(db);
    db.close();
}

void createDatabase(const QString& path)
{
    if (engineChoiceFor(path).kind == EngineChoice::Kind::Postgres) {
        createServerDatabase(path);
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        throw Error(ErrorNumber::PathFileAccess,
                    QStringLiteral("Path/File access error: %1 (%2)").arg(path, file.errorString()));
    }
    file.close();
    Connection db;
    openFile(db, path);
    db.beginTrans();
    db.executeScript(baselineSchema());
    db.commitTrans();
    migrate(db);
    db.close();
}

void createSchema(Connection& db)
{
    db.executeScript(baselineSchema(db.isOnServer()));
    for (const Step step : Steps)
        step(db);
    db.execute(QStringLiteral("PRAGMA user_version = %1;").arg(newestVersion()));
}

QMap<QString, QStringList> tablesOfVersion(int wanted)
{
    if (wanted < 1 || wanted > newestVersion())
        return {};
    const TraceSilence silence;
    Connection db;
    openFile(db, QStringLiteral(":memory:"));
    db.executeScript(baselineSchema());
    for (int from = 1; from < wanted; ++from)
        Steps[from - 1](db);

    QMap<QString, QStringList> tables;
    const RecordSetPtr names = db.execute(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'tbl%' ORDER BY name;"));
    for (int row = 0; row < names->recordCount(); ++row) {
        const QString table = names->valueAt(row, 0).toString();
        tables[table] = db.tableColumns(table);
    }
    db.close();
    return tables;
}

} // namespace ruro::migrations
