#include "RouteSheet.h"

#include "reports/definitions/ReportParts.h"
#include "reports/engine/ReportLayout.h"

#include "RecordSetBuilder.h"

namespace route {

namespace {

using namespace reports;
using namespace reports::parts;

const QStringList Columns{QStringLiteral("Section"), QStringLiteral("ID"),   QStringLiteral("Name"),
                          QStringLiteral("Address"), QStringLiteral("City"), QStringLiteral("Work"),
                          QStringLiteral("Schedule"), QStringLiteral("Notes")};

const QLocale English(QLocale::English, QLocale::UnitedStates);

ReportDefinition definition(const Week& week)
{
    const Grid grid{{
                        {144, 1005, QStringLiteral("ID"), QStringLiteral("ID")},
                        {1152, 2736, QStringLiteral("Customer / Company"), QStringLiteral("Name"), Align::Left},
                        {3888, 2736, QStringLiteral("Address"), QStringLiteral("Address"), Align::Left},
                        {6624, 1584, QStringLiteral("City"), QStringLiteral("City")},
                        {8208, 2592, QStringLiteral("Services"), QStringLiteral("Work"), Align::Left},
                        {10800, 1152, QStringLiteral("Schedule"), QStringLiteral("Schedule")},
                        {11952, 1872, QStringLiteral("Notes"), QStringLiteral("Notes"), Align::Left},
                        {13824, 720, QStringLiteral("Done"), QString()},
                    },
                    14544};

    ReportDefinition report;
    report.name = QStringLiteral("rptRouteSheet");
    report.captionSuffix = QStringLiteral("  -  Route Sheet");
    report.page = landscape();

    const QString weekText = QStringLiteral("%1 to %2").arg(English.toString(week.first, QStringLiteral("dddd M/d/yyyy")),
                                                            English.toString(week.last, QStringLiteral("dddd M/d/yyyy")));
    report.pageHeader.height = 1584;
    report.pageHeader.items = {
        computed(ItemSource::Title, 2047, 0, 10500, TitleFont, Align::Center),
        label(QStringLiteral("Route Sheet"), 5212, 720, 4170, ReportNameFont, Align::Center),
        label(weekText, 144, 1152, 7200, bold(9.75)),
        computed(ItemSource::CurrentDate, 13104, 1152, 1440, {}, Align::Right),
        horizontalRule(144, 1584, grid.right - 144),
    };

    report.groupHeader.height = 1314;
    ReportItem section = field(QStringLiteral("Section"), 144, 144, 9360, bold(12));
    section.namesGroup = true;
    ReportItem count = computed(ItemSource::RowCount, 10800, 216, 3744, bold(9.75), Align::Right, ValueFormat::Count);
    count.pattern = QStringLiteral("Stops: %1");
    report.groupHeader.items = {section, count};
    addHeadingRow(report.groupHeader, grid, 864, 1008, 1296);

    report.detail.height = 435;
    // The last column is the box the crew ticks, with nothing printed in it.
    Grid printed = grid;
    printed.right = printed.columns.back().left;
    printed.columns.pop_back();
    addDetailRow(report.detail, printed);
    const Twips boxSide = 216;
    report.detail.items.push_back(ruledBox((printed.right + grid.right - boxSide) / 2, 108, boxSide, boxSide));
    report.detail.items.push_back(verticalRule(grid.right, 0, 432));
    report.detail.items.push_back(horizontalRule(printed.right, 432, grid.right - printed.right));

    const FontSpec totals = bold(9.75);
    report.reportFooter.height = 432;
    report.reportFooter.items = {
        label(QStringLiteral("Services: %1     Equipment maintenance: %2     No fixed schedule: %3")
                  .arg(week.serviceCount())
                  .arg(week.maintenanceCount())
                  .arg(week.unscheduled.size()),
              144, 144, 9360, totals),
    };

    report.pageFooter = listPageFooter(5925, 2745, grid.right);
    return report;
}

void addText(ruro::RecordSetBuilder& rows, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    rows.addText(utf8.constData(), int(utf8.size()));
}

void addSection(ruro::RecordSetBuilder& rows, std::vector<RowGroup>& groups, int& rowCount, const QString& caption,
                const QList<Stop>& stops, qsizetype from, qsizetype to)
{
    RowGroup group{caption, {}};
    for (qsizetype i = from; i < to; ++i) {
        const Stop& stop = stops[i];
        for (const QString& text :
             {caption, stop.id, stop.name, stop.address, stop.city, stop.work, stop.schedule, stop.notes})
            addText(rows, text);
        group.rows.push_back(rowCount++);
    }
    groups.push_back(std::move(group));
}

} // namespace

QString dayCaption(const QDate& day)
{
    return English.toString(day, QStringLiteral("dddd, MMMM d, yyyy"));
}

std::shared_ptr<const reports::ReportLayout> routeSheet(const Week& week, const QString& companyName,
                                                        const QDate& printed)
{
    ruro::RecordSetBuilder rows(Columns, std::vector<bool>(size_t(Columns.size()), false));
    auto commandRows = std::make_shared<CommandRows>();
    commandRows->grouped = true;
    int rowCount = 0;
    for (qsizetype from = 0; from < week.stops.size();) {
        qsizetype to = from;
        while (to < week.stops.size() && week.stops[to].day == week.stops[from].day)
            ++to;
        addSection(rows, commandRows->groups, rowCount, dayCaption(week.stops[from].day), week.stops, from, to);
        from = to;
    }
    if (!week.unscheduled.isEmpty())
        addSection(rows, commandRows->groups, rowCount, UnscheduledCaption, week.unscheduled, 0,
                   week.unscheduled.size());
    commandRows->rows = rows.finish();
    return std::make_shared<const ReportLayout>(std::make_shared<const ReportDefinition>(definition(week)),
                                                std::move(commandRows), companyName, printed);
}

} // namespace route
