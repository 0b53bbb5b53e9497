#pragma once

#include "shell/BaseForm.h"

#include <QList>

class QLabel;
class QPushButton;
class QTreeView;
class RecordList;

// Lists every equipment record and deletes the one picked, once the record store has
// had the operator confirm; a child window of the main window.
class frmDeleteMaint : public BaseForm
{
    Q_OBJECT

public:
    explicit frmDeleteMaint(QWidget* parent = nullptr);

    void Form_Load();

    QLabel* Label1;
    QTreeView* lvEquip;
    // Captions over the display boxes: Label11 over lblData 0 ... Label8 over lblData 3.
    QList<QLabel*> captions;
    // The picked record's identifier, type, brand and model; lblData 0 empty means none
    // is picked.
    QList<QLabel*> lblData;
    QPushButton* cmdDelete;
    QPushButton* cmdClear;
    QPushButton* cmdExit;

    RecordList* equipList() const { return m_equip; }

public slots:
    void lvEquip_Click();
    void cmdDelete_Click();
    void cmdClear_Click();
    void cmdExit_Click();

private:
    void FillList();

    RecordList* m_equip;
};
