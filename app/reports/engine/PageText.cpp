#include "PageText.h"

#include <QPaintDevice>
#include <QPainter>

namespace reports {

namespace {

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

// Latin script without controls: one glyph per character, no shaping needed.
bool isPlainLatin(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() >= 0x0250 || (c.unicode() >= 0x7F && c.unicode() < 0xA0))
            return false;
    }
    return true;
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
    QFont font(installedFamily(spec.family));
    font.setPointSizeF(spec.pointSize);
    font.setBold(spec.bold);
    QRawFont raw = QRawFont::fromFont(font);
    raw.setPixelSize(spec.pointSize * m_dotsPerPoint);
    m_fonts.push_back({spec, font, raw});
    return m_fonts.back();
}

void PageText::draw(const ReportItem& item, const QString& text, const QRectF& box)
{
    const LoadedFont& font = load(item.font);
    if (&font != m_current) {
        m_painter.setFont(font.font);
        m_current = &font;
    }
    if (item.wrap || !drawGlyphs(font, item, text, box))
        drawLaidOut(item, text, box);
}

bool PageText::drawGlyphs(const LoadedFont& font, const ReportItem& item, const QString& text, const QRectF& box)
{
    if (!font.raw.isValid() || !isPlainLatin(text))
        return false;
    const int count = int(text.size());
    m_glyphs.resize(count);
    int glyphCount = count;
    if (!font.raw.glyphIndexesForChars(text.constData(), count, m_glyphs.data(), &glyphCount) || glyphCount != count)
        return false;
    for (const quint32 glyph : m_glyphs) {
        if (glyph == 0)
            return false; // not in the font
    }
    m_advances.resize(count);
    font.raw.advancesForGlyphIndexes(m_glyphs.constData(), m_advances.data(), count, QRawFont::KernedAdvances);

    double width = 0;
    for (QPointF& advance : m_advances) {
        const double x = width;
        width += advance.x();
        advance = QPointF(x, 0); // from here on: the glyph's position
    }
    if (item.clip && width > box.width())
        return false;

    double x = box.left();
    if (item.align == Align::Center)
        x += (box.width() - width) / 2;
    else if (item.align == Align::Right)
        x += box.width() - width;

    QGlyphRun run;
    run.setRawFont(font.raw);
    run.setGlyphIndexes(m_glyphs);
    run.setPositions(m_advances);
    m_painter.drawGlyphRun(QPointF(x, box.top() + font.raw.ascent()), run);
    return true;
}

void PageText::drawLaidOut(const ReportItem& item, const QString& text, const QRectF& box)
{
    int flags = int(horizontal(item.align) | Qt::AlignTop);
    flags |= item.wrap ? int(Qt::TextWordWrap) : int(Qt::TextSingleLine);
    if (!item.clip && !item.wrap)
        flags |= Qt::TextDontClip;
    // The painter clips only a text that does not fit its box.
    m_painter.drawText(box, flags, text);
}

} // namespace reports
