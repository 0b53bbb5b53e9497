#pragma once

#include "shell/BaseForm.h"

class QLabel;
class QPushButton;
class QTreeView;
class RecordList;

// Reports, Invoices...: every invoice, newest first, from which any one opens again
// in the preview, to print or save as PDF in the layout the company profile chose.
class frmInvoiceList : public BaseForm
{
    Q_OBJECT

public:
    explicit frmInvoiceList(QWidget* parent = nullptr);

    void Form_Load();

    // Cascading gives child windows their size hint: room for every list column.
    QSize sizeHint() const override { return {860, 440}; }

    QLabel* Label1;
    QTreeView* lvInvoices;
    QPushButton* cmdOpen;
    QPushButton* cmdExit;

    RecordList* invoices() const { return m_invoices; }

public slots:
    // Opens the picked invoice's preview beside this window, which stays open for the next.
    void cmdOpen_Click();
    void cmdExit_Click();

private:
    RecordList* m_invoices;
};
