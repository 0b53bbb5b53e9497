#include "AccountList.h"

#include "Twips.h"

#include "shell/RecordSetSortProxy.h"

#include <QHeaderView>
#include <QTreeView>

AlignedColumns::AlignedColumns(QList<Qt::Alignment> alignments, QObject* parent)
    : QIdentityProxyModel(parent)
    , m_alignments(std::move(alignments))
{
}

QVariant AlignedColumns::alignment(int column) const
{
    if (column < 0 || column >= m_alignments.size())
        return QVariant();
    return QVariant::fromValue(m_alignments.at(column) | Qt::AlignVCenter);
}

QVariant AlignedColumns::data(const QModelIndex& index, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return alignment(index.column());
    return QIdentityProxyModel::data(index, role);
}

QVariant AlignedColumns::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::TextAlignmentRole && orientation == Qt::Horizontal)
        return alignment(section);
    return QIdentityProxyModel::headerData(section, orientation, role);
}

RecordList* makeAccountList(QTreeView* view, const QList<AccountColumn>& columns, QObject* parent)
{
    QList<ListColumn> listColumns;
    QList<Qt::Alignment> alignments;
    for (const AccountColumn& column : columns) {
        listColumns.append({QString::fromLatin1(column.field), QString::fromLatin1(column.header), column.format,
                            Twips::toPixels(view, column.widthTwips)});
        alignments.append(column.alignment);
    }
    auto* list = new RecordList(view, listColumns, parent);
    auto* aligned = new AlignedColumns(alignments, list);
    aligned->setSourceModel(list->proxy());
    view->setModel(aligned);
    for (int column = 0; column < listColumns.size(); ++column)
        view->header()->resizeSection(column, listColumns.at(column).width);
    return list;
}
