#include "ShapeCommand.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>

namespace reports {

std::optional<ShapeCommand> parseShapeCommand(const QString& text)
{
    static const QRegularExpression shape(
        QStringLiteral(R"(^\s*SHAPE\s*\{(.*)\}\s*AS\s+(\w+)\s+COMPUTE\s+(\w+)\s+BY\s+(.+?)\s*$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = shape.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    QString column = match.captured(4);
    const bool quoted = column.size() >= 2
        && ((column.front() == QLatin1Char('\'') && column.back() == QLatin1Char('\''))
            || (column.front() == QLatin1Char('[') && column.back() == QLatin1Char(']'))
            || (column.front() == QLatin1Char('"') && column.back() == QLatin1Char('"')));
    if (quoted)
        column = column.mid(1, column.size() - 2);
    return ShapeCommand{match.captured(1).trimmed(), match.captured(2), column};
}

std::vector<RowGroup> groupRows(const RecordSet& rows, int column)
{
    std::vector<RowGroup> groups;
    QHash<QString, size_t> groupOfText;
    std::optional<size_t> nullGroup;
    for (int row = 0; row < rows.recordCount(); ++row) {
        size_t index;
        if (rows.isNullAt(row, column)) {
            if (!nullGroup) {
                nullGroup = groups.size();
                groups.push_back({QVariant(), {}});
            }
            index = *nullGroup;
        } else {
            const QString text = rows.textAt(row, column);
            const auto found = groupOfText.constFind(text);
            if (found == groupOfText.cend()) {
                index = groups.size();
                groupOfText.insert(text, index);
                groups.push_back({rows.valueAt(row, column), {}});
            } else {
                index = found.value();
            }
        }
        groups[index].rows.push_back(row);
    }

    const auto ascending = [](const RowGroup& a, const RowGroup& b) {
        if (a.value.isNull() || b.value.isNull())
            return a.value.isNull() && !b.value.isNull();
        const QString left = a.value.toString();
        const QString right = b.value.toString();
        const int ignoringCase = left.compare(right, Qt::CaseInsensitive);
        return ignoringCase != 0 ? ignoringCase < 0 : left < right;
    };
    std::sort(groups.begin(), groups.end(), ascending);
    return groups;
}

} // namespace reports
