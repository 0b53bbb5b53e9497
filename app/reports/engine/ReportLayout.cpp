#include "ReportLayout.h"

#include "ValueFormats.h"

#include "Formats.h"

#include <cmath>

namespace reports {

namespace {

// A US Letter sheet, the paper the reports were designed on.
constexpr Twips LetterShortSide = 12240;
constexpr Twips LetterLongSide = 15840;

Twips oneLine(const FontSpec& font)
{
    return Twips(std::ceil(font.pointSize * TwipsPerPoint * 1.15));
}

bool readsRows(const ReportItem& item)
{
    return item.kind == ItemKind::Text && (item.source == ItemSource::Field || item.source == ItemSource::Sum);
}

} // namespace

ReportLayout::ReportLayout(std::shared_ptr<const ReportDefinition> definition, CommandRowsPtr rows,
                           const QString& title, const QDate& date)
    : m_definition(std::move(definition))
    , m_rows(std::move(rows))
    , m_title(title)
    , m_dateText(ruro::shortDateText(date))
{
    bindBands();
    computeScopes();
    paginate();
}

Twips ReportLayout::sheetWidth() const
{
    return m_definition->page.orientation == QPageLayout::Landscape ? LetterLongSide : LetterShortSide;
}

Twips ReportLayout::sheetHeight() const
{
    return m_definition->page.orientation == QPageLayout::Landscape ? LetterShortSide : LetterLongSide;
}

Twips ReportLayout::bodyHeight() const
{
    return sheetHeight() - m_definition->page.topMargin - m_definition->page.bottomMargin;
}

void ReportLayout::bindBands()
{
    const RecordSet* rows = m_rows ? m_rows->rows.get() : nullptr;
    const auto bind = [rows](const Band& band) {
        BoundBand bound{&band, {}};
        bound.columns.reserve(band.items.size());
        for (const ReportItem& item : band.items)
            bound.columns.push_back(rows && readsRows(item) ? rows->columnIndex(item.text) : -1);
        return bound;
    };
    m_pageHeader = bind(m_definition->pageHeader);
    m_groupHeader = bind(m_definition->groupHeader);
    m_detail = bind(m_definition->detail);
    m_groupFooter = bind(m_definition->groupFooter);
    m_reportFooter = bind(m_definition->reportFooter);
    m_pageFooter = bind(m_definition->pageFooter);
}

ReportLayout::Scope ReportLayout::computeScope(const std::vector<int>* rows,
                                               std::initializer_list<const Band*> bands) const
{
    Scope scope;
    const RecordSet* set = m_rows ? m_rows->rows.get() : nullptr;
    if (!set)
        return scope;
    scope.rowCount = rows ? int(rows->size()) : set->recordCount();
    for (const Band* band : bands) {
        for (const ReportItem& item : band->items) {
            if (item.kind != ItemKind::Text || item.source != ItemSource::Sum || scope.sums.contains(item.text))
                continue;
            const int column = set->columnIndex(item.text);
            double sum = 0;
            const auto add = [&](int row) {
                if (column >= 0 && !set->isNullAt(row, column))
                    sum += set->valueAt(row, column).toDouble();
            };
            if (rows) {
                for (const int row : *rows)
                    add(row);
            } else {
                for (int row = 0; row < set->recordCount(); ++row)
                    add(row);
            }
            scope.sums.insert(item.text, sum);
        }
    }
    return scope;
}

void ReportLayout::computeScopes()
{
    const ReportDefinition& d = *m_definition;
    m_reportScope = computeScope(nullptr, {&d.pageHeader, &d.detail, &d.reportFooter, &d.pageFooter});
    if (!m_rows || !m_rows->grouped)
        return;
    m_groupScopes.reserve(m_rows->groups.size());
    for (const RowGroup& group : m_rows->groups)
        m_groupScopes.push_back(computeScope(&group.rows, {&d.groupHeader, &d.groupFooter}));
}

const ReportLayout::BoundBand& ReportLayout::bound(BandKind kind) const
{
    switch (kind) {
    case BandKind::GroupHeader:
        return m_groupHeader;
    case BandKind::Detail:
        return m_detail;
    case BandKind::GroupFooter:
        return m_groupFooter;
    case BandKind::ReportFooter:
        break;
    }
    return m_reportFooter;
}

void ReportLayout::startPage()
{
    m_pageStarts.push_back(int(m_placements.size()));
    m_y = m_contentTop;
}

// Puts a band on the current page, or on a new one when it does not fit there
// together with what must stay with it. A band taller than a whole page still gets
// a page of its own.
void ReportLayout::place(BandKind kind, int row, int group, Twips keepWithNext)
{
    const Band& band = *bound(kind).band;
    if (band.height == 0 && band.items.empty())
        return;
    if (m_y + band.height + keepWithNext > m_contentBottom && m_y > m_contentTop)
        startPage();
    m_placements.push_back({kind, m_y, row, group});
    m_y += band.height;
}

void ReportLayout::paginate()
{
    m_contentTop = m_definition->pageHeader.height;
    m_contentBottom = bodyHeight() - m_definition->pageFooter.height;
    startPage();

    const RecordSet* rows = m_rows ? m_rows->rows.get() : nullptr;
    if (rows && m_rows->grouped) {
        for (int group = 0; group < int(m_rows->groups.size()); ++group) {
            const std::vector<int>& members = m_rows->groups[size_t(group)].rows;
            const int first = members.empty() ? -1 : members.front();
            // A header goes with the group's first row, and the last row with the footer,
            // so neither a header nor a total stands alone at a page's end or start.
            const Twips footer = m_definition->groupFooter.height;
            Twips withHeader = members.empty() ? footer : m_definition->detail.height;
            if (members.size() == 1)
                withHeader += footer;
            place(BandKind::GroupHeader, first, group, withHeader);
            for (size_t i = 0; i < members.size(); ++i)
                place(BandKind::Detail, members[i], group, i + 1 == members.size() ? footer : 0);
            place(BandKind::GroupFooter, first, group, 0);
        }
    } else if (rows) {
        m_placements.reserve(size_t(rows->recordCount()) + 1);
        for (int row = 0; row < rows->recordCount(); ++row)
            place(BandKind::Detail, row, -1, 0);
    }
    place(BandKind::ReportFooter, -1, -1, 0);
}

QString ReportLayout::itemText(const ReportItem& item, int column, int row, int group, int page) const
{
    switch (item.source) {
    case ItemSource::Literal:
        return item.text;
    case ItemSource::Field:
        if (column < 0 || row < 0)
            return {};
        return formatValue(m_rows->rows->valueAt(row, column), item.format);
    case ItemSource::Title:
        return m_title;
    case ItemSource::CurrentDate:
        return m_dateText;
    case ItemSource::PageNumber:
        return QString::number(page + 1);
    case ItemSource::PageCount:
        return QString::number(pageCount());
    case ItemSource::RowCount: {
        const Scope& scope = group >= 0 ? m_groupScopes[size_t(group)] : m_reportScope;
        return formatValue(scope.rowCount, item.format);
    }
    case ItemSource::Sum: {
        const Scope& scope = group >= 0 ? m_groupScopes[size_t(group)] : m_reportScope;
        return formatValue(scope.sums.value(item.text), item.format);
    }
    }
    return {};
}

void ReportLayout::addBand(std::vector<PlacedItem>& items, const BoundBand& band, Twips top, int row, int group,
                           int page) const
{
    for (size_t i = 0; i < band.band->items.size(); ++i) {
        const ReportItem& item = band.band->items[i];
        PlacedItem placed{&item, QRect(item.left, top + item.top, item.width, item.height), QString()};
        if (item.kind == ItemKind::Text) {
            if (item.height == 0)
                placed.rect.setHeight(oneLine(item.font));
            placed.text = itemText(item, band.columns[i], row, group, page);
        }
        items.push_back(std::move(placed));
    }
}

std::vector<PlacedItem> ReportLayout::pageItems(int page) const
{
    std::vector<PlacedItem> items;
    if (page < 0 || page >= pageCount())
        return items;
    const size_t first = size_t(m_pageStarts[size_t(page)]);
    const size_t end = page + 1 < pageCount() ? size_t(m_pageStarts[size_t(page) + 1]) : m_placements.size();

    addBand(items, m_pageHeader, 0, -1, -1, page);
    for (size_t i = first; i < end; ++i) {
        const Placement& placement = m_placements[i];
        addBand(items, bound(placement.kind), placement.top, placement.row, placement.group, page);
    }
    addBand(items, m_pageFooter, m_contentBottom, -1, -1, page);
    return items;
}

} // namespace reports
