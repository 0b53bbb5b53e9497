#include "ColumnAlignment.h"

#include "shell/RecordList.h"
#include "shell/RecordSetSortProxy.h"

#include <QHeaderView>
#include <QTreeView>

ColumnAlignment::ColumnAlignment(RecordList* list, QList<Qt::Alignment> alignments)
    : QIdentityProxyModel(list)
    , m_alignments(std::move(alignments))
{
    setSourceModel(list->proxy());
    QTreeView* view = list->view();
    view->setModel(this);
    // A new model gives the header default widths: the list's own come back.
    for (int column = 0; column < list->model()->columnCount(); ++column)
        view->header()->resizeSection(column, list->model()->listColumn(column).width);
}

QVariant ColumnAlignment::alignment(int column) const
{
    if (column < 0 || column >= m_alignments.size())
        return QVariant();
    return QVariant::fromValue(m_alignments.at(column) | Qt::AlignVCenter);
}

QVariant ColumnAlignment::data(const QModelIndex& index, int role) const
{
    if (role == Qt::TextAlignmentRole && index.isValid())
        return alignment(index.column());
    return QIdentityProxyModel::data(index, role);
}

QVariant ColumnAlignment::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::TextAlignmentRole && orientation == Qt::Horizontal)
        return alignment(section);
    return QIdentityProxyModel::headerData(section, orientation, role);
}
