#include "frmAddMaintenance.h"

#include "MessageBox.h"
#include "shell/StoreCall.h"
#include "shell/WaitCursor.h"
#include "shell/modGlobal.h"

frmAddMaintenance::frmAddMaintenance(QWidget* parent)
    : EquipmentForm(QStringLiteral("Add New Equipment and Maintenance Record"), parent)
{
    setObjectName(QStringLiteral("frmAddMaintenance"));
    setHelpTopic(QStringLiteral("addequipment"));
    resize(sizeHint());
}

void frmAddMaintenance::Form_Load()
{
    openAsDataForm();
}

QString frmAddMaintenance::NewMaintID()
{
    return modGlobal::NewIdentifier(QStringLiteral("M-"), &dllRuro::GetNewMaintID, QStringLiteral("NewMaintID"));
}

bool frmAddMaintenance::saveChanges()
{
    WaitCursor wait;
    if (!ValidateEquipment())
        return false;
    QStringList strText;
    QList<QDateTime> datDate;
    double sngMoney = 0;
    fillArrays(strText, datDate, sngMoney);
    strText[0] = NewMaintID();
    if (!scheduleChosen())
        return false;

    const bool saved = !strText[0].isEmpty() && StoreCall::write(RecordKind::Equipment, [&](dllRuro& store) {
        return store.AddMaintenance(strText, datDate, sngMoney);
    });
    wait.restore();
    if (!saved) {
        ruro::messageBox(QStringLiteral("Maintenance Record was NOT Saved! "), ruro::MessageStyle::Critical,
                         QStringLiteral(" ERROR"));
        return false;
    }
    markFieldsLoaded();
    return true;
}

void frmAddMaintenance::cmdSave_Click()
{
    if (!saveChanges())
        return;
    if (wantsAnother(QStringLiteral("New Equipment Record Saved! \r\n\r\nDo you want to add another record? "),
                     QStringLiteral("Record Saved Successfully")))
        cmdClear_Click();
}
