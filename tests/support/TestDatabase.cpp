#include "TestDatabase.h"

#include "db/Migrations.h"

#include <QDir>
#include <QFile>
#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace {
struct DatabaseCloser
{
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DatabaseHandle = std::unique_ptr<sqlite3, DatabaseCloser>;

DatabaseHandle openDatabase(const QString& path, int flags)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        throw std::runtime_error("cannot open test database");
    }
    return DatabaseHandle(db);
}

void run(sqlite3* db, const QString& sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : "unknown error";
        sqlite3_free(message);
        throw std::runtime_error(text + " in " + sql.toStdString());
    }
}
}

TestDatabase::TestDatabase()
{
    QDir(m_dir.path()).mkpath(QStringLiteral("ruro"));
    // Made as the shipped database is: version 1, then every migration step.
    ruro::migrations::createDatabase(databasePath());
}

QString TestDatabase::databasePath() const
{
    return m_dir.filePath(QStringLiteral("ruro/ruro.mow"));
}

QString TestDatabase::errorLogPath() const
{
    return m_dir.filePath(QStringLiteral("error.log"));
}

QByteArray TestDatabase::errorLog() const
{
    QFile file(errorLogPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestDatabase::exec(const QString& sql) const
{
    const auto db = openDatabase(databasePath(), SQLITE_OPEN_READWRITE);
    run(db.get(), sql);
}

QVariant TestDatabase::scalar(const QString& sql) const
{
    // Read-write, so that a journal left by a killed writer is rolled back first.
    const auto db = openDatabase(databasePath(), SQLITE_OPEN_READWRITE);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db.get(), sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db.get()));
    QVariant result;
    if (sqlite3_step(statement) == SQLITE_ROW) {
        switch (sqlite3_column_type(statement, 0)) {
        case SQLITE_INTEGER:
            result = qlonglong(sqlite3_column_int64(statement, 0));
            break;
        case SQLITE_FLOAT:
            result = sqlite3_column_double(statement, 0);
            break;
        case SQLITE_NULL:
            break;
        default:
            result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                                       sqlite3_column_bytes(statement, 0));
        }
    }
    sqlite3_finalize(statement);
    return result;
}

int TestDatabase::count(const QString& table) const
{
    return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
}
