#include "ServerCopy.h"

#include "Connection.h"
#include "EngineChoice.h"
#include "Migrations.h"

#include <QMap>
#include <cmath>

namespace ruro {

namespace {

Error refusal(const QString& why)
{
    return Error(ErrorNumber::UnrecognizedDatabase, why);
}

void copyTable(Connection& file, Connection& server, const QString& table, const QStringList& columns)
{
    const RecordSetPtr rows =
        file.execute(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid;").arg(columns.join(QLatin1Char(',')), table));
    QStringList parameters;
    for (int number = 1; number <= columns.size(); ++number)
        parameters << QLatin1Char('$') + QString::number(number);
    PreparedStatement insert = server.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3);")
                                                  .arg(table, columns.join(QLatin1Char(',')),
                                                       parameters.join(QLatin1Char(','))));
    // Every value as the file keeps it, dates in their text: the server reads each as
    // its column's type.
    for (int row = 0; row < rows->recordCount(); ++row) {
        for (int column = 0; column < rows->columnCount(); ++column) {
            if (rows->isNullAt(row, column))
                insert.bindNull(column + 1);
            else
                insert.bind(column + 1, rows->textAt(row, column));
        }
        insert.step();
    }
}

// The numbers each table gave out, deleted records' included, so that none is given
// out again on the server.
void copySequences(Connection& file, Connection& server)
{
    const RecordSetPtr sequences = file.execute(QStringLiteral("SELECT name, seq FROM sqlite_sequence;"));
    PreparedStatement keep = server.prepare(QStringLiteral(
        "INSERT INTO sqlite_sequence (name, seq) VALUES ($1, $2) ON CONFLICT (name) DO UPDATE SET seq = excluded.seq;"));
    for (int row = 0; row < sequences->recordCount(); ++row) {
        keep.bind(1, sequences->textAt(row, 0));
        keep.bind(2, sequences->textAt(row, 1));
        keep.step();
    }
}

double scalar(Connection& db, const QString& query)
{
    return db.execute(query)->valueAt(0, 0).toDouble();
}

// What must be the same on both sides before the copy counts as done.
void checkCopy(Connection& file, Connection& server, const QStringList& tables)
{
    QStringList checks;
    for (const QString& table : tables)
        checks << QStringLiteral("SELECT COUNT(*) FROM %1;").arg(table);
    checks << QStringLiteral("SELECT TOTAL(AcctBalance) FROM tblMain;")
           << QStringLiteral("SELECT TOTAL(PastDueAmount) FROM tblMain;")
           << QStringLiteral("SELECT TOTAL(InvoiceAmount) FROM tblInvoice;");
    for (const QString& check : checks) {
        const double inFile = scalar(file, check);
        const double onServer = scalar(server, check);
        // Sums of the same amounts in another order may differ in their last bits.
        if (std::abs(inFile - onServer) >= 0.005) {
            throw refusal(QStringLiteral("The copy differs from the file (%1 gives %2 in the file, %3 on the server); "
                                         "nothing was copied.")
                              .arg(check)
                              .arg(inFile, 0, 'f', 2)
                              .arg(onServer, 0, 'f', 2));
        }
    }
}

} // namespace

void copyToServer(const QString& databasePath, const QString& conninfo)
{
    refusePassword(conninfo);
    if (engineChoiceFor(databasePath).kind != EngineChoice::Kind::Sqlite)
        throw refusal(QStringLiteral("The records are on a server already: %1").arg(engineSettingsPath(databasePath)));
    Connection file;
    file.setConnectionString(QStringLiteral("Data Source=%1;Mode=Read;").arg(databasePath));
    file.open();
    const int version = migrations::version(file);
    if (version != migrations::newestVersion()) {
        throw refusal(QStringLiteral("The file is of schema version %1; this Sodwick copies version %2. Start this "
                                     "Sodwick on the file once, then copy it.")
                          .arg(version)
                          .arg(migrations::newestVersion()));
    }

    Connection server;
    server.setConnectionString(QStringLiteral("Server=%1;").arg(conninfo));
    server.open();
    if (!server.tableColumns(QStringLiteral("tblMain")).isEmpty())
        throw refusal(QStringLiteral("The server's database already holds Sodwick's tables; nothing was copied."));

    // The file's view stays the same from the first table to the checks.
    file.beginTrans();
    server.beginTrans();
    migrations::createSchema(server);
    const QMap<QString, QStringList> tables = migrations::tablesOfVersion(version);
    for (auto table = tables.cbegin(); table != tables.cend(); ++table)
        copyTable(file, server, table.key(), table.value());
    copySequences(file, server);
    checkCopy(file, server, tables.keys());
    server.commitTrans();
    file.rollbackTrans();
    server.close();
    file.close();
}

} // namespace ruro
