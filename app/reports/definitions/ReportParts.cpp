#include "ReportParts.h"

#include "shell/ProgramTitle.h"

namespace reports::parts {

namespace {
constexpr Twips RowFieldTop = 144;
constexpr Twips RowRule = 432;
// Keeps a cell's text off the rules at its edges; some columns end on, or just past,
// the next column's rule.
constexpr Twips CellPadding = 60;
}

FontSpec regular(double pointSize)
{
    return FontSpec{QStringLiteral("Arial"), pointSize, false};
}

FontSpec bold(double pointSize)
{
    return FontSpec{QStringLiteral("Arial"), pointSize, true};
}

PageSetup landscape()
{
    return PageSetup{QPageLayout::Landscape, 14595, 1000, 400};
}

PageSetup portrait()
{
    return PageSetup{QPageLayout::Portrait, 11175, 1000, 500};
}

ReportItem label(const QString& text, Twips left, Twips top, Twips width, const FontSpec& font, Align align)
{
    ReportItem item;
    item.text = text;
    item.left = left;
    item.top = top;
    item.width = width;
    item.font = font;
    item.align = align;
    return item;
}

ReportItem field(const QString& column, Twips left, Twips top, Twips width, const FontSpec& font, Align align,
                 ValueFormat format)
{
    ReportItem item = label(column, left, top, width, font, align);
    item.source = ItemSource::Field;
    item.format = format;
    return item;
}

ReportItem computed(ItemSource source, Twips left, Twips top, Twips width, const FontSpec& font, Align align,
                    ValueFormat format, const QString& column)
{
    ReportItem item = label(column, left, top, width, font, align);
    item.source = source;
    item.format = format;
    return item;
}

ReportItem horizontalRule(Twips left, Twips top, Twips width)
{
    ReportItem item;
    item.kind = ItemKind::Line;
    item.left = left;
    item.top = top;
    item.width = width;
    return item;
}

ReportItem verticalRule(Twips left, Twips top, Twips height)
{
    ReportItem item;
    item.kind = ItemKind::Line;
    item.left = left;
    item.top = top;
    item.height = height;
    return item;
}

ReportItem ruledBox(Twips left, Twips top, Twips width, Twips height)
{
    ReportItem item;
    item.kind = ItemKind::Box;
    item.left = left;
    item.top = top;
    item.width = width;
    item.height = height;
    return item;
}

namespace {
void addColumnEdges(Band& band, const Grid& grid, Twips top, Twips bottom)
{
    for (const Column& column : grid.columns)
        band.items.push_back(verticalRule(column.left, top, bottom - top));
    band.items.push_back(verticalRule(grid.right, top, bottom - top));
}
}

void addHeadingRow(Band& band, const Grid& grid, Twips ruleTop, Twips textTop, Twips ruleBottom)
{
    const Twips left = grid.columns.front().left;
    band.items.push_back(horizontalRule(left, ruleTop, grid.right - left));
    band.items.push_back(horizontalRule(left, ruleBottom, grid.right - left));
    addColumnEdges(band, grid, ruleTop, ruleBottom);
    for (const Column& column : grid.columns)
        band.items.push_back(inColumn(label(column.heading, 0, textTop, 0, HeadingFont, Align::Center), column));
}

ReportItem inColumn(ReportItem item, const Column& column)
{
    item.left = column.left + CellPadding;
    item.width = column.width - 2 * CellPadding;
    return item;
}

void addDetailRow(Band& band, const Grid& grid)
{
    const Twips left = grid.columns.front().left;
    for (const Column& column : grid.columns)
        band.items.push_back(inColumn(field(column.field, 0, RowFieldTop, 0, {}, column.align, column.format), column));
    addColumnEdges(band, grid, 0, RowRule);
    band.items.push_back(horizontalRule(left, RowRule, grid.right - left));
}

Band listPageFooter(Twips productLeft, Twips productWidth, Twips right)
{
    constexpr Twips Top = 144;
    constexpr Twips AddressWidth = 3600;
    Band footer;
    footer.height = 435;
    footer.items = {
        label(QStringLiteral("Page"), 144, Top, 435),
        computed(ItemSource::PageNumber, 576, Top, 285, {}, Align::Center),
        label(QStringLiteral("of"), 864, Top, 285, {}, Align::Center),
        computed(ItemSource::PageCount, 1152, Top, 585),
        label(QStringLiteral("Sodwick"), productLeft, Top, productWidth, {}, Align::Center),
        label(ProgramTitle::MakerWebAddress, right - AddressWidth, Top, AddressWidth, {}, Align::Right),
    };
    return footer;
}

Band scheduleGroupHeader(const Grid& grid, const FontSpec& scheduleFont)
{
    Band header;
    header.height = 1314;
    ReportItem schedule = field(QStringLiteral("Schedule"), 144, 144, 5616, scheduleFont);
    schedule.namesGroup = true;
    header.items.push_back(schedule);
    addHeadingRow(header, grid, 864, 1008, 1296);
    return header;
}

Band scheduleTotalFooter()
{
    const FontSpec totals = bold(9.75);
    Band footer;
    footer.height = 450;
    footer.items = {
        label(QStringLiteral("Total"), 144, 144, 1008, totals),
        computed(ItemSource::RowCount, 1152, 144, 1152, totals, Align::Left, ValueFormat::Count),
        label(QStringLiteral("Schedule:"), 2304, 144, 1008, totals),
        field(QStringLiteral("Schedule"), 3312, 144, 5616, totals),
    };
    return footer;
}

} // namespace reports::parts
