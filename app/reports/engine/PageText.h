#pragma once

#include "ReportDefinition.h"

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <deque>

class QPainter;

namespace reports {

class FaceMetrics;
struct PlacedItem;

// Draws the texts of report pages, each line where the layout measured it: a line of
// plain Latin text, which is nearly every text of a report, straight from the font's
// glyphs at their design advances; that skips the general text layout, which costs
// more than anything else in a page, and matches the layout's widths exactly. Text
// of other scripts goes through the painter's own layout.
class PageText
{
public:
    explicit PageText(QPainter& painter);

    // box: the item's place in device units.
    void draw(const PlacedItem& placed, const QRectF& box);

private:
    struct LoadedFont
    {
        FontSpec spec;
        QFont font;
        QRawFont raw; // at the device's resolution
        const FaceMetrics* face;
    };

    const LoadedFont& load(const FontSpec& spec);
    void drawLine(const LoadedFont& font, Align align, const QString& text, const QRectF& line);
    bool drawGlyphs(const LoadedFont& font, Align align, const QString& text, const QRectF& line);
    void useFont(const LoadedFont& font);

    QPainter& m_painter;
    double m_dotsPerPoint;
    std::deque<LoadedFont> m_fonts; // stays put as it grows
    const LoadedFont* m_current = nullptr;
    bool m_struckOut = false; // the text being drawn is struck through
    QList<quint32> m_glyphs;
    QList<QPointF> m_positions;
};

} // namespace reports
