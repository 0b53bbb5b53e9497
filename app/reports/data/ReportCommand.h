#pragma once

#include <QString>

namespace reports {

// The named commands of the report data environment, one per report.
enum class ReportCommand {
    cmdAccounts,
    cmdOverDue,
    cmdSchedule_Grouping,
    cmdMaintenance,
    cmdMaintSchedule_Grouping,
    cmdInvoice,
};
inline constexpr int ReportCommandCount = 6;

QString commandName(ReportCommand command);

// The command's query, written in the dialect the report queries have always used
// ("&" joins texts, "?" takes the parameter, SHAPE ... COMPUTE ... BY groups).
QString commandText(ReportCommand command);

} // namespace reports
