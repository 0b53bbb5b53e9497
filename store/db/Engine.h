#pragma once

#include "../RecordSet.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

namespace ruro {

// How a transaction takes the right to write.
enum class TransactionLock {
    Deferred,  // when its first write comes
    // A transaction that will write: on a file it takes the write lock at once, so that
    // it waits its turn behind another station's save instead of failing on a lock it
    // could never get while holding its own read lock; a server locks rows as it goes.
    Write,
    Immediate, // at once on either engine, so that two such transactions never overlap (schema steps)
};

// One statement that writes, parsed once by an engine and run with new values.
class EngineStatement
{
public:
    virtual ~EngineStatement() = default;
    virtual void bind(int number, const QString& text) = 0;
    virtual void bind(int number, double value) = 0;
    virtual void bindNull(int number) = 0;
    // Runs it once; a value not bound again keeps the one it had.
    virtual void step() = 0;
};

// What the database engine under a Connection does: the same statement texts run on
// each, and each turns its own failures into ruro::Error with the same numbers for
// the same kind of failure (errorNumberForSqlite). The connection opens an engine by
// constructing it, traces statements and keeps the errors; an engine only runs.
class Engine
{
public:
    virtual ~Engine() = default;

    virtual bool inTransaction() const = 0;
    virtual void begin(TransactionLock lock) = 0;
    void commit() { control("COMMIT"); }
    // Does nothing when no transaction is in progress.
    virtual void rollback() = 0;
    void savepoint(const QByteArray& name) { control("SAVEPOINT " + name); }
    void releaseSavepoint(const QByteArray& name) { control("RELEASE SAVEPOINT " + name); }
    void rollbackToSavepoint(const QByteArray& name) { control("ROLLBACK TO SAVEPOINT " + name); }

    // One statement; the rows of one that yields columns, else nullptr.
    virtual RecordSetPtr execute(const QString& statement) = 0;
    // One statement that writes, with parameters $1, $2... in order.
    virtual std::unique_ptr<EngineStatement> prepare(const QString& statement) = 0;
    // Several statements that return no rows.
    virtual void executeScript(const QString& statements) = 0;
    // The rows the last INSERT, UPDATE or DELETE changed.
    virtual qint64 changes() const = 0;
    // The columns of a table in their order; empty when there is no such table.
    virtual QStringList tableColumns(const QString& table) = 0;

protected:
    virtual void control(const QByteArray& statement) = 0;
};

} // namespace ruro
