#include "StatementTrace.h"

namespace ruro {
namespace {
StatementTrace& installedTrace()
{
    static StatementTrace trace;
    return trace;
}
}

void setStatementTrace(StatementTrace trace)
{
    installedTrace() = std::move(trace);
}

void traceStatement(const QString& statement)
{
    if (const auto& trace = installedTrace())
        trace(statement);
}

} // namespace ruro
