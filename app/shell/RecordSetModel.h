#pragma once

#include "RecordSet.h"

#include <QAbstractTableModel>
#include <QList>

// How a list column shows its record set column.
enum class ColumnFormat {
    Text,        // the value as text
    Money,       // "##,##0.#0": 1,234.50
    DollarMoney, // "$##,##0.#0": $1,234.50
    ShortDate,   // M/d/yyyy
};

struct ListColumn
{
    QString field;  // the record set's column
    QString header; // the list's column caption
    ColumnFormat format = ColumnFormat::Text;
    int width = 100; // pixels
    // Of the caption and the cells; none given: amounts right, the rest left.
    Qt::Alignment alignment = {};
};

// A list's rows, read in place from a detached record set (no copy of the rows), so
// that a list of a hundred thousand accounts costs only its record set.
// SortKeyRole gives what a column sorts by: amounts as numbers, dates as dates, the
// rest as the text shown.
class RecordSetModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int SortKeyRole = Qt::UserRole;

    explicit RecordSetModel(QList<ListColumn> columns, QObject* parent = nullptr);

    void setRecordSet(RecordSetPtr records);
    const RecordSetPtr& recordSet() const { return m_records; }
    const ListColumn& listColumn(int column) const { return m_columns.at(column); }

    // The text a cell shows, what it holds as stored, and what it sorts by.
    QString text(int row, int column) const;
    QString storedText(int row, int column) const;
    QVariant sortKey(int row, int column) const;

    static QString formatValue(const QVariant& value, ColumnFormat format);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void mapColumns();
    QVariant alignment(int column) const;

    QList<ListColumn> m_columns;
    QList<int> m_sourceColumn; // record set column per list column, -1 when absent
    RecordSetPtr m_records;
};
