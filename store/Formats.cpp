#include "Formats.h"

#include <QLocale>

namespace ruro {

namespace {
const QString ShortDate = QStringLiteral("M/d/yyyy");
const QString LongTime = QStringLiteral("h:mm:ss AP");
const QString IsoDateTime = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// Reads up to maxDigits digits at `at` into value; false when there is none.
bool readNumber(QStringView text, qsizetype& at, int maxDigits, int& value)
{
    value = 0;
    int digits = 0;
    while (at < text.size() && digits < maxDigits && text[at] >= u'0' && text[at] <= u'9') {
        value = value * 10 + (text[at].unicode() - u'0');
        ++at;
        ++digits;
    }
    return digits > 0;
}

bool isIso(QStringView text)
{
    return text.size() >= 10 && text[4] == u'-';
}
}

QString isoDateText(const QDate& date)
{
    return date.toString(Qt::ISODate);
}

QString isoDateTimeText(const QDateTime& value)
{
    return QLocale::c().toString(value, IsoDateTime);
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
    if (isIso(trimmed)) {
        if (trimmed.size() == 10)
            return QDateTime(QDate::fromString(trimmed, Qt::ISODate), QTime(0, 0));
        return c.toDateTime(trimmed, IsoDateTime);
    }
    if (trimmed.contains(QLatin1Char(' '))) {
        const QDateTime withTime = c.toDateTime(trimmed, ShortDate + QLatin1Char(' ') + LongTime);
        if (withTime.isValid())
            return withTime;
    }
    const QDate date = c.toDate(trimmed, ShortDate);
    return date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime();
}

QDate storedDate(QStringView text)
{
    qsizetype at = 0;
    int year = 0;
    int month = 0;
    int day = 0;
    const auto separator = [&](char16_t expected) {
        if (at >= text.size() || text[at] != expected)
            return false;
        ++at;
        return true;
    };
    if (isIso(text)) {
        if (!readNumber(text, at, 4, year) || !separator(u'-') || !readNumber(text, at, 2, month)
            || !separator(u'-') || !readNumber(text, at, 2, day))
            return {};
    } else if (!readNumber(text, at, 2, month) || !separator(u'/') || !readNumber(text, at, 2, day)
               || !separator(u'/') || !readNumber(text, at, 4, year)) {
        return {};
    }
    if (at < text.size() && text[at] != u' ' && text[at] != u'T')
        return {};
    return QDate(year, month, day);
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
