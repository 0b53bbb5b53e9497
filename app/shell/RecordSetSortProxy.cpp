#include "RecordSetSortProxy.h"

#include "RecordSetModel.h"

#include <QDateTime>
#include <limits>

namespace {
constexpr double Missing = -std::numeric_limits<double>::infinity();

bool isTextColumn(ColumnFormat format)
{
    return format == ColumnFormat::Text;
}

// Dates in order as one number: year, month, day, hour, minute, second.
double dateOrdinal(int year, int month, int day, int hour, int minute, int second)
{
    return ((((double(year) * 13 + month) * 32 + day) * 24 + hour) * 60 + minute) * 60 + second;
}

double numberOf(const QVariant& key)
{
    if (key.isNull())
        return Missing;
    if (key.typeId() == QMetaType::QDateTime) {
        const QDateTime moment = key.toDateTime();
        if (!moment.isValid())
            return Missing;
        const QDate date = moment.date();
        const QTime time = moment.time();
        return dateOrdinal(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second());
    }
    return key.toDouble();
}
// Reads the stored date forms M/d/yyyy and M/d/yyyy h:mm:ss AP straight into an
// ordered number, many times faster than making a QDateTime of each; false for
// anything else.
bool storedDateKey(QStringView text, double& key)
{
    qsizetype at = 0;
    const auto number = [&](int maxDigits, QChar end, int& value) {
        value = 0;
        int digits = 0;
        while (at < text.size() && text[at].isDigit() && digits < maxDigits) {
            value = value * 10 + text[at].digitValue();
            ++at;
            ++digits;
        }
        if (digits == 0)
            return false;
        if (end.isNull())
            return true;
        if (at >= text.size() || text[at] != end)
            return false;
        ++at;
        return true;
    };
    int month, day, year, hour = 0, minute = 0, second = 0;
    if (!number(2, QLatin1Char('/'), month) || !number(2, QLatin1Char('/'), day) || !number(4, QChar(), year))
        return false;
    if (at < text.size()) {
        if (text[at] != QLatin1Char(' '))
            return false;
        ++at;
        if (!number(2, QLatin1Char(':'), hour) || !number(2, QLatin1Char(':'), minute)
            || !number(2, QLatin1Char(' '), second) || text.size() - at != 2)
            return false;
        const QStringView half = text.mid(at);
        if (hour == 12)
            hour = 0;
        if (half.compare(QLatin1String("PM"), Qt::CaseInsensitive) == 0)
            hour += 12;
        else if (half.compare(QLatin1String("AM"), Qt::CaseInsensitive) != 0)
            return false;
    }
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59)
        return false;
    key = dateOrdinal(year, month, day, hour, minute, second);
    return true;
}

} // namespace

RecordSetSortProxy::RecordSetSortProxy(RecordSetModel* source, QObject* parent)
    : QSortFilterProxyModel(parent)
    , m_source(source)
{
    setSourceModel(source);
    setDynamicSortFilter(false);
    setSortRole(RecordSetModel::SortKeyRole);
}

void RecordSetSortProxy::readKeys(int column)
{
    const int rows = m_source->rowCount();
    m_keyColumn = column;
    const ColumnFormat format = m_source->listColumn(column).format;
    if (isTextColumn(format)) {
        // Folded once, so that comparing ignores case at the cost of a plain compare.
        m_texts.resize(size_t(rows));
        for (int row = 0; row < rows; ++row)
            m_texts[size_t(row)] = m_source->sortKey(row, column).toString().toCaseFolded();
        return;
    }
    m_numbers.resize(size_t(rows));
    for (int row = 0; row < rows; ++row) {
        double& key = m_numbers[size_t(row)];
        if (format == ColumnFormat::ShortDate) {
            const QString stored = m_source->storedText(row, column);
            if (stored.isEmpty())
                key = Missing;
            else if (!storedDateKey(stored, key))
                key = numberOf(m_source->sortKey(row, column));
        } else {
            key = numberOf(m_source->sortKey(row, column));
        }
    }
}

void RecordSetSortProxy::sort(int column, Qt::SortOrder order)
{
    if (column >= 0 && column < m_source->columnCount())
        readKeys(column);
    QSortFilterProxyModel::sort(column, order);
    m_keyColumn = -1;
    m_numbers = {};
    m_texts = {};
}

bool RecordSetSortProxy::keyLess(int leftRow, int rightRow, int column) const
{
    const bool text = isTextColumn(m_source->listColumn(column).format);
    if (column == m_keyColumn) {
        if (text)
            return m_texts[size_t(leftRow)] < m_texts[size_t(rightRow)];
        return m_numbers[size_t(leftRow)] < m_numbers[size_t(rightRow)];
    }
    const QVariant left = m_source->sortKey(leftRow, column);
    const QVariant right = m_source->sortKey(rightRow, column);
    if (text)
        return left.toString().compare(right.toString(), Qt::CaseInsensitive) < 0;
    return numberOf(left) < numberOf(right);
}

bool RecordSetSortProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    return keyLess(left.row(), right.row(), left.column());
}
