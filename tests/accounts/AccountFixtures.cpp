#include "AccountFixtures.h"

#include "accounts/AccountForm.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTreeView>
#include <QtTest>

namespace {
QString literal(const QString& text)
{
    if (text.isNull())
        return QStringLiteral("NULL");
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}
} // namespace

QString accountInsert(const AccountRow& row)
{
    QStringList values{literal(row.id),      literal(row.last),  literal(row.first),
                       literal(row.company.isEmpty() ? QString() : row.company),
                       literal(row.address), literal(row.city),  literal(row.state),
                       literal(row.zip),     literal(row.phone), QString::number(row.fee),
                       literal(row.startDate.isEmpty() ? QString() : row.startDate), literal(row.schedule), literal(row.notes),
                       literal(row.first + QLatin1Char(' ') + row.last)};
    for (const QString& flag : row.services)
        values.append(literal(flag));
    return QStringLiteral("INSERT INTO tblMain (RuroID,LName,FName,Company,Address,City,State,Zip,Phone1,Fee,"
                          "StartDate,Schedule,Notes,RuroName,Mow,Edge,Mulch,Rake,Vacuum,Spray,Fertilize,Blow,"
                          "Water,Other) VALUES (")
        + values.join(QLatin1Char(',')) + QStringLiteral(");");
}

void fillValid(AccountForm& form)
{
    const QStringList texts{"Lee", "Ann", "", "12 Oak St", "Springfield", "IL", "62704", "217-555-0101", "35"};
    for (int k = 0; k < texts.size(); ++k)
        form.txtBox[k]->setText(texts[k]);
    form.cboBox->setCurrentIndex(0);
    form.datBox->setDate(QDate(2007, 4, 1));
}

void clickRow(QTreeView* view, int row)
{
    const QModelIndex index = view->model()->index(row, 0);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

int rowOf(const QTreeView* view, const QString& id)
{
    return int(shownIds(view).indexOf(id));
}

QStringList shownIds(const QTreeView* view)
{
    QStringList ids;
    const QAbstractItemModel* model = view->model();
    for (int row = 0; row < model->rowCount(); ++row)
        ids.append(model->index(row, 0).data().toString());
    return ids;
}

QStringList focusChain(QWidget* form, QWidget* first)
{
    QStringList names;
    QWidget* widget = first;
    do {
        if (widget->parentWidget() == form && !widget->objectName().isEmpty() && widget->focusPolicy() & Qt::TabFocus)
            names.append(widget->objectName());
        widget = widget->nextInFocusChain();
    } while (widget != first);
    return names;
}
