#pragma once

#include "shell/BaseForm.h"

#include <QList>

class QLabel;
class QPushButton;
class QTreeView;
class RecordList;

// Lists every invoice and deletes the picked one once the record store has had the
// operator confirm it. Only the invoice goes: the account's amounts stay.
class frmDeleteInvoice : public BaseForm
{
    Q_OBJECT

public:
    explicit frmDeleteInvoice(QWidget* parent = nullptr);

    void Form_Load();

    // Cascading gives child windows their size hint: room for every list column.
    QSize sizeHint() const override { return {880, 440}; }

    QLabel* Label1;
    QTreeView* lvInvoices;
    // Captions over the displays: Invoice ID, Customer, Invoice Date, Amount.
    QLabel* Label12;
    QLabel* Label11;
    QLabel* Label10;
    QLabel* Label2;
    // The picked invoice's identifier (empty: none picked), Company, date and amount.
    QList<QLabel*> lblData;
    QPushButton* cmdDelete;
    QPushButton* cmdClear;
    QPushButton* cmdExit;

    RecordList* invoices() const { return m_invoices; }

public slots:
    void lvInvoices_Click();
    void cmdDelete_Click();
    void cmdClear_Click();
    void cmdExit_Click();

private:
    void FillList();

    RecordList* m_invoices;
};
