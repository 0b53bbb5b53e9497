#include "PostgresEngine.h"

#include "../Error.h"
#include "../RecordSetBuilder.h"
#include "Connection.h"
#include "PostgresDialect.h"
#include "PostgresErrors.h"

#include <QSet>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace ruro {

namespace {

struct ResultClearer
{
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultClearer>;

// The type numbers the server gives its built-in types, which never change.
constexpr Oid BoolType = 16, Int8Type = 20, Int2Type = 21, Int4Type = 23, OidType = 26;
constexpr Oid Float4Type = 700, Float8Type = 701, NumericType = 1700;

// Transactions that take the right to write at once wait for each other on this lock,
// as SQLite's immediate transactions wait for its write lock.
const char* const ImmediateLock = "SELECT pg_advisory_xact_lock(7417766)";

quint64 columnKey(Oid table, int column)
{
    return (quint64(table) << 16) | quint64(column & 0xFFFF);
}

enum class ValueKind { Integer, Real, Boolean, Text };

ValueKind kindOf(Oid type)
{
    switch (type) {
    case Int2Type:
    case Int4Type:
    case Int8Type:
    case OidType:
        return ValueKind::Integer;
    case Float4Type:
    case Float8Type:
    case NumericType:
        return ValueKind::Real;
    case BoolType:
        return ValueKind::Boolean;
    default:
        return ValueKind::Text;
    }
}

QString trimmedMessage(const char* message)
{
    return QString::fromUtf8(message ? message : "").trimmed();
}

// Server notices (a rollback with nothing to roll back, an extension already there)
// say nothing the operator needs.
void ignoreNotice(void*, const char*)
{
}

// The server processes of this process's own connections, by connection, while they
// are open: a listener for other stations' changes (ServerChanges) passes over what
// they sent, which the program knows of already.
class OwnSessions
{
public:
    void add(const PGconn* connection)
    {
        const std::lock_guard lock(m_mutex);
        m_backends[connection] = PQbackendPID(connection);
    }

    void remove(const PGconn* connection)
    {
        const std::lock_guard lock(m_mutex);
        m_backends.erase(connection);
    }

    bool contains(int backend)
    {
        const std::lock_guard lock(m_mutex);
        return std::any_of(m_backends.begin(), m_backends.end(),
                           [backend](const auto& session) { return session.second == backend; });
    }

private:
    std::mutex m_mutex;
    std::map<const PGconn*, int> m_backends;
};

// Never destroyed, for the same reason as the connections kept below.
OwnSessions& ownSessions()
{
    static auto* const sessions = new OwnSessions;
    return *sessions;
}

// Every connection of an engine ends here, so that its server process is no longer
// taken for one of this process's own: the server may give its number to another
// station's next connection.
void closeConnection(PGconn* connection)
{
    ownSessions().remove(connection);
    PQfinish(connection);
}

// Connections kept open between operations. The record store opens and closes its
// connection for every operation, and a new connection starts a server process of its
// own, which costs many times the statements of a save. A few are kept, each for the
// same server and settings only.
class IdleConnections
{
public:
    PGconn* take(const QByteArray& key)
    {
        const std::lock_guard lock(m_mutex);
        for (auto it = m_idle.begin(); it != m_idle.end(); ++it) {
            if (it->first == key) {
                PGconn* const connection = it->second;
                m_idle.erase(it);
                return connection;
            }
        }
        return nullptr;
    }

    void keep(const QByteArray& key, PGconn* connection)
    {
        const std::lock_guard lock(m_mutex);
        m_idle.emplace_back(key, connection);
        if (m_idle.size() > Kept) {
            closeConnection(m_idle.front().second);
            m_idle.erase(m_idle.begin());
        }
    }

private:
    static constexpr size_t Kept = 4;
    std::mutex m_mutex;
    std::vector<std::pair<QByteArray, PGconn*>> m_idle;
};

// Never destroyed: a connection of a static object may end after every other static
// is gone. The ones kept close with the process.
IdleConnections& idleConnections()
{
    static auto* const connections = new IdleConnections;
    return *connections;
}

// Statement names are never used twice in the process: a statement that a failed
// transaction could not free stays on a connection that is kept.
std::atomic<int> statementsPrepared{0};

class PostgresStatement final : public EngineStatement
{
public:
    PostgresStatement(PostgresEngine& engine, QByteArray name, int parameters)
        : m_engine(engine)
        , m_engineAlive(engine.lifetime())
        , m_name(std::move(name))
        , m_values(size_t(parameters))
        , m_bound(size_t(parameters), false)
    {
    }

