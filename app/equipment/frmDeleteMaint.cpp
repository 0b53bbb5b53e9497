#include "frmDeleteMaint.h"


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

constexpr int DisplayCount = 4;

struct Display
{
    const char* captionName;
    const char* caption;
};

const Display Displays[DisplayCount] = {
    {"Label11", "Equip ID"},
    {"Label10", "Equipment Type"},
    {"Label9", "Brand Name"},
    {"Label8", "Model Number/Name"},
};

QLabel* framedLabel(QWidget* parent, const QString& name, const QString& text,
                    int frameStyle = QFrame::Box | QFrame::Plain)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFrameStyle(frameStyle);
    label->setAlignment(Qt::AlignCenter);
    label->setMargin(2);
    return label;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* result = new QPushButton(caption, parent);
    result->setObjectName(QLatin1String(name));
    result->setMinimumWidth(90);
    return result;
}

} // namespace

frmDeleteMaint::frmDeleteMaint(QWidget* parent)
    : BaseForm(parent)
    , Label1(framedLabel(this, QStringLiteral("Label1"), QStringLiteral("Delete Equipment Record")))
    , lvEquip(new QTreeView(this))
{
    setObjectName(QStringLiteral("frmDeleteMaint"));
    setFont(Fonts::verdana(9));
    Label1->setFont(Fonts::verdana(14, true));
    setHeading(Label1);
    setHelpTopic(QStringLiteral("deleteequipment"));
    Label1->setMargin(4);

    lvEquip->setObjectName(QStringLiteral("lvEquip"));
    m_equip = new RecordList(lvEquip,
                             {{"EquipID", "Equip ID", ColumnFormat::Text, 70, Qt::AlignLeft},
                              {"EquipType", "Equipment Type", ColumnFormat::Text, 140, Qt::AlignHCenter},
                              {"EquipBrand", "Brand Name", ColumnFormat::Text, 130, Qt::AlignLeft},
                              {"EquipModel", "Model Name/Number", ColumnFormat::Text, 150, Qt::AlignLeft},
                              {"EquipSN", "Serial Number", ColumnFormat::Text, 130, Qt::AlignLeft},
                              {"Schedule", "Schedule", ColumnFormat::Text, 100, Qt::AlignLeft}},
                             this);
    lvEquip->setMinimumSize(740, 200);
    m_equip->reloadWhenChanged(RecordKind::Equipment);

    auto* displays = new QGridLayout;
    displays->setHorizontalSpacing(8);
    displays->setVerticalSpacing(2);
    for (int k = 0; k < DisplayCount; ++k) {
        QLabel* caption = framedLabel(this, QLatin1String(Displays[k].captionName),
                                      QLatin1String(Displays[k].caption));
        // Sunken, so that the blue of the text does not colour the frame.
        QLabel* display = framedLabel(this, memberName(QStringLiteral("lblData"), k), QString(),
                                      QFrame::Panel | QFrame::Sunken);
        setColour(display, true);
        display->setMinimumHeight(caption->sizeHint().height() + 4);
        displays->addWidget(caption, 0, k);
        displays->addWidget(display, 1, k);
        displays->setColumnStretch(k, k == 0 ? 1 : 2);
        captions.append(caption);
        lblData.append(display);
    }

    cmdDelete = button(this, "cmdDelete", QStringLiteral("&Delete"));
    cmdClear = button(this, "cmdClear", QStringLiteral("&Clear"));
    cmdExit = button(this, "cmdExit", QStringLiteral("e&Xit"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdDelete);
    buttons->addWidget(cmdClear);
    buttons->addWidget(cmdExit);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addSpacing(6);
    layout->addWidget(lvEquip, 1);
    layout->addWidget(statusLabel());
    layout->addSpacing(8);
    layout->addLayout(displays);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    setTabOrder(lvEquip, cmdClear);
    setTabOrder(cmdClear, cmdDelete);
    setTabOrder(cmdDelete, cmdExit);
    lvEquip->setFocus(Qt::OtherFocusReason);

    pickFrom(m_equip, [this] { lvEquip_Click(); }, [this] { cmdClear_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, &frmDeleteMaint::cmdDelete_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmDeleteMaint::cmdClear_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmDeleteMaint::cmdExit_Click);
    resize(sizeHint());
}

void frmDeleteMaint::Form_Load()
{
    openAsDataForm();
    FillList();
}

void frmDeleteMaint::FillList()
{
    m_equip->fill(&dllRuro::LoadDeleteMaintenance);
}

void frmDeleteMaint::lvEquip_Click()
{
    const int row = m_equip->currentRow();
    if (row < 0)
        return;
    WaitCursor wait;
    for (int k = 0; k < DisplayCount; ++k)
        lblData[k]->setText(m_equip->text(row, k));
}

void frmDeleteMaint::cmdDelete_Click()
{
    QString strID = lblData[0]->text();
    if (strID.isEmpty())
        return;
    const bool deleted = StoreCall::write(RecordKind::Equipment,
                                          [&strID](dllRuro& store) { return store.DeleteEquipMaint(strID); });
    if (!deleted) {
        ruro::messageBox(QStringLiteral("Equipment Record was NOT Deleted! "), ruro::MessageStyle::Exclamation,
                         QString());
        cmdClear_Click();
        return;
    }
    if (wantsAnother(QStringLiteral("Equipment Record Deleted! \r\n\r\nDo you want to delete another record? "),
                     QStringLiteral("Record Deleted Successfully"))) {
        cmdClear_Click();
        FillList();
    }
}

void frmDeleteMaint::cmdClear_Click()
{
    for (QLabel* display : std::as_const(lblData))
        display->clear();
    // No row stays highlighted for a record that is no longer shown.
    m_equip->clearPick();
}

void frmDeleteMaint::cmdExit_Click()
{
    closeForm();
}
