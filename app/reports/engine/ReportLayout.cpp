#include "ReportLayout.h"

#include "FaceMetrics.h"
#include "TextFit.h"
#include "ValueFormats.h"

#include "Formats.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace reports {

namespace {

// A US Letter sheet, the paper the reports were designed on.
constexpr Twips LetterShortSide = 12240;
constexpr Twips LetterLongSide = 15840;

const QString Continued = QStringLiteral(" (continued)");

bool readsRows(const ReportItem& item)
{
    return item.kind == ItemKind::Text && (item.source == ItemSource::Field || item.source == ItemSource::Sum);
}

bool overlapsAcross(const ReportItem& a, const ReportItem& b)
{
    return a.left < b.left + b.width && b.left < a.left + a.width;
}

Twips designedHeight(const ReportItem& item)
{
    return item.height > 0 || item.kind != ItemKind::Text ? item.height : lineHeight(item.font.pointSize);
}

// How far the text may reach down before it meets what lies under it in the band
// (the next item below, or the bottom of a frame around it), at least its own height.
Twips roomBelow(const Band& band, const ReportItem& text)
{
    Twips limit = band.height;
    for (const ReportItem& other : band.items) {
        if (&other == &text || !overlapsAcross(text, other))
            continue;
        if (other.top > text.top)
            limit = std::min(limit, other.top);
        else if (other.kind != ItemKind::Text && other.top + other.height > text.top)
            limit = std::min(limit, other.top + other.height);
    }
    return std::max(limit - text.top, designedHeight(text));
}

// How far above its top the text may reach: up to the item above it, the top of a
// frame around it, or the band's top.
Twips roomAbove(const Band& band, const ReportItem& text)
{
    Twips limit = 0;
    for (const ReportItem& other : band.items) {
        if (&other == &text || !overlapsAcross(text, other))
            continue;
        const Twips bottom = other.top + designedHeight(other);
        if (bottom <= text.top)
            limit = std::max(limit, bottom);
        else if (other.kind != ItemKind::Text && other.top < text.top)
            limit = std::max(limit, other.top);
    }
    return text.top - limit;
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
    placeSideMargins();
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

Twips ReportLayout::rightMargin() const
{
    return std::max(0, sheetWidth() - m_leftMargin - m_definition->page.printableWidth);
}

ReportLayout::BoundBand ReportLayout::bind(const Band& band) const
{
    const RecordSet* rows = m_rows ? m_rows->rows.get() : nullptr;
    BoundBand bound{&band, {}, {}, 0};
    bound.items.resize(band.items.size());
    for (size_t i = 0; i < band.items.size(); ++i) {
        const ReportItem& item = band.items[i];
        if (item.kind != ItemKind::Text)
            continue;
        BoundItem& b = bound.items[i];
        b.face = &faceMetrics(item.font);
        b.room = roomBelow(band, item);
        b.above = roomAbove(band, item);
        b.line = lineHeight(item.font.pointSize);
        if (rows && readsRows(item))
            b.column = rows->columnIndex(item.text);
        if (rows && !item.strikeOutWhen.isEmpty())
            b.strikeColumn = rows->columnIndex(item.strikeOutWhen);
        for (const QChar c : formatCharacters(item.format)) {
            const double width = b.face->width(QStringView(&c, 1), item.font.pointSize);
            b.widestFormatCharacter = std::max(b.widestFormatCharacter, width);
        }
        switch (item.source) {
        case ItemSource::Literal:
        case ItemSource::Title:
        case ItemSource::CurrentDate:
            b.fixed = true;
            b.fixedText = itemText(item, -1, -1, -1, 0, false);
            b.fixedFit = fitText(item, *b.face, b.fixedText);
            bound.fixedGrowth = std::max(bound.fixedGrowth, textPlace(item, b, b.fixedFit).overflow);
            break;
        case ItemSource::Field:
            if (item.canGrow)
                bound.growingFields.push_back(i);
            break;
        default:
            break;
        }
    }
    return bound;
}

void ReportLayout::bindBands()
{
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

// The printable width of the definitions was measured from a left margin, and what
// a report draws seldom fills it to the right; centring the drawing on the sheet
// gives the paper on both sides the same width.
void ReportLayout::placeSideMargins()
{
    const ReportDefinition& d = *m_definition;
    Twips left = std::numeric_limits<Twips>::max();
    Twips right = std::numeric_limits<Twips>::min();
    for (const Band* band : {&d.pageHeader, &d.groupHeader, &d.detail, &d.groupFooter, &d.reportFooter,
                             &d.pageFooter}) {
        for (const ReportItem& item : band->items) {
            left = std::min(left, item.left);
            right = std::max(right, item.left + item.width);
        }
    }
    if (left > right) {
        left = 0;
        right = d.page.printableWidth;
    }
    m_leftMargin = std::max(0, (sheetWidth() - left - right) / 2);
}

const ReportLayout::BoundBand& ReportLayout::bound(BandKind kind) const
{
    switch (kind) {
    case BandKind::PageHeader:
        return m_pageHeader;
    case BandKind::GroupHeader:
        return m_groupHeader;
    case BandKind::Detail:
        return m_detail;
    case BandKind::GroupFooter:
        return m_groupFooter;
    case BandKind::PageFooter:
        return m_pageFooter;
    case BandKind::ReportFooter:
        break;
    }
    return m_reportFooter;
}

ReportLayout::TextPlace ReportLayout::textPlace(const ReportItem& item, const BoundItem& bound,
                                                const FittedText& fitted)
{
    Twips top = fitted.baselineDrop;
    if (!item.wrap && !fitted.lines.isEmpty()) {
        top = std::min((bound.line - fitted.height) / 2, bound.room - fitted.height);
        top = std::max(top, -bound.above);
    }
    return {top, std::max(0, top + fitted.height - bound.room)};
}

Twips ReportLayout::growth(const BoundBand& band, int row, int group, int page, bool continued) const
{
    Twips grown = band.fixedGrowth;
    for (const size_t i : band.growingFields) {
        const ReportItem& item = band.band->items[i];
        const BoundItem& b = band.items[i];
        const QString text = itemText(item, b.column, row, group, page, continued);
        grown = std::max(grown, textPlace(item, b, fitText(item, *b.face, text)).overflow);
    }
    return grown;
}

void ReportLayout::startPage()
{
    m_pageStarts.push_back(int(m_placements.size()));
    m_y = m_contentTop;
}

// Puts a band on the current page, or on a new one when it does not fit there
// together with what must stay with it. A band taller than a whole page still gets
// a page of its own. A group's band that opens a page follows its group's header.
void ReportLayout::place(BandKind kind, int row, int group, Twips keepWithNext)
{
    const BoundBand& band = bound(kind);
    if (band.band->height == 0 && band.band->items.empty())
        return;
    const int page = pageCount() - 1;
    Twips grown = growth(band, row, group, page, false);
    if (m_y + band.band->height + grown + keepWithNext > m_contentBottom && m_y > m_contentTop) {
        startPage();
        const bool header = !m_groupHeader.band->items.empty() || m_groupHeader.band->height > 0;
        if (header && group >= 0 && kind != BandKind::GroupHeader) {
            const std::vector<int>& members = m_rows->groups[size_t(group)].rows;
            const int first = members.empty() ? -1 : members.front();
            const Twips headerGrowth = growth(m_groupHeader, first, group, page + 1, true);
            m_placements.push_back({BandKind::GroupHeader, true, m_y, headerGrowth, first, group});
            m_y += m_groupHeader.band->height + headerGrowth;
        }
    }
    m_placements.push_back({kind, false, m_y, grown, row, group});
    m_y += band.band->height + grown;
}

void ReportLayout::paginate()
{
    // Every page repeats its header and footer; their texts are the same on each but
    // for the page number.
    m_pageHeaderGrowth = growth(m_pageHeader, -1, -1, 0, false);
    m_pageFooterGrowth = growth(m_pageFooter, -1, -1, 0, false);
    m_contentTop = m_definition->pageHeader.height + m_pageHeaderGrowth;
    m_contentBottom = bodyHeight() - m_definition->pageFooter.height - m_pageFooterGrowth;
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

QString ReportLayout::itemText(const ReportItem& item, int column, int row, int group, int page, bool continued,
                               bool* formatted) const
{
    const QString value = valueText(item, column, row, group, page, continued, formatted);
    if (item.pattern.isEmpty() || value.isEmpty())
        return value;
    if (formatted)
        *formatted = false;
    return item.pattern.arg(value);
}

QString ReportLayout::valueText(const ReportItem& item, int column, int row, int group, int page, bool continued,
                                bool* formatted) const
{
    if (formatted)
        *formatted = false;
    switch (item.source) {
    case ItemSource::Literal:
        return item.text;
    case ItemSource::Field: {
        if (column < 0 || row < 0)
            return {};
        const QVariant value = m_rows->rows->valueAt(row, column);
        if (continued && item.namesGroup)
            return formatValue(value, item.format) + Continued;
        if (formatted)
            *formatted = writesWithFormatCharacters(value, item.format);
        return formatValue(value, item.format);
    }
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
        if (formatted)
            *formatted = writesWithFormatCharacters(scope.rowCount, item.format);
        return formatValue(scope.rowCount, item.format);
    }
    case ItemSource::Sum: {
        const Scope& scope = group >= 0 ? m_groupScopes[size_t(group)] : m_reportScope;
        const double sum = scope.sums.value(item.text);
        if (formatted)
            *formatted = writesWithFormatCharacters(sum, item.format);
        return formatValue(sum, item.format);
    }
    }
    return {};
}

// Most texts fit at their own size, which is settled here at the least cost: a number
// or date from the count of its characters, anything else from its width.
bool ReportLayout::fitsAsDesigned(const ReportItem& item, const BoundItem& bound, const QString& text,
                                  bool formatted)
{
    if (formatted && double(text.size()) * bound.widestFormatCharacter <= item.width)
        return true;
    const double ems = bound.face->tabulatedEms(text);
    return ems >= 0 && ems * FaceMetrics::emTwips(item.font.pointSize) <= item.width;
}

void ReportLayout::addBand(std::vector<PlacedItem>& items, const BoundBand& band, const Placement& placement,
                           int page) const
{
    const size_t first = items.size();
    Twips opening = band.band->height; // where the band opens up when it grows
    for (size_t i = 0; i < band.band->items.size(); ++i) {
        const ReportItem& item = band.band->items[i];
        PlacedItem placed{&item, QRect(item.left, placement.top + item.top, item.width, item.height), QString(), 0, {}};
        if (item.kind == ItemKind::Text) {
            const BoundItem& b = band.items[i];
            if (b.strikeColumn >= 0 && placement.row >= 0)
                placed.struckOut = !m_rows->rows->textAt(placement.row, b.strikeColumn).isEmpty();
            bool formatted = false;
            placed.text = b.fixed ? b.fixedText
                                  : itemText(item, b.column, placement.row, placement.group, page,
                                             placement.continued, &formatted);
            if (!b.fixed && !item.wrap && fitsAsDesigned(item, b, placed.text, formatted)) {
                placed.pointSize = item.font.pointSize;
                placed.rect.setHeight(std::max(item.height, b.line));
            } else {
                FittedText fitted = b.fixed ? b.fixedFit : fitText(item, *b.face, placed.text);
                const TextPlace at = textPlace(item, b, fitted);
                placed.pointSize = fitted.pointSize;
                placed.lines = std::move(fitted.lines);
                placed.rect.translate(0, at.top);
                placed.rect.setHeight(std::max(item.height, fitted.height));
                if (at.overflow > 0)
                    opening = std::min(opening, item.top + b.room);
            }
        }
        items.push_back(std::move(placed));
    }
    if (placement.growth == 0)
        return;
    // What lies below the opening moves down; rules and frames that reach across it stretch.
    for (size_t i = first; i < items.size(); ++i) {
        const ReportItem& item = *items[i].item;
        if (item.top >= opening)
            items[i].rect.translate(0, placement.growth);
        else if (item.kind != ItemKind::Text && item.top + item.height >= opening)
            items[i].rect.setHeight(items[i].rect.height() + placement.growth);
    }
}

std::vector<PlacedItem> ReportLayout::pageItems(int page) const
{
    std::vector<PlacedItem> items;
    if (page < 0 || page >= pageCount())
        return items;
    const size_t first = size_t(m_pageStarts[size_t(page)]);
    const size_t end = page + 1 < pageCount() ? size_t(m_pageStarts[size_t(page) + 1]) : m_placements.size();
    size_t count = m_pageHeader.items.size() + m_pageFooter.items.size();
    for (size_t i = first; i < end; ++i)
        count += bound(m_placements[i].kind).items.size();
    items.reserve(count);

    addBand(items, m_pageHeader, {BandKind::PageHeader, false, 0, m_pageHeaderGrowth, -1, -1}, page);
    for (size_t i = first; i < end; ++i)
        addBand(items, bound(m_placements[i].kind), m_placements[i], page);
    addBand(items, m_pageFooter, {BandKind::PageFooter, false, m_contentBottom, m_pageFooterGrowth, -1, -1}, page);
    return items;
}

} // namespace reports
