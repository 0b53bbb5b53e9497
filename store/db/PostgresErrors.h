#pragma once

#include "../RuroExport.h"

#include <QtGlobal>

namespace ruro {

// The error number of a server's failure (its SQLSTATE): the number SQLite reports for
// the same kind of failure, so that the record store, start-up and the forms tell a
// refused duplicate, a lock held too long, a full disk or a lost connection apart the
// same way on either engine.
RURO_EXPORT qint32 errorNumberForSqlstate(const char* sqlstate);

} // namespace ruro
