#include "EquipmentFixtures.h"

#include "Formats.h"
#include "equipment/EquipmentForm.h"
#include "shell/modGlobal.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeView>
#include <QtTest>

namespace {
QString quoted(const QString& text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}
} // namespace

EquipmentTestSetting::EquipmentTestSetting()
{
    modGlobal::setProgramFolder(db.folder());
}

QString EquipmentRow::insertStatement() const
{
    return QStringLiteral("INSERT INTO tblEquip (EquipID,EquipType,EquipBrand,EquipModel,EquipSN,EquipColor,"
                          "EquipCost,Schedule,DateAccquired,DateNextMaint,DateAdd,Notes) VALUES (%1);")
        .arg(QStringList{quoted(id), quoted(type), quoted(brand), quoted(model), quoted(serialNumber),
                         quoted(color), QString::number(cost, 'g', 15), quoted(schedule),
                         quoted(ruro::shortDateText(accquired)), quoted(ruro::shortDateText(nextMaintenance)),
                         quoted(QStringLiteral("1/2/2020 9:00:00 AM")), quoted(notes)}
                 .join(QLatin1Char(',')));
}

QString refuseEquipmentWrites()
{
    return QStringLiteral("CREATE TRIGGER refuseInsert BEFORE INSERT ON tblEquip BEGIN "
                          "SELECT RAISE(ABORT, 'attempt to write a readonly database'); END;"
                          "CREATE TRIGGER refuseUpdate BEFORE UPDATE ON tblEquip BEGIN "
                          "SELECT RAISE(ABORT, 'attempt to write a readonly database'); END;");
}

void fillValid(EquipmentForm& form, bool withSchedule)
{
    form.cboBox->setCurrentIndex(form.cboBox->findText(QStringLiteral("Tractor")));
    const QStringList texts{"Field King", "FK 4500", "FK-88213", "Green", "23,450.75"};
    for (int k = 0; k < texts.size(); ++k)
        form.txtBox[k]->setText(texts[k]);
    form.datBox[0]->setDate(QDate::currentDate().addYears(-1));
    form.datBox[1]->setDate(QDate::currentDate().addMonths(2));
    if (withSchedule)
        form.optBox[4]->setChecked(true);
}

void applyChanges(EquipmentForm& form, const QStringList& changes)
{
    for (const QString& change : changes) {
        const QString name = change.section(QLatin1Char('='), 0, 0);
        const QString value = change.section(QLatin1Char('='), 1);
        QWidget* field = form.findChild<QWidget*>(name);
        QVERIFY2(field, qPrintable(name));
        if (auto* text = qobject_cast<QLineEdit*>(field))
            text->setText(value);
        else if (auto* list = qobject_cast<QComboBox*>(field))
            list->setCurrentIndex(list->findText(value));
        else if (auto* picker = qobject_cast<QDateEdit*>(field))
            picker->setDate(QDate::currentDate().addDays(value.toInt()));
        else if (auto* option = qobject_cast<QRadioButton*>(field))
            option->setChecked(true);
    }
}

void clickRow(QTreeView* view, int row)
{
    const QRect cell = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
}

void clickHeader(QTreeView* view, int column)
{
    QHeaderView* header = view->header();
    const QPoint middle(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, middle);
}
