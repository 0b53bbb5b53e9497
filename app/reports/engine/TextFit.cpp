#include "TextFit.h"

#include <QTextBoundaryFinder>
#include <cmath>

namespace reports {

namespace {

constexpr double SizeStep = 0.25;

bool isLineBreak(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator
        || c == QChar::ParagraphSeparator;
}

// A text printed on one line shows its line breaks as blanks.
QString onOneLine(QString text)
{
    for (QChar& c : text) {
        if (isLineBreak(c))
            c = QLatin1Char(' ');
    }
    return text;
}

QStringView withoutTrailingBlanks(QStringView text)
{
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

// The end of the longest run of whole characters from start, up to limit, that fits
// the width; at least one character, so that a line always moves on.
qsizetype fittingCharacters(const QString& paragraph, qsizetype start, qsizetype limit, const FaceMetrics& face,
                            double pointSize, double width)
{
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, paragraph);
    characters.setPosition(start);
    qsizetype end = characters.toNextBoundary();
    for (qsizetype next = characters.toNextBoundary(); next > 0 && next <= limit;
         next = characters.toNextBoundary()) {
        if (face.width(QStringView(paragraph).sliced(start, next - start), pointSize) > width)
            break;
        end = next;
    }
    return end;
}

void wrapParagraph(const QString& paragraph, const FaceMetrics& face, double pointSize, double width,
                   QStringList& lines)
{
    if (paragraph.isEmpty()) {
        lines << QString();
        return;
    }
    std::vector<qsizetype> breaks; // where a line may end, the paragraph's end last
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, paragraph);
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
        breaks.push_back(at);

    const QStringView text(paragraph);
    qsizetype start = 0;
    size_t next = 0;
    while (start < paragraph.size()) {
        while (breaks[next] <= start)
            ++next;
        qsizetype end = -1;
        for (size_t i = next; i < breaks.size(); ++i) {
            if (face.width(withoutTrailingBlanks(text.sliced(start, breaks[i] - start)), pointSize) > width)
                break;
            end = breaks[i];
        }
        if (end < 0)
            end = fittingCharacters(paragraph, start, breaks[next], face, pointSize, width);
        lines << withoutTrailingBlanks(text.sliced(start, end - start)).toString();
        start = end;
    }
}

FittedText fitWrapping(const ReportItem& item, const FaceMetrics& face, const QString& text, double smallest)
{
    const Twips room = item.height > 0 ? item.height : lineHeight(item.font.pointSize);
    for (double size = item.font.pointSize;; size = std::max(smallest, size - SizeStep)) {
        QStringList lines = wrapText(text, face, size, item.width);
        const Twips height = Twips(lines.size()) * lineHeight(size);
        if (height <= room || size <= smallest)
            return {size, std::move(lines), height, 0};
    }
}

} // namespace

FittedText fitText(const ReportItem& item, const FaceMetrics& face, const QString& text)
{
    const double design = item.font.pointSize;
    const double smallest = std::min(design, SmallestPointSize);
    if (item.width <= 0)
        return {design, {}, lineHeight(design), 0};
    if (item.wrap)
        return fitWrapping(item, face, text, smallest);

    const double ems = face.tabulatedEms(text);
    if (ems >= 0 && ems * FaceMetrics::emTwips(design) <= item.width)
        return {design, {}, lineHeight(design), 0}; // nearly every text of a report
    const QString line = ems >= 0 ? text : onOneLine(text);
    const double width = face.width(line, design);
    if (width <= item.width)
        return {design, {}, lineHeight(design), 0};

    // Widths grow in proportion to the size, so the size that fits is known at once;
    // the steps down only make up for rounding.
    double size = std::floor(design * item.width / width / SizeStep) * SizeStep;
    while (size >= smallest && face.width(line, size) > item.width)
        size -= SizeStep;
    if (size >= smallest)
        return {size, {}, lineHeight(size), Twips(std::lround(face.ascent(design) - face.ascent(size)))};

    QStringList lines = wrapText(line, face, smallest, item.width);
    const Twips height = Twips(lines.size()) * lineHeight(smallest);
    return {smallest, std::move(lines), height, 0};
}

QStringList wrapText(const QString& text, const FaceMetrics& face, double pointSize, double width)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype at = 0; at <= text.size(); ++at) {
        if (at < text.size() && !isLineBreak(text[at]))
            continue;
        wrapParagraph(text.mid(start, at - start), face, pointSize, width, lines);
        if (at + 1 < text.size() && text[at] == QLatin1Char('\r') && text[at + 1] == QLatin1Char('\n'))
            ++at;
        start = at + 1;
    }
    return lines;
}

} // namespace reports
