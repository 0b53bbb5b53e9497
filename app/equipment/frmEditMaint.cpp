#include "frmEditMaint.h"

#include "shell/NotesBox.h"

#include "MessageBox.h"
#include "shell/RecordList.h"
#include "shell/WaitCursor.h"
#include "shell/modGlobal.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
// lvEquip columns.
enum Column { IdColumn = 0, TypeColumn = 1, BrandColumn = 2, ScheduleColumn = 6 };
} // namespace

frmEditMaint::frmEditMaint(QWidget* parent)
    : EquipmentForm(QStringLiteral("Edit Equipment and Maintenance Record"), parent)
    , lvEquip(new QTreeView(this))
{
    setObjectName(QStringLiteral("frmEditMaint"));
    lvEquip->setObjectName(QStringLiteral("lvEquip"));
    const Qt::Alignment centred = Qt::AlignHCenter;
    m_equip = new RecordList(lvEquip,
                             {{"EquipID", "Equip ID", ColumnFormat::Text, 58, Qt::AlignLeft},
                              {"EquipType", "Equipment Type", ColumnFormat::Text, 112, centred},
                              {"EquipBrand", "Brand Name", ColumnFormat::Text, 96, centred},
                              {"EquipModel", "Model Name / Number", ColumnFormat::Text, 140, centred},
                              {"EquipSN", "Serial Number", ColumnFormat::Text, 104, centred},
                              {"EquipColor", "Color", ColumnFormat::Text, 64, centred},
                              {"Schedule", "Schedule", ColumnFormat::Text, 86, centred},
                              {"DateAccquired", "Accquired", ColumnFormat::ShortDate, 78, centred},
                              {"DateNextMaint", "Next Maint", ColumnFormat::ShortDate, 78, centred},
                              {"EquipCost", "Orig. Cost", ColumnFormat::Money, 82, Qt::AlignRight}},
                             this);
    lvEquip->setMinimumSize(900, 150);
    formLayout()->insertWidget(2, lvEquip, 1);
    formLayout()->insertSpacing(3, 8);

    auto* picked = new QLabel(this);
    picked->setObjectName(memberName(QStringLiteral("lblData"), PickedID));
    picked->hide();
    lblData.append(picked);

    setTabOrderAfter(lvEquip);
    lvEquip->setFocus(Qt::OtherFocusReason);
    connect(lvEquip, &QTreeView::clicked, this, &frmEditMaint::lvEquip_Click);
    connect(lvEquip, &QTreeView::activated, this, &frmEditMaint::lvEquip_Click);
    resize(sizeHint());
}

void frmEditMaint::Form_Load()
{
    openAsDataForm();
    FillList();
}

void frmEditMaint::FillList()
{
    m_equip->fill(&dllRuro::LoadEquip);
}

void frmEditMaint::lvEquip_Click()
{
    const int row = m_equip->currentRow();
    if (row < 0)
        return;
    WaitCursor wait;
    const RecordSet& records = *m_equip->model()->recordSet();
    const int record = m_equip->recordRow(row);
    const auto stored = [&](const char* column) {
        const int index = records.columnIndex(QLatin1String(column));
        return index < 0 ? QVariant() : records.valueAt(record, index);
    };

    lblData[PickedID]->setText(m_equip->text(row, IdColumn));
    // A type the list does not offer leaves it without a selection, so that saving
    // asks for one instead of writing the previous record's type.
    cboBox->setCurrentIndex(cboBox->findText(m_equip->text(row, TypeColumn), Qt::MatchFixedString));
    for (int k = Brand; k <= Color; ++k)
        txtBox[k]->setText(m_equip->text(row, BrandColumn + k));
    const QVariant cost = stored("EquipCost");
    if (cost.isNull())
        txtBox[OriginalCost]->clear();
    else
        showCost(cost.toDouble());
    const std::pair<Date, const char*> dates[] = {{Accquired, "DateAccquired"}, {NextMaintenance, "DateNextMaint"}};
    for (const auto& [picker, column] : dates) {
        const QDateTime value = stored(column).toDateTime();
        if (value.isValid())
            datBox[picker]->setDate(value.date());
    }
    selectSchedule(m_equip->text(row, ScheduleColumn));
    rtBox->setStoredText(stored("Notes").toString());
}

void frmEditMaint::cmdSave_Click()
{
    WaitCursor wait;
    // Without a picked record the update would touch no row and still report success.
    if (lblData[PickedID]->text().isEmpty()) {
        wait.restore();
        ruro::messageBox(QStringLiteral("Select an Equipment record in the list first! "),
                         ruro::MessageStyle::Exclamation, QString());
        return;
    }
    if (!ValidateEquipment())
        return;
    QStringList strText;
    QList<QDateTime> datDate;
    double sngMoney = 0;
    fillArrays(strText, datDate, sngMoney);
    strText[0] = lblData[PickedID]->text();

    const bool updated = modGlobal::SharedRuro && modGlobal::SharedRuro->UpdateEquipment(strText, datDate, sngMoney);
    wait.restore();
    if (!updated) {
        ruro::messageBox(QStringLiteral("Equipment Record was NOT Updated! "), ruro::MessageStyle::Critical,
                         QStringLiteral(" ERROR"));
        cmdClear_Click();
        return;
    }
    if (wantsAnother(QStringLiteral("Equipment Record Updated! \r\n\r\nDo you want to edit another record? "),
                     QStringLiteral("Record Updated Successfully"))) {
        cmdClear_Click();
        FillList();
    }
}

void frmEditMaint::cmdClear_Click()
{
    EquipmentForm::cmdClear_Click();
    lblData[PickedID]->clear();
}
