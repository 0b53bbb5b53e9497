#pragma once

#include <QString>

namespace ruro {

class Connection;

// Copies every table of the newest schema, rows and identifiers, and the numbers each
// table gave out so far, from one open database to another whose tables are empty,
// whichever engine each is on; then counts the rows of every table on both sides and
// sums the accounts' balances and past-due amounts and the invoices' amounts on both.
// Both are inside the caller's transactions, which the caller commits or not. Throws
// ruro::Error for a value the target refuses or a difference found; `what` begins the
// message of a difference.
void copyRecords(Connection& from, Connection& to, const QString& what);

} // namespace ruro
