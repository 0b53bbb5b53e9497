#include "Migrations.h"

#include "Connection.h"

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

// Version 3 to 4: every payment kept as a row of its own, and voids. A payment
// records what it took off the past due, so that voiding it gives back exactly that.
// tblPaymentHistory holds the day payments began to be recorded in a file that had had
// accounts before: until that day their history lacks its payments. New tables keep
// ISO 8601 dates, which sort and range-query as text; so does the invoices' void date.
void addPaymentHistory(Connection& db)
{
    db.executeScript(QStringLiteral(
        "CREATE TABLE tblPayment ("
        " ID INTEGER PRIMARY KEY AUTOINCREMENT,"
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
        " VoidDate DATETIME);"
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

QString baselineSchema()
{
    QFile schema(QStringLiteral(":/ruro/schema.sql"));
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
    db.execute(QStringLiteral("BEGIN IMMEDIATE;"));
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

QMap<QString, QStringList> tablesOfVersion(int wanted)
{
    if (wanted < 1 || wanted > newestVersion())
        return {};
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
        const RecordSetPtr columns =
            db.execute(QStringLiteral("SELECT name FROM pragma_table_info('%1') ORDER BY cid;").arg(table));
        QStringList& list = tables[table];
        for (int column = 0; column < columns->recordCount(); ++column)
            list << columns->valueAt(column, 0).toString();
    }
    db.close();
    return tables;
}

} // namespace ruro::migrations
