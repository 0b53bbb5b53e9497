#pragma once

#include "shell/BaseForm.h"

#include "RecordSet.h"

#include <QList>

#include <optional>

class PickedRecordLabel;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;
class RecordList;
class dllRuro;

// Records a payment received from a picked account. The account's past-due amount
// and balance are read afresh from the record store when the payment is saved, and
// the new amounts worked out from them replace the account's; the payment itself is
// kept with its date, method and reference.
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
    // The payment's date (today unless changed), how it came, and a check number or
    // other reference, with their captions.
    QLabel* lblPaymentDate;
    QLabel* lblMethod;
    QLabel* lblReference;
    QDateEdit* datBox;
    QComboBox* cboBox;
    QLineEdit* txtReference;
    QLabel* lblID;
    // What the operator sees of the pick: the account's identifier and customer.
    PickedRecordLabel* lblPicked;
    QPushButton* cmdSave;
    QPushButton* cmdClear;
    QPushButton* cmdExit;

    RecordList* lawns() const { return m_lawns; }

public slots:
    // Runs for every pick of a row in the list.
    void lvLawns_Click();
    void cmdSave_Click();
    void cmdClear_Click();
    void cmdExit_Click();

protected:
    // Checks the amount, reads the account afresh and records the payment; after a
    // failure the amount typed stays.
    bool saveChanges() override;

private:
    // What reading one of the account's amounts came to.
    enum class Read { Done, Failed, NoAccount };

    void FillList();
    // The amount received in cents, once it and the payment's date and method pass
    // the checks.
    std::optional<qint64> ValidatePayment();
    // The payment form's own fields as they start: today, Cash, no reference.
    void resetPaymentDetails();
    // The account's amount from GetPastDue or GetAcctBalance, as stored; an empty
    // amount is 0.
    Read ReadAmount(RecordSetPtr (dllRuro::*query)(QString&), const QString& column, double& amount);

    RecordList* m_lawns;
};
