#pragma once

#include "reports/data/ReportCommand.h"
#include "reports/engine/ReportDefinition.h"

#include <memory>

namespace reports {

enum class ReportId {
    rptAccounts,
    rptPastDue,
    rptSchedule,
    rptMaintSchedule,
    rptScheduleMaint,
    rptInvoice,
    rptInvoiceModern,
};
inline constexpr int ReportIdCount = 7;

// The report's bands and set-up, made once and shared by every window of it.
std::shared_ptr<const ReportDefinition> reportDefinition(ReportId report);

// The data command whose rows the report shows.
ReportCommand boundCommand(ReportId report);

} // namespace reports
