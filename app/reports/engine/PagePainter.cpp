#include "PagePainter.h"

#include "PageText.h"
#include "ReportLayout.h"

#include <QPaintDevice>
#include <QPainter>
#include <algorithm>

namespace reports {

namespace {

// Rules are half a point wide on every device.
constexpr double RuleWidthTwips = 10;
// Vertical rules closer than a point end to end are drawn as one.
constexpr double LargestJoinedGapTwips = 20;

// Vertical rules of consecutive rows, and of the heading row above them, are
// separated by the few twips between one band's rule and the next band's top. They
// are joined into one rule from top to bottom of the grid, which reads better and
// gives the device one line where it would get one per row.
void joinVerticalRules(std::vector<QLineF>& rules, double largestGap)
{
    std::vector<QLineF> vertical;
    std::vector<QLineF> joined;
    for (const QLineF& rule : rules) {
        if (rule.x1() == rule.x2())
            vertical.emplace_back(rule.x1(), std::min(rule.y1(), rule.y2()), rule.x2(), std::max(rule.y1(), rule.y2()));
        else
            joined.push_back(rule);
    }
    std::sort(vertical.begin(), vertical.end(), [](const QLineF& a, const QLineF& b) {
        return a.x1() != b.x1() ? a.x1() < b.x1() : a.y1() < b.y1();
    });
    for (const QLineF& rule : vertical) {
        QLineF* last = joined.empty() ? nullptr : &joined.back();
        if (last && last->x1() == last->x2() && last->x1() == rule.x1() && rule.y1() - last->y2() <= largestGap)
            last->setP2(QPointF(last->x2(), std::max(last->y2(), rule.y2())));
        else
            joined.push_back(rule);
    }
    rules.swap(joined);
}

} // namespace

void paintPage(const ReportLayout& layout, int page, QPainter& painter)
{
    const double unit = painter.device()->logicalDpiX() / double(TwipsPerInch);
    PageText texts(painter);
    // The rules of a page go out as one path: far less for the device to take in
    // than a stroke for each of them.
    std::vector<QLineF> rules;
    std::vector<QRectF> boxes;

    painter.save();
    painter.setPen(Qt::black);
    for (const PlacedItem& placed : layout.pageItems(page)) {
        const QRect& r = placed.rect;
        const QRectF box(r.x() * unit, r.y() * unit, r.width() * unit, r.height() * unit);
        switch (placed.item->kind) {
        case ItemKind::Line:
            rules.emplace_back(box.topLeft(), box.topLeft() + QPointF(box.width(), box.height()));
            break;
        case ItemKind::Box:
            boxes.push_back(box);
            break;
        case ItemKind::Text:
            if (!placed.text.isEmpty())
                texts.draw(placed, box);
            break;
        }
    }

    joinVerticalRules(rules, LargestJoinedGapTwips * unit);
    QPen rule(Qt::black, RuleWidthTwips * unit);
    rule.setCapStyle(Qt::SquareCap);
    painter.setPen(rule);
    painter.setBrush(Qt::NoBrush);
    painter.drawLines(rules.data(), int(rules.size()));
    painter.drawRects(boxes.data(), int(boxes.size()));
    painter.restore();
}

} // namespace reports
