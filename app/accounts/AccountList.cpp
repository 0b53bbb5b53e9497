#include "AccountList.h"

#include "Twips.h"


#include <QTreeView>

RecordList* makeAccountList(QTreeView* view, const QList<AccountColumn>& columns, QObject* parent)
{
    QList<ListColumn> listColumns;
    for (const AccountColumn& column : columns) {
        listColumns.append({QString::fromLatin1(column.field), QString::fromLatin1(column.header), column.format,
                            Twips::toPixels(view, column.widthTwips), column.alignment});
    }
    return new RecordList(view, listColumns, parent);
}
