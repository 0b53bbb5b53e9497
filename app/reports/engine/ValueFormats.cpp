#include "ValueFormats.h"

#include "Formats.h"

#include <QDateTime>
#include <cmath>

namespace reports {

QString formatMoney(double amount)
{
    const qint64 cents = std::llround(std::fabs(amount) * 100.0);
    QString whole = QString::number(cents / 100);
    for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
        whole.insert(at, QLatin1Char(','));
    const QString sign = (amount < 0 && cents != 0) ? QStringLiteral("-") : QString();
    return QStringLiteral("%1$%2.%3").arg(sign, whole).arg(cents % 100, 2, 10, QLatin1Char('0'));
}

QString formatValue(const QVariant& value, ValueFormat format)
{
    if (value.isNull())
        return {};
    switch (format) {
    case ValueFormat::Money: {
        bool isNumber = false;
        const double amount = value.toDouble(&isNumber);
        return isNumber ? formatMoney(amount) : value.toString();
    }
    case ValueFormat::Count: {
        bool isNumber = false;
        const double count = value.toDouble(&isNumber);
        return isNumber ? QString::number(std::llround(count)) : value.toString();
    }
    case ValueFormat::ShortDate:
        if (value.typeId() == QMetaType::QDateTime)
            return ruro::shortDateText(value.toDateTime().date());
        if (value.typeId() == QMetaType::QDate)
            return ruro::shortDateText(value.toDate());
        return value.toString();
    case ValueFormat::Plain:
        break;
    }
    if (value.typeId() == QMetaType::QDateTime)
        return ruro::dateText(value.toDateTime());
    return value.toString();
}

} // namespace reports

namespace reports {

namespace {
bool isNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::LongLong:
    case QMetaType::Int:
        return true;
    default:
        return false;
    }
}
} // namespace

QStringView formatCharacters(ValueFormat format)
{
    switch (format) {
    case ValueFormat::Money:
        return u"-$0123456789,.";
    case ValueFormat::Count:
        return u"-0123456789";
    case ValueFormat::ShortDate:
        return u"0123456789/";
    case ValueFormat::Plain:
        break;
    }
    return {};
}

bool writesWithFormatCharacters(const QVariant& value, ValueFormat format)
{
    switch (format) {
    case ValueFormat::Money:
    case ValueFormat::Count:
        return isNumber(value);
    case ValueFormat::ShortDate:
        return value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate;
    case ValueFormat::Plain:
        break;
    }
    return false;
}

} // namespace reports
