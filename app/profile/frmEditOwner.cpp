#include "frmEditOwner.h"

#include "shell/WaitCursor.h"
#include "shell/modGlobal.h"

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
    static const char* const Columns[FieldCount] = {"LName", "FName", "Company", "Address",
                                                     "City",  "State", "Zip",     "Phone"};
    WaitCursor wait;
    modGlobal::QueryShared(&dllRuro::LoadOwner);
    if (RecordSet* owner = modGlobal::rsShared.get()) {
        // With several rows the last one wins.
        for (owner->moveFirst(); !owner->eof(); owner->moveNext()) {
            for (int k = 0; k < FieldCount; ++k) {
                const QVariant value = owner->value(QString::fromLatin1(Columns[k]));
                if (!value.isNull())
                    txtBox[k]->setText(value.toString());
            }
        }
    }
    modGlobal::CloseSharedRecordset();
}
