#pragma once

#include "EquipmentForm.h"

// Enters a new piece of equipment with its maintenance schedule; a child window of
// the main window.
class frmAddMaintenance : public EquipmentForm
{
    Q_OBJECT

public:
    explicit frmAddMaintenance(QWidget* parent = nullptr);

    void Form_Load();

public slots:
    void cmdSave_Click() override;

protected:
    // Checks and inserts the record; after a failure everything typed stays.
    bool saveChanges() override;

private:
    // "M-" and the number after the highest equipment row's; empty when it cannot be
    // read.
    static QString NewMaintID();
};
