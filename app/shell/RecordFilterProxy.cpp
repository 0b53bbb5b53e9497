#include "RecordFilterProxy.h"

#include "FilterText.h"
#include "RecordSetModel.h"
#include "RecordSetSortProxy.h"

#include <QByteArrayMatcher>
#include <algorithm>

RecordFilterProxy::RecordFilterProxy(RecordSetSortProxy* sorted, RecordSetModel* records, QObject* parent)
    : QAbstractProxyModel(parent)
    , m_sorted(sorted)
    , m_records(records)
{
    QAbstractProxyModel::setSourceModel(sorted);
    connect(sorted, &QAbstractItemModel::layoutAboutToBeChanged, this, &RecordFilterProxy::sourceLayoutAboutToChange);
    connect(sorted, &QAbstractItemModel::layoutChanged, this, &RecordFilterProxy::sourceLayoutChanged);
    connect(sorted, &QAbstractItemModel::modelAboutToBeReset, this, &RecordFilterProxy::sourceAboutToReset);
    connect(sorted, &QAbstractItemModel::modelReset, this, &RecordFilterProxy::sourceReset);
}

void RecordFilterProxy::setFilterText(const QString& text)
{
    m_text = text;
    QList<QByteArray> words = FilterText::words(text);
    if (words == m_words)
        return;
    // Typing on only narrows: every word before is still inside some word now, so only
    // the rows shown already need searching.
    const bool narrows = isFiltering() && std::all_of(m_words.cbegin(), m_words.cend(), [&words](const QByteArray& old) {
        return std::any_of(words.cbegin(), words.cend(), [&old](const QByteArray& now) { return now.contains(old); });
    });
    beginResetModel();
    m_words = std::move(words);
    if (isFiltering()) {
        refilter(narrows);
    } else {
        m_rows = {};
        m_order = {};
    }
    endResetModel();
}

int RecordFilterProxy::unfilteredRowCount() const
{
    return m_sorted->rowCount();
}

int RecordFilterProxy::rowOfRecord(int recordRow) const
{
    if (recordRow < 0 || recordRow >= m_records->rowCount())
        return -1;
    const int sortedRow = m_sorted->mapFromSource(m_records->index(recordRow, 0)).row();
    if (!isFiltering() || sortedRow < 0)
        return sortedRow;
    const auto found = std::lower_bound(m_rows.begin(), m_rows.end(), sortedRow);
    return found != m_rows.end() && *found == sortedRow ? int(found - m_rows.begin()) : -1;
}

int RecordFilterProxy::recordOfRow(int row) const
{
    if (row < 0 || row >= rowCount())
        return -1;
    if (isFiltering())
        return m_order[size_t(m_rows[size_t(row)])];
    return m_sorted->mapToSource(m_sorted->index(row, 0)).row();
}

qsizetype RecordFilterProxy::byteSize() const
{
    return m_prepared.capacity() + qsizetype((m_offsets.capacity() + m_order.capacity() + m_rows.capacity()) * 4);
}

void RecordFilterProxy::prepare()
{
    const int rows = m_records->rowCount();
    const int columns = m_records->columnCount();
    m_prepared.clear();
    m_offsets.clear();
    m_offsets.reserve(size_t(rows) + 1);
    for (int row = 0; row < rows; ++row) {
        m_offsets.push_back(quint32(m_prepared.size()));
        for (int column = 0; column < columns; ++column) {
            // A blank between cells, so that no word runs from one cell into the next.
            if (!m_prepared.isEmpty() && !m_prepared.endsWith(' '))
                m_prepared.append(' ');
            FilterText::appendFolded(m_records->text(row, column), m_prepared);
        }
        m_prepared.append(' ');
    }
    m_offsets.push_back(quint32(m_prepared.size()));
    m_prepared.squeeze();
}

void RecordFilterProxy::readOrder()
{
    const int rows = m_sorted->rowCount();
    m_order.resize(size_t(rows));
    for (int row = 0; row < rows; ++row)
        m_order[size_t(row)] = m_sorted->mapToSource(m_sorted->index(row, 0)).row();
}

bool RecordFilterProxy::rowHolds(int recordRow, const QByteArrayMatcher& word) const
{
    const quint32 start = m_offsets[size_t(recordRow)];
    const quint32 end = m_offsets[size_t(recordRow) + 1];
    return word.indexIn(m_prepared.constData() + start, qsizetype(end - start)) >= 0;
}

