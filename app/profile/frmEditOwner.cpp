#include "frmEditOwner.h"

#include "MessageBox.h"
#include "reports/definitions/InvoiceLayout.h"
#include "shell/WaitCursor.h"
#include "shell/modGlobal.h"

#include <QComboBox>
#include <QLineEdit>

frmEditOwner::frmEditOwner(QWidget* parent)
    : ProfileForm(Kind::Edit, parent)
{
    setObjectName(QStringLiteral("frmEditOwner"));
    resize(380, sizeHint().height());
}

void frmEditOwner::Form_Load()
{
    openAsDataForm();
    LoadProfile();
}

void frmEditOwner::LoadProfile()
{
    static const char* const Columns[FieldCount] = {"LName", "FName", "Company", "Address", "City",
                                                     "State", "Zip",   "Phone",   "Email",   "WebAddress"};
    const QString version = QStringLiteral("Version");
    const QString layout = QStringLiteral("InvoiceLayout");
    WaitCursor wait;
    if (!modGlobal::QueryShared(&dllRuro::LoadOwner)) {
        modGlobal::CloseSharedRecordset();
        wait.restore();
        ruro::messageBox(QStringLiteral("The company profile could not be read! Close this window and try again. "),
                         ruro::MessageStyle::Critical, QString());
        return;
    }
    RecordSet& owner = *modGlobal::rsShared;
    // With several rows the last one wins.
    for (owner.moveFirst(); !owner.eof(); owner.moveNext()) {
        for (int k = 0; k < FieldCount; ++k) {
            const QVariant value = owner.value(QString::fromLatin1(Columns[k]));
            if (!value.isNull())
                txtBox[k]->setText(value.toString());
        }
        if (owner.columnIndex(version) >= 0 && !owner.value(version).isNull())
            m_version = QString::number(owner.value(version).toLongLong());
        const auto chosen = reports::invoiceLayoutNamed(owner.value(layout).toString());
        cboBox->setCurrentText(reports::invoiceLayoutName(chosen));
    }
    modGlobal::CloseSharedRecordset();
    markFieldsLoaded();
}

