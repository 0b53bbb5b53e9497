#include "frmAddMaintenance.h"

#include "MessageBox.h"
#include "shell/WaitCursor.h"
#include "shell/modGlobal.h"

frmAddMaintenance::frmAddMaintenance(QWidget* parent)
    : EquipmentForm(QStringLiteral("Add New Equipment and Maintenance Record"), parent)
{
    setObjectName(QStringLiteral("frmAddMaintenance"));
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

void frmAddMaintenance::cmdSave_Click()
{
    WaitCursor wait;
    if (!ValidateEquipment())
        return;
    QStringList strText;
    QList<QDateTime> datDate;
    double sngMoney = 0;
    fillArrays(strText, datDate, sngMoney);
    strText[0] = NewMaintID();
    if (strText[6].isEmpty()) {
        wait.restore();
        ruro::messageBox(QStringLiteral("Select a Maintenance Schedule. "), ruro::MessageStyle::Exclamation, QString());
        return;
    }

    const bool saved = modGlobal::SharedRuro && modGlobal::SharedRuro->AddMaintenance(strText, datDate, sngMoney);
    wait.restore();
    if (!saved) {
        ruro::messageBox(QStringLiteral("Maintenance Record was NOT Saved! "), ruro::MessageStyle::Critical,
                         QStringLiteral(" ERROR"));
        cmdClear_Click();
        return;
    }
    if (wantsAnother(QStringLiteral("New Equipment Record Saved! \r\n\r\nDo you want to add another record? "),
                     QStringLiteral("Record Saved Successfully")))
        cmdClear_Click();
}
