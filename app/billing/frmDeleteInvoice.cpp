/*
 * Deletes an invoice picked from a list of invoices. A pick copies the row's identifier, customer,
 * date and total into four read-only displays. Delete sends the identifier from lblData[IdBox] to
 * the store in one write flagged for invoices, and then either reports the failure and clears, or
 * offers another deletion, which clears the displays and reloads the list. What is deleted depends
 * on the identifier display, not on the list's current row, so an empty display makes Delete do
 * nothing.
 */
#include "frmDeleteInvoice.h"

#include "FormParts.h"

#include "MessageBox.h"
#include "shell/Fonts.h"
#include "shell/RecordList.h"
#include "shell/StoreCall.h"
#include "shell/WaitCursor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// The Display values index lblData and follow the order of the captions in the constructor;
// DisplayCount, 4, bounds the loop.
enum Display { IdBox, CustomerBox, DateBox, AmountBox, DisplayCount };
// List columns a pick reads: 0 the identifier, 1 Company, 7 the invoice amount and 8 the date,
// matching the order of the RecordList columns below.
enum Column { IdColumn, CustomerColumn, TotalColumn = 7, DateColumn };

} // namespace

frmDeleteInvoice::frmDeleteInvoice(QWidget* parent)
    : BaseForm(parent)
    , Label1(billing::titleLabel(this, "Label1", QStringLiteral("Delete Invoice")))
    , lvInvoices(new QTreeView(this))
    , Label12(billing::captionLabel(this, QStringLiteral("Label12"), QStringLiteral("Invoice ID"), true))
    , Label11(billing::captionLabel(this, QStringLiteral("Label11"), QStringLiteral("Customer"), true))
    , Label10(billing::captionLabel(this, QStringLiteral("Label10"), QStringLiteral("Invoice Date"), true))
    , Label2(billing::captionLabel(this, QStringLiteral("Label2"), QStringLiteral("Amount"), true))
{
    setObjectName(QStringLiteral("frmDeleteInvoice"));
    setHeading(Label1);
    setHelpTopic(QStringLiteral("deleteinvoice"));
    setFont(Fonts::verdana(9));

    lvInvoices->setObjectName(QStringLiteral("lvInvoices"));
    m_invoices = new RecordList(lvInvoices,
                                {{"InvoiceID", "Invoice ID", ColumnFormat::Text, 80, Qt::AlignLeft},
                                 {"Company", "Customer", ColumnFormat::Text, 140, Qt::AlignHCenter},
                                 {"Address", "Address", ColumnFormat::Text, 130, Qt::AlignHCenter},
                                 {"City", "City", ColumnFormat::Text, 100, Qt::AlignHCenter},
                                 {"RuroID", "Customer ID", ColumnFormat::Text, 90, Qt::AlignHCenter},
                                 {"CurrentCharge", "Fee", ColumnFormat::Money, 70, Qt::AlignRight},
                                 {"PastDueAmount", "Past Due", ColumnFormat::Money, 75, Qt::AlignRight},
                                 {"InvoiceAmount", "Total", ColumnFormat::Money, 75, Qt::AlignRight},
                                 {"InvoiceDate", "Invoice Date", ColumnFormat::ShortDate, 90, Qt::AlignHCenter}},
                                this);
    lvInvoices->setMinimumHeight(150);
    m_invoices->reloadWhenChanged(RecordKind::Invoices);

    auto* picked = new QGridLayout;
    const QList<QLabel*> captions{Label12, Label11, Label10, Label2};
    // Each caption sits above its display in the same grid column, in rows 0 and 1.
    for (int k = 0; k < DisplayCount; ++k) {
        QLabel* box = billing::displayBox(this, memberName(QStringLiteral("lblData"), k), Qt::AlignHCenter);
        setColour(box, true);
        lblData.append(box);
        picked->addWidget(captions[k], 0, k);
        picked->addWidget(box, 1, k);
    }
    // The customer column gets twice the extra width given to each of the other three.
    picked->setColumnStretch(CustomerBox, 2);
    for (int k : {IdBox, DateBox, AmountBox})
        picked->setColumnStretch(k, 1);

    cmdDelete = billing::button(this, "cmdDelete", QStringLiteral("&Delete"));
    cmdClear = billing::button(this, "cmdClear", QStringLiteral("&Clear"));
    cmdExit = billing::button(this, "cmdExit", QStringLiteral("e&Xit"));
    QHBoxLayout* buttons = billing::buttonRow({cmdDelete, cmdClear, cmdExit});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(lvInvoices, 1);
    layout->addWidget(statusLabel());
    layout->addLayout(picked);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    setTabOrder(lvInvoices, cmdDelete);
    setTabOrder(cmdDelete, cmdClear);
    setTabOrder(cmdClear, cmdExit);

    pickFrom(m_invoices, [this] { lvInvoices_Click(); }, [this] { cmdClear_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, &frmDeleteInvoice::cmdDelete_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmDeleteInvoice::cmdClear_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmDeleteInvoice::cmdExit_Click);
    resize(sizeHint());
}

void frmDeleteInvoice::Form_Load()
{
    openAsDataForm();
    FillList();
}

void frmDeleteInvoice::FillList()
{
    m_invoices->fill(&dllRuro::LoadDeleteInvoices);
}

void frmDeleteInvoice::lvInvoices_Click()
{
    const int row = m_invoices->currentRow();
    // With no current row the displays stay unchanged.
    if (row < 0)
        return;
    WaitCursor wait;
    lblData[IdBox]->setText(m_invoices->text(row, IdColumn));
    lblData[CustomerBox]->setText(m_invoices->text(row, CustomerColumn));
    lblData[DateBox]->setText(m_invoices->text(row, DateColumn));
    lblData[AmountBox]->setText(m_invoices->text(row, TotalColumn));
}

void frmDeleteInvoice::cmdDelete_Click()
{
    // The identifier is read from the display, so after Clear or a failed delete nothing is sent.
    QString strID = lblData[IdBox]->text();
    if (strID.isEmpty())
        return;
    // Flagging Invoices triggers the reload of lists that follow invoice changes, this form's list
    // included.
    const bool deleted =
        StoreCall::write(RecordKind::Invoices, [&strID](dllRuro& store) { return store.DeleteInvoice(strID); });
    if (!deleted) {
        ruro::messageBox(QStringLiteral("Invoice Record Was NOT Deleted! "), ruro::MessageStyle::Exclamation,
                         QString());
        // A failed delete also clears the displays and the pick, so the operator starts again from
        // the list.
        cmdClear_Click();
        return;
    }
    if (wantsAnother(QStringLiteral("Invoice Record Deleted! \r\n\r\nDo you want to delete another Invoice? "),
                     QStringLiteral("Record Deleted Successfully"))) {
        // Another deletion starts from cleared displays and a freshly filled list.
        cmdClear_Click();
        FillList();
    }
}

void frmDeleteInvoice::cmdClear_Click()
{
    for (QLabel* box : std::as_const(lblData))
        box->clear();
    // No row stays highlighted for an invoice that is no longer shown.
    m_invoices->clearPick();
}

void frmDeleteInvoice::cmdExit_Click()
{
    closeForm();
}
