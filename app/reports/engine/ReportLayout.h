#pragma once

#include "ReportDefinition.h"
#include "TextFit.h"
#include "reports/data/CommandRows.h"

#include <QDate>
#include <QHash>
#include <QRect>
#include <QStringList>
#include <initializer_list>
#include <memory>
#include <vector>

namespace reports {

// One item as it stands on a page: its place in twips from the top-left of the
// printable area, and for a text item the text it prints and how.
struct PlacedItem
{
    const ReportItem* item;
    QRect rect;
    QString text;
    double pointSize = 0; // the item's font size, or a smaller one where that is too wide
    QStringList lines;    // a wrapped text's lines; empty when the text prints on one line
    bool struckOut = false;
};

// A report's rows laid out into pages. The layout keeps only where each band goes
// (a few bytes a band); a page's items and texts are produced when the page is asked
// for, so a layout costs little beyond its rows however many pages it has. The page
// count is known as soon as the layout exists.
//
// No text is cut: one too wide for its box prints smaller, and below the smallest
// size wraps into the room around it. A band grows when its fixed texts (the
// title...) or its fields marked to grow need more room than that, and what lies
// below them in the band moves down. Fields in the rows of a list are not marked:
// their room holds three lines at the smallest size, and checking every row before
// the pages are known would cost more than the rest of the layout. A group that runs
// on to another page starts that page with its header again, its name followed by
// "(continued)".
class ReportLayout
{
public:
    ReportLayout(std::shared_ptr<const ReportDefinition> definition, CommandRowsPtr rows, const QString& title,
                 const QDate& date);

    const ReportDefinition& definition() const { return *m_definition; }
    const QString& title() const { return m_title; }
    const CommandRows& rows() const { return *m_rows; }
    int pageCount() const { return int(m_pageStarts.size()); }

    // The sheet, whose orientation the definition gives, and the area inside its margins.
    Twips sheetWidth() const;
    Twips sheetHeight() const;
    Twips bodyHeight() const;
    // The side margins leave as much paper left of what the report draws as right of it.
    Twips leftMargin() const { return m_leftMargin; }
    Twips rightMargin() const;

    std::vector<PlacedItem> pageItems(int page) const;

private:
    enum class BandKind : quint8 { PageHeader, GroupHeader, Detail, GroupFooter, ReportFooter, PageFooter };
    struct Placement
    {
        BandKind kind;
        bool continued; // a group header repeated on the page that carries its group on
        Twips top;
        Twips growth;   // added to the band's height for texts that need the room
        int row;        // the row the band shows, -1 for none
        int group;      // the group it belongs to, -1 for none
    };
    struct Scope
    {
        int rowCount = 0;
        QHash<QString, double> sums;
    };
    struct BoundItem
    {
        int column = -1;                   // the column a field reads
        int strikeColumn = -1;             // the column whose text strikes it through
        const FaceMetrics* face = nullptr; // a text's face
        Twips room = 0;                    // how far down from its top its text may reach
        Twips above = 0;                   // how far up a text that wraps may reach
        Twips line = 0;                    // one line at the text's own size
        double widestFormatCharacter = 0;  // in twips at the text's own size
        bool fixed = false;                // the same text on every page: fitted once, here
        QString fixedText;
        FittedText fixedFit;
    };
    struct BoundBand
    {
        const Band* band = nullptr;
        std::vector<BoundItem> items;
        std::vector<size_t> growingFields; // fields that may make the band grow
        Twips fixedGrowth = 0;             // what the fixed texts need
    };

    void bindBands();
    BoundBand bind(const Band& band) const;
    void computeScopes();
    void placeSideMargins();
    void paginate();
    void place(BandKind kind, int row, int group, Twips keepWithNext);
    void startPage();
    const BoundBand& bound(BandKind kind) const;
    // Where a fitted text stands, from its item's top, and how far it runs past the
    // room under it. A text that wrapped stays centred on the line it was designed
    // for as far as the room above and below allows; a wrapping item keeps its top.
    struct TextPlace
    {
        Twips top;
        Twips overflow;
    };
    static TextPlace textPlace(const ReportItem& item, const BoundItem& bound, const FittedText& fitted);
    Twips growth(const BoundBand& band, int row, int group, int page, bool continued) const;
    static bool fitsAsDesigned(const ReportItem& item, const BoundItem& bound, const QString& text, bool formatted);
    void addBand(std::vector<PlacedItem>& items, const BoundBand& band, const Placement& placement, int page) const;
    // formatted, when given, tells whether the text is a value written with its
    // format's own characters only.
    QString itemText(const ReportItem& item, int column, int row, int group, int page, bool continued,
                     bool* formatted = nullptr) const;
    // The same before the item's pattern words it.
    QString valueText(const ReportItem& item, int column, int row, int group, int page, bool continued,
                      bool* formatted) const;
    // Rows counted and columns added for the Sum items of the bands; all rows when rows is null.
    Scope computeScope(const std::vector<int>* rows, std::initializer_list<const Band*> bands) const;

    std::shared_ptr<const ReportDefinition> m_definition;
    CommandRowsPtr m_rows;
    QString m_title;
    QString m_dateText;

    BoundBand m_pageHeader, m_groupHeader, m_detail, m_groupFooter, m_reportFooter, m_pageFooter;
    Scope m_reportScope;
    std::vector<Scope> m_groupScopes;

    std::vector<Placement> m_placements;
    std::vector<int> m_pageStarts; // index of each page's first placement
    Twips m_leftMargin = 0;
    Twips m_pageHeaderGrowth = 0;
    Twips m_pageFooterGrowth = 0;
    Twips m_contentTop = 0;
    Twips m_contentBottom = 0;
    Twips m_y = 0;
    int m_pageCountBound = 0; // no report has more pages; stands in for the page count until it is known
};

} // namespace reports
