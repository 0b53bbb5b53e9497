#pragma once

#include <QPageLayout>
#include <QString>
#include <vector>

namespace reports {

// Positions and sizes are in twips (1440 to the inch): items from the top-left of
// their band, bands from the left edge of the printable area.
using Twips = int;
inline constexpr Twips TwipsPerInch = 1440;
inline constexpr Twips TwipsPerPoint = 20;

enum class Align : quint8 { Left, Center, Right };

enum class ValueFormat : quint8 {
    Plain,     // the value as stored
    Money,     // $1,234.50, -$5.00
    Count,     // a whole number
    ShortDate, // M/d/yyyy
};

struct FontSpec
{
    QString family = QStringLiteral("Arial");
    double pointSize = 8.25;
    bool bold = false;

    bool operator==(const FontSpec&) const = default;
};

enum class ItemKind : quint8 {
    Text,
    Line, // from (left, top) to (left + width, top + height)
    Box,  // an unfilled ruled rectangle
};

// Where a text item's text comes from.
enum class ItemSource : quint8 {
    Literal,     // the item's text
    Field,       // the column named by the item's text, of the band's row (a group band: its first row)
    Title,       // the report's title
    CurrentDate, // the date the report was made, short form
    PageNumber,
    PageCount,
    RowCount,    // rows in the band's scope: its group in group bands, else the whole report
    Sum,         // the column named by the item's text, added over the band's scope
};

struct ReportItem
{
    ItemKind kind = ItemKind::Text;
    ItemSource source = ItemSource::Literal;
    QString text;
    Twips left = 0;
    Twips top = 0;
    Twips width = 0;
    Twips height = 0; // text: 0 is one line of its font
    FontSpec font;
    Align align = Align::Left;
    ValueFormat format = ValueFormat::Plain;
    bool wrap = false;       // text breaks into lines inside its box
    bool canGrow = false;    // a text field without a length limit: its band grows to hold all of it
    bool namesGroup = false; // in a group header: on a page that carries the group on, "... (continued)"
    // A computed text's wording, "%1" standing for its value: "Due by %1". A value
    // that prints nothing prints no wording either.
    QString pattern;
    // The column that strikes the text through in the rows where it is not blank: a
    // statement's voided entries.
    QString strikeOutWhen;
};

struct Band
{
    Twips height = 0;
    std::vector<ReportItem> items;
};

// The side margins are the layout's: equal on both sides of what the report draws.
struct PageSetup
{
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    Twips printableWidth = 0;
    Twips topMargin = 0;
    Twips bottomMargin = 0;
};

// A banded report. The group bands are used when the report's rows are grouped.
struct ReportDefinition
{
    QString name;          // rptAccounts...
    QString captionSuffix; // follows the program title in the window caption
    PageSetup page;
    Band pageHeader;
    Band groupHeader;
    Band detail;
    Band groupFooter;
    Band reportFooter;
    Band pageFooter;
};

} // namespace reports
