#pragma once

#include "shell/RecordList.h"

#include <QIdentityProxyModel>

class QTreeView;

// A column of an account list as the forms lay it out: width in twips (1440 to the
// inch) and the alignment of its header and cells.
struct AccountColumn
{
    const char* field;
    const char* header;
    int widthTwips;
    Qt::Alignment alignment = Qt::AlignLeft;
    ColumnFormat format = ColumnFormat::Text;
};

// Gives each column of a list its alignment, header included; rows and cells pass
// through untouched.
class AlignedColumns : public QIdentityProxyModel
{
    Q_OBJECT

public:
    AlignedColumns(QList<Qt::Alignment> alignments, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QVariant alignment(int column) const;

    QList<Qt::Alignment> m_alignments;
};

// An account list (lvLawns) over a record set, with the columns' widths and
// alignments; rows are picked whole, one at a time.
RecordList* makeAccountList(QTreeView* view, const QList<AccountColumn>& columns, QObject* parent);
