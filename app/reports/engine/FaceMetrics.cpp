#include "FaceMetrics.h"

#include "ReportFonts.h"

#include <QFontMetricsF>
#include <QMutex>
#include <QRawFont>
#include <algorithm>
#include <cmath>
#include <deque>

namespace reports {

namespace {

// Large enough that Qt's measurements in pixels keep their precision in ems.
constexpr int MeasuringPixels = 1000;

bool isControl(char16_t c)
{
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

} // namespace

FaceMetrics::FaceMetrics(const FontSpec& spec) : m_spec(spec)
{
    m_advances.fill(NotTabulated);
    const QRawFont raw = QRawFont::fromFont(layoutFont());
    if (!raw.isValid())
        return;
    m_ascent = raw.ascent() / raw.pixelSize();

    QString characters(TableSize, Qt::Uninitialized);
    for (char16_t c = 0; c < TableSize; ++c)
        characters[c] = QChar(c);
    int count = TableSize;
    QList<quint32> glyphs(count);
    if (!raw.glyphIndexesForChars(characters.constData(), count, glyphs.data(), &count) || count != TableSize)
        return;
    QList<QPointF> advances(count);
    raw.advancesForGlyphIndexes(glyphs.constData(), advances.data(), count, QRawFont::UseDesignMetrics);
    for (char16_t c = 0; c < TableSize; ++c) {
        const qint32 units = qint32(std::lround(advances[c].x() / raw.pixelSize() * UnitsPerEm));
        if (isControl(c) || glyphs[c] == 0 || units < 0 || units > WidestTabulated)
            continue;
        m_advances[c] = units;
    }
}

QFont FaceMetrics::layoutFont() const
{
    QFont font = installedFont(m_spec);
    font.setPixelSize(MeasuringPixels);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

bool FaceMetrics::isTabulated(QStringView text) const
{
    return tabulatedEms(text) >= 0;
}

double FaceMetrics::tabulatedEms(QStringView text) const
{
    const char16_t* at = text.utf16();
    const char16_t* const end = at + text.size();
    qint64 units = 0;
    while (at != end) {
        const char16_t* const stop = end - at > SummedAtOnce ? at + SummedAtOnce : end;
        qint64 part = 0;
        for (; at != stop; ++at)
            part += m_advances[std::min(*at, TableSize)];
        if (part < 0)
            return -1;
        units += part;
    }
    return double(units) / UnitsPerEm;
}

double FaceMetrics::width(QStringView text, double pointSize) const
{
    double ems = tabulatedEms(text);
    if (ems < 0)
        ems = QFontMetricsF(layoutFont()).horizontalAdvance(text.toString()) / MeasuringPixels;
    return ems * emTwips(pointSize);
}

const FaceMetrics& faceMetrics(const FontSpec& spec)
{
    struct Known
    {
        QString family;
        bool bold;
        FaceMetrics metrics;
    };
    // Pages may one day be painted off the user-interface thread.
    static QMutex guard;
    static std::deque<Known> known; // stays put as it grows
    const QMutexLocker lock(&guard);
    for (const Known& face : known) {
        if (face.bold == spec.bold && face.family.compare(spec.family, Qt::CaseInsensitive) == 0)
            return face.metrics;
    }
    known.push_back({spec.family, spec.bold, FaceMetrics(spec)});
    return known.back().metrics;
}

} // namespace reports
