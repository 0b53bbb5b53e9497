#pragma once

#include "Engine.h"

struct sqlite3;
struct sqlite3_stmt;

namespace ruro {

// The database file, over SQLite's C API.
class SqliteEngine final : public Engine
{
public:
    // Opens the file, which must exist; throws ruro::Error.
    SqliteEngine(const QString& path, bool readOnly, int busyTimeoutMs);
    ~SqliteEngine() override;
    SqliteEngine(const SqliteEngine&) = delete;
    SqliteEngine& operator=(const SqliteEngine&) = delete;

    bool inTransaction() const override;
    void begin(TransactionLock lock) override;
    void rollback() override;
    RecordSetPtr execute(const QString& statement) override;
    std::unique_ptr<EngineStatement> prepare(const QString& statement) override;
    void executeScript(const QString& statements) override;
    qint64 changes() const override;
    QStringList tableColumns(const QString& table) override;

    sqlite3* handle() const { return m_db; }
    // Throws the error of the last failing call, with its extended result code.
    [[noreturn]] void failFromDatabase(int resultCode) const;

protected:
    void control(const QByteArray& statement) override;

private:
    // Parses the one statement in the text; nullptr for an empty text. The caller
    // finalizes what it gets.
    sqlite3_stmt* compile(const QString& statement, unsigned int prepareFlags);

    sqlite3* m_db = nullptr;
};

} // namespace ruro