    ~PostgresStatement() override
    {
        // A statement that a failed transaction can no longer free goes with the
        // connection, as does one that outlives it.
        if (!m_engineAlive.expired() && PQtransactionStatus(m_engine.handle()) != PQTRANS_INERROR)
            PQclear(PQexec(m_engine.handle(), ("DEALLOCATE " + m_name).constData()));
    }
    PostgresStatement(const PostgresStatement&) = delete;
    PostgresStatement& operator=(const PostgresStatement&) = delete;

    void bind(int number, const QString& text) override { slot(number) = text.toUtf8(); }
    // Seventeen digits give the double back exactly.
    void bind(int number, double value) override { slot(number) = QByteArray::number(value, 'g', 17); }
    void bindNull(int number) override
    {
        slot(number);
        m_bound[size_t(number - 1)] = false;
    }

    void step() override
    {
        if (m_engineAlive.expired())
            throw Error(ErrorNumber::ObjectClosed, QStringLiteral("Operation is not allowed when the object is closed."));
        std::vector<const char*> values(m_values.size());
        for (size_t i = 0; i < m_values.size(); ++i)
            values[i] = m_bound[i] ? m_values[i].constData() : nullptr;
        const Result result(PQexecPrepared(m_engine.handle(), m_name.constData(), int(values.size()), values.data(),
                                           nullptr, nullptr, 0));
        if (PQresultStatus(result.get()) != PGRES_COMMAND_OK)
            m_engine.fail(result.get());
        m_engine.setChanges(QByteArray(PQcmdTuples(result.get())).toLongLong());
    }

private:
    QByteArray& slot(int number)
    {
        if (number < 1 || size_t(number) > m_values.size())
            throw Error(errorNumberForSqlite(SQLITE_RANGE), QStringLiteral("column index out of range"));
        m_bound[size_t(number - 1)] = true;
        return m_values[size_t(number - 1)];
    }

    PostgresEngine& m_engine;
    std::weak_ptr<const void> m_engineAlive;
    QByteArray m_name;
    std::vector<QByteArray> m_values;
    std::vector<bool> m_bound;
};

// Fills a record set from the rows as they arrive.
class RowReader
{
public:
    RowReader(const PGresult* description, const QHash<QString, QString>& statementNames,
              const QSet<quint64>& dateColumns)
    {
        const int columns = PQnfields(description);
        QStringList names;
        std::vector<bool> isDate;
        for (int i = 0; i < columns; ++i) {
            names << columnName(QString::fromUtf8(PQfname(description, i)), statementNames);
            isDate.push_back(dateColumns.contains(columnKey(PQftable(description, i), PQftablecol(description, i))));
            m_kinds.push_back(kindOf(PQftype(description, i)));
        }
        m_builder.emplace(names, isDate);
    }

    void add(const PGresult* rows)
    {
        const int count = PQntuples(rows);
        for (int row = 0; row < count; ++row) {
            for (int i = 0; i < int(m_kinds.size()); ++i) {
                if (PQgetisnull(rows, row, i)) {
                    m_builder->addNull();
                    continue;
                }
                const char* text = PQgetvalue(rows, row, i);
                switch (m_kinds[size_t(i)]) {
                case ValueKind::Integer:
                    m_builder->addInteger(std::strtoll(text, nullptr, 10));
                    break;
                case ValueKind::Real:
                    m_builder->addReal(std::strtod(text, nullptr));
                    break;
                case ValueKind::Boolean:
                    m_builder->addInteger(*text == 't' ? 1 : 0);
                    break;
                case ValueKind::Text:
                    m_builder->addText(text, PQgetlength(rows, row, i));
                    break;
                }
            }
        }
    }

    RecordSetPtr finish() { return m_builder->finish(); }

private:
    // The server reports unquoted names in lower case: the spelling in the statement,
    // or in the schema for a column that SELECT * brings, is the one the caller reads.
    static QString columnName(const QString& reported, const QHash<QString, QString>& statementNames)
    {
        if (const auto found = statementNames.constFind(reported); found != statementNames.cend())
            return *found;
        return postgres::schemaSpelling(reported);
    }

