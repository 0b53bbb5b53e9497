#pragma once

#include "RecordSetModel.h"

#include <QObject>

class QTreeView;
class RecordSetSortProxy;
class dllRuro;

// A form's list view (lvLawns, lvInvoices, lvEquip) over a record set: columns,
// formats, and the sorting of a click on a column header.
//
//   m_lawns = new RecordList(lvLawns, {{"RuroID", "Account"}, {"Fee", "Fee", ColumnFormat::Money}}, this);
//   m_lawns->fill(&dllRuro::LoadLawns);   // through rsShared; the list keeps its own reference
//   ... m_lawns->text(m_lawns->currentRow(), 2) reads a cell as shown.
class RecordList : public QObject
{
    Q_OBJECT

public:
    RecordList(QTreeView* view, QList<ListColumn> columns, QObject* parent = nullptr);

    // New rows in the order of the record set; the sort direction flag is kept.
    void setRecordSet(RecordSetPtr records);

    // New rows from a record-store query, through the shared record set, under the
    // wait pointer. The old rows go first, so two lists never sit in memory at once.
    void fill(RecordSetPtr (dllRuro::*query)());

    // A click on a column header: wait pointer, that column becomes the sort column,
    // the direction toggles (ascending becomes descending, anything else ascending;
    // a new list counts as ascending), the rows are sorted once.
    void sortByColumn(int column);
    Qt::SortOrder sortOrder() const { return m_order; }

    int rowCount() const;
    // The row that has the focus in the view, -1 with none.
    int currentRow() const;
    // A cell's text as shown, by row as shown.
    QString text(int row, int column) const;
    // The record set row behind a row as shown.
    int recordRow(int row) const;

    RecordSetModel* model() const { return m_model; }
    RecordSetSortProxy* proxy() const { return m_proxy; }
    QTreeView* view() const { return m_view; }

private:
    QTreeView* m_view;
    RecordSetModel* m_model;
    RecordSetSortProxy* m_proxy;
    Qt::SortOrder m_order = Qt::AscendingOrder;
};
