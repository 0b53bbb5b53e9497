#include "SqliteEngine.h"

#include "../Error.h"
#include "../RecordSetBuilder.h"
#include "Connection.h"

#include <QByteArray>
#include <sqlite3.h>

namespace ruro {

namespace {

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

class SqliteStatement final : public EngineStatement
{
public:
    SqliteStatement(const SqliteEngine& engine, sqlite3_stmt* statement)
        : m_engine(engine)
        , m_statement(statement)
    {
    }
    ~SqliteStatement() override { sqlite3_finalize(m_statement); }
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    void bind(int number, const QString& text) override
    {
        const QByteArray utf8 = text.toUtf8();
        // SQLite keeps a copy, so that the value may go before the step.
        const int rc = sqlite3_bind_text64(m_statement, number, utf8.constData(), sqlite3_uint64(utf8.size()),
                                           SQLITE_TRANSIENT, SQLITE_UTF8);
        if (rc != SQLITE_OK)
            m_engine.failFromDatabase(rc);
    }

    void bind(int number, double value) override
    {
        const int rc = sqlite3_bind_double(m_statement, number, value);
        if (rc != SQLITE_OK)
            m_engine.failFromDatabase(rc);
    }

    void bindNull(int number) override
    {
        const int rc = sqlite3_bind_null(m_statement, number);
        if (rc != SQLITE_OK)
            m_engine.failFromDatabase(rc);
    }

    void step() override
    {
        const int rc = sqlite3_step(m_statement);
        // The reset also hands a failed step's error to the connection, where it is read.
        sqlite3_reset(m_statement);
        if (rc != SQLITE_DONE)
            m_engine.failFromDatabase(rc);
    }

private:
    const SqliteEngine& m_engine;
    sqlite3_stmt* m_statement;
};

} // namespace

SqliteEngine::SqliteEngine(const QString& path, bool readOnly, int busyTimeoutMs)
{
    // A connection is only ever used by one thread at a time, so SQLite's own
    // per-call locking is pure cost when reading large lists. Symbolic links are
    // followed, as start-up's test for the file follows them; SQLite keeps the journal
    // beside the file that the link names.
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;

    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const int extended = db ? sqlite3_extended_errcode(db) : rc;
        const QString description = QStringLiteral("Could not find file '%1'. (%2)")
                                        .arg(path, QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
        sqlite3_close_v2(db);
        throw Error(errorNumberForSqlite(extended), description);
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
        throw error;
    }
}

SqliteEngine::~SqliteEngine()
{
    // A transaction still pending is rolled back by the close.
    sqlite3_close_v2(m_db);
}

void SqliteEngine::failFromDatabase(int resultCode) const
{
    const int extended = m_db ? sqlite3_extended_errcode(m_db) : resultCode;
    const QString description = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db))
                                     : QString::fromUtf8(sqlite3_errstr(resultCode));
    throw Error(errorNumberForSqlite(extended), description);
}

void SqliteEngine::control(const QByteArray& statement)
{
    const int rc = sqlite3_exec(m_db, statement.constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        failFromDatabase(rc);
}

bool SqliteEngine::inTransaction() const
{
    return !sqlite3_get_autocommit(m_db);
}

void SqliteEngine::begin(TransactionLock lock)
{
    control(lock == TransactionLock::Deferred ? "BEGIN" : "BEGIN IMMEDIATE");
}

void SqliteEngine::rollback()
{
    if (inTransaction()) // not after the engine already rolled back by itself
        control("ROLLBACK");
}

qint64 SqliteEngine::changes() const
{
    return sqlite3_changes64(m_db);
}

void SqliteEngine::executeScript(const QString& statements)
{
    const int rc = sqlite3_exec(m_db, statements.toUtf8().constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        failFromDatabase(rc);
}

QStringList SqliteEngine::tableColumns(const QString& table)
{
    QStringList columns;
    const RecordSetPtr rows = execute(QStringLiteral("SELECT name FROM pragma_table_info('%1') ORDER BY cid;")
                                          .arg(QString(table).replace(QLatin1Char('\''), QStringLiteral("''"))));
    for (int row = 0; row < rows->recordCount(); ++row)
        columns << rows->valueAt(row, 0).toString();
    return columns;
}

sqlite3_stmt* SqliteEngine::compile(const QString& statement, unsigned int prepareFlags)
{
    const QByteArray utf8 = statement.toUtf8();
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v3(m_db, utf8.constData(), int(utf8.size()), prepareFlags, &raw, &tail);
    StatementHandle prepared(raw);
    if (rc != SQLITE_OK)
        failFromDatabase(rc);
    if (prepared && !onlySeparatorsLeft(tail))
        throw Error(errorNumberForSqlite(SQLITE_ERROR), QStringLiteral("Characters found after end of SQL statement."));
    return prepared.release();
}

std::unique_ptr<EngineStatement> SqliteEngine::prepare(const QString& statement)
{
    StatementHandle prepared(compile(statement, SQLITE_PREPARE_PERSISTENT));
    const auto refuse = [&](const QString& why) {
        throw Error(errorNumberForSqlite(SQLITE_MISUSE), why + QStringLiteral(": ") + statement);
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
    return std::make_unique<SqliteStatement>(*this, prepared.release());
}

RecordSetPtr SqliteEngine::execute(const QString& statement)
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