    std::vector<ValueKind> m_kinds;
    std::optional<RecordSetBuilder> m_builder;
};

} // namespace

PostgresEngine::PostgresEngine(const QString& conninfo, bool readOnly, int lockTimeoutMs)
    : m_idleKey(conninfo.toUtf8() + '\n' + QByteArray::number(readOnly) + '\n' + QByteArray::number(lockTimeoutMs))
{
    // One kept from an earlier operation, unless the server closed it meanwhile (a
    // restart): then a new one.
    m_conn = idleConnections().take(m_idleKey);
    if (m_conn) {
        try {
            readDateColumns();
            return;
        } catch (const Error&) {
            closeConnection(m_conn);
        }
    }

    m_conn = PQconnectdb(conninfo.toUtf8().constData());
    if (PQstatus(m_conn) != CONNECTION_OK) {
        const char* host = PQhost(m_conn);
        const QString server = host && *host ? QString::fromUtf8(host) : QStringLiteral("localhost");
        const Error error(errorNumberForSqlite(SQLITE_CANTOPEN),
                          QStringLiteral("Could not connect to the database server %1: %2")
                              .arg(server, trimmedMessage(PQerrorMessage(m_conn))));
        PQfinish(m_conn);
        throw error;
    }
    PQsetNoticeProcessor(m_conn, ignoreNotice, nullptr);
    try {
        if (PQsetClientEncoding(m_conn, "UTF8") != 0)
            fail(nullptr);
        command(QByteArrayLiteral("SET lock_timeout = ") + QByteArray::number(lockTimeoutMs));
        if (readOnly)
            command("SET default_transaction_read_only = on");
        readDateColumns();
    } catch (const Error&) {
        PQfinish(m_conn);
        throw;
    }
    ownSessions().add(m_conn);
}

PostgresEngine::~PostgresEngine()
{
    // A transaction still pending is rolled back by the server when the connection goes.
    if (PQstatus(m_conn) == CONNECTION_OK && PQtransactionStatus(m_conn) == PQTRANS_IDLE)
        idleConnections().keep(m_idleKey, m_conn);
    else
        closeConnection(m_conn);
}

bool PostgresEngine::isOwnSession(int backendPid)
{
    return ownSessions().contains(backendPid);
}

void PostgresEngine::readDateColumns()
{
    // The server reports a DATETIME column as text, its base type: the columns of that
    // type are known by their table and place. Read anew each time, as a schema step
    // may have added some.
    const Result dates(PQexec(m_conn, "SELECT attrelid, attnum FROM pg_attribute "
                                      "WHERE atttypid = to_regtype('datetime') AND NOT attisdropped"));
    if (PQresultStatus(dates.get()) != PGRES_TUPLES_OK)
        fail(dates.get());
    m_dateColumns.clear();
    for (int row = 0; row < PQntuples(dates.get()); ++row)
        m_dateColumns.insert(columnKey(Oid(QByteArray(PQgetvalue(dates.get(), row, 0)).toUInt()),
                                       QByteArray(PQgetvalue(dates.get(), row, 1)).toInt()));
}

void PostgresEngine::fail(const PGresult* result) const
{
    const char* sqlstate = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    QString message = trimmedMessage(result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr);
    if (message.isEmpty())
        message = trimmedMessage(PQerrorMessage(m_conn));
    // The server gives every failure of its own a code; one without came from libpq,
    // which lost the connection (libpq may not have marked it bad yet).
    if (PQstatus(m_conn) == CONNECTION_BAD || !sqlstate)
        message = QStringLiteral("The connection to the database server was lost: ") + message;
    throw Error(errorNumberForSqlstate(sqlstate), message);
}

void PostgresEngine::command(const QByteArray& statement)
{
    const Result result(PQexec(m_conn, statement.constData()));
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_EMPTY_QUERY)
        fail(result.get());
}

QString PostgresEngine::serverDescription() const
{
    const char* host = PQhost(m_conn);
    return QStringLiteral("the database %1 on the server %2")
        .arg(QString::fromUtf8(PQdb(m_conn)), host && *host ? QString::fromUtf8(host) : QStringLiteral("localhost"));
}

void PostgresEngine::control(const QByteArray& statement)
{
    command(statement);
}

bool PostgresEngine::inTransaction() const
{
    return PQtransactionStatus(m_conn) != PQTRANS_IDLE;
}

void PostgresEngine::begin(TransactionLock lock)
{
    command("BEGIN");
    if (lock == TransactionLock::Immediate)
        command(ImmediateLock);
}

