#include "PagePainter.h"

#include "ReportLayout.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <deque>

namespace reports {

namespace {

// Rules are half a point wide on every device.
constexpr double RuleWidthTwips = 10;

// The reports name the fonts of the system they were designed on; these are their
// metric-compatible stand-ins here.
QString installedFamily(const QString& family)
{
    if (family.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    if (family.compare(QLatin1String("Verdana"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("DejaVu Sans");
    return family;
}

struct DeviceFont
{
    FontSpec spec;
    QFont font;
    QFontMetricsF metrics;
};

// The few fonts of a report, each made once per page with metrics for the device.
class FontCache
{
public:
    explicit FontCache(QPaintDevice* device) : m_device(device) {}

    const DeviceFont& get(const FontSpec& spec)
    {
        for (const DeviceFont& known : m_fonts) {
            if (known.spec == spec)
                return known;
        }
        QFont font(installedFamily(spec.family));
        font.setPointSizeF(spec.pointSize);
        font.setBold(spec.bold);
        m_fonts.push_back({spec, font, QFontMetricsF(font, m_device)});
        return m_fonts.back();
    }

private:
    QPaintDevice* m_device;
    std::deque<DeviceFont> m_fonts; // stays put as it grows
};

Qt::Alignment horizontal(Align align)
{
    switch (align) {
    case Align::Center:
        return Qt::AlignHCenter;
    case Align::Right:
        return Qt::AlignRight;
    case Align::Left:
        break;
    }
    return Qt::AlignLeft;
}

void paintText(QPainter& painter, const DeviceFont& font, const PlacedItem& placed, const QRectF& box)
{
    const ReportItem& item = *placed.item;
    if (item.wrap) {
        painter.drawText(box, int(horizontal(item.align) | Qt::AlignTop) | Qt::TextWordWrap, placed.text);
        return;
    }
    const double width = font.metrics.horizontalAdvance(placed.text);
    if (item.clip && width > box.width()) {
        painter.drawText(box, int(horizontal(item.align) | Qt::AlignTop) | Qt::TextSingleLine, placed.text);
        return;
    }
    double x = box.left();
    if (item.align == Align::Center)
        x += (box.width() - width) / 2;
    else if (item.align == Align::Right)
        x += box.width() - width;
    painter.drawText(QPointF(x, box.top() + font.metrics.ascent()), placed.text);
}

} // namespace

void paintPage(const ReportLayout& layout, int page, QPainter& painter)
{
    const double unit = painter.device()->logicalDpiX() / double(TwipsPerInch);
    FontCache fonts(painter.device());
    const DeviceFont* current = nullptr;

    painter.save();
    QPen rule(Qt::black, RuleWidthTwips * unit);
    rule.setCapStyle(Qt::SquareCap);
    painter.setPen(rule);
    painter.setBrush(Qt::NoBrush);

    for (const PlacedItem& placed : layout.pageItems(page)) {
        const QRect& r = placed.rect;
        const QRectF box(r.x() * unit, r.y() * unit, r.width() * unit, r.height() * unit);
        switch (placed.item->kind) {
        case ItemKind::Line:
            painter.drawLine(QLineF(box.topLeft(), box.topLeft() + QPointF(box.width(), box.height())));
            break;
        case ItemKind::Box:
            painter.drawRect(box);
            break;
        case ItemKind::Text: {
            if (placed.text.isEmpty())
                break;
            const DeviceFont& font = fonts.get(placed.item->font);
            if (&font != current) {
                painter.setFont(font.font);
                current = &font;
            }
            paintText(painter, font, placed, box);
            break;
        }
        }
    }
    painter.restore();
}

} // namespace reports
