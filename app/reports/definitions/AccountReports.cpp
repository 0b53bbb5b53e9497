#include "ReportBuilders.h"
#include "ReportParts.h"

namespace reports::builders {

using namespace reports::parts;

ReportDefinition rptAccounts()
{
    const Grid grid{{
                        {144, 1005, QStringLiteral("Acct ID"), QStringLiteral("RuroID")},
                        {1152, 3450, QStringLiteral("Customer / Company"), QStringLiteral("Company")},
                        {4608, 3456, QStringLiteral("Address"), QStringLiteral("Address")},
                        {8064, 2448, QStringLiteral("City"), QStringLiteral("City")},
                        {10512, 1305, QStringLiteral("Acct Balance"), QStringLiteral("AcctBalance"), Align::Right,
                         ValueFormat::Money},
                        {11808, 1296, QStringLiteral("Fee"), QStringLiteral("Fee"), Align::Right, ValueFormat::Money},
                        {13104, 1290, QStringLiteral("Schedule"), QStringLiteral("Schedule")},
                    },
                    14400};

    ReportDefinition report;
    report.name = QStringLiteral("rptAccounts");
    report.captionSuffix = QStringLiteral("  -  Account List");
    report.page = landscape();

    report.pageHeader.height = 2175;
    report.pageHeader.items = {
        computed(ItemSource::Title, 2047, 0, 10500, TitleFont, Align::Center),
        label(QStringLiteral("Account List"), 5212, 720, 4170, ReportNameFont, Align::Center),
    };
    addHeadingRow(report.pageHeader, grid, 1728, 1872, 2160);

    report.detail.height = 435;
    addDetailRow(report.detail, grid);

    // The balance total stands under the balances, the date the list was printed at
    // the right end.
    const FontSpec totals = bold(8.25);
    const std::vector<Column>& columns = grid.columns;
    report.reportFooter.height = 432;
    report.reportFooter.items = {
        label(QStringLiteral("Total Accounts"), 144, 144, 1296, totals),
        computed(ItemSource::RowCount, 1440, 144, 1440, totals, Align::Left, ValueFormat::Count),
        inColumn(label(QStringLiteral("Total Balance"), 0, 144, 0, totals, Align::Right), columns[3]),
        inColumn(computed(ItemSource::Sum, 0, 144, 0, totals, Align::Right, ValueFormat::Money,
                          QStringLiteral("AcctBalance")),
                 columns[4]),
        inColumn(label(QStringLiteral("Printed"), 0, 144, 0, totals, Align::Right), columns[5]),
        inColumn(computed(ItemSource::CurrentDate, 0, 144, 0, totals, Align::Right), columns[6]),
    };

    report.pageFooter = listPageFooter(5925, 2745, grid.right);
    return report;
}

ReportDefinition rptPastDue()
{
    const Grid grid{{
                        {144, 1140, QStringLiteral("Account ID"), QStringLiteral("RuroID")},
                        {1296, 3744, QStringLiteral("Company"), QStringLiteral("Company")},
                        {5040, 1296, QStringLiteral("Amount"), QStringLiteral("PastDueAmount"), Align::Right,
                         ValueFormat::Money},
                        {6336, 2880, QStringLiteral("Address"), QStringLiteral("Address")},
                        {9216, 1872, QStringLiteral("City"), QStringLiteral("City")},
                    },
                    11088};

    ReportDefinition report;
    report.name = QStringLiteral("rptPastDue");
    report.captionSuffix = QStringLiteral("  -  Past Due Accounts");
    report.page = portrait();

    report.pageHeader.height = 1890;
    report.pageHeader.items = {
        computed(ItemSource::Title, 330, 144, 10515, TitleFont, Align::Center),
        label(QStringLiteral("Past Due Accounts"), 3495, 864, 4185, ReportNameFont, Align::Center),
        computed(ItemSource::CurrentDate, 9648, 1152, 1440, {}, Align::Right),
    };
    addHeadingRow(report.pageHeader, grid, 1440, 1584, 1872);

    report.detail.height = 450;
    addDetailRow(report.detail, grid);

    const FontSpec totals = bold(8.25);
    report.reportFooter.height = 450;
    report.reportFooter.items = {
        label(QStringLiteral("Accounts Past Due:"), 144, 144, 1728, totals),
        computed(ItemSource::RowCount, 1872, 144, 1440, totals, Align::Left, ValueFormat::Count),
        label(QStringLiteral("Amount Past Due"), 4320, 144, 1728, totals),
        computed(ItemSource::Sum, 6048, 144, 1728, totals, Align::Left, ValueFormat::Money,
                 QStringLiteral("PastDueAmount")),
    };

    report.pageFooter = listPageFooter(4215, 2745, grid.right);
    return report;
}

ReportDefinition rptSchedule()
{
    const Grid grid{{
                        {144, 1005, QStringLiteral("Acct ID"), QStringLiteral("RuroID")},
                        {1152, 3600, QStringLiteral("Customer / Company"), QStringLiteral("Company")},
                        {4752, 3165, QStringLiteral("Address"), QStringLiteral("Address")},
                        {7920, 2310, QStringLiteral("City"), QStringLiteral("City")},
                        {10224, 3024, QStringLiteral("Contact"), QStringLiteral("Contact")},
                        {13248, 1296, QStringLiteral("Fee"), QStringLiteral("Fee"), Align::Right, ValueFormat::Money},
                    },
                    14544};

    ReportDefinition report;
    report.name = QStringLiteral("rptSchedule");
    report.captionSuffix = QStringLiteral("  -  Service Schedules Report");
    report.page = landscape();

    report.pageHeader.height = 1296;
    report.pageHeader.items = {
        computed(ItemSource::Title, 2098, 0, 10500, TitleFont, Align::Center),
        label(QStringLiteral("Service  Schedules  Report"), 4360, 720, 5977, ReportNameFont, Align::Center),
        computed(ItemSource::CurrentDate, 13104, 1008, 1440, {}, Align::Right),
        horizontalRule(144, 1296, grid.right - 144),
    };

    report.groupHeader = scheduleGroupHeader(grid, bold(15.75));

    report.detail.height = 450;
    addDetailRow(report.detail, grid);

    report.groupFooter = scheduleTotalFooter();

    report.pageFooter = listPageFooter(5976, 2745, grid.right);
    return report;
}

} // namespace reports::builders
