#pragma once

#include "../RuroExport.h"

#include <QString>

namespace ruro {

// Moves a business from its database file to a PostgreSQL server: makes the newest
// schema on the server's empty database and copies every table of the file into it,
// rows, identifiers and the numbers given out so far, in one transaction. Before it
// commits, the rows of every table are counted on both sides and the accounts'
// balances and past-due amounts and the invoices' amounts are summed on both; any
// difference, or any failure, leaves the server's database as empty as it was. The
// file is only read, and must be of the newest schema version. Throws ruro::Error.
RURO_EXPORT void copyToServer(const QString& databasePath, const QString& conninfo);

} // namespace ruro