void PostgresEngine::rollback()
{
    if (inTransaction())
        command("ROLLBACK");
}

qint64 PostgresEngine::changes() const
{
    return m_changes;
}

void PostgresEngine::executeScript(const QString& statements)
{
    command(postgres::translate(statements, m_lastInserted).text.toUtf8());
}

QStringList PostgresEngine::tableColumns(const QString& table)
{
    const QByteArray name = table.toUtf8();
    const char* values[] = {name.constData()};
    const Result result(PQexecParams(m_conn,
                                     "SELECT attname FROM pg_attribute WHERE attrelid = to_regclass($1) "
                                     "AND attnum > 0 AND NOT attisdropped ORDER BY attnum",
                                     1, nullptr, values, nullptr, nullptr, 0));
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK)
        fail(result.get());
    QStringList columns;
    for (int row = 0; row < PQntuples(result.get()); ++row)
        columns << postgres::schemaSpelling(QString::fromUtf8(PQgetvalue(result.get(), row, 0)));
    return columns;
}

std::unique_ptr<EngineStatement> PostgresEngine::prepare(const QString& statement)
{
    const auto refuse = [&](const QString& why) {
        throw Error(errorNumberForSqlite(SQLITE_MISUSE), why + QStringLiteral(": ") + statement);
    };
    if (postgres::isEmptyStatement(statement))
        refuse(QStringLiteral("No statement to prepare"));
    if (!postgres::parametersInOrder(statement))
        refuse(QStringLiteral("The parameters must be $1, $2... in order"));

    const QByteArray name = "ruro_" + QByteArray::number(++statementsPrepared);
    const QByteArray text = postgres::translate(statement).text.toUtf8();
    const Result prepared(PQprepare(m_conn, name.constData(), text.constData(), 0, nullptr));
    if (PQresultStatus(prepared.get()) != PGRES_COMMAND_OK)
        fail(prepared.get());
    const Result description(PQdescribePrepared(m_conn, name.constData()));
    const bool described = PQresultStatus(description.get()) == PGRES_COMMAND_OK;
    // Freed again by its destructor when it is refused.
    auto made = std::make_unique<PostgresStatement>(*this, name, described ? PQnparams(description.get()) : 0);
    if (!described)
        fail(description.get());
    if (PQnfields(description.get()) > 0)
        refuse(QStringLiteral("A prepared statement may not return rows"));
    return made;
}

RecordSetPtr PostgresEngine::execute(const QString& statement)
{
    const postgres::Translation translation = postgres::translate(statement, m_lastInserted);
    if (postgres::isEmptyStatement(translation.text))
        return nullptr;
    QByteArray text = translation.text.toUtf8();
    if (translation.insert) {
        while (text.endsWith(';') || (!text.isEmpty() && QChar(text.back()).isSpace()))
            text.chop(1);
        text += " RETURNING ctid";
    }

    // One statement only: the extended protocol refuses a second one in the text.
    if (!PQsendQueryParams(m_conn, text.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0))
        fail(nullptr);
    PQsetSingleRowMode(m_conn);

    std::optional<RowReader> reader;
    Result failure;
    QString lastInserted;
    bool rows = false;
    while (PGresult* raw = PQgetResult(m_conn)) {
        Result result(raw);
        switch (PQresultStatus(raw)) {
        case PGRES_SINGLE_TUPLE:
        case PGRES_TUPLES_OK:
            if (translation.insert) {
                if (PQntuples(raw) > 0)
                    lastInserted = QString::fromUtf8(PQgetvalue(raw, PQntuples(raw) - 1, 0));
            } else {
                if (!reader)
                    reader.emplace(raw, postgres::namesByLowerCase(statement), m_dateColumns);
                reader->add(raw);
                rows = true;
            }
            if (PQresultStatus(raw) == PGRES_TUPLES_OK)
                m_changes = QByteArray(PQcmdTuples(raw)).toLongLong();
            break;
        case PGRES_COMMAND_OK:
            m_changes = QByteArray(PQcmdTuples(raw)).toLongLong();
            break;
        case PGRES_EMPTY_QUERY:
            break;
        default:
            if (!failure)
                failure = std::move(result);
            break;
        }
    }
    if (failure || PQstatus(m_conn) == CONNECTION_BAD)
        fail(failure.get());
    if (!lastInserted.isEmpty())
        m_lastInserted = lastInserted;
    return rows ? reader->finish() : nullptr;
}

} // namespace ruro
