#pragma once

#include "../RuroExport.h"

#include <QString>
#include <functional>

namespace ruro {

// Told between chunks of a copy: the pages (of a file) or rows (of a copy to or from a
// server) copied so far, and those in all. Returning false stops the copy, which then
// fails as cancelled.
using CopyProgress = std::function<bool(int pagesCopied, int pageCount)>;

struct CopyOptions
{
    // Pages copied between two progress reports; other connections may read and
    // write the source between chunks.
    int pagesPerStep = 256;
    CopyProgress progress;
};

// Writes a consistent copy of the database at source to target with SQLite's online
// backup API, while other connections go on using the source. The copy is built in a
// temporary file beside target, checked with PRAGMA integrity_check, synced to disk
// and only then renamed over target, so a failure leaves target as it was (absent or
// the previous file) and no partial file behind. When database.ini beside source names
// a server, the copy is a file all the same: the server's records in one view, copied
// into a new file of the newest schema (progress is not told then). Throws ruro::Error
// saying why.
RURO_EXPORT void backupDatabase(const QString& source, const QString& target, const CopyOptions& options = {});

// The findings of PRAGMA integrity_check on the file: "ok" when there are none.
// Throws ruro::Error when the file cannot be read as a database.
RURO_EXPORT QString integrityCheck(const QString& path);

// Copies the backup file's pages into the live database with the online backup API,
// inside one write transaction of the live database: either the live database holds
// exactly the backup's content afterwards, or (on any failure, a cancel included) it
// is as it was. A journal left by a writer that died is rolled back before the copy
// starts. The backup file is only read; checking that it is a Sodwick database is the
// caller's job. Refused when database.ini beside the live database names a server.
// Throws ruro::Error saying why.
RURO_EXPORT void restoreDatabase(const QString& backupFile, const QString& liveDatabase,
                                 const CopyOptions& options = {});

} // namespace ruro
