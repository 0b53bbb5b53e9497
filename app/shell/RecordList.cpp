#include "RecordList.h"

#include "ListFilterBar.h"
#include "RecordFilterProxy.h"
#include "RecordSetSortProxy.h"
#include "WaitCursor.h"
#include "modGlobal.h"

#include <QHeaderView>
#include <QBoxLayout>
#include <QEvent>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopedValueRollback>
#include <QTreeView>

// The list's selection: whatever the view does to the highlight (a press, a key, type-
// ahead) comes here as a wish to select a row, and becomes a pick of the list. Moving
// the focus alone (a press before its selection, the focus arriving in the list) moves
// no highlight and picks nothing.
class PickSelectionModel : public QItemSelectionModel
{
public:
    PickSelectionModel(QAbstractItemModel* model, RecordList* list)
        : QItemSelectionModel(model, list)
        , m_list(list)
    {
    }

    void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override
    {
        if (m_quiet)
            return QItemSelectionModel::setCurrentIndex(index, command);
        if (!index.isValid())
            return;
        if (command & Select)
            return m_list->requestPick(index.row());
        QItemSelectionModel::setCurrentIndex(index, NoUpdate);
    }

    void select(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override
    {
        select(QItemSelection(index, index), command);
    }

    void select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command) override
    {
        if (m_quiet)
            return QItemSelectionModel::select(selection, command);
        // Only a pick or the list itself changes the highlight: a deselection, or a
        // press beside the rows, leaves the picked row highlighted.
        if ((command & Select) && !selection.isEmpty())
            m_list->requestPick(selection.indexes().constFirst().row());
    }

    // The row highlighted and current, or nothing at all, without asking anyone.
    void show(const QModelIndex& index)
    {
        const QScopedValueRollback quiet(m_quiet, true);
        if (index.isValid()) {
            QItemSelectionModel::setCurrentIndex(index, ClearAndSelect | Rows);
        } else {
            clearSelection();
            clearCurrentIndex();
        }
    }

private:
    RecordList* m_list;
    bool m_quiet = false;
};

RecordList::RecordList(QTreeView* view, QList<ListColumn> columns, QObject* parent)
    : RecordList(view, new RecordSetModel(std::move(columns)), parent)
{
}

RecordList::RecordList(QTreeView* view, RecordSetModel* model, QObject* parent)
    : QObject(parent)
    , m_view(view)
    , m_model(model)
    , m_proxy(new RecordSetSortProxy(m_model, this))
    , m_filter(new RecordFilterProxy(m_proxy, m_model, this))
    , m_filterBar(new ListFilterBar(view->parentWidget() ? view->parentWidget() : view,
                                    view->parentWidget() ? view->parentWidget() : view))
{
    view->setModel(m_filter);
    QItemSelectionModel* viewsOwn = view->selectionModel();
    m_selection = new PickSelectionModel(m_filter, this);
    view->setSelectionModel(m_selection);
    delete viewsOwn;
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSortingEnabled(false);
    QHeaderView* header = view->header();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(false);
    header->setStretchLastSection(false);
    m_model->setParent(this);
    for (int column = 0; column < m_model->columnCount(); ++column)
        header->resizeSection(column, m_model->listColumn(column).width);
    connect(header, &QHeaderView::sectionClicked, this, &RecordList::sortByColumn);
    connect(m_filterBar, &ListFilterBar::textChanged, this, &RecordList::filterChanged);
    connect(m_filter, &QAbstractItemModel::modelReset, this, &RecordList::showCount);
    showCount();
    if (!view->parentWidget())
        m_filterBar->hide();
    // The form puts the view in its layout after making the list: the bar goes above
    // the view once the form is about to be shown.
    view->installEventFilter(this);
    // Enter or a double click on the row that has the focus but is not picked yet.
    connect(view, &QAbstractItemView::activated, this, [this](const QModelIndex& index) {
        if (index.isValid())
            requestPick(index.row());
    });
}

bool RecordList::fill(RecordSetPtr (dllRuro::*query)())
{
    return load(query, false);
}

