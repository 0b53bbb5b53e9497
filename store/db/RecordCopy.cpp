#include "RecordCopy.h"

#include "Connection.h"
#include "Migrations.h"

#include <QMap>
#include <cmath>

namespace ruro {

namespace {

void copyTable(Connection& from, Connection& to, const QString& table, const QStringList& columns)
{
    const RecordSetPtr rows =
        from.execute(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid;").arg(columns.join(QLatin1Char(',')), table));
    QStringList parameters;
    for (int number = 1; number <= columns.size(); ++number)
        parameters << QLatin1Char('$') + QString::number(number);
    PreparedStatement insert = to.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3);")
                                              .arg(table, columns.join(QLatin1Char(',')),
                                                   parameters.join(QLatin1Char(','))));
    // Every value as the source keeps it, dates in their text: the target reads each as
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
// out again after the copy.
void copySequences(Connection& from, Connection& to)
{
    const RecordSetPtr sequences = from.execute(QStringLiteral("SELECT name, seq FROM sqlite_sequence;"));
    // A number, not the text it is bound as: SQLite's sqlite_sequence keeps what it is given.
    PreparedStatement update =
        to.prepare(QStringLiteral("UPDATE sqlite_sequence SET seq = CAST($1 AS INTEGER) WHERE name = $2;"));
    PreparedStatement insert =
        to.prepare(QStringLiteral("INSERT INTO sqlite_sequence (seq, name) VALUES (CAST($1 AS INTEGER), $2);"));
    for (int row = 0; row < sequences->recordCount(); ++row) {
        for (PreparedStatement* statement : {&update, &insert}) {
            statement->bind(1, sequences->textAt(row, 1));
            statement->bind(2, sequences->textAt(row, 0));
        }
        update.step();
        if (to.changes() == 0)
            insert.step();
    }
}

double scalar(Connection& db, const QString& query)
{
    return db.execute(query)->valueAt(0, 0).toDouble();
}

void checkCopy(Connection& from, Connection& to, const QStringList& tables, const QString& what)
{
    QStringList checks;
    for (const QString& table : tables)
        checks << QStringLiteral("SELECT COUNT(*) FROM %1;").arg(table);
    checks << QStringLiteral("SELECT TOTAL(AcctBalance) FROM tblMain;")
           << QStringLiteral("SELECT TOTAL(PastDueAmount) FROM tblMain;")
           << QStringLiteral("SELECT TOTAL(InvoiceAmount) FROM tblInvoice;");
    for (const QString& check : checks) {
        const double source = scalar(from, check);
        const double copied = scalar(to, check);
        // Sums of the same amounts in another order may differ in their last bits.
        if (std::abs(source - copied) >= 0.005) {
            throw Error(ErrorNumber::UnrecognizedDatabase,
                        QStringLiteral("%1 (the copy differs: %2 gives %3, in the copy %4)")
                            .arg(what, check)
                            .arg(source, 0, 'f', 2)
                            .arg(copied, 0, 'f', 2));
        }
    }
}

} // namespace

void copyRecords(Connection& from, Connection& to, const QString& what)
{
    const QMap<QString, QStringList> tables = migrations::tablesOfVersion(migrations::newestVersion());
    for (auto table = tables.cbegin(); table != tables.cend(); ++table)
        copyTable(from, to, table.key(), table.value());
    copySequences(from, to);
    checkCopy(from, to, tables.keys(), what);
}

} // namespace ruro
