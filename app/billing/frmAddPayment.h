#pragma once

#include "shell/BaseForm.h"

#include "RecordSet.h"

#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;
class RecordList;
class dllRuro;

// Records a payment received from a picked account. The account's past-due amount
// and balance are read afresh from the record store when the payment is saved, and
// the new amounts worked out from them replace the account's.
class frmAddPayment : public BaseForm
{
    Q_OBJECT

public:
    explicit frmAddPayment(QWidget* parent = nullptr);

    void Form_Load();

    // Cascading gives child windows their size hint: room for every list column.
    QSize sizeHint() const override { return {820, 500}; }

    QLabel* Label1;
    QTreeView* lvLawns;
    // Captions of the displays: Customer, Address, City, State / Prov, Postal Code,
    // Past Due Amount, and of the amount box and the balance.
    QLabel* Label16;
    QLabel* Label15;
    QLabel* Label14;
    QLabel* Label13;
    QLabel* Label12;
    QLabel* Label6;
    QLabel* Label4;
    QLabel* Label2;
    // 0-4 the picked account's Company, Address, City, State, Zip; 5 its past-due
    // amount; 6 its balance.
    QList<QLabel*> lblData;
    QLineEdit* txtBox; // Amount Received
    QLabel* lblID;
    QPushButton* cmdSave;
    QPushButton* cmdClear;
    QPushButton* cmdExit;

    RecordList* lawns() const { return m_lawns; }

public slots:
    void lvLawns_Click();
    void cmdSave_Click();
    void cmdClear_Click();
    void cmdExit_Click();

private:
    void FillList();
    bool ValidatePayment();
    // The account's amount from GetPastDue or GetAcctBalance; 0 when the read fails or
    // finds nothing.
    double ReadAmount(RecordSetPtr (dllRuro::*query)(QString&), const QString& column);

    RecordList* m_lawns;
};
