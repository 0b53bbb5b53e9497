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
    cmdInvoiceModern, // the Modern invoice's rows: cmdInvoice's, the account's balance, the company's contacts
};
inline constexpr int ReportCommandCount = 7;

// cmdInvoice and cmdInvoiceModern take the invoice's identifier.
bool takesInvoiceId(ReportCommand command);

QString commandName(ReportCommand command);

// The command's query, written in the dialect the report queries have always used
// ("&" joins texts, "?" takes the parameter, SHAPE ... COMPUTE ... BY groups).
QString commandText(ReportCommand command);

} // namespace reports
