#pragma once

#include "CommandRows.h"

#include "ledger/Receivables.h"
#include "ledger/Statement.h"

#include <vector>

// The statement's and the aging's figures, which the store works out, as rows for the
// report engine.
namespace reports {

// One row a line: EntryDate, Item ("Invoice I-12", "Payment P-3", "Opening balance",
// "Balance brought forward"), Reference (a payment's method and reference), Charge,
// Payment, Balance, and VoidNote ("Void 12/14/2026"), blank unless the entry is void;
// a void entry's balance is null, since it changed nothing.
CommandRowsPtr statementRows(const ruro::statements::Statement& statement);

enum class AgingOrder { ByTotal, ByName };

// One row an account: RuroID, Company, OldestUnpaid, Current, Days1To30, Days31To60,
// Days61To90, Over90, Credit, Total and Accounts (1), amounts of 0 left null. An
// account with an earlier balance has a row of its own under it, "Earlier balance",
// with that amount under Over90 and nothing else, so that the columns add up to the
// totals. By total: the largest balance first; by name: by customer.
CommandRowsPtr agingRows(std::vector<ruro::receivables::AccountAging> accounts, AgingOrder order);

} // namespace reports
