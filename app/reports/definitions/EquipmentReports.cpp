#include "ReportBuilders.h"
#include "ReportParts.h"

namespace reports::builders {

using namespace reports::parts;

namespace {

Grid equipmentGrid()
{
    return Grid{{
                    {144, 1005, QStringLiteral("Equip ID"), QStringLiteral("EquipID")},
                    {1152, 3450, QStringLiteral("Equipment Type"), QStringLiteral("EquipType")},
                    {4608, 3165, QStringLiteral("Brand Name"), QStringLiteral("EquipBrand")},
                    {7776, 2880, QStringLiteral("Model Name/Number"), QStringLiteral("EquipModel")},
                    {10656, 2460, QStringLiteral("Serial Number"), QStringLiteral("EquipSN")},
                    {13104, 1290, QStringLiteral("Cost"), QStringLiteral("EquipCost"), Align::Right,
                     ValueFormat::Money},
                },
                14400};
}

// The maintenance schedules add when each machine was acquired and when it is next
// due for maintenance, taking the room from the descriptive columns.
Grid maintenanceGrid()
{
    return Grid{{
                    {144, 1005, QStringLiteral("Equip ID"), QStringLiteral("EquipID")},
                    {1152, 2592, QStringLiteral("Equipment Type"), QStringLiteral("EquipType")},
                    {3744, 2304, QStringLiteral("Brand Name"), QStringLiteral("EquipBrand")},
                    {6048, 2304, QStringLiteral("Model Name/Number"), QStringLiteral("EquipModel")},
                    {8352, 2160, QStringLiteral("Serial Number"), QStringLiteral("EquipSN")},
                    {10512, 1296, QStringLiteral("Date Acquired"), QStringLiteral("DateAccquired"), Align::Center,
                     ValueFormat::ShortDate},
                    {11808, 1296, QStringLiteral("Next Maint."), QStringLiteral("DateNextMaint"), Align::Center,
                     ValueFormat::ShortDate},
                    {13104, 1290, QStringLiteral("Cost"), QStringLiteral("EquipCost"), Align::Right,
                     ValueFormat::Money},
                },
                14400};
}

} // namespace

ReportDefinition rptMaintSchedule()
{
    const Grid grid = equipmentGrid();
    ReportDefinition report;
    report.name = QStringLiteral("rptMaintSchedule");
    report.captionSuffix = QStringLiteral("  -  Equipment List");
    report.page = landscape();

    report.pageHeader.height = 2028;
    report.pageHeader.items = {
        computed(ItemSource::Title, 2047, 0, 10500, TitleFont, Align::Center),
        label(QStringLiteral("Equipment Inventory List"), 4046, 720, 6502, ReportNameFont, Align::Center),
        computed(ItemSource::CurrentDate, 12960, 1152, 1440, FontSpec{QStringLiteral("Verdana"), 9, false},
                 Align::Right),
    };
    addHeadingRow(report.pageHeader, grid, 1584, 1728, 2016);

    report.detail.height = 435;
    addDetailRow(report.detail, grid);

    report.pageFooter = listPageFooter(5925, 2745, grid.right);
    return report;
}

ReportDefinition rptScheduleMaint()
{
    const Grid grid = maintenanceGrid();
    ReportDefinition report;
    report.name = QStringLiteral("rptScheduleMaint");
    report.captionSuffix = QStringLiteral("  -  Equipment Maintenance Schedules Report");
    report.page = landscape();

    report.pageHeader.height = 1296;
    report.pageHeader.items = {
        computed(ItemSource::Title, 2047, 0, 10500, TitleFont, Align::Center),
        label(QStringLiteral("Equipment Maintenance Schedules"), 3758, 720, 7078, ReportNameFont, Align::Center),
        horizontalRule(1321, 1296, 11952),
    };

    report.groupHeader = scheduleGroupHeader(grid, bold(14.25));

    report.detail.height = 435;
    addDetailRow(report.detail, grid);

    report.groupFooter = scheduleTotalFooter();

    report.pageFooter = listPageFooter(5962, 2670, grid.right);
    return report;
}

} // namespace reports::builders
