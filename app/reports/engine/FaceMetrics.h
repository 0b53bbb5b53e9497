#pragma once

#include "ReportDefinition.h"

#include <QFont>
#include <array>

namespace reports {

// How wide a report font's face sets a text, in twips at a given size. Report texts
// are set from each character's design advance, without kerning: a width is then a
// sum that the layout works out for every cell of a long report at almost no cost,
// and a text prints exactly as wide as the layout measured it, on screen, paper and
// PDF alike.
class FaceMetrics
{
public:
    // The spec's size does not matter: widths scale with the size they are asked at.
    explicit FaceMetrics(const FontSpec& spec);

    // True when every character has a design advance here: Latin text without
    // controls that the face has glyphs for. The rest is measured, and drawn, through
    // Qt's own text layout.
    bool isTabulated(QStringView text) const;
    // A tabulated character's advance, in ems.
    double advance(QChar c) const { return m_advances[c.unicode()] / double(UnitsPerEm); }

    double width(QStringView text, double pointSize) const;
    // The width in ems of a text whose characters are all tabulated, else -1: the
    // measure of nearly every text of a report, without a second pass over it.
    double tabulatedEms(QStringView text) const;
    double ascent(double pointSize) const { return m_ascent * emTwips(pointSize); }

    static double emTwips(double pointSize) { return pointSize * TwipsPerPoint; }

private:
    static constexpr char16_t TableSize = 0x250; // Basic Latin to Latin Extended-B
    // Advances are held in whole fractions of an em: integers add up quicker than
    // floating-point numbers, and a text of a thousand characters is still exact to
    // a hundredth of a point.
    static constexpr qint32 UnitsPerEm = 1 << 16;
    static constexpr qint32 WidestTabulated = 2 * UnitsPerEm;
    // So negative that a sum over up to SummedAtOnce characters that holds it stays
    // below zero: the measuring loop adds without looking at each character.
    static constexpr qint32 NotTabulated = -(1 << 30);
    static constexpr qsizetype SummedAtOnce = (1 << 30) / WidestTabulated - 1;

    // The font that measures what the table leaves to Qt. The metrics outlive the
    // application object, which a QFont must not.
    QFont layoutFont() const;

    FontSpec m_spec;
    // UnitsPerEm to the em, or NotTabulated; the entry past the end stands for every
    // character beyond the table.
    std::array<qint32, TableSize + 1> m_advances;
    double m_ascent = 0;
};

// The metrics of the face (family and weight) a spec names, made once for the
// process and kept.
const FaceMetrics& faceMetrics(const FontSpec& spec);

} // namespace reports
