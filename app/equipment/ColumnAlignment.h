#pragma once

#include <QIdentityProxyModel>
#include <QList>

class RecordList;

// Aligns each column of a record list, its caption with its cells, as the form
// designs it (the list model by itself right-aligns amounts only). It sits between
// the list's sort proxy and its view, so rows as shown are unchanged.
class ColumnAlignment : public QIdentityProxyModel
{
    Q_OBJECT

public:
    ColumnAlignment(RecordList* list, QList<Qt::Alignment> alignments);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QVariant alignment(int column) const;

    QList<Qt::Alignment> m_alignments;
};
