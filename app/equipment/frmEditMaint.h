#pragma once

#include "EquipmentForm.h"

class PickedRecordLabel;
class RecordList;
class QTreeView;

// Lists every equipment record, loads the highlighted one into the fields and writes
// the changes back; a child window of the main window.
class frmEditMaint : public EquipmentForm
{
    Q_OBJECT

public:
    explicit frmEditMaint(QWidget* parent = nullptr);

    void Form_Load();

    QTreeView* lvEquip;
    // What the operator sees of the pick: identifier, type, brand and model.
    PickedRecordLabel* lblPicked;
    RecordList* equipList() const { return m_equip; }

public slots:
    void cmdSave_Click() override;
    void cmdClear_Click() override;
    // Runs for every pick of a row in the list.
    void lvEquip_Click();

protected:
    // Checks and writes the picked record back; after a failure everything typed stays.
    bool saveChanges() override;

private:
    // lblData member that holds the picked record's identifier, hidden; empty when
    // none is picked.
    static constexpr int PickedID = 10;

    void FillList();

    RecordList* m_equip;
    // The version of the record as loaded, which the update must still find.
    QString m_version;
};
