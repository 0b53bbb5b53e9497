#pragma once

#include "shell/BaseForm.h"
#include "shell/RecordSetModel.h"
#include "shell/RecordsChanged.h"

#include "RecordSet.h"

#include <QList>

class QLabel;
class QPushButton;
class QTreeView;
class RecordList;
class dllRuro;

// Lists the items of one kind that are not void and voids the picked one once the
// operator confirms it: the record store takes its effect off the account's balance
// and keeps it, marked void. Void Payment and Void Invoice are this form with their
// own list, store call and words.
class VoidForm : public BaseForm
{
    Q_OBJECT

public:
    struct Kind
    {
        QString name;        // the form's object name
        QString title;       // across the top
        QString noun;        // "payment", "invoice"
        QString helpTopic;
        QList<ListColumn> columns;
        // The list columns shown under Customer, Date and Amount when an item is picked;
        // the first list column is the item's identifier.
        int customerColumn;
        int dateColumn;
        int amountColumn;
        QString amountCaption;
        // What the void does to the balance, told in the question: "%1" is the amount.
        QString effect;
        RecordSetPtr (dllRuro::*load)();
        bool (dllRuro::*voidItem)(QString&);
        RecordKinds touched;
    };

    explicit VoidForm(Kind kind, QWidget* parent = nullptr);

    void Form_Load();

    // Cascading gives child windows their size hint: room for every list column.
    QSize sizeHint() const override { return {880, 440}; }

    QLabel* Label1;
    QTreeView* lvItems;
    // The picked item's identifier (empty: none picked), customer, date and amount.
    QList<QLabel*> lblData;
    QPushButton* cmdVoid;
    QPushButton* cmdClear;
    QPushButton* cmdExit;

    RecordList* items() const { return m_items; }

public slots:
    void lvItems_Click();
    void cmdVoid_Click();
    void cmdClear_Click();
    void cmdExit_Click();

private:
    void FillList();

    Kind m_kind;
    RecordList* m_items;
};

// Utils, Void Payment and Void Invoice.
VoidForm* newVoidPaymentForm();
VoidForm* newVoidInvoiceForm();
