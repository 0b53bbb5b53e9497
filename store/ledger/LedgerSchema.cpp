#include "LedgerSchema.h"

#include "../db/Migrations.h"

namespace ruro::ledger {

namespace {
constexpr int PaymentHistoryVersion = 4;
}

bool hasPaymentHistory(Connection& db)
{
    return migrations::version(db) >= PaymentHistoryVersion;
}

} // namespace ruro::ledger
