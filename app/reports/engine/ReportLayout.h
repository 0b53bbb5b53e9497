#pragma once

#include "ReportDefinition.h"
#include "reports/data/CommandRows.h"

#include <QDate>
#include <QHash>
#include <QRect>
#include <initializer_list>
#include <memory>
#include <vector>

namespace reports {

// One item as it stands on a page: its place in twips from the top-left of the
// printable area, and for a text item the text it prints.
struct PlacedItem
{
    const ReportItem* item;
    QRect rect;
    QString text;
};

// A report's rows laid out into pages. The layout keeps only where each band goes
// (a few bytes a band); a page's items and texts are produced when the page is asked
// for, so a layout costs little beyond its rows however many pages it has. The page
// count is known as soon as the layout exists.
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

    std::vector<PlacedItem> pageItems(int page) const;

private:
    enum class BandKind : quint8 { GroupHeader, Detail, GroupFooter, ReportFooter };
    struct Placement
    {
        BandKind kind;
        Twips top;
        int row;   // the row the band shows, -1 for none
        int group; // the group it belongs to, -1 for none
    };
    struct Scope
    {
        int rowCount = 0;
        QHash<QString, double> sums;
    };
    struct BoundBand
    {
        const Band* band = nullptr;
        std::vector<int> columns; // per item: the column its field reads, -1 for none
    };

    void bindBands();
    void computeScopes();
    void paginate();
    void place(BandKind kind, int row, int group, Twips keepWithNext);
    void startPage();
    const BoundBand& bound(BandKind kind) const;
    void addBand(std::vector<PlacedItem>& items, const BoundBand& band, Twips top, int row, int group, int page) const;
    QString itemText(const ReportItem& item, int column, int row, int group, int page) const;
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
    Twips m_contentTop = 0;
    Twips m_contentBottom = 0;
    Twips m_y = 0;
};

} // namespace reports
