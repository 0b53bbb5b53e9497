#pragma once

#include "FaceMetrics.h"
#include "ReportDefinition.h"

#include <QStringList>

namespace reports {

// Texts shrink to fit their boxes down to this size, and wrap below it.
inline constexpr double SmallestPointSize = 6;

// One line of text at a size, in twips: the font's size and a little leading,
// rounded up.
inline Twips lineHeight(double pointSize)
{
    const double height = pointSize * TwipsPerPoint * 1.15;
    const Twips whole = Twips(height);
    return whole < height ? whole + 1 : whole;
}

// How a text prints in its item's box.
struct FittedText
{
    double pointSize = 0;
    QStringList lines;      // a wrapped text's lines; empty when the text prints on one line
    Twips height = 0;       // what the lines take
    Twips baselineDrop = 0; // a line set smaller stands this much lower, on its neighbours' baseline
};

// A text wider than its item's box prints in a smaller font, in quarter points down
// to SmallestPointSize; still too wide there, it wraps at that size. A wrapping item
// (notes) shrinks the same way until its lines fit its height. Nothing is ever cut:
// what does not fit the box makes the fitted text taller than the box.
FittedText fitText(const ReportItem& item, const FaceMetrics& face, const QString& text);

// The text in lines no wider than width at the size: a new line at each line break,
// then lines filled up to where Unicode allows a break, and a word broken only when
// it is wider than a line by itself.
QStringList wrapText(const QString& text, const FaceMetrics& face, double pointSize, double width);

} // namespace reports
