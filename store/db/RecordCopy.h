#pragma once

#include "Backup.h"

#include <QMap>
#include <QString>

namespace ruro {

class Connection;

// The rows of each table that a copy brought over, by the table's name.
using CopiedRows = QMap<QString, qint64>;

// Copies every table of the newest schema, rows and identifiers, and the numbers each
// table gave out so far, from one open database to another whose tables are empty,
// whichever engine each is on; then counts the rows of every table on both sides and
// sums the accounts' balances and past-due amounts and the invoices' amounts on both.
// Both are inside the caller's transactions, which the caller commits or not. The
// progress is told every few hundred rows, as rows copied and rows in all; when it
// returns false the copy stops. Throws ruro::Error for a value the target refuses, a
// difference found or a stop; `what` begins the message of a difference or a stop.
CopiedRows copyRecords(Connection& from, Connection& to, const QString& what, const CopyProgress& progress = {});

} // namespace ruro
