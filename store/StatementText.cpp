#include "StatementText.h"

#include "Formats.h"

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

double checkedMoney(double value)
{
    if (!std::isfinite(value))
        refuse(QStringLiteral("An amount is not a number (%1).").arg(value));
    if (std::fabs(value) > LargestAmount)
        refuse(QStringLiteral("The amount %1 is beyond the largest amount, 99,999,999.99.").arg(moneyText(value)));
    // Adding 0 turns a negative zero into 0, so that it is written as "0", not "-0".
    return value + 0.0;
}

double checkedMoneyNotNegative(double value)
{
    const double checked = checkedMoney(value);
    if (checked < 0)
        refuse(QStringLiteral("The amount %1 is below 0: fees, costs, charges and payments cannot be negative.")
                   .arg(moneyText(checked)));
    return checked;
}

QString money(double value)
{
    return moneyText(checkedMoney(value));
}

QString moneyNotNegative(double value)
{
    return moneyText(checkedMoneyNotNegative(value));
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
    return withoutOuterBlanks(text);
}

QString cleanValue(const QString& text)
{
    QString value = text;
    value.remove(QChar(u'\0'));
    return withoutOuterBlanks(value);
}

} // namespace ruro::statement
