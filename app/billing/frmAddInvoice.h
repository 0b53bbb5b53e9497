#pragma once

#include "shell/BaseForm.h"

#include <QList>

#include <optional>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QTreeView;
class RecordList;

// Issues an invoice to a picked account and shows it for printing: the account's
// address, fee and past-due amount come from the list, the invoice amount is their sum,
// and the saved invoice opens in the invoice report while the form closes.
class frmAddInvoice : public BaseForm
{
    Q_OBJECT

public:
    static constexpr int NotesLength = 250;

    explicit frmAddInvoice(QWidget* parent = nullptr);

    void Form_Load();

    // Cascading gives child windows their size hint: room for every list column.
    QSize sizeHint() const override { return {880, 600}; }

    QLabel* Label1;
    QTreeView* lvLawns;
    // 0-4 the picked account's Company, Address, City, State, Zip; 5-9 their
    // captions; 10-13 the captions of the date and the three amounts; 14 the notes'
    // caption; 15 the account balance.
    QList<QLabel*> lblData;
    QTextEdit* rtBox;
    QDateEdit* datBox;
    // Current Charge, Past Due Amount, and Invoice Amount: their sum, read-only.
    QList<QLineEdit*> txtBox;
    QLabel* Label2;
    QLabel* lblID;
    QLabel* lblCustID;
    QPushButton* cmdPrint;
    QPushButton* cmdClear;
    QPushButton* cmdExit;

    RecordList* lawns() const { return m_lawns; }

public slots:
    // Runs for every pick of a row in the list.
    void lvLawns_Click();
    void cmdPrint_Click();
    void cmdClear_Click();
    void cmdExit_Click();

protected:
    // Save and Print: checks and saves the invoice, then shows it and closes the form;
    // after a failure everything typed stays.
    bool saveChanges() override;

private:
    void FillList();
    // The amounts, in cents, once they pass the checks: current charge, past due and
    // their sum, the invoice amount.
    std::optional<QList<qint64>> ValidateInvoice();
    // The past due and balance of the list's row, and the past due as read.
    void showAccountAmounts(int row);
    QString NewInvoiceID();
    // The Save's texts from the form, in the record store's positions.
    QStringList invoiceTexts() const;
    // Invoice Amount follows the two amounts it adds up, as they are typed.
    void showInvoiceAmount();
    void ShowInvoice(const QString& invoiceId);

    RecordList* m_lawns;
    // The picked account's past due as stored when it was picked: the save goes
    // through only while the account still holds it.
    double m_pastDueRead = 0;
};
