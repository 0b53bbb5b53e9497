#include "PageText.h"

#include "FaceMetrics.h"
#include "ReportFonts.h"
#include "ReportLayout.h"
#include "TextFit.h"

#include <QPaintDevice>
#include <QPainter>

namespace reports {

namespace {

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

} // namespace

PageText::PageText(QPainter& painter)
    : m_painter(painter)
    , m_dotsPerPoint(painter.device()->logicalDpiY() / 72.0)
{
}

const PageText::LoadedFont& PageText::load(const FontSpec& spec)
{
    for (const LoadedFont& known : m_fonts) {
        if (known.spec == spec)
            return known;
    }
    const QFont font = installedFont(spec);
    QRawFont raw = QRawFont::fromFont(font);
    raw.setPixelSize(spec.pointSize * m_dotsPerPoint);
    m_fonts.push_back({spec, font, raw, &faceMetrics(spec)});
    return m_fonts.back();
}

void PageText::draw(const PlacedItem& placed, const QRectF& box)
{
    FontSpec spec = placed.item->font;
    spec.pointSize = placed.pointSize;
    const LoadedFont& font = load(spec);
    m_struckOut = placed.struckOut;
    useFont(font);
    if (placed.lines.isEmpty()) {
        drawLine(font, placed.item->align, placed.text, box);
        return;
    }
    const double step = lineHeight(spec.pointSize) * m_dotsPerPoint / TwipsPerPoint;
    QRectF line(box.left(), box.top(), box.width(), step);
    for (const QString& text : placed.lines) {
        drawLine(font, placed.item->align, text, line);
        line.translate(0, step);
    }
}

void PageText::useFont(const LoadedFont& font)
{
    // The painter's font only serves the texts that go through its own layout; a
    // struck font is set for one text and never kept as the current one.
    if (&font == m_current && !m_struckOut)
        return;
    if (m_struckOut) {
        QFont struck = font.font;
        struck.setStrikeOut(true);
        m_painter.setFont(struck);
        m_current = nullptr;
        return;
    }
    m_painter.setFont(font.font);
    m_current = &font;
}

void PageText::drawLine(const LoadedFont& font, Align align, const QString& text, const QRectF& line)
{
    if (text.isEmpty() || drawGlyphs(font, align, text, line))
        return;
    m_painter.drawText(line, int(horizontal(align) | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip), text);
}

bool PageText::drawGlyphs(const LoadedFont& font, Align align, const QString& text, const QRectF& line)
{
    if (!font.raw.isValid() || !font.face->isTabulated(text))
        return false;
    const int count = int(text.size());
    m_glyphs.resize(count);
    int glyphCount = count;
    if (!font.raw.glyphIndexesForChars(text.constData(), count, m_glyphs.data(), &glyphCount) || glyphCount != count)
        return false;

    const double pixelsPerEm = font.raw.pixelSize();
    m_positions.resize(count);
    double width = 0;
    for (int i = 0; i < count; ++i) {
        m_positions[i] = QPointF(width, 0);
        width += font.face->advance(text[i]) * pixelsPerEm;
    }

    double x = line.left();
    if (align == Align::Center)
        x += (line.width() - width) / 2;
    else if (align == Align::Right)
        x += line.width() - width;

    QGlyphRun run;
    run.setRawFont(font.raw);
    run.setGlyphIndexes(m_glyphs);
    run.setPositions(m_positions);
    run.setStrikeOut(m_struckOut);
    m_painter.drawGlyphRun(QPointF(x, line.top() + font.raw.ascent()), run);
    return true;
}

} // namespace reports
