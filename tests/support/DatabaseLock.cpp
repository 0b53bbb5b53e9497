#include "DatabaseLock.h"

#include "db/Connection.h"

#include <sqlite3.h>
#include <stdexcept>

namespace {
constexpr int BriefWaitMilliseconds = 50;
}

DatabaseLock::DatabaseLock(const QString& databasePath)
    : m_busyTimeoutBefore(ruro::Connection::busyTimeout())
{
    if (sqlite3_open_v2(databasePath.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK
        || sqlite3_exec(m_db, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(m_db);
        throw std::runtime_error("cannot lock the test database");
    }
    ruro::Connection::setBusyTimeout(BriefWaitMilliseconds);
}

DatabaseLock::~DatabaseLock()
{
    release();
    ruro::Connection::setBusyTimeout(m_busyTimeoutBefore);
}

void DatabaseLock::release()
{
    if (!m_db)
        return;
    sqlite3_exec(m_db, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}
