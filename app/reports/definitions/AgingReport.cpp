#include "ReportBuilders.h"
#include "ReportParts.h"

namespace reports::builders {

using namespace reports::parts;

ReportDefinition rptReceivablesAging(AgingOrder order)
{
    constexpr Twips Money = 1296;
    const Grid grid{{
                        {144, 1008, QStringLiteral("Acct ID"), QStringLiteral("RuroID")},
                        {1152, 2880, QStringLiteral("Customer / Company"), QStringLiteral("Company"), Align::Left},
                        {4032, 1296, QStringLiteral("Oldest Unpaid"), QStringLiteral("OldestUnpaid"), Align::Center,
                         ValueFormat::ShortDate},
                        {5328, Money, QStringLiteral("Current"), QStringLiteral("Current"), Align::Right,
                         ValueFormat::Money},
                        {6624, Money, QStringLiteral("1\u201330 Days"), QStringLiteral("Days1To30"), Align::Right,
                         ValueFormat::Money},
                        {7920, Money, QStringLiteral("31\u201360 Days"), QStringLiteral("Days31To60"), Align::Right,
                         ValueFormat::Money},
                        {9216, Money, QStringLiteral("61\u201390 Days"), QStringLiteral("Days61To90"), Align::Right,
                         ValueFormat::Money},
                        {10512, Money, QStringLiteral("Over 90 Days"), QStringLiteral("Over90"), Align::Right,
                         ValueFormat::Money},
                        {11808, Money, QStringLiteral("Credit"), QStringLiteral("Credit"), Align::Right,
                         ValueFormat::Money},
                        {13104, Money, QStringLiteral("Total"), QStringLiteral("Total"), Align::Right,
                         ValueFormat::Money},
                    },
                    14400};

    ReportDefinition report;
    report.name = QStringLiteral("rptReceivablesAging");
    report.captionSuffix = QStringLiteral("  -  Receivables Aging");
    report.page = landscape();

    report.pageHeader.height = 1890;
    report.pageHeader.items = {
        computed(ItemSource::Title, 2047, 0, 10500, TitleFont, Align::Center),
        label(QStringLiteral("Receivables Aging"), 4212, 720, 6170, ReportNameFont, Align::Center),
        label(order == AgingOrder::ByTotal ? QStringLiteral("Largest balance first")
                                           : QStringLiteral("By customer name"),
              144, 1152, 4032),
        computed(ItemSource::CurrentDate, 11808, 1152, 2592, {}, Align::Right),
    };
    report.pageHeader.items.back().pattern = QStringLiteral("As of %1");
    addHeadingRow(report.pageHeader, grid, 1440, 1584, 1872);

    report.detail.height = 435;
    addDetailRow(report.detail, grid);

    const FontSpec totals = bold(8.25);
    report.reportFooter.height = 432;
    report.reportFooter.items = {
        label(QStringLiteral("Accounts"), 144, 144, 1008, totals),
        computed(ItemSource::Sum, 1152, 144, 1008, totals, Align::Left, ValueFormat::Count, QStringLiteral("Accounts")),
        inColumn(label(QStringLiteral("Totals"), 0, 144, 0, totals, Align::Right), grid.columns[2]),
    };
    for (size_t i = 3; i < grid.columns.size(); ++i) {
        report.reportFooter.items.push_back(inColumn(
            computed(ItemSource::Sum, 0, 144, 0, totals, Align::Right, ValueFormat::Money, grid.columns[i].field),
            grid.columns[i]));
    }

    report.pageFooter = listPageFooter(5925, 2745, grid.right);
    return report;
}

} // namespace reports::builders
