#include "frmAddRuro.h"

#include "MessageBox.h"
#include "shell/StoreCall.h"
#include "shell/modGlobal.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmAddRuro::frmAddRuro(QWidget* parent)
    : AccountForm(Kind::Entry, parent)
{
    setObjectName(QStringLiteral("frmAddRuro"));
    setCheckBoxGroup(chkBox, lblData[11]);
    connect(cmdSave, &QPushButton::clicked, this, &frmAddRuro::cmdSave_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmAddRuro::cmdClear_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmAddRuro::cmdExit_Click);
    txtBox[0]->setFocus(Qt::OtherFocusReason);
}

void frmAddRuro::Form_Load()
{
    openAsDataForm();
}

QString frmAddRuro::MakeAccountID()
{
    return modGlobal::NewIdentifier(QStringLiteral("L-"), &dllRuro::GetNewRuroID, QStringLiteral("NewRuroID"));
}

bool frmAddRuro::saveChanges()
{
    modGlobal::TrimFields(this);
    if (!ValidateAccount())
        return false;
    bool saved = false;
    if (const QString identifier = MakeAccountID(); !identifier.isEmpty()) {
        QStringList strText = accountArray(identifier);
        double sngMoney = feeAmount();
        QDateTime datDate = startDate();
        saved = StoreCall::write(RecordKind::Accounts,
                                 [&](dllRuro& store) { return store.AddRuro(strText, sngMoney, datDate); });
    }
    if (!saved) {
        ruro::messageBox(QStringLiteral("Account Record was NOT Saved! "), ruro::MessageStyle::Critical,
                         QStringLiteral(" ERROR"));
        return false;
    }
    markFieldsLoaded();
    return true;
}

void frmAddRuro::cmdSave_Click()
{
    if (!saveChanges())
        return;
    if (wantsAnother(QStringLiteral("New Customer Account Record Saved! \r\n\r\nDo you want to add another Account? "),
                     QStringLiteral("Record Saved Successfully")))
        cmdClear_Click();
}

void frmAddRuro::cmdClear_Click()
{
    clearFields();
}

void frmAddRuro::cmdExit_Click()
{
    closeForm();
}
