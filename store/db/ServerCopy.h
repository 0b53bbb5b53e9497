#pragma once

#include "../RuroExport.h"
#include "RecordCopy.h"

#include <QString>

namespace ruro {

// Copies a business's records from its database file to a PostgreSQL server: makes the
// newest schema on the server's empty database and copies every table of the file
// into it, rows, identifiers and the numbers given out so far, in one transaction.
// Before it commits, the rows of every table are counted on both sides and the
// accounts' balances and past-due amounts and the invoices' amounts are summed on
// both; any difference, any failure, or a progress that returns false (it is told the
// rows copied and the rows in all) leaves the server's database as empty as it was.
// The file is only read, and must be of the newest schema version. Returns the rows
// of each table copied. Throws ruro::Error.
RURO_EXPORT CopiedRows copyToServer(const QString& databasePath, const QString& conninfo,
                                    const CopyProgress& progress = {});

// The same copy, after which database.ini beside the file names the server, so that
// the program works on the server from then on: both happen, or neither. The file
// stays as it was. This is what moves a business to a server, from the command line
// or the Utils menu.
RURO_EXPORT CopiedRows moveToServer(const QString& databasePath, const QString& conninfo,
                                    const CopyProgress& progress = {});

} // namespace ruro
