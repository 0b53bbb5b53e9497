#pragma once

#include "RuroExport.h"

#include <QString>
#include <functional>

namespace ruro {

using StatementTrace = std::function<void(const QString& statement)>;

// Called with every statement text just before it is executed, exactly as executed.
RURO_EXPORT void setStatementTrace(StatementTrace trace);
// Called by the connection just before it runs a statement.
void traceStatement(const QString& statement);

} // namespace ruro
