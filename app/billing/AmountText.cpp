#include "AmountText.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace billing::AmountText {

std::optional<float> parse(const QString& text)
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
    // An amount beyond what a single holds would reach the database as "inf".
    if (!ok || !std::isfinite(float(amount)))
        return std::nullopt;
    return float(amount);
}

QString fitBox(const QString& shown, int maxLength)
{
    if (shown.size() <= maxLength)
        return shown;
    const std::optional<float> amount = parse(shown);
    if (!amount)
        return shown;
    QString shorter;
    for (int decimals = 2; decimals >= 0; --decimals) {
        shorter = QLocale::c().toString(double(*amount), 'f', decimals);
        if (shorter.size() <= maxLength)
            break;
    }
    return shorter;
}

} // namespace billing::AmountText
