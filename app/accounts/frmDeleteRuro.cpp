#include "frmDeleteRuro.h"

#include "AccountList.h"
#include "Twips.h"

#include "MessageBox.h"
#include "shell/Fonts.h"
#include "shell/RecordList.h"
#include "shell/StoreCall.h"
#include "shell/WaitCursor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

const QList<AccountColumn> Columns{
    {"RuroID", "Acct ID", 1440},
    {"Company", "Customer", 2500, Qt::AlignHCenter},
    {"Address", "Address", 2500, Qt::AlignHCenter},
    {"City", "City", 2000, Qt::AlignHCenter},
    {"State", "State", 1000, Qt::AlignHCenter},
    {"Zip", "Zip", 1440, Qt::AlignHCenter},
};
constexpr int CustomerColumn = 1;
constexpr int AddressColumn = 2;

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* result = new QPushButton(caption, parent);
    result->setObjectName(QLatin1String(name));
    result->setMinimumWidth(100);
    return result;
}

QLabel* label(QWidget* parent, const char* name, const QString& text)
{
    auto* result = new QLabel(text, parent);
    result->setObjectName(QLatin1String(name));
    return result;
}

} // namespace

frmDeleteRuro::frmDeleteRuro(QWidget* parent)
    : BaseForm(parent)
    , Label10(label(this, "Label10", QStringLiteral("Delete Customer Account")))
    , lvLawns(new QTreeView(this))
    , lblID(label(this, "lblID", QStringLiteral("Acct ID")))
    , Label8(label(this, "Label8", QStringLiteral("Customer")))
    , Label7(label(this, "Label7", QStringLiteral("Address")))
    , cmdDelete(button(this, "cmdDelete", QStringLiteral("&Delete")))
    , cmdClear(button(this, "cmdClear", QStringLiteral("&Clear")))
    , cmdExit(button(this, "cmdExit", QStringLiteral("e&Xit")))
{
    setObjectName(QStringLiteral("frmDeleteRuro"));
    setFont(Fonts::verdana(9));
    Label10->setFont(Fonts::verdana(12, true));
    Label10->setAlignment(Qt::AlignCenter);
    setHeading(Label10);
    setHelpTopic(QStringLiteral("deleteaccount"));
    lvLawns->setObjectName(QStringLiteral("lvLawns"));
    m_lawns = makeAccountList(lvLawns, Columns, this);
    m_lawns->reloadWhenChanged(RecordKind::Accounts);

    auto* picked = new QGridLayout;
    picked->setHorizontalSpacing(8);
    const QList<QLabel*> captions{lblID, Label8, Label7};
    for (int k = 0; k < captions.size(); ++k) {
        auto* shown = new QLabel(this);
        shown->setObjectName(memberName(QStringLiteral("lblData"), k));
        QPalette palette = shown->palette();
        palette.setColor(QPalette::Window, palette.color(QPalette::ToolTipBase));
        shown->setPalette(palette);
        shown->setAutoFillBackground(true);
        setColour(shown, true);
        shown->setFrameShape(QFrame::Panel);
        shown->setFrameShadow(QFrame::Sunken);
        shown->setMinimumHeight(shown->sizeHint().height() + 6);
        lblData.append(shown);
        picked->addWidget(captions[k], 0, k);
        picked->addWidget(shown, 1, k);
    }
    picked->setColumnStretch(0, 1);
    picked->setColumnStretch(1, 2);
    picked->setColumnStretch(2, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdDelete);
    buttons->addStretch();
    buttons->addWidget(cmdClear);
    buttons->addStretch();
    buttons->addWidget(cmdExit);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label10);
    layout->addWidget(lvLawns, 1);
    layout->addWidget(statusLabel());
    layout->addSpacing(4);
    layout->addLayout(picked);
    layout->addSpacing(6);
    layout->addLayout(buttons);

    setTabOrder(lvLawns, cmdExit);
    setTabOrder(cmdExit, cmdDelete);
    setTabOrder(cmdDelete, cmdClear);

    pickFrom(m_lawns, [this] { lvLawns_Click(); }, [this] { cmdClear_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, &frmDeleteRuro::cmdDelete_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmDeleteRuro::cmdClear_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmDeleteRuro::cmdExit_Click);
    lvLawns->setFocus(Qt::OtherFocusReason);
}

QSize frmDeleteRuro::sizeHint() const
{
    return BaseForm::sizeHint().expandedTo(Twips::toPixels(this, QSize(9915, 5250)));
}

void frmDeleteRuro::Form_Load()
{
    openAsDataForm();
    LoadAccountList();
}

void frmDeleteRuro::LoadAccountList()
{
    m_lawns->fill(&dllRuro::LoadDeleteLawns);
}

void frmDeleteRuro::lvLawns_Click()
{
    const int row = m_lawns->currentRow();
    if (row < 0)
        return;
    WaitCursor wait;
    lblData[0]->setText(m_lawns->text(row, 0));
    lblData[1]->setText(m_lawns->text(row, CustomerColumn));
    lblData[2]->setText(m_lawns->text(row, AddressColumn));
}

void frmDeleteRuro::cmdDelete_Click()
{
    QString strID = lblData[0]->text();
    if (strID.isEmpty())
        return;
    const bool deleted =
        StoreCall::write(RecordKind::Accounts, [&strID](dllRuro& store) { return store.DeleteRuro(strID); });
    if (deleted) {
        if (wantsAnother(QStringLiteral("Customer Account Record Deleted! \r\n\r\nDo you want to delete another Account? "),
                         QStringLiteral("Record Deleted Successfully"))) {
            cmdClear_Click();
            LoadAccountList();
        }
        return;
    }
    ruro::messageBox(QStringLiteral("Account Record was NOT Deleted! "), ruro::MessageStyle::Exclamation, QString());
    cmdClear_Click();
}

void frmDeleteRuro::cmdClear_Click()
{
    for (QLabel* shown : std::as_const(lblData))
        shown->clear();
    // No row stays highlighted for an account that is no longer shown.
    m_lawns->clearPick();
}

void frmDeleteRuro::cmdExit_Click()
{
    closeForm();
}