bool RecordList::load(RecordSetPtr (dllRuro::*query)(), bool keepSort)
{
    m_query = query;
    ++m_fills;
    // What was heard while in the background is in the rows read now.
    m_heardInBackground = {};
    {
        WaitCursor wait;
        if (!modGlobal::QueryShared(query)) {
            modGlobal::CloseSharedRecordset();
            wait.restore();
            emit readFailed();
            return false;
        }
        const int sortColumn = m_sortColumn;
        setRecordSet(modGlobal::rsShared);
        modGlobal::CloseSharedRecordset();
        if (keepSort && sortColumn >= 0)
            sortBy(sortColumn);
    }
    if (m_pickedKey.isEmpty())
        return true;
    const QString picked = m_pickedKey;
    m_pickedRecord = recordOfKey(picked);
    if (m_pickedRecord >= 0) {
        highlight(m_filter->rowOfRecord(m_pickedRecord));
        emit pickReloaded();
    } else {
        m_pickedKey.clear();
        emit pickGone(picked);
    }
    return true;
}

void RecordList::reloadWhenChanged(RecordKinds kinds)
{
    if (!m_reloadKinds)
        connect(&RecordsChanged::instance(), &RecordsChanged::changed, this, &RecordList::recordsChanged);
    m_reloadKinds |= kinds;
}

void RecordList::recordsChanged(RecordKinds kinds, RecordsChanged::Origin origin)
{
    if (!(kinds & m_reloadKinds))
        return;
    // Other stations may save all day long: a list of many rows in a window the
    // operator is not working in waits until it is brought to the front.
    if (origin == RecordsChanged::Origin::OtherStation) {
        if (QMdiSubWindow* window = backgroundWindow()) {
            m_heardInBackground |= kinds & m_reloadKinds;
            connect(window, &QMdiSubWindow::aboutToActivate, this, &RecordList::reloadHeardInBackground,
                    Qt::UniqueConnection);
            return;
        }
    }
    reloadSoon();
}

QMdiSubWindow* RecordList::backgroundWindow() const
{
    for (QWidget* widget = m_view; widget; widget = widget->parentWidget()) {
        if (auto* window = qobject_cast<QMdiSubWindow*>(widget))
            return window->mdiArea() && window->mdiArea()->currentSubWindow() != window ? window : nullptr;
    }
    return nullptr;
}

void RecordList::reloadHeardInBackground()
{
    if (!m_heardInBackground)
        return;
    m_heardInBackground = {};
    reloadSoon();
}

void RecordList::reloadSoon()
{
    m_fillsWhenChanged = m_fills;
    // Soon rather than at once: the news comes from inside some window's handler,
    // maybe this list's own pick.
    if (!m_reloadPending) {
        m_reloadPending = true;
        QMetaObject::invokeMethod(this, &RecordList::reloadIfStale, Qt::QueuedConnection);
    }
}

void RecordList::reloadIfStale()
{
    if (m_picking) {
        m_reloadAfterPick = true;
        return;
    }
    m_reloadPending = false;
    if (m_query && m_fills == m_fillsWhenChanged)
        load(m_query, true);
}

void RecordList::setRecordSet(RecordSetPtr records)
{
    m_sortColumn = -1;
    m_proxy->sort(-1);
    m_view->header()->setSortIndicatorShown(false);
    m_model->setRecordSet(std::move(records));
}

void RecordList::sortByColumn(int column)
{
    WaitCursor wait;
    m_order = m_order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    sortBy(column);
}

void RecordList::sortBy(int column)
{
    m_sortColumn = column;
    m_proxy->sort(column, m_order);
    m_view->header()->setSortIndicator(column, m_order);
    m_view->header()->setSortIndicatorShown(true);
    if (const QModelIndex current = m_view->currentIndex(); current.isValid())
        m_view->scrollTo(current);
}

int RecordList::rowCount() const
{
    return m_filter->rowCount();
}

int RecordList::currentRow() const
{
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() ? current.row() : -1;
}

QString RecordList::text(int row, int column) const
{
    return m_model->text(recordRow(row), column);
}

QVariant RecordList::value(int row, const QString& field) const
{
    const RecordSetPtr& records = m_model->recordSet();
    const int column = records ? records->columnIndex(field) : -1;
    if (column < 0 || row < 0 || row >= rowCount())
        return QVariant();
    return records->valueAt(recordRow(row), column);
}

