#include "StatementText.h"

#include <cmath>

namespace ruro::statement {

namespace {

const QString NothingChanged = QStringLiteral(" Nothing was changed.");

QString doubledApostrophes(QString text)
{
    return text.replace(QLatin1Char('\''), QLatin1String("''"));
}

[[noreturn]] void refuse(const QString& description)
{
    throw Error(ErrorNumber::InvalidArgument, description + NothingChanged);
}

} // namespace

QString quotedUnchanged(const QString& value)
{
    return quoted(doubledApostrophes(value));
}

QString money(double value)
{
    if (!std::isfinite(value))
        refuse(QStringLiteral("An amount is not a number (%1).").arg(value));
    if (std::fabs(value) > LargestAmount)
        refuse(QStringLiteral("The amount %1 is beyond the largest amount, 99,999,999.99.").arg(moneyText(value)));
    // Adding 0 turns a negative zero into 0, so that it is written as "0", not "-0".
    return moneyText(value + 0.0);
}

QString moneyNotNegative(double value)
{
    const QString text = money(value);
    if (value < 0)
        refuse(QStringLiteral("The amount %1 is below 0: fees, costs, charges and payments cannot be negative.")
                   .arg(text));
    return text;
}

QString date(const QDateTime& value)
{
    static const QDate first(1, 1, 1);
    static const QDate last(9999, 12, 31);
    if (!value.isValid() || value.date() < first || value.date() > last)
        refuse(QStringLiteral("A date is not valid."));
    return dateText(value);
}

std::optional<qint64> callerVersion(const QStringList& values, int index)
{
    if (index >= values.size() || values.at(index).trimmed().isEmpty())
        return std::nullopt;
    bool isNumber = false;
    const qint64 version = values.at(index).trimmed().toLongLong(&isNumber);
    if (!isNumber || version < 0)
        refuse(QStringLiteral("The record's version \"%1\" is not a whole number.").arg(values.at(index)));
    return version;
}

QString andVersionIs(const std::optional<qint64>& version)
{
    return version ? QStringLiteral(" AND Version = ") + QString::number(*version) : QString();
}

QString clean(QString& text)
{
    text = doubledApostrophes(text);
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
