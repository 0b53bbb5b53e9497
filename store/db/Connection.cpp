#include "Connection.h"

#include "../RecordSetBuilder.h"
#include "../StatementTrace.h"
#include "DataSourcePath.h"

#include <QByteArray>
#include <sqlite3.h>

#include <memory>

namespace ruro {

namespace {

// How long a statement waits for a lock held by another connection before failing.
int busyTimeoutMs = 2000;

// A save reported as done survives a power cut. synchronous=FULL syncs the journal and
// then the database before COMMIT returns. The transaction is over once the journal
// can no longer be rolled back: TRUNCATE cuts it to zero length and, with FULL, syncs
// that, so no power cut can bring back a journal that undoes the save. (DELETE unlinks
// it without a sync of its folder, so it can come back whole; DELETE with EXTRA syncs
// the folder and was slower here; WAL adds two files that a copy of the database must
// not be without.) The empty journal stays beside the database; one that is not empty
// means a save was interrupted.
const char* const DurableCommits =
    "PRAGMA journal_mode=TRUNCATE; PRAGMA synchronous=FULL; SELECT count(*) FROM sqlite_master;";

struct StatementFinalizer
{
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

struct ConnectionSettings
{
    QString dataSource;
    bool readOnly = false;
};

ConnectionSettings parseConnectionString(const QString& text)
{
    ConnectionSettings settings;
    const QStringList pairs = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& pair : pairs) {
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        const QString key = pair.left(equals).trimmed();
        const QString value = pair.mid(equals + 1).trimmed();
        if (key.compare(QLatin1String("Data Source"), Qt::CaseInsensitive) == 0)
            settings.dataSource = value;
        else if (key.compare(QLatin1String("Mode"), Qt::CaseInsensitive) == 0)
            settings.readOnly = value.compare(QLatin1String("Read"), Qt::CaseInsensitive) == 0;
    }
    return settings;
}

bool onlySeparatorsLeft(const char* tail)
{
    for (; tail && *tail; ++tail) {
        if (*tail != ';' && *tail != ' ' && *tail != '\t' && *tail != '\r' && *tail != '\n')
            return false;
    }
    return true;
}

bool isDateType(const char* declaredType)
{
    return declaredType && QByteArray(declaredType).toUpper().contains("DATE");
}

} // namespace

qint32 errorNumberForSqlite(int extendedResultCode)
{
    return qint32(0x80040000u | quint32(extendedResultCode & 0xFFFF));
}

void Connection::setBusyTimeout(int milliseconds)
{
    busyTimeoutMs = milliseconds;
}

int Connection::busyTimeout()
{
    return busyTimeoutMs;
}

Connection::~Connection()
{
    if (m_db)
        sqlite3_close_v2(m_db);
}

void Connection::setConnectionString(const QString& connectionString)
{
    m_connectionString = connectionString;
}

QString Connection::dataSourcePath() const
{
    return resolveDataSourcePath(parseConnectionString(m_connectionString).dataSource);
}

void Connection::fail(const Error& error)
{
    m_errors.append(error);
    throw error;
}

void Connection::failFromDatabase(int resultCode)
{
    const int extended = m_db ? sqlite3_extended_errcode(m_db) : resultCode;
    const QString description = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db))
                                     : QString::fromUtf8(sqlite3_errstr(resultCode));
    fail(Error(errorNumberForSqlite(extended), description));
}

void Connection::requireOpen()
{
    if (!m_db)
        fail(Error(ErrorNumber::ObjectClosed, QStringLiteral("Operation is not allowed when the object is closed.")));
}

void Connection::open()
{
    if (m_db)
        fail(Error(ErrorNumber::ObjectOpen, QStringLiteral("Operation is not allowed when the object is open.")));

    const ConnectionSettings settings = parseConnectionString(m_connectionString);
    const QString path = resolveDataSourcePath(settings.dataSource);
    // A connection is only ever used by one thread at a time, so SQLite's own
    // per-call locking is pure cost when reading large lists. Symbolic links are
    // followed, as start-up's test for the file follows them; SQLite keeps the journal
    // beside the file that the link names.
    const int flags = (settings.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;

    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const int extended = db ? sqlite3_extended_errcode(db) : rc;
        const QString description = QStringLiteral("Could not find file '%1'. (%2)")
                                        .arg(path, QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
        sqlite3_close_v2(db);
        fail(Error(errorNumberForSqlite(extended), description));
    }
    m_db = db;
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, busyTimeoutMs);

    // Reading the schema here makes a file that is not a database fail at open, not
    // at its first statement.
    char* message = nullptr;
    const int check = sqlite3_exec(m_db, DurableCommits, nullptr, nullptr, &message);
    sqlite3_free(message);
    if (check != SQLITE_OK) {
        const Error error(errorNumberForSqlite(sqlite3_extended_errcode(m_db)), QString::fromUtf8(sqlite3_errmsg(m_db)));
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        fail(error);
    }
}

