#pragma once

#include "RecordsChanged.h"

#include "RecordSet.h"
#include "dllRuro.h"

#include <functional>

// Every call a window makes on the shared record store goes through here, so that no
// failure of the store ends the program: a ruro::Error thrown out of a call, or no
// store at all, makes it a failed call (false, or no record set), which the window
// then reports in its own words and goes on.
//
//   const bool saved = StoreCall::write(RecordKind::Accounts,
//                                       [&](dllRuro& store) { return store.AddRuro(strText, fee, date); });
namespace StoreCall {

// A write on the shared store. Once it has changed records, every open list of the
// kinds it touched hears so; likewise when it failed because its record was deleted or
// changed meanwhile, since those lists then show what the database no longer holds.
bool write(RecordKinds touched, const std::function<bool(dllRuro&)>& call);

// A query on the shared store: its record set (empty when nothing matched), or none
// when it could not be read.
RecordSetPtr read(const std::function<RecordSetPtr(dllRuro&)>& call);
RecordSetPtr read(RecordSetPtr (dllRuro::*query)());

// Why the last write returned false: the store's own answer, or Failed when the call
// threw or there was no store. None after a success or a deletion declined.
ruro::Failure lastFailure();

} // namespace StoreCall
