#pragma once

#include "../RuroExport.h"

#include <QString>

namespace ruro {

// Which engine holds the records of a database path. A business on one computer has
// its SQLite file; several computers share a PostgreSQL server, named in
// database.ini beside where the file would be:
//
//     [database]
//     engine=postgresql
//     conninfo=service=sodwick          (or host=... dbname=..., libpq's own words)
//
// The password is never written there: libpq reads it from ~/.pgpass or the service
// file.
struct EngineChoice
{
    enum class Kind { Sqlite, Postgres };
    Kind kind = Kind::Sqlite;
    QString conninfo; // for Postgres
};

// database.ini in the folder of the database path.
RURO_EXPORT QString engineSettingsPath(const QString& databasePath);

// SQLite when there is no database.ini; throws ruro::Error for one that names an
// unknown engine, no server, or holds a password.
RURO_EXPORT EngineChoice engineChoiceFor(const QString& databasePath);

// True when the records of the database path are there to be opened: the file, or
// the server that database.ini beside it names (which may still turn out to be out of
// reach). Throws ruro::Error for a database.ini that cannot be read.
RURO_EXPORT bool databaseFound(const QString& databasePath);

// Names the server in database.ini beside the database path, so that from now on the
// program works on it; throws ruro::Error when the connection string holds a password
// or the file cannot be written.
RURO_EXPORT void chooseServer(const QString& databasePath, const QString& conninfo);

// Throws ruro::Error when the connection string holds a password: passwords belong in
// libpq's ~/.pgpass or service file.
RURO_EXPORT void refusePassword(const QString& conninfo);

} // namespace ruro
