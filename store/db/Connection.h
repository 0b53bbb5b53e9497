#pragma once

#include "../Error.h"
#include "../RecordSet.h"
#include "../RuroExport.h"
#include "Engine.h"
#include "PreparedStatement.h"

#include <QList>
#include <QString>
#include <memory>

struct sqlite3;

namespace ruro {

// One connection to the database, driven the way the record store and the report
// commands use a connection: open with a connection string, begin, execute
// statements, commit or roll back, close. The engine is chosen at open: the SQLite
// file the connection string names, or the PostgreSQL server that database.ini beside
// it names (EngineChoice.h); the statement texts are the same for both. Every failing
// call throws ruro::Error and is also kept in errors() until clearErrors().
class RURO_EXPORT Connection
{
public:
    // How long every connection opened from now on waits for another's lock before
    // its statement fails (2 s); tests of a locked database shorten it.
    static void setBusyTimeout(int milliseconds);
    static int busyTimeout();

    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // "Key=value;" pairs. "Data Source" names the file (backslashes and relative paths
    // allowed, symbolic links followed, ":memory:" for a private in-memory database);
    // "Mode=Read" opens it read-only. "Server" names a PostgreSQL server by a libpq
    // connection string, in place of a file. Other keys are accepted and ignored.
    void setConnectionString(const QString& connectionString);
    const QString& connectionString() const { return m_connectionString; }

    void clearErrors() { m_errors.clear(); }
    const QList<Error>& errors() const { return m_errors; }

    // Never creates the file: a missing database stays missing.
    void open();
    bool isOpen() const { return m_engine != nullptr; }
    void close();
    // True when the records are on a database server rather than in a file.
    bool isOnServer() const;
    // On a server, which one and which of its databases, in words for the operator
    // ("the database sodwick on the server office-pc"); empty for a file.
    QString serverDescription() const;

    void beginTrans(TransactionLock lock = TransactionLock::Deferred);
    void commitTrans();
    // Rolling back with no transaction in progress does nothing; rolling back on a
    // closed connection fails.
    void rollbackTrans();

    // A point inside the transaction to go back to without ending it: on a server a
    // failed statement spoils the whole transaction unless it is rolled back to one.
    void savepoint(const QString& name);
    void releaseSavepoint(const QString& name);
    void rollbackToSavepoint(const QString& name);

    // Runs one statement. A statement that yields columns returns its rows as a
    // detached snapshot; any other returns nullptr. Traced before it runs.
    RecordSetPtr execute(const QString& statement);

    // Parses one statement that writes, with parameters $1, $2... in order, to be run
    // many times with new values; traced once, here. Refuses a statement that returns
    // rows.
    PreparedStatement prepare(const QString& statement);

    // Runs a script of several statements that return no rows, such as a schema.
    void executeScript(const QString& statements);

    // The rows the last INSERT, UPDATE or DELETE changed.
    qint64 changes() const;

    // The columns of a table in their order; empty when there is no such table.
    QStringList tableColumns(const QString& table);

    // The file that open() uses: "Data Source" resolved against the current directory.
    QString dataSourcePath() const;

    // The SQLite handle, for measurements that bypass the connection; nullptr when
    // the records are on a server.
    sqlite3* handle() const;

private:
    friend class PreparedStatement;

    [[noreturn]] void fail(const Error& error);
    Engine& engine();
    // Runs the engine's work, keeping a failure in errors() before it goes on.
    template<typename Work>
    decltype(auto) recorded(Work&& work);

    QString m_connectionString;
    QList<Error> m_errors;
    std::unique_ptr<Engine> m_engine;
};

template<typename Work>
decltype(auto) Connection::recorded(Work&& work)
{
    try {
        return work();
    } catch (const Error& error) {
        m_errors.append(error);
        throw;
    }
}

// The error number reported for an SQLite result code: a large negative number, one
// per kind of failure.
RURO_EXPORT qint32 errorNumberForSqlite(int extendedResultCode);

} // namespace ruro
