#pragma once

#include "RecordSetModel.h"
#include "RecordsChanged.h"

#include <QObject>
#include <functional>
#include <optional>

class ListFilterBar;
class QMdiSubWindow;
class QTreeView;
class RecordFilterProxy;
class RecordSetSortProxy;
class dllRuro;

// A form's list view (lvLawns, lvInvoices, lvEquip) over a record set: columns,
// formats, the sorting of a click on a column header, and picking.
//
//   m_lawns = new RecordList(lvLawns, {{"RuroID", "Account"}, {"Fee", "Fee", ColumnFormat::Money}}, this);
//   m_lawns->fill(&dllRuro::LoadLawns);   // through rsShared; the list keeps its own reference
//   ... m_lawns->text(m_lawns->currentRow(), 2) reads a cell as shown.
//
// Picking: the highlighted row is the picked row, whatever moved the highlight there (a
// click, Enter, the arrow keys, Page Up/Down, Home/End, typing the start of a cell).
// Before a pick replaces the picked record, the list asks the leave check (the form's
// "changed since loaded" question); a refusal leaves the highlight where it was. A
// list's first column is the key that tells its records apart: the pick follows the
// key through sorting and reloading.
//
// Filtering: a ListFilterBar above the view (placed in the view's layout when the form
// is first shown) keeps the rows holding every typed word in some shown cell. A filter
// that hides the picked record leaves it picked, its fields as they are, and nothing
// highlighted; the row is highlighted again once a filter shows it.
class RecordList : public QObject
{
    Q_OBJECT

public:
    RecordList(QTreeView* view, QList<ListColumn> columns, QObject* parent = nullptr);
    // Over a model of the form's own, which the list then owns: one that adds check
    // boxes or cells to type in to the record set's columns.
    RecordList(QTreeView* view, RecordSetModel* model, QObject* parent = nullptr);

    // New rows in the order of the record set; the sort direction flag is kept.
    void setRecordSet(RecordSetPtr records);

    // New rows from a record-store query, through the shared record set, under the
    // wait pointer. The old rows go as soon as the new ones are read; until then they
    // are kept, so that a list that cannot be read goes on showing what it showed: the
    // result is false and readFailed() says so, never an empty list shown as if there
    // were no records.
    // The picked record stays picked when it is still there (pickReloaded), and is
    // let go when it is not (pickGone).
    bool fill(RecordSetPtr (dllRuro::*query)());

    // Fills again with the last query, soon after records of these kinds changed
    // anywhere in the program (RecordsChanged), unless it was filled meanwhile. Another
    // station's change to a list in a child window that is not the current one waits
    // until that window is activated.
    void reloadWhenChanged(RecordKinds kinds);

    // A click on a column header: wait pointer, that column becomes the sort column,
    // the direction toggles (ascending becomes descending, anything else ascending;
    // a new list counts as ascending), the rows are sorted once.
    void sortByColumn(int column);
    Qt::SortOrder sortOrder() const { return m_order; }

    // The rows shown: those that pass the filter.
    int rowCount() const;
    // The row that has the focus in the view, -1 with none; once picked, the picked row.
    int currentRow() const;
    // A cell's text as shown, by row as shown.
    QString text(int row, int column) const;
    // A value of the row's record as stored, also of a column the list does not show;
    // null when the record set has no such column.
    QVariant value(int row, const QString& field) const;
    // The record set row behind a row as shown.
    int recordRow(int row) const;

    // Asked before a pick replaces the picked record: true lets the pick go on.
    void setLeaveCheck(std::function<bool()> mayLeave);
    // The picked record's key (first column); empty when none is picked.
    const QString& pickedKey() const { return m_pickedKey; }
    // Nothing picked and nothing highlighted.
    void clearPick();

    // The filter's words, as typed in its box.
    void setFilterText(const QString& text);
    QString filterText() const;

    RecordSetModel* model() const { return m_model; }
    RecordSetSortProxy* proxy() const { return m_proxy; }
    RecordFilterProxy* filter() const { return m_filter; }
    ListFilterBar* filterBar() const { return m_filterBar; }
    QTreeView* view() const { return m_view; }

signals:
    // The operator picked the current row: the form shows its record.
    void picked();
    // A fill kept the picked record: it is the current row again, maybe with new values.
    void pickReloaded();
    // A fill no longer holds the picked record, which is no longer picked.
    void pickGone(const QString& key);
    // A fill could not read the records; the rows shown are the previous ones.
    void readFailed();

private:
    friend class PickSelectionModel;

    bool load(RecordSetPtr (dllRuro::*query)(), bool keepSort);
    void recordsChanged(RecordKinds kinds, RecordsChanged::Origin origin);
    void reloadSoon();
    // The child window that holds the list when it is not the current one, else nullptr.
    QMdiSubWindow* backgroundWindow() const;
    void reloadHeardInBackground();
    void sortBy(int column);
    QString keyOf(int row) const;
    // The record set row of a key, -1 when none has it; the row shown, -1 when hidden.
    int recordOfKey(const QString& key) const;
    int rowOfKey(const QString& key) const;
    void filterChanged(const QString& text);
    void showCount();
    void placeFilterBar();
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The operator moved the highlight to `row`, or chose it.
    void requestPick(int row);
    // Highlight and focus on the row (none: -1) without asking anyone.
    void highlight(int row);
    void reloadIfStale();

    QTreeView* m_view;
    RecordSetModel* m_model;
    RecordSetSortProxy* m_proxy;
    RecordFilterProxy* m_filter;
    ListFilterBar* m_filterBar;
    class PickSelectionModel* m_selection;
    Qt::SortOrder m_order = Qt::AscendingOrder;
    RecordSetPtr (dllRuro::*m_query)() = nullptr;
    RecordKinds m_reloadKinds;
    RecordKinds m_heardInBackground; // other stations' changes, heard in the background
    std::function<bool()> m_mayLeave;
    QString m_pickedKey;
    // The picked key's record set row, -1 with none.
    int m_pickedRecord = -1;
    // The key whose pick was just refused, until control is back in the event loop.
    std::optional<QString> m_refusedKey;
    bool m_picking = false;
    bool m_reloadPending = false;
    bool m_reloadAfterPick = false;
    int m_sortColumn = -1;
    unsigned m_fills = 0;
    unsigned m_fillsWhenChanged = 0;
};