void RecordFilterProxy::refilter(bool narrows)
{
    const int records = m_records->rowCount();
    if (m_offsets.size() != size_t(records) + 1)
        prepare();
    if (m_order.size() != size_t(m_sorted->rowCount()))
        readOrder();

    std::vector<int> candidates;
    if (narrows) {
        candidates.reserve(m_rows.size());
        for (const int sortedRow : m_rows)
            candidates.push_back(m_order[size_t(sortedRow)]);
        for (const QByteArray& each : std::as_const(m_words)) {
            const QByteArrayMatcher word(each);
            std::erase_if(candidates, [&](int row) { return !rowHolds(row, word); });
        }
        keepRows(candidates);
        return;
    }
    // The first word over the whole text at once, jumping to the next row after each
    // hit; the other words only in the rows that still qualify.
    const QByteArrayMatcher first(m_words.constFirst());
    const char* text = m_prepared.constData();
    const qsizetype length = m_prepared.size();
    for (qsizetype at = first.indexIn(text, length, 0); at >= 0;) {
        const auto next = std::upper_bound(m_offsets.begin(), m_offsets.end(), quint32(at));
        candidates.push_back(int(next - m_offsets.begin()) - 1);
        if (next == m_offsets.end())
            break;
        at = first.indexIn(text, length, qsizetype(*next));
    }
    for (qsizetype w = 1; w < m_words.size() && !candidates.empty(); ++w) {
        const QByteArrayMatcher word(m_words[w]);
        std::erase_if(candidates, [&](int row) { return !rowHolds(row, word); });
    }

    keepRows(candidates);
}

void RecordFilterProxy::keepRows(const std::vector<int>& candidates)
{
    std::vector<bool> passes(size_t(m_records->rowCount()), false);
    for (const int row : candidates)
        passes[size_t(row)] = true;
    m_rows.clear();
    m_rows.reserve(candidates.size());
    for (size_t sortedRow = 0; sortedRow < m_order.size(); ++sortedRow) {
        if (passes[size_t(m_order[sortedRow])])
            m_rows.push_back(int(sortedRow));
    }
}

void RecordFilterProxy::sourceLayoutAboutToChange()
{
    emit layoutAboutToBeChanged();
    m_layoutProxies = persistentIndexList();
    m_layoutSources.clear();
    for (const QModelIndex& index : std::as_const(m_layoutProxies))
        m_layoutSources.append(mapToSource(index));
}

void RecordFilterProxy::sourceLayoutChanged()
{
    m_order = {};
    if (isFiltering())
        refilter();
    for (qsizetype i = 0; i < m_layoutProxies.size(); ++i)
        changePersistentIndex(m_layoutProxies[i], mapFromSource(m_layoutSources[i]));
    m_layoutProxies.clear();
    m_layoutSources.clear();
    emit layoutChanged();
}

void RecordFilterProxy::sourceAboutToReset()
{
    beginResetModel();
}

void RecordFilterProxy::sourceReset()
{
    m_prepared = {};
    m_offsets = {};
    m_order = {};
    m_rows = {};
    if (isFiltering())
        refilter();
    endResetModel();
}

QModelIndex RecordFilterProxy::mapToSource(const QModelIndex& proxyIndex) const
{
    if (!proxyIndex.isValid() || proxyIndex.model() != this)
        return {};
    const int row = isFiltering() ? m_rows[size_t(proxyIndex.row())] : proxyIndex.row();
    return m_sorted->index(row, proxyIndex.column());
}

QModelIndex RecordFilterProxy::mapFromSource(const QModelIndex& sourceIndex) const
{
    if (!sourceIndex.isValid())
        return {};
    int row = sourceIndex.row();
    if (isFiltering()) {
        const auto found = std::lower_bound(m_rows.begin(), m_rows.end(), row);
        if (found == m_rows.end() || *found != row)
            return {};
        row = int(found - m_rows.begin());
    }
    return createIndex(row, sourceIndex.column());
}

QModelIndex RecordFilterProxy::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return {};
    return createIndex(row, column);
}

QModelIndex RecordFilterProxy::parent(const QModelIndex&) const
{
    return {};
}

QModelIndex RecordFilterProxy::sibling(int row, int column, const QModelIndex&) const
{
    return index(row, column);
}

bool RecordFilterProxy::hasChildren(const QModelIndex& parent) const
{
    return !parent.isValid() && rowCount() > 0 && columnCount() > 0;
}

int RecordFilterProxy::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return isFiltering() ? int(m_rows.size()) : m_sorted->rowCount();
}

int RecordFilterProxy::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_sorted->columnCount();
}

QVariant RecordFilterProxy::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Straight from the list: with no row shown the captions still show.
    return m_sorted->headerData(section, orientation, role);
}
