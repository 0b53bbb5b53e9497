#include "Connection.h"

#include "../StatementTrace.h"
#include "DataSourcePath.h"
#include "EngineChoice.h"
#include "PostgresEngine.h"
#include "SqliteEngine.h"

namespace ruro {

namespace {

// How long a statement waits for a lock held by another connection before failing.
int busyTimeoutMs = 2000;

struct ConnectionSettings
{
    QString dataSource;
    QString server; // a libpq connection string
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
        else if (key.compare(QLatin1String("Server"), Qt::CaseInsensitive) == 0)
            settings.server = value;
        else if (key.compare(QLatin1String("Mode"), Qt::CaseInsensitive) == 0)
            settings.readOnly = value.compare(QLatin1String("Read"), Qt::CaseInsensitive) == 0;
    }
    return settings;
}

std::unique_ptr<Engine> openEngine(const ConnectionSettings& settings)
{
    if (!settings.server.isEmpty())
        return std::make_unique<PostgresEngine>(settings.server, settings.readOnly, busyTimeoutMs);
    const QString path = resolveDataSourcePath(settings.dataSource);
    const bool readOnly = settings.readOnly;
    const EngineChoice choice = path == QLatin1String(":memory:") ? EngineChoice{} : engineChoiceFor(path);
    if (choice.kind == EngineChoice::Kind::Postgres)
        return std::make_unique<PostgresEngine>(choice.conninfo, readOnly, busyTimeoutMs);
    return std::make_unique<SqliteEngine>(path, readOnly, busyTimeoutMs);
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

Connection::~Connection() = default;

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

Engine& Connection::engine()
{
    if (!m_engine)
        fail(Error(ErrorNumber::ObjectClosed, QStringLiteral("Operation is not allowed when the object is closed.")));
    return *m_engine;
}

void Connection::open()
{
    if (m_engine)
        fail(Error(ErrorNumber::ObjectOpen, QStringLiteral("Operation is not allowed when the object is open.")));
    const ConnectionSettings settings = parseConnectionString(m_connectionString);
    m_engine = recorded([&] { return openEngine(settings); });
}

void Connection::close()
{
    engine();
    // A transaction still pending is rolled back by the close.
    m_engine.reset();
}

bool Connection::isOnServer() const
{
    return dynamic_cast<const PostgresEngine*>(m_engine.get()) != nullptr;
}

QString Connection::serverDescription() const
{
    const auto* server = dynamic_cast<const PostgresEngine*>(m_engine.get());
    return server ? server->serverDescription() : QString();
}

sqlite3* Connection::handle() const
{
    const auto* sqlite = dynamic_cast<const SqliteEngine*>(m_engine.get());
    return sqlite ? sqlite->handle() : nullptr;
}

qint64 Connection::changes() const
{
    return m_engine ? m_engine->changes() : 0;
}

void Connection::beginTrans(TransactionLock lock)
{
    Engine& e = engine();
    recorded([&] { e.begin(lock); });
}

void Connection::commitTrans()
{
    Engine& e = engine();
    recorded([&] { e.commit(); });
}

void Connection::rollbackTrans()
{
    Engine& e = engine();
    recorded([&] { e.rollback(); });
}

void Connection::savepoint(const QString& name)
{
    Engine& e = engine();
    recorded([&] { e.savepoint(name.toUtf8()); });
}

void Connection::releaseSavepoint(const QString& name)
{
    Engine& e = engine();
    recorded([&] { e.releaseSavepoint(name.toUtf8()); });
}

void Connection::rollbackToSavepoint(const QString& name)
{
    Engine& e = engine();
    recorded([&] { e.rollbackToSavepoint(name.toUtf8()); });
}

void Connection::executeScript(const QString& statements)
{
    Engine& e = engine();
    traceStatement(statements);
    recorded([&] { e.executeScript(statements); });
}

PreparedStatement Connection::prepare(const QString& statement)
{
    Engine& e = engine();
    traceStatement(statement);
    return PreparedStatement(*this, recorded([&] { return e.prepare(statement); }));
}

RecordSetPtr Connection::execute(const QString& statement)
{
    Engine& e = engine();
    traceStatement(statement);
    return recorded([&] { return e.execute(statement); });
}

QStringList Connection::tableColumns(const QString& table)
{
    Engine& e = engine();
    return recorded([&] { return e.tableColumns(table); });
}

} // namespace ruro
