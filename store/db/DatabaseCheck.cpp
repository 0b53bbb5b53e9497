#include "DatabaseCheck.h"

#include "Connection.h"
#include "Migrations.h"

#include <sqlite3.h>

namespace ruro {

namespace {

// True for the engine's own verdicts on a file's contents: not a database, or damaged.
bool meansDamage(qint32 errorNumber)
{
    const int primary = int(errorNumber & 0xFF);
    return errorNumber == errorNumberForSqlite(errorNumber & 0xFFFF)
        && (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB);
}

DatabaseCheck damaged(int version, qint32 number, const QString& description)
{
    return {DatabaseCheck::Verdict::Damaged, version, number, description, {}};
}

// Neither the version table nor the accounts: on a file SQLite's user_version is
// always there, so only a server's database can be empty this way.
bool holdsNoSodwickTables(Connection& db)
{
    return db.isOnServer() && db.tableColumns(QStringLiteral("ruro_version")).isEmpty()
        && db.tableColumns(QStringLiteral("tblMain")).isEmpty();
}

// The first table or column of the version that the file lacks, in words; empty when
// it has them all. Columns it has beyond them do no harm.
QString missingSchemaPart(Connection& db, int version)
{
    const auto expected = migrations::tablesOfVersion(version);
    for (auto table = expected.cbegin(); table != expected.cend(); ++table) {
        const QStringList present = db.tableColumns(table.key());
        if (present.isEmpty())
            return QStringLiteral("The table %1 is missing.").arg(table.key());
        for (const QString& column : table.value()) {
            if (!present.contains(column, Qt::CaseInsensitive))
                return QStringLiteral("The column %1 of the table %2 is missing.").arg(column, table.key());
        }
    }
    return {};
}

// SQLite's findings, at most the first few; empty when it answers "ok".
QString pageProblems(Connection& db, CheckDepth depth)
{
    const RecordSetPtr result = db.execute(depth == CheckDepth::Quick ? QStringLiteral("PRAGMA quick_check(5);")
                                                                      : QStringLiteral("PRAGMA integrity_check(5);"));
    QStringList findings;
    for (int row = 0; row < result->recordCount(); ++row)
        findings << result->valueAt(row, 0).toString();
    if (findings == QStringList{QStringLiteral("ok")})
        return {};
    return findings.join(QStringLiteral("; "));
}

} // namespace

DatabaseCheck checkDatabaseFile(const QString& path, CheckDepth depth)
{
    const qint32 damage = errorNumberForSqlite(SQLITE_CORRUPT);
    Connection db;
    db.setConnectionString(QStringLiteral("Data Source=") + path + QLatin1Char(';'));
    int version = 0;
    const auto verdict = [&]() -> DatabaseCheck {
        try {
            db.open();
            if (holdsNoSodwickTables(db)) {
                return {DatabaseCheck::Verdict::Empty, 0, ErrorNumber::UnrecognizedDatabase,
                        QStringLiteral("It has none of Sodwick's tables."), {}};
            }
            version = migrations::version(db);
            if (version > migrations::newestVersion()) {
                return {DatabaseCheck::Verdict::Newer, version, ErrorNumber::UnrecognizedDatabase,
                        QStringLiteral("It is of version %1, made by a newer Sodwick; this one knows versions up to %2.")
                            .arg(version)
                            .arg(migrations::newestVersion()),
                        {}};
            }
            if (const QString missing = missingSchemaPart(db, version); !missing.isEmpty())
                return damaged(version, ErrorNumber::UnrecognizedDatabase,
                               QStringLiteral("It is not a Sodwick database: ") + missing);
            if (const QString problems = pageProblems(db, depth); !problems.isEmpty())
                return damaged(version, damage, problems);
            return {DatabaseCheck::Verdict::Usable, version, 0, {}, {}};
        } catch (const Error& error) {
            if (!meansDamage(error.number()))
                throw;
            return damaged(version, error.number(), error.description());
        }
    };
    DatabaseCheck check = verdict();
    check.server = db.serverDescription();
    if (db.isOpen())
        db.close();
    return check;
}

} // namespace ruro
