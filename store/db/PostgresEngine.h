#pragma once

#include "Engine.h"

#include <QSet>

struct pg_conn;
struct pg_result;

namespace ruro {

// A PostgreSQL server over libpq. The statements are SQLite's texts, rewritten where
// the server reads them otherwise (PostgresDialect.h); the schema on the server
// (schema.postgresql.sql) gives the rest the same names. Lists come row by row
// (libpq's single-row mode) straight into the record set, never held twice. A
// connection outlives the engine when it is left with no transaction pending, for the
// next engine with the same connection string and settings.
class PostgresEngine final : public Engine
{
public:
    // Connects with libpq's connection string (or "service=NAME"); throws ruro::Error
    // naming the server and the reason when it cannot.
    PostgresEngine(const QString& conninfo, bool readOnly, int lockTimeoutMs);
    ~PostgresEngine() override;
    PostgresEngine(const PostgresEngine&) = delete;
    PostgresEngine& operator=(const PostgresEngine&) = delete;

    bool inTransaction() const override;
    void begin(TransactionLock lock) override;
    void rollback() override;
    RecordSetPtr execute(const QString& statement) override;
    std::unique_ptr<EngineStatement> prepare(const QString& statement) override;
    void executeScript(const QString& statements) override;
    qint64 changes() const override;
    QStringList tableColumns(const QString& table) override;

    // Runs a statement of the engine's own; throws ruro::Error.
    void command(const QByteArray& statement);
    // Throws the failure a result reports (or the connection's, without one).
    [[noreturn]] void fail(const pg_result* result) const;
    pg_conn* handle() const { return m_conn; }
    // True when the server process is one of an engine of this process, open now or
    // kept for the next (PGnotify::be_pid, PQbackendPID).
    static bool isOwnSession(int backendPid);
    // "the database sodwick on the server office-pc", as libpq reached them.
    QString serverDescription() const;
    void setChanges(qint64 changes) { m_changes = changes; }
    // Expires when the engine goes, for statements that outlive it.
    std::weak_ptr<const void> lifetime() const { return m_lifetime; }

protected:
    void control(const QByteArray& statement) override;

private:
    void readDateColumns();

    QByteArray m_idleKey; // the server and settings, for keeping the connection afterwards
    pg_conn* m_conn = nullptr;
    std::shared_ptr<const void> m_lifetime = std::make_shared<int>(0);
    qint64 m_changes = 0;
    QSet<quint64> m_dateColumns; // the DATETIME columns, by table and place
    QString m_lastInserted;      // the ctid of the row inserted last
};

} // namespace ruro
