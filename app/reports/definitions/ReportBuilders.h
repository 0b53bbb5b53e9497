#pragma once

#include "reports/data/LedgerRows.h"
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
// Made for each statement: its heading and closing lines are the account's.
ReportDefinition rptStatement(const ruro::statements::CustomerStatement& customer);
ReportDefinition rptReceivablesAging(AgingOrder order);

} // namespace reports::builders
