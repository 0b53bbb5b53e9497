#pragma once

#include "reports/engine/ReportDefinition.h"

// One builder per report, each beside the reports of its kind.
namespace reports::builders {

ReportDefinition rptAccounts();
ReportDefinition rptPastDue();
ReportDefinition rptSchedule();
ReportDefinition rptMaintSchedule();
ReportDefinition rptScheduleMaint();
ReportDefinition rptInvoice();
ReportDefinition rptInvoiceModern();

} // namespace reports::builders
