#include "frmEditRuro.h"

#include "AccountList.h"
#include "shell/AmountText.h"
#include "shell/NotesBox.h"
#include "Twips.h"

#include "Formats.h"
#include "MessageBox.h"
#include "shell/RecordList.h"
#include "shell/WaitCursor.h"
#include "shell/modGlobal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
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

} // namespace

frmEditRuro::frmEditRuro(QWidget* parent)
    : AccountForm(Kind::Edit, parent)
    , lvLawns(new QTreeView(this))
    , lblID(new QLabel(this))
{
    setObjectName(QStringLiteral("frmEditRuro"));
    lvLawns->setObjectName(QStringLiteral("lvLawns"));
    lvLawns->setMinimumHeight(Twips::toPixels(lvLawns, 2400));
    m_lawns = makeAccountList(lvLawns, Columns, this);
    lblID->setObjectName(QStringLiteral("lblID"));
    lblID->hide();
    formLayout()->insertWidget(1, lvLawns, 1);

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

    connect(lvLawns, &QTreeView::clicked, this, &frmEditRuro::lvLawns_Click);
    connect(lvLawns, &QTreeView::activated, this, &frmEditRuro::lvLawns_Click);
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
    for (int k = 0; k < FeeField; ++k)
        txtBox[k]->setText(cell(FieldColumns[k]));
    txtBox[FeeField]->setText(AmountText::fitBox(cell(Fee), txtBox[FeeField]->maxLength()));
    if (const QDateTime start = ruro::parseDateText(cell(StartDate)); start.isValid())
        datBox->setDate(start.date());
    if (const int item = cboBox->findText(cell(Schedule), Qt::MatchFixedString); item >= 0)
        cboBox->setCurrentIndex(item);
    for (int k = 0; k < ServiceCount; ++k)
        chkBox[k]->setChecked(cell(FirstService + k) == Yes);
    rtBox->setStoredText(cell(Notes));
}

void frmEditRuro::cmdSave_Click()
{
    modGlobal::TrimFields(this);
    // Without a picked account the update would match no row and still succeed.
    if (lblID->text().isEmpty()) {
        ruro::messageBox(QStringLiteral("Select an Account in the list first! "), ruro::MessageStyle::Exclamation,
                         QString());
        lvLawns->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!ValidateAccount())
        return;
    bool updated = false;
    {
        WaitCursor wait;
        QStringList strText = accountArray(lblID->text());
        double sngMoney = feeAmount();
        QDateTime datDate = startDate();
        if (modGlobal::SharedRuro)
            updated = modGlobal::SharedRuro->UpdateRuro(strText, sngMoney, datDate);
    }
    if (updated) {
        if (wantsAnother(QStringLiteral("Customer Account Record Updated! \r\n\r\nDo you want to edit another Account? "),
                         QStringLiteral("Record Updated Successfully"))) {
            cmdClear_Click();
            LoadAccountList();
        }
        return;
    }
    ruro::messageBox(QStringLiteral("Account Record was NOT Updated! "), ruro::MessageStyle::Critical, QString());
    cmdClear_Click();
}

void frmEditRuro::cmdClear_Click()
{
    clearFields();
    lblID->hide();
}

void frmEditRuro::cmdExit_Click()
{
    closeForm();
}
