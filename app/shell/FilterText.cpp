#include "FilterText.h"

#include <QString>

namespace FilterText {

namespace {

bool isAscii(QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

void appendSpace(QByteArray& out)
{
    if (!out.isEmpty() && !out.endsWith(' '))
        out.append(' ');
}

void appendAscii(QStringView text, QByteArray& out)
{
    for (const QChar c : text) {
        const char ascii = char(c.unicode());
        if (ascii >= 'A' && ascii <= 'Z')
            out.append(char(ascii - 'A' + 'a'));
        else if ((ascii >= 'a' && ascii <= 'z') || (ascii >= '0' && ascii <= '9'))
            out.append(ascii);
        else if (c.isSpace())
            appendSpace(out);
        else if (!c.isPunct())
            out.append(ascii);
    }
}

} // namespace

void appendFolded(QStringView text, QByteArray& out)
{
    if (isAscii(text))
        return appendAscii(text, out);
    // Compatibility decomposition splits "ë" into "e" and a combining mark, which goes.
    const QString decomposed = text.toString().normalized(QString::NormalizationForm_KD).toCaseFolded();
    QString kept;
    kept.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.isSpace())
            kept.append(QLatin1Char(' '));
        else if (!c.isMark() && !c.isPunct())
            kept.append(c);
    }
    const QByteArray utf8 = kept.toUtf8();
    for (const char byte : utf8) {
        if (byte == ' ')
            appendSpace(out);
        else
            out.append(byte);
    }
}

QByteArray folded(QStringView text)
{
    QByteArray out;
    out.reserve(text.size());
    appendFolded(text, out);
    return out;
}

QList<QByteArray> words(QStringView typed)
{
    QList<QByteArray> result;
    const QByteArray text = folded(typed);
    for (const QByteArray& word : text.split(' ')) {
        if (!word.isEmpty())
            result.append(word);
    }
    return result;
}

} // namespace FilterText
