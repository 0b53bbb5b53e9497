#pragma once

#include "shell/BaseForm.h"

#include <QList>

class QLabel;
class QPushButton;
class QTreeView;
class RecordList;

// Lists every customer account with its name and address; the picked account is
// shown in three labels and deleted once the record store's question is answered.
class frmDeleteRuro : public BaseForm
{
    Q_OBJECT

public:
    explicit frmDeleteRuro(QWidget* parent = nullptr);

    void Form_Load();

    // At least the client area the form was designed with.
    QSize sizeHint() const override;

    QLabel* Label10;
    QTreeView* lvLawns;
    QLabel* lblID;
    QLabel* Label8;
    QLabel* Label7;
    // The picked account's identifier, customer and address; the identifier shown is
    // the one Delete removes.
    QList<QLabel*> lblData;
    QPushButton* cmdDelete;
    QPushButton* cmdClear;
    QPushButton* cmdExit;
    RecordList* lawns() const { return m_lawns; }

public slots:
    void lvLawns_Click();
    void cmdDelete_Click();
    void cmdClear_Click();
    void cmdExit_Click();

private:
    void LoadAccountList();

    RecordList* m_lawns;
};
