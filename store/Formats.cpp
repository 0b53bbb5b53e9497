#include "Formats.h"

#include <QLocale>

namespace ruro {

namespace {
const QString ShortDate = QStringLiteral("M/d/yyyy");
const QString LongTime = QStringLiteral("h:mm:ss AP");
}

QString shortDateText(const QDate& date)
{
    return QLocale::c().toString(date, ShortDate);
}

QString longTimeText(const QTime& time)
{
    return QLocale::c().toString(time, LongTime);
}

QString dateText(const QDateTime& value)
{
    const QTime time = value.time();
    if (time.hour() == 0 && time.minute() == 0 && time.second() == 0)
        return shortDateText(value.date());
    return shortDateText(value.date()) + QLatin1Char(' ') + longTimeText(time);
}

QDateTime parseDateText(const QString& text)
{
    const QLocale c = QLocale::c();
    const QString trimmed = text.trimmed();
    if (trimmed.contains(QLatin1Char(' '))) {
        const QDateTime withTime = c.toDateTime(trimmed, ShortDate + QLatin1Char(' ') + LongTime);
        if (withTime.isValid())
            return withTime;
    }
    const QDate date = c.toDate(trimmed, ShortDate);
    return date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime();
}

QString moneyText(double value)
{
    // The shortest text that reads back as the same double: 123456.78 stays
    // 123456.78, and whole amounts carry no decimals (40, not 40.00).
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

QString withoutOuterBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

} // namespace ruro
