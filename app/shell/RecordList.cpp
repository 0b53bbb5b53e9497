#include "RecordList.h"

#include "RecordSetSortProxy.h"
#include "WaitCursor.h"
#include "modGlobal.h"

#include <QHeaderView>
#include <QTreeView>

RecordList::RecordList(QTreeView* view, QList<ListColumn> columns, QObject* parent)
    : QObject(parent)
    , m_view(view)
    , m_model(new RecordSetModel(columns, this))
    , m_proxy(new RecordSetSortProxy(m_model, this))
{
    view->setModel(m_proxy);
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
    for (int column = 0; column < columns.size(); ++column)
        header->resizeSection(column, columns.at(column).width);
    connect(header, &QHeaderView::sectionClicked, this, &RecordList::sortByColumn);
}

void RecordList::fill(RecordSetPtr (dllRuro::*query)())
{
    WaitCursor wait;
    setRecordSet(nullptr);
    modGlobal::QueryShared(query);
    setRecordSet(modGlobal::rsShared);
    modGlobal::CloseSharedRecordset();
}

void RecordList::setRecordSet(RecordSetPtr records)
{
    m_proxy->sort(-1);
    m_view->header()->setSortIndicatorShown(false);
    m_model->setRecordSet(std::move(records));
}

void RecordList::sortByColumn(int column)
{
    WaitCursor wait;
    m_order = m_order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_proxy->sort(column, m_order);
    m_view->header()->setSortIndicator(column, m_order);
    m_view->header()->setSortIndicatorShown(true);
}

int RecordList::rowCount() const
{
    return m_proxy->rowCount();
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

int RecordList::recordRow(int row) const
{
    return m_proxy->mapToSource(m_proxy->index(row, 0)).row();
}
