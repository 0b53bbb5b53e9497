#pragma once

#include <QString>

struct sqlite3;

// Holds an exclusive lock on a database file from a connection of its own, as another
// program in the middle of a long write would, for as long as it lives. Meanwhile the
// record store's connections wait only briefly before they fail, so tests stay quick.
class DatabaseLock
{
public:
    explicit DatabaseLock(const QString& databasePath);
    ~DatabaseLock();
    DatabaseLock(const DatabaseLock&) = delete;
    DatabaseLock& operator=(const DatabaseLock&) = delete;

    // Lets go before the end of its life, as the other program finishing.
    void release();

private:
    sqlite3* m_db = nullptr;
    int m_busyTimeoutBefore;
};
