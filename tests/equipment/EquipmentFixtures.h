#pragma once

#include "ScriptedMessageBoxes.h"
#include "ShellFixtures.h"
#include "TestDatabase.h"

#include <QDate>
#include <QString>
#include <QStringList>

class QTreeView;
class EquipmentForm;

// Where every equipment form test starts: no program state left from before, message
// boxes scripted, and a database of its own in the program folder.
struct EquipmentTestSetting
{
    EquipmentTestSetting();

    TestDatabase db;
    ScriptedMessageBoxes boxes;
    ProcessEndRecorder end;
};

// One tblEquip row as the record store writes it.
struct EquipmentRow
{
    QString id;
    QString type = QStringLiteral("Mower");
    QString brand = QStringLiteral("Greenline");
    QString model = QStringLiteral("GX-21");
    QString serialNumber = QStringLiteral("SN-1001");
    QString color = QStringLiteral("Red");
    double cost = 1250;
    QString schedule = QStringLiteral("Semi-Annual");
    QDate accquired = QDate::currentDate().addYears(-2);
    QDate nextMaintenance = QDate::currentDate().addDays(30);
    QString notes = QStringLiteral("Blade sharpened in spring");

    QString insertStatement() const;
};

// A refusal of every write to tblEquip, as a read-only database gives.
QString refuseEquipmentWrites();

// Fills every field of an entry or edit form with values that pass validation, and
// chooses the schedule "Annually" unless told not to.
void fillValid(EquipmentForm& form, bool withSchedule = true);

// Changes fields by objectName: "txtBox_2=text" sets a text ("" empties it),
// "cboBox=Tractor" picks a type ("cboBox=" none), "datBox_1=-1" sets a date that many
// days from today, "optBox_3=" selects that schedule button.
void applyChanges(EquipmentForm& form, const QStringList& changes);

// A mouse click on a row of a list view, and on a column header.
void clickRow(QTreeView* view, int row);
void clickHeader(QTreeView* view, int column);
