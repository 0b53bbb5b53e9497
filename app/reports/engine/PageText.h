#pragma once

#include "ReportDefinition.h"

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <deque>

class QPainter;
class QPaintDevice;

namespace reports {

// Draws the texts of report pages. A line of plain text, which is nearly every text
// of a report, is drawn straight from the font's glyphs and kerned advances; that
// skips the general text layout, which costs more than anything else in a page.
// Wrapped text, text cut at its box and text the font cannot show all go through
// the painter's own layout.
class PageText
{
public:
    explicit PageText(QPainter& painter);

    void draw(const ReportItem& item, const QString& text, const QRectF& box);

private:
    struct LoadedFont
    {
        FontSpec spec;
        QFont font;
        QRawFont raw; // at the device's resolution
    };

    const LoadedFont& load(const FontSpec& spec);
    bool drawGlyphs(const LoadedFont& font, const ReportItem& item, const QString& text, const QRectF& box);
    void drawLaidOut(const ReportItem& item, const QString& text, const QRectF& box);

    QPainter& m_painter;
    double m_dotsPerPoint;
    std::deque<LoadedFont> m_fonts; // stays put as it grows
    const LoadedFont* m_current = nullptr;
    QList<quint32> m_glyphs;
    QList<QPointF> m_advances;
};

} // namespace reports
