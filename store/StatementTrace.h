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

// While one lives, statements are not traced: the store's own bookkeeping (the shape
// of a schema version, read on a private in-memory database) is no statement of an
// operation.
class TraceSilence
{
public:
    TraceSilence();
    ~TraceSilence();
    TraceSilence(const TraceSilence&) = delete;
    TraceSilence& operator=(const TraceSilence&) = delete;
};

} // namespace ruro
