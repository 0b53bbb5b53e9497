#include "frmEditRuro.h"

#include "AccountList.h"
#include "shell/AmountText.h"
#include "shell/NotesBox.h"
#include "Twips.h"

#include "Formats.h"
#include "MessageBox.h"
#include "shell/PickedRecordLabel.h"
#include "shell/RecordList.h"
#include "shell/StoreCall.h"
#include "shell/WaitCursor.h"
#include "shell/modGlobal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

const QList<AccountColumn> Columns{
    {"RuroID", "Acct ID", 1200},
    {"RuroName", "Account Name", 3000},
    {"LName", "Last Name", 1750},
    {"FName", "First Name", 1500},
    {"Address", "Address", 3000},
    {"City", "City", 2500},
    {"State", "State", 800},
    {"Zip", "Postal Code", 1500},
    {"Phone1", "Telephone", 1500},
    {"Fee", "Fee", 1000, Qt::AlignRight, ColumnFormat::Money},
    {"StartDate", "Start Date", 1500, Qt::AlignLeft, ColumnFormat::ShortDate},
    {"Schedule", "Schedule", 1500},
    {"Mow", "Mow", 800},
    {"Edge", "Edge", 800},
    {"Mulch", "Mulch", 800},
    {"Rake", "Rake", 800},
    {"Vacuum", "Vacuum", 800},
    {"Spray", "Spray", 800},
    {"Fertilize", "Fertilize", 800},
    {"Blow", "Blow", 800},
    {"Water", "Water", 800},
    {"Other", "Other", 800},
    {"Notes", "Notes", 2500},
    {"Company", "Company", 2500},
};

// Text boxes 0-7 and the list columns they are filled from.
constexpr int FieldColumns[AccountForm::FeeField] = {
    frmEditRuro::LastName, frmEditRuro::FirstName, frmEditRuro::Company,    frmEditRuro::Address,
    frmEditRuro::City,     frmEditRuro::State,     frmEditRuro::PostalCode, frmEditRuro::Telephone,
};

const QString Yes = QStringLiteral("YES");
constexpr int AccountNameColumn = 1;

} // namespace

frmEditRuro::frmEditRuro(QWidget* parent)
    : AccountForm(Kind::Edit, parent)
    , lvLawns(new QTreeView(this))
    , lblID(new QLabel(this))
    , lblPicked(new PickedRecordLabel(QStringLiteral("Editing"),
                                      QStringLiteral("No account picked: choose one in the list"), this))
{
    setObjectName(QStringLiteral("frmEditRuro"));
    lvLawns->setObjectName(QStringLiteral("lvLawns"));
    lvLawns->setMinimumHeight(Twips::toPixels(lvLawns, 2400));
    m_lawns = makeAccountList(lvLawns, Columns, this);
    m_lawns->reloadWhenChanged(RecordKind::Accounts);
    lblID->setObjectName(QStringLiteral("lblID"));
    lblID->hide();
    formLayout()->insertWidget(1, lvLawns, 1);
    auto* picked = new QHBoxLayout;
    picked->addWidget(lblPicked);
    picked->addStretch();
    picked->addWidget(statusLabel());
    formLayout()->insertLayout(2, picked);

    // Here a service box with the focus lights up the "Services" caption, and a click
    // marks only the box itself.
    for (QCheckBox* box : std::as_const(chkBox)) {
        setCaption(box, lblData[11]);
        connect(box, &QCheckBox::toggled, this, [box](bool checked) { setHighlighted(box, checked); });
    }

    QList<QWidget*> order = tabOrder();
    order.prepend(lvLawns);
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);

    pickFrom(m_lawns, [this] { lvLawns_Click(); }, [this] { cmdClear_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, &frmEditRuro::cmdSave_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmEditRuro::cmdClear_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmEditRuro::cmdExit_Click);
    lvLawns->setFocus(Qt::OtherFocusReason);
}

void frmEditRuro::Form_Load()
{
    openAsDataForm();
    lblID->hide();
    LoadAccountList();
}

void frmEditRuro::LoadAccountList()
{
    m_lawns->fill(&dllRuro::LoadLawns);
}

void frmEditRuro::lvLawns_Click()
{
    const int row = m_lawns->currentRow();
    if (row < 0)
        return;
    WaitCursor wait;
    const auto cell = [this, row](int column) { return m_lawns->text(row, column); };
    lblID->setText(cell(AcctID));
    const QVariant version = m_lawns->value(row, QStringLiteral("Version"));
    m_version = version.isNull() ? QString() : QString::number(version.toLongLong());
    lblPicked->showRecord(cell(AcctID), cell(AccountNameColumn).isEmpty() ? cell(Company) : cell(AccountNameColumn));
    for (int k = 0; k < FeeField; ++k)
        txtBox[k]->setText(cell(FieldColumns[k]));
    txtBox[FeeField]->setText(AmountText::fitBox(cell(Fee), txtBox[FeeField]->maxLength()));
    if (const QDateTime start = ruro::parseDateText(cell(StartDate)); start.isValid())
        datBox->setDate(start.date());
    // A schedule the list does not offer leaves it without a choice, so that saving asks
    // for one instead of writing the previous account's.
    cboBox->setCurrentIndex(cboBox->findText(cell(Schedule), Qt::MatchFixedString));
    for (int k = 0; k < ServiceCount; ++k)
        chkBox[k]->setChecked(cell(FirstService + k) == Yes);
    rtBox->setStoredText(cell(Notes));
}

bool frmEditRuro::saveChanges()
{
    modGlobal::TrimFields(this);
    // Without a picked account the update would match no row.
    if (lblID->text().isEmpty()) {
        ruro::messageBox(QStringLiteral("Select an Account in the list first! "), ruro::MessageStyle::Exclamation,
                         QString());
        lvLawns->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (!ValidateAccount())
        return false;
    bool updated = false;
    {
        WaitCursor wait;
        QStringList strText = accountArray(lblID->text());
        if (!m_version.isEmpty())
            strText.append(m_version);
        double sngMoney = feeAmount();
        QDateTime datDate = startDate();
        updated = StoreCall::write(RecordKind::Accounts,
                                   [&](dllRuro& store) { return store.UpdateRuro(strText, sngMoney, datDate); });
    }
    if (updated) {
        markFieldsLoaded();
        return true;
    }
    const QString notUpdated = QStringLiteral("Account Record was NOT Updated! ");
    if (StoreCall::lastFailure() == ruro::Failure::Changed)
        offerReload(notUpdated, QStringLiteral("account"), [this] { LoadAccountList(); });
    else
        ruro::messageBox(notUpdated, ruro::MessageStyle::Critical, QString());
    return false;
}

void frmEditRuro::cmdSave_Click()
{
    if (!saveChanges())
        return;
    if (wantsAnother(QStringLiteral("Customer Account Record Updated! \r\n\r\nDo you want to edit another Account? "),
                     QStringLiteral("Record Updated Successfully"))) {
        cmdClear_Click();
        LoadAccountList();
    }
}

void frmEditRuro::cmdClear_Click()
{
    // Emptied, so that nothing typed next is saved onto the last account.
    lblID->clear();
    lblID->hide();
    m_version.clear();
    lblPicked->showNothing();
    m_lawns->clearPick();
    clearFields();
}

void frmEditRuro::cmdExit_Click()
{
    closeForm();
}
