/*
 * Copies the records of every table of the newest schema from one connection to another. Each
 * table's rows are counted first, which fixes the progress total. Each table is then copied row by
 * row through one prepared INSERT whose values are all bound as text, and the numbers in
 * sqlite_sequence are carried over. Row counts and money totals are then compared on both sides. A
 * progress that answers false stops the copy with an interrupt error.
 */
#include "RecordCopy.h"

#include "Connection.h"
#include "Migrations.h"

#include <sqlite3.h>

#include <cmath>

namespace ruro {

namespace {

// The rows copied so far, told to the progress every few hundred rows and at the end.
class RowsCopied
{
public:
    RowsCopied(const CopyProgress& progress, qint64 total, const QString& what)
        : m_progress(progress)
        , m_total(total)
        , m_what(what)
    {
        // Reports 0 of the total before any row is copied, so a progress that refuses at once
        // stops the copy before anything is written.
        tell();
    }

    void add()
    {
        ++m_copied;
        // With 1234 rows in all, the progress hears 500, 1000 and then 1234.
        if (m_copied % Step == 0 || m_copied == m_total)
            tell();
    }

private:
    static constexpr qint64 Step = 500;

    void tell() const
    {
        // An empty progress is never asked, so the copy cannot be stopped.
        if (m_progress && !m_progress(int(m_copied), int(m_total)))
            throw Error(errorNumberForSqlite(SQLITE_INTERRUPT),
                        QStringLiteral("%1 (the copy was stopped before it was complete)").arg(m_what));
    }

    const CopyProgress& m_progress;
    const qint64 m_total;
    const QString m_what;
    qint64 m_copied = 0;
};

qint64 rowsOf(Connection& db, const QString& table)
{
    // COUNT(*) gives one row with one column, read here as the count.
    return db.execute(QStringLiteral("SELECT COUNT(*) FROM %1;").arg(table))->valueAt(0, 0).toLongLong();
}

void copyTable(Connection& from, Connection& to, const QString& table, const QStringList& columns, RowsCopied& copied)
{
    const RecordSetPtr rows =
        from.execute(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid;").arg(columns.join(QLatin1Char(',')), table));
    QStringList parameters;
    // Three columns give "$1,$2,$3", so the parameters appear in order as prepare() requires.
    for (int number = 1; number <= columns.size(); ++number)
        parameters << QLatin1Char('$') + QString::number(number);
    PreparedStatement insert = to.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3);")
                                              .arg(table, columns.join(QLatin1Char(',')),
                                                   parameters.join(QLatin1Char(','))));
    // Every value as the source keeps it, dates in their text: the target reads each as
    // its column's type.
    for (int row = 0; row < rows->recordCount(); ++row) {
        for (int column = 0; column < rows->columnCount(); ++column) {
            // Each column is bound again on every row, null included, since a value that is not
            // bound again keeps the previous row's value.
            if (rows->isNullAt(row, column))
                insert.bindNull(column + 1);
            else
                insert.bind(column + 1, rows->textAt(row, column));
        }
        insert.step();
        copied.add();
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
        // Both statements take the same values, $1 the number and $2 the name; the INSERT lists
        // seq before name so that $1 still appears first.
        for (PreparedStatement* statement : {&update, &insert}) {
            statement->bind(1, sequences->textAt(row, 1));
            statement->bind(2, sequences->textAt(row, 0));
        }
        update.step();
        // No row changed means the target has no entry for that table yet, so one is inserted.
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

CopiedRows copyRecords(Connection& from, Connection& to, const QString& what, const CopyProgress& progress)
{
    // The QMap keeps its tables sorted by name, so the counting, copying and checking all walk the
    // tables in the same order.
    const QMap<QString, QStringList> tables = migrations::tablesOfVersion(migrations::newestVersion());
    CopiedRows rows;
    qint64 total = 0;
    for (const QString& table : tables.keys()) {
        // The counts returned are the source's, read before copying.
        rows[table] = rowsOf(from, table);
        total += rows[table];
    }
    RowsCopied copied(progress, total, what);
    for (auto table = tables.cbegin(); table != tables.cend(); ++table)
        copyTable(from, to, table.key(), table.value(), copied);
    copySequences(from, to);
    // Compares only after everything, sequences included, is written.
    checkCopy(from, to, tables.keys(), what);
    return rows;
}

} // namespace ruro
