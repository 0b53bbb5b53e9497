#include "CostText.h"

#include "shell/RecordSetModel.h"

#include <QRegularExpression>

namespace CostText {

std::optional<double> parse(const QString& text)
{
    static const QRegularExpression amount(QStringLiteral(
        R"(^[+-]?(?:(?:\d{1,3}(?:,\d{3})+|\d+)(?:\.\d*)?|\.\d+)$)"));
    if (!amount.match(text).hasMatch())
        return std::nullopt;
    QString digits = text;
    digits.remove(QLatin1Char(','));
    bool converted = false;
    const double value = digits.toDouble(&converted);
    if (!converted)
        return std::nullopt;
    return value;
}

QString format(double amount)
{
    return RecordSetModel::formatValue(amount, ColumnFormat::Money);
}

} // namespace CostText
