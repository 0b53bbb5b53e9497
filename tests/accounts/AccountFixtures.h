#pragma once

#include <QDate>
#include <QMetaType>
#include <QString>
#include <QStringList>

class AccountForm;
class QTreeView;
class QWidget;

// One row of tblMain as a test arranges it.
struct AccountRow
{
    QString id = QStringLiteral("L-1");
    QString last = QStringLiteral("Lee");
    QString first = QStringLiteral("Ann");
    QString company; // empty: NULL
    QString address = QStringLiteral("12 Oak St");
    QString city = QStringLiteral("Springfield");
    QString state = QStringLiteral("IL");
    QString zip = QStringLiteral("62704");
    QString phone = QStringLiteral("217-555-0101");
    double fee = 35;
    QString startDate = QStringLiteral("4/1/2007");
    QString schedule = QStringLiteral("Weekly");
    QStringList services = QStringList(10, QStringLiteral("NO"));
    QString notes;
};

Q_DECLARE_METATYPE(AccountRow)

// Inserts the row; an empty company or start date is stored as NULL.
QString accountInsert(const AccountRow& row);

// Every required field filled and acceptable: Lee, Ann, 12 Oak St, Springfield, IL,
// 62704, 217-555-0101, fee 35, schedule Weekly, start 4/1/2007.
void fillValid(AccountForm& form);

// Clicks the row of a list as shown, the way the operator picks an account.
void clickRow(QTreeView* view, int row);
// The row as shown whose first column reads `id`; -1 when none.
int rowOf(const QTreeView* view, const QString& id);
// The first column of every row as shown.
QStringList shownIds(const QTreeView* view);

// The names of a form's own controls in the order Tab visits them, from `first` on.
QStringList focusChain(QWidget* form, QWidget* first);
