#pragma once

namespace ruro {
class Connection;
}

namespace ruro::ledger {

// Whether the open database keeps payments and voids (schema version 4 on). The
// command line reads older files as they are: their invoices count, none is void, and
// their payments were never kept.
bool hasPaymentHistory(Connection& db);

} // namespace ruro::ledger
