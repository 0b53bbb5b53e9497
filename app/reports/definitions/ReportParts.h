#pragma once

#include "reports/engine/ReportDefinition.h"

#include <vector>

// Building blocks shared by the report definitions.
namespace reports::parts {

FontSpec regular(double pointSize);
FontSpec bold(double pointSize);
// The list reports' title, report name and column headings.
inline const FontSpec TitleFont = bold(20.25);
inline const FontSpec ReportNameFont = bold(15.75);
inline const FontSpec HeadingFont = bold(8.25);

PageSetup landscape();
PageSetup portrait();

ReportItem label(const QString& text, Twips left, Twips top, Twips width, const FontSpec& font = {},
                 Align align = Align::Left);
ReportItem field(const QString& column, Twips left, Twips top, Twips width, const FontSpec& font = {},
                 Align align = Align::Left, ValueFormat format = ValueFormat::Plain);
ReportItem computed(ItemSource source, Twips left, Twips top, Twips width, const FontSpec& font = {},
                    Align align = Align::Left, ValueFormat format = ValueFormat::Plain, const QString& column = {});
ReportItem horizontalRule(Twips left, Twips top, Twips width);
ReportItem verticalRule(Twips left, Twips top, Twips height);
ReportItem ruledBox(Twips left, Twips top, Twips width, Twips height);

struct Column
{
    Twips left;
    Twips width;
    QString heading;
    QString field;
    Align align = Align::Center;
    ValueFormat format = ValueFormat::Plain;
};

// A list report's ruled grid: its columns and the right edge of the last one.
struct Grid
{
    std::vector<Column> columns;
    Twips right;
};

// The headings, centred at textTop, between rules at ruleTop and ruleBottom, with a
// vertical rule at each column edge.
void addHeadingRow(Band& band, const Grid& grid, Twips ruleTop, Twips textTop, Twips ruleBottom);
// One row's fields at top 144, with the column edges and a rule under the row.
void addDetailRow(Band& band, const Grid& grid);
// A text in a column's cell, kept off its rules as the row's fields are.
ReportItem inColumn(ReportItem item, const Column& column);

// A schedule group's opening: the schedule, which names the group, over the grid's
// heading row.
Band scheduleGroupHeader(const Grid& grid, const FontSpec& scheduleFont);
// A schedule group's closing line: "Total", the group's row count, "Schedule:" and
// the group's schedule.
Band scheduleTotalFooter();

// "Page n of m" at the left, the product name centred in its box, the maker's web
// address at the right end.
Band listPageFooter(Twips productLeft, Twips productWidth, Twips right);

} // namespace reports::parts
