#pragma once

#include <QAbstractProxyModel>
#include <QByteArray>
#include <QList>
#include <QPersistentModelIndex>
#include <vector>

class RecordSetModel;
class RecordSetSortProxy;

// The rows of a sorted list that hold every word of a filter text, in the order of the
// sort. Each row's shown cells are prepared once, in FilterText's form, the first time
// a filter needs them (after that, until the rows change); a keystroke then only
// searches that text. Without a filter text the rows pass through as they are and
// nothing is prepared.
class RecordFilterProxy : public QAbstractProxyModel
{
    Q_OBJECT

public:
    RecordFilterProxy(RecordSetSortProxy* sorted, RecordSetModel* records, QObject* parent = nullptr);

    // Keeps the rows where every word of `text` is in some shown cell.
    void setFilterText(const QString& text);
    const QString& filterText() const { return m_text; }
    bool isFiltering() const { return !m_words.isEmpty(); }

    // The list's rows without the filter.
    int unfilteredRowCount() const;
    // The row as shown of a record set row; -1 when the filter hides it.
    int rowOfRecord(int recordRow) const;
    // The record set row behind a row as shown.
    int recordOfRow(int row) const;

    // The bytes the filter holds beside the record set: the prepared text and the maps.
    qsizetype byteSize() const;

    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    QModelIndex sibling(int row, int column, const QModelIndex& index) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void prepare();
    void readOrder();
    // With `narrows`, only the rows shown now are searched.
    void refilter(bool narrows = false);
    // The sorted rows whose record rows are among `candidates`, in sorted order.
    void keepRows(const std::vector<int>& candidates);
    void sourceLayoutAboutToChange();
    void sourceLayoutChanged();
    void sourceAboutToReset();
    void sourceReset();
    bool rowHolds(int recordRow, const class QByteArrayMatcher& word) const;

    RecordSetSortProxy* m_sorted;
    RecordSetModel* m_records;
    QString m_text;
    QList<QByteArray> m_words;
    // Prepared text of record row r: m_prepared[m_offsets[r], m_offsets[r + 1]).
    QByteArray m_prepared;
    std::vector<quint32> m_offsets;
    // Record row of each sorted row, read while filtering.
    std::vector<int> m_order;
    // The sorted rows that pass, ascending; used only while filtering.
    std::vector<int> m_rows;
    QList<QPersistentModelIndex> m_layoutSources;
    QModelIndexList m_layoutProxies;
};
