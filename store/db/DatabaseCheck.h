#pragma once

#include "../RuroExport.h"

#include <QString>

namespace ruro {

// What a database turned out to be.
struct DatabaseCheck
{
    enum class Verdict {
        Usable,  // a Sodwick database of a version this build knows, undamaged
        Damaged, // not a database, not a Sodwick database, or damaged
        Newer,   // a Sodwick database of a version newer than this build knows
        Empty,   // a server's database that holds no Sodwick tables yet
    };
    Verdict verdict = Verdict::Usable;
    int version = 0;     // its schema version, when it could be read
    qint32 number = 0;   // the error number, for the log
    QString description; // what is wrong, in words for the operator
    QString server;      // when database.ini names a server: Connection::serverDescription()
};

enum class CheckDepth {
    Quick,    // PRAGMA quick_check: every page of every table read and checked
    Complete, // PRAGMA integrity_check: also every index against its table
};

// Opens the file and checks that it is a Sodwick database: the tables and columns of
// its schema version are there, and SQLite finds its pages sound. Opening rolls back a
// journal that a crash left behind, as any connection would. Throws ruro::Error when
// the file cannot be checked at all (missing, locked by another program for longer
// than the busy timeout, an input/output failure), which says nothing about it. When
// database.ini beside the path names a server, its database is checked the same way,
// but for its pages, which the server keeps sound; one with none of Sodwick's tables
// is Empty, a database made for Sodwick that nobody has filled yet; one that cannot be
// reached throws.
RURO_EXPORT DatabaseCheck checkDatabaseFile(const QString& path, CheckDepth depth = CheckDepth::Quick);

} // namespace ruro
