#include "frmEditMaint.h"

#include "shell/NotesBox.h"

#include "MessageBox.h"
#include "shell/PickedRecordLabel.h"
#include "shell/RecordList.h"
#include "shell/StoreCall.h"
#include "shell/WaitCursor.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
// lvEquip columns.
constexpr int VersionText = 8;
enum Column { IdColumn = 0, TypeColumn = 1, BrandColumn = 2, ModelColumn = 3, ScheduleColumn = 6 };
} // namespace

frmEditMaint::frmEditMaint(QWidget* parent)
    : EquipmentForm(QStringLiteral("Edit Equipment and Maintenance Record"), parent)
    , lvEquip(new QTreeView(this))
    , lblPicked(new PickedRecordLabel(QStringLiteral("Editing"),
                                      QStringLiteral("No equipment record picked: choose one in the list"), this))
{
    setObjectName(QStringLiteral("frmEditMaint"));
    setHelpTopic(QStringLiteral("editequipment"));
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
    m_equip->reloadWhenChanged(RecordKind::Equipment);
    formLayout()->insertWidget(2, lvEquip, 1);
    formLayout()->insertSpacing(3, 8);
    // Beside the buttons, where the form has room to spare.
    buttonRow()->insertWidget(0, lblPicked);
    buttonRow()->insertWidget(1, statusLabel(), 1);

    auto* picked = new QLabel(this);
    picked->setObjectName(memberName(QStringLiteral("lblData"), PickedID));
    picked->hide();
    lblData.append(picked);

    setTabOrderAfter(lvEquip);
    lvEquip->setFocus(Qt::OtherFocusReason);
    pickFrom(m_equip, [this] { lvEquip_Click(); }, [this] { cmdClear_Click(); });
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
    const QVariant version = stored("Version");
    m_version = version.isNull() ? QString() : QString::number(version.toLongLong());
    lblPicked->showRecord(m_equip->text(row, IdColumn), QStringList{m_equip->text(row, TypeColumn),
                                                                    m_equip->text(row, BrandColumn),
                                                                    m_equip->text(row, ModelColumn)}
                                                            .join(QLatin1Char(' '))
                                                            .simplified());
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

bool frmEditMaint::saveChanges()
{
    WaitCursor wait;
    // Without a picked record the update would touch no row.
    if (lblData[PickedID]->text().isEmpty()) {
        wait.restore();
        ruro::messageBox(QStringLiteral("Select an Equipment record in the list first! "),
                         ruro::MessageStyle::Exclamation, QString());
        return false;
    }
    if (!ValidateEquipment() || !scheduleChosen())
        return false;
    QStringList strText;
    QList<QDateTime> datDate;
    double sngMoney = 0;
    fillArrays(strText, datDate, sngMoney);
    strText[0] = lblData[PickedID]->text();
    // Element 8 is otherwise left empty: the record store reads the version there.
    strText[VersionText] = m_version;

    const bool updated = StoreCall::write(RecordKind::Equipment, [&](dllRuro& store) {
        return store.UpdateEquipment(strText, datDate, sngMoney);
    });
    wait.restore();
    if (updated) {
        markFieldsLoaded();
        return true;
    }
    const QString notUpdated = QStringLiteral("Equipment Record was NOT Updated! ");
    if (StoreCall::lastFailure() == ruro::Failure::Changed)
        offerReload(notUpdated, QStringLiteral("record"), [this] { FillList(); });
    else
        ruro::messageBox(notUpdated, ruro::MessageStyle::Critical, QStringLiteral(" ERROR"));
    return false;
}

void frmEditMaint::cmdSave_Click()
{
    if (!saveChanges())
        return;
    if (wantsAnother(QStringLiteral("Equipment Record Updated! \r\n\r\nDo you want to edit another record? "),
                     QStringLiteral("Record Updated Successfully"))) {
        cmdClear_Click();
        FillList();
    }
}

void frmEditMaint::cmdClear_Click()
{
    // Emptied, so that nothing typed next is saved onto the last record.
    lblData[PickedID]->clear();
    m_version.clear();
    lblPicked->showNothing();
    m_equip->clearPick();
    EquipmentForm::cmdClear_Click();
}
