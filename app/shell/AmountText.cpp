#include "AmountText.h"

#include "Formats.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace AmountText {

namespace {
const QLocale& grouping()
{
    static const QLocale c = [] {
        QLocale locale(QLocale::C);
        locale.setNumberOptions(QLocale::DefaultNumberOptions);
        return locale;
    }();
    return c;
}
} // namespace

std::optional<double> parse(const QString& text)
{
    static const QRegularExpression numeric(
        QStringLiteral(R"(^([+-]?)(\d{1,3}(?:,\d{3})+|\d*)(?:\.(\d*))?$)"));
    const QRegularExpressionMatch match = numeric.match(text);
    if (!match.hasMatch() || (match.capturedLength(2) == 0 && match.capturedLength(3) == 0))
        return std::nullopt;
    QString plain = match.captured(1) + match.captured(2).remove(QLatin1Char(','));
    if (match.capturedLength(3) > 0)
        plain += QLatin1Char('.') + match.captured(3);
    bool ok = false;
    const double amount = QLocale::c().toDouble(plain, &ok);
    if (!ok || std::abs(roundedToCents(amount)) > Largest)
        return std::nullopt;
    return amount;
}

QString grouped(double amount)
{
    return grouping().toString(amount, 'f', 2);
}

QString fitBox(const QString& shown, int maxLength)
{
    if (shown.size() <= maxLength)
        return shown;
    const std::optional<double> amount = parse(shown);
    if (!amount)
        return shown;
    const QString plain = QLocale::c().toString(*amount, 'f', 2);
    return plain.size() <= maxLength ? plain : ruro::moneyText(*amount);
}

double roundedToCents(double amount)
{
    return std::round(amount * 100.0) / 100.0;
}

qint64 toCents(double amount)
{
    return std::llround(amount * 100.0);
}

double fromCents(qint64 cents)
{
    return double(cents) / 100.0;
}

} // namespace AmountText
