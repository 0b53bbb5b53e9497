#include "StatementTrace.h"

namespace ruro {
namespace {
StatementTrace& installedTrace()
{
    static StatementTrace trace;
    return trace;
}

thread_local int silences = 0;
}

TraceSilence::TraceSilence()
{
    ++silences;
}

TraceSilence::~TraceSilence()
{
    --silences;
}

void setStatementTrace(StatementTrace trace)
{
    installedTrace() = std::move(trace);
}

void traceStatement(const QString& statement)
{
    if (const auto& trace = installedTrace(); trace && silences == 0)
        trace(statement);
}

} // namespace ruro
