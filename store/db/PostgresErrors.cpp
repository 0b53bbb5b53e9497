#include "PostgresErrors.h"

#include "Connection.h"

#include <QByteArray>
#include <sqlite3.h>

namespace ruro {

namespace {

struct Kind
{
    const char* sqlstate; // a whole code, or a class of two characters
    int sqliteCode;
};

// Whole codes before their classes: the first that matches wins.
constexpr Kind Kinds[] = {
    {"23505", SQLITE_CONSTRAINT_UNIQUE},
    {"23502", SQLITE_CONSTRAINT_NOTNULL},
    {"23503", SQLITE_CONSTRAINT_FOREIGNKEY},
    {"23514", SQLITE_CONSTRAINT_CHECK},
    {"23", SQLITE_CONSTRAINT},
    {"40001", SQLITE_BUSY}, // serialization failure
    {"40P01", SQLITE_BUSY}, // deadlock
    {"55P03", SQLITE_BUSY}, // lock not available within lock_timeout
    {"25006", SQLITE_READONLY},
    {"42501", SQLITE_PERM},
    {"53100", SQLITE_FULL},
    {"53200", SQLITE_NOMEM},
    {"53", SQLITE_FULL},
    {"08", SQLITE_CANTOPEN}, // the connection failed or was lost
    {"57P", SQLITE_IOERR},   // the server shut down or is starting
    {"58", SQLITE_IOERR},    // the server's own input/output
    {"XX001", SQLITE_CORRUPT},
    {"XX002", SQLITE_CORRUPT},
};

} // namespace

qint32 errorNumberForSqlstate(const char* sqlstate)
{
    const QByteArray code(sqlstate ? sqlstate : "");
    for (const Kind& kind : Kinds) {
        if (code.startsWith(kind.sqlstate))
            return errorNumberForSqlite(kind.sqliteCode);
    }
    // A connection that broke leaves no SQLSTATE at all.
    return errorNumberForSqlite(code.isEmpty() ? SQLITE_IOERR : SQLITE_ERROR);
}

} // namespace ruro
