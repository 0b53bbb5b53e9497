#include "StatementText.h"

namespace ruro::statement {

QString clean(QString& text)
{
    text.replace(QLatin1Char('\''), QLatin1String("''"));
    text.remove(QChar(u'\0'));

    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

} // namespace ruro::statement
