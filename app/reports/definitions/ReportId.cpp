#include "ReportId.h"

#include "ReportBuilders.h"

namespace reports {

namespace {
std::shared_ptr<const ReportDefinition> build(ReportId report)
{
    switch (report) {
    case ReportId::rptAccounts:
        return std::make_shared<const ReportDefinition>(builders::rptAccounts());
    case ReportId::rptPastDue:
        return std::make_shared<const ReportDefinition>(builders::rptPastDue());
    case ReportId::rptSchedule:
        return std::make_shared<const ReportDefinition>(builders::rptSchedule());
    case ReportId::rptMaintSchedule:
        return std::make_shared<const ReportDefinition>(builders::rptMaintSchedule());
    case ReportId::rptScheduleMaint:
        return std::make_shared<const ReportDefinition>(builders::rptScheduleMaint());
    case ReportId::rptInvoiceModern:
        return std::make_shared<const ReportDefinition>(builders::rptInvoiceModern());
    case ReportId::rptInvoice:
        break;
    }
    return std::make_shared<const ReportDefinition>(builders::rptInvoice());
}
}

std::shared_ptr<const ReportDefinition> reportDefinition(ReportId report)
{
    static std::shared_ptr<const ReportDefinition> made[ReportIdCount];
    auto& definition = made[int(report)];
    if (!definition)
        definition = build(report);
    return definition;
}

ReportCommand boundCommand(ReportId report)
{
    switch (report) {
    case ReportId::rptAccounts:
        return ReportCommand::cmdAccounts;
    case ReportId::rptPastDue:
        return ReportCommand::cmdOverDue;
    case ReportId::rptSchedule:
        return ReportCommand::cmdSchedule_Grouping;
    case ReportId::rptMaintSchedule:
        return ReportCommand::cmdMaintenance;
    case ReportId::rptScheduleMaint:
        return ReportCommand::cmdMaintSchedule_Grouping;
    case ReportId::rptInvoiceModern:
        return ReportCommand::cmdInvoiceModern;
    case ReportId::rptInvoice:
        break;
    }
    return ReportCommand::cmdInvoice;
}

} // namespace reports