int RecordList::recordRow(int row) const
{
    return m_filter->recordOfRow(row);
}

void RecordList::setLeaveCheck(std::function<bool()> mayLeave)
{
    m_mayLeave = std::move(mayLeave);
}

void RecordList::clearPick()
{
    m_pickedKey.clear();
    m_pickedRecord = -1;
    highlight(-1);
}

QString RecordList::keyOf(int row) const
{
    return m_model->storedText(recordRow(row), 0);
}

int RecordList::recordOfKey(const QString& key) const
{
    if (key.isEmpty())
        return -1;
    for (int record = 0; record < m_model->rowCount(); ++record) {
        if (m_model->storedText(record, 0) == key)
            return record;
    }
    return -1;
}

int RecordList::rowOfKey(const QString& key) const
{
    return m_filter->rowOfRecord(recordOfKey(key));
}

void RecordList::requestPick(int row)
{
    if (m_picking || row < 0 || row >= rowCount())
        return;
    const QString key = keyOf(row);
    if (!key.isEmpty() && key == m_pickedKey) {
        highlight(row);
        return;
    }
    // A view asks twice for one key press (current row, then selection): one answer.
    if (m_refusedKey && *m_refusedKey == key) {
        highlight(m_filter->rowOfRecord(m_pickedRecord));
        return;
    }
    bool go = true;
    const unsigned fillsBefore = m_fills;
    {
        const QScopedValueRollback picking(m_picking, true);
        if (m_mayLeave)
            go = m_mayLeave();
    }
    // What the question led to may have filled the list again.
    if (go && m_fills != fillsBefore)
        row = rowOfKey(key);
    if (go && row >= 0) {
        m_pickedKey = key;
        m_pickedRecord = recordRow(row);
        highlight(row);
        emit picked();
    } else {
        highlight(m_filter->rowOfRecord(m_pickedRecord));
        m_refusedKey = key;
        QMetaObject::invokeMethod(this, [this] { m_refusedKey.reset(); }, Qt::QueuedConnection);
    }
    if (m_reloadAfterPick) {
        m_reloadAfterPick = false;
        QMetaObject::invokeMethod(this, &RecordList::reloadIfStale, Qt::QueuedConnection);
    }
}

void RecordList::highlight(int row)
{
    m_selection->show(row >= 0 ? m_filter->index(row, 0) : QModelIndex());
}

void RecordList::setFilterText(const QString& text)
{
    // Through the box, so that what it shows is what filters.
    m_filterBar->box()->setText(text);
}

QString RecordList::filterText() const
{
    return m_filter->filterText();
}

void RecordList::filterChanged(const QString& text)
{
    WaitCursor wait;
    m_filter->setFilterText(text);
    highlight(m_filter->rowOfRecord(m_pickedRecord));
    if (const QModelIndex current = m_view->currentIndex(); current.isValid())
        m_view->scrollTo(current);
}

void RecordList::showCount()
{
    m_filterBar->showCount(m_filter->rowCount(), m_filter->unfilteredRowCount());
}

void RecordList::placeFilterBar()
{
    QWidget* form = m_view->parentWidget();
    if (!form || !form->layout() || m_filterBar->parentWidget() != form)
        return;
    // The box layout that holds the view, however deep in the form's layouts.
    QList<QLayout*> layouts{form->layout()};
    while (!layouts.isEmpty()) {
        QLayout* layout = layouts.takeFirst();
        if (auto* box = qobject_cast<QBoxLayout*>(layout); box && box->indexOf(m_filterBar) >= 0)
            return;
        if (auto* box = qobject_cast<QBoxLayout*>(layout); box && box->indexOf(m_view) >= 0) {
            box->insertWidget(box->indexOf(m_view), m_filterBar);
            return;
        }
        for (int i = 0; i < layout->count(); ++i) {
            if (QLayout* inner = layout->itemAt(i)->layout())
                layouts.append(inner);
        }
    }
}

bool RecordList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view && event->type() == QEvent::Polish)
        placeFilterBar();
    return QObject::eventFilter(watched, event);
}
