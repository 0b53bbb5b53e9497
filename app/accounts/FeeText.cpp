#include "FeeText.h"

#include "Formats.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace FeeText {

namespace {
const QLocale& numbers()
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
        QStringLiteral(R"(^([+-]?)((?:\d{1,3}(?:,\d{3})+)|\d*)(?:\.(\d*))?$)"));
    const QRegularExpressionMatch match = numeric.match(text);
    if (!match.hasMatch() || (match.capturedLength(2) == 0 && match.capturedLength(3) == 0))
        return std::nullopt;
    QString plain = match.captured(1) + match.captured(2).remove(QLatin1Char(','));
    if (match.capturedLength(3) > 0)
        plain += QLatin1Char('.') + match.captured(3);
    bool ok = false;
    const double amount = QLocale::c().toDouble(plain, &ok);
    if (!ok)
        return std::nullopt;
    return amount;
}

float rounded(double amount)
{
    const double single = double(float(amount));
    return float(std::round(single * 100.0) / 100.0);
}

QString grouped(double amount)
{
    return numbers().toString(amount, 'f', 2);
}

QString boxText(double amount, int maxLength)
{
    QString text = grouped(amount);
    if (text.size() <= maxLength)
        return text;
    text = QLocale::c().toString(amount, 'f', 2);
    if (text.size() <= maxLength)
        return text;
    return ruro::moneyText(float(amount));
}

} // namespace FeeText
