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

double numberOf(const QVariant& key)
{
    if (key.isNull())
        return Missing;
    if (key.typeId() == QMetaType::QDateTime) {
        const QDateTime date = key.toDateTime();
        return date.isValid() ? double(date.toMSecsSinceEpoch()) : Missing;
    }
    return key.toDouble();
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
    if (isTextColumn(m_source->listColumn(column).format)) {
        m_texts.resize(size_t(rows));
        for (int row = 0; row < rows; ++row)
            m_texts[size_t(row)] = m_source->sortKey(row, column).toString();
    } else {
        m_numbers.resize(size_t(rows));
        for (int row = 0; row < rows; ++row)
            m_numbers[size_t(row)] = numberOf(m_source->sortKey(row, column));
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
            return m_texts[size_t(leftRow)].compare(m_texts[size_t(rightRow)], Qt::CaseInsensitive) < 0;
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
