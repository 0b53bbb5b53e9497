#pragma once

#include "../RuroExport.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace ruro {
class Connection;
}

// The versions of the database's schema, recorded in PRAGMA user_version (on a server,
// in the table ruro_version that the same statement reads there). Version 1
// is the schema of the files made before versions were recorded (user_version 0):
// schema.sql. Each later version is one step that only adds to the one before, so
// that every file ever made can be brought up to date and none is ever broken.
namespace ruro::migrations {

// The newest version this build knows; it refuses files of a higher one.
RURO_EXPORT int newestVersion();

// The version of an open database (user_version 0 counts as 1).
RURO_EXPORT int version(Connection& db);
// The version of a database file; throws ruro::Error when it cannot be read.
RURO_EXPORT int fileVersion(const QString& path);

// Runs the missing steps in order, each in one transaction that also records its
// version, so that a failure leaves the file at the last complete step. Throws
// ruro::Error when a step fails or the file is of a newer version.
RURO_EXPORT void migrate(Connection& db);
RURO_EXPORT void migrateFile(const QString& path);

// Creates a database file that does not exist yet, at the newest version: schema.sql
// followed by every step, as an existing file would get them. When database.ini beside
// the path names a server, the tables are made on the server's empty database instead
// (schema.postgresql.sql and the same steps), and no file is made.
RURO_EXPORT void createDatabase(const QString& path);

// Makes the newest schema on an open, empty database inside the caller's transaction:
// version 1 in the engine's words, then every step.
RURO_EXPORT void createSchema(Connection& db);

// The tables and their columns that a database of the given version has.
RURO_EXPORT QMap<QString, QStringList> tablesOfVersion(int version);

} // namespace ruro::migrations
