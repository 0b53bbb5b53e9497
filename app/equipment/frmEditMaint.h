#pragma once

#include "EquipmentForm.h"

class RecordList;
class QTreeView;

// Lists every equipment record, loads the one picked into the fields and writes the
// changes back; a child window of the main window.
class frmEditMaint : public EquipmentForm
{
    Q_OBJECT

public:
    explicit frmEditMaint(QWidget* parent = nullptr);

    void Form_Load();

    QTreeView* lvEquip;
    RecordList* equipList() const { return m_equip; }

public slots:
    void cmdSave_Click() override;
    void cmdClear_Click() override;
    void lvEquip_Click();

private:
    // lblData member that holds the picked record's identifier, hidden; empty when
    // none is picked.
    static constexpr int PickedID = 10;

    void FillList();

    RecordList* m_equip;
};
