#pragma once

#include "shell/RecordList.h"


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

// An account list (lvLawns) over a record set, with the columns' widths and
// alignments; rows are picked whole, one at a time.
RecordList* makeAccountList(QTreeView* view, const QList<AccountColumn>& columns, QObject* parent);
