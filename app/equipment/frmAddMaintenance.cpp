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
    qlonglong number = 1;
    modGlobal::rsShared.reset();
    if (modGlobal::SharedRuro)
        modGlobal::rsShared = modGlobal::SharedRuro->GetNewMaintID();
    const RecordSetPtr& ids = modGlobal::rsShared;
    if (!modGlobal::IsEmpty(ids) && ids->columnIndex(QStringLiteral("NewMaintID")) >= 0) {
        ids->moveFirst();
        const qlonglong highest = ids->value(QStringLiteral("NewMaintID")).toLongLong();
        if (highest != 0)
            number = highest + 1;
    }
    modGlobal::CloseSharedRecordset();
    return QStringLiteral("M-") + QString::number(number);
}

void frmAddMaintenance::cmdSave_Click()
{
    WaitCursor wait;
    if (!ValidateEquipment())
        return;
    QStringList strText;
    QList<QDateTime> datDate;
    float sngMoney = 0;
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
    const int answer = ruro::messageBox(
        QStringLiteral("New Equipment Record Saved! \r\n\r\nDo you want to add another record? "),
        ruro::MessageStyle::Question, QStringLiteral("Record Saved Successfully"));
    if (answer == ruro::MessageAnswer::Yes)
        cmdClear_Click();
    else
        closeForm();
}
