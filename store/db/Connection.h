#pragma once

#include "../Error.h"
#include "../RecordSet.h"
#include "../RuroExport.h"
#include "PreparedStatement.h"

#include <QList>
#include <QString>

struct sqlite3;

namespace ruro {

// One connection to the database file over SQLite's C API, driven the way the record
// store and the report commands use a connection: open with a connection string,
// begin, execute statements, commit or roll back, close. Every failing call throws
// ruro::Error and is also kept in errors() until clearErrors().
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
    // "Mode=Read" opens it read-only. Other keys are accepted and ignored.
    void setConnectionString(const QString& connectionString);
    const QString& connectionString() const { return m_connectionString; }

    void clearErrors() { m_errors.clear(); }
    const QList<Error>& errors() const { return m_errors; }

    // Never creates the file: a missing database stays missing.
    void open();
    bool isOpen() const { return m_db != nullptr; }
    void close();

    void beginTrans();
    void commitTrans();
    // Rolling back with no transaction in progress does nothing; rolling back on a
    // closed connection fails.
    void rollbackTrans();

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

    // The file that open() uses: "Data Source" resolved against the current directory.
    QString dataSourcePath() const;

    sqlite3* handle() const { return m_db; }

private:
    friend class PreparedStatement;

    // Parses the one statement in the text, traced first; nullptr for an empty text.
    // The caller finalizes what it gets.
    sqlite3_stmt* compile(const QString& statement, unsigned int prepareFlags);
    [[noreturn]] void fail(const Error& error);
    [[noreturn]] void failFromDatabase(int resultCode);
    void requireOpen();
    void runControl(const char* statement);

    QString m_connectionString;
    QList<Error> m_errors;
    sqlite3* m_db = nullptr;
};

// The error number reported for an SQLite result code: a large negative number, one
// per kind of failure.
RURO_EXPORT qint32 errorNumberForSqlite(int extendedResultCode);

} // namespace ruro