void Connection::close()
{
    requireOpen();
    // A transaction still pending is rolled back by the close.
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

void Connection::runControl(const char* statement)
{
    requireOpen();
    const int rc = sqlite3_exec(m_db, statement, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        failFromDatabase(rc);
}

qint64 Connection::changes() const
{
    return m_db ? sqlite3_changes64(m_db) : 0;
}

void Connection::beginTrans()
{
    runControl("BEGIN");
}

void Connection::commitTrans()
{
    runControl("COMMIT");
}

void Connection::rollbackTrans()
{
    requireOpen();
    if (sqlite3_get_autocommit(m_db))
        return; // nothing pending, e.g. after the engine already rolled back by itself
    runControl("ROLLBACK");
}

void Connection::executeScript(const QString& statements)
{
    requireOpen();
    traceStatement(statements);
    const int rc = sqlite3_exec(m_db, statements.toUtf8().constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        failFromDatabase(rc);
}

sqlite3_stmt* Connection::compile(const QString& statement, unsigned int prepareFlags)
{
    requireOpen();
    traceStatement(statement);

    const QByteArray utf8 = statement.toUtf8();
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v3(m_db, utf8.constData(), int(utf8.size()), prepareFlags, &raw, &tail);
    StatementHandle prepared(raw);
    if (rc != SQLITE_OK)
        failFromDatabase(rc);
    if (prepared && !onlySeparatorsLeft(tail))
        fail(Error(errorNumberForSqlite(SQLITE_ERROR), QStringLiteral("Characters found after end of SQL statement.")));
    return prepared.release();
}

PreparedStatement Connection::prepare(const QString& statement)
{
    StatementHandle prepared(compile(statement, SQLITE_PREPARE_PERSISTENT));
    const auto refuse = [&](const QString& why) {
        fail(Error(errorNumberForSqlite(SQLITE_MISUSE), why + QStringLiteral(": ") + statement));
    };
    if (!prepared)
        refuse(QStringLiteral("No statement to prepare"));
    if (sqlite3_column_count(prepared.get()) > 0)
        refuse(QStringLiteral("A prepared statement may not return rows"));
    // $n in SQLite is a name that takes the next free number; the numbers agree only
    // when the names come in order.
    for (int number = 1; number <= sqlite3_bind_parameter_count(prepared.get()); ++number) {
        if (QByteArray(sqlite3_bind_parameter_name(prepared.get(), number)) != "$" + QByteArray::number(number))
            refuse(QStringLiteral("The parameters must be $1, $2... in order"));
    }
    return PreparedStatement(*this, prepared.release());
}

RecordSetPtr Connection::execute(const QString& statement)
{
    const StatementHandle prepared(compile(statement, 0));
    if (!prepared)
        return nullptr; // an empty statement

    int rc = SQLITE_OK;
    const int columns = sqlite3_column_count(prepared.get());
    if (columns == 0) {
        while ((rc = sqlite3_step(prepared.get())) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE)
            failFromDatabase(rc);
        return nullptr;
    }

    QStringList names;
    std::vector<bool> dateColumns;
    names.reserve(columns);
    dateColumns.reserve(size_t(columns));
    for (int i = 0; i < columns; ++i) {
        names.append(QString::fromUtf8(sqlite3_column_name(prepared.get(), i)));
        dateColumns.push_back(isDateType(sqlite3_column_decltype(prepared.get(), i)));
    }

    RecordSetBuilder builder(names, dateColumns);
    sqlite3_stmt* const s = prepared.get();
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i) {
            switch (sqlite3_column_type(s, i)) {
            case SQLITE_NULL:
                builder.addNull();
                break;
            case SQLITE_INTEGER:
                builder.addInteger(sqlite3_column_int64(s, i));
                break;
            case SQLITE_FLOAT:
                builder.addReal(sqlite3_column_double(s, i));
                break;
            case SQLITE_TEXT: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
                builder.addText(text, sqlite3_column_bytes(s, i));
                break;
            }
            default: {
                const void* blob = sqlite3_column_blob(s, i);
                builder.addBlob(blob, sqlite3_column_bytes(s, i));
                break;
            }
            }
        }
    }
    if (rc != SQLITE_DONE)
        failFromDatabase(rc);
    return builder.finish();
}

} // namespace ruro
