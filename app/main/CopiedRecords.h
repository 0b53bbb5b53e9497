#pragma once

#include "db/RecordCopy.h"

#include <QStringList>

// What a copy to a server brought over, in words for the operator, as the command
// line and the Utils menu tell it.
namespace CopiedRecords {

// "3 customer accounts", "1 equipment record", "2 invoices", "5 payments"
QStringList describe(const ruro::CopiedRows& rows);

} // namespace CopiedRecords
