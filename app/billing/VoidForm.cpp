/*
 * Builds a void form from a Kind: its list columns, the store calls that load and void an item,
 * its words and the record kinds a void touches. Picking a list row copies four of its cells into
 * the display boxes. Void reads the identifier back from the first box, asks for confirmation,
 * calls the store, and on success may clear the form and reload the list. An empty identifier box
 * is the form's "nothing picked" state, which Clear restores. newVoidPaymentForm and
 * newVoidInvoiceForm each fill a Kind for their own kind of item.
 */
#include "VoidForm.h"

#include "FormParts.h"

#include "MessageBox.h"
#include "dllRuro.h"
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

// Indexes both lblData and the grid's columns; the order must match the captions list built in the
// constructor.
enum Display { IdBox, CustomerBox, DateBox, AmountBox, DisplayCount };

// Upper-cases only the first letter: "payment" becomes "Payment". An empty noun stays empty.
QString capitalized(const QString& noun)
{
    return noun.left(1).toUpper() + noun.mid(1);
}

} // namespace

VoidForm::VoidForm(Kind kind, QWidget* parent)
    : BaseForm(parent)
    , Label1(billing::titleLabel(this, "Label1", kind.title))
    , lvItems(new QTreeView(this))
    , m_kind(std::move(kind))
{
    setObjectName(m_kind.name);
    setHeading(Label1);
    setHelpTopic(m_kind.helpTopic);
    setFont(Fonts::verdana(9));

    lvItems->setObjectName(QStringLiteral("lvItems"));
    // The list's columns come from the Kind. It reloads when any record kind that this form's void
    // writes changes.
    m_items = new RecordList(lvItems, m_kind.columns, this);
    lvItems->setMinimumHeight(150);
    m_items->reloadWhenChanged(m_kind.touched);

    auto* picked = new QGridLayout;
    const QStringList captions{capitalized(m_kind.noun) + QStringLiteral(" ID"), QStringLiteral("Customer"),
                               QStringLiteral("Date"), m_kind.amountCaption};
    // Each column has a framed caption in row 0 and a display box in row 1, so a box and its
    // caption share the same Display index.
    for (int k = 0; k < DisplayCount; ++k) {
        QLabel* caption = billing::captionLabel(this, memberName(QStringLiteral("lblCaption"), k), captions[k], true);
        QLabel* box = billing::displayBox(this, memberName(QStringLiteral("lblData"), k), Qt::AlignHCenter);
        setColour(box, true);
        lblData.append(box);
        picked->addWidget(caption, 0, k);
        picked->addWidget(box, 1, k);
    }
    // The Customer column gets twice the share of extra width that the identifier, date and amount
    // columns get.
    picked->setColumnStretch(CustomerBox, 2);
    for (int k : {IdBox, DateBox, AmountBox})
        picked->setColumnStretch(k, 1);

    cmdVoid = billing::button(this, "cmdVoid", QStringLiteral("&Void"));
    cmdClear = billing::button(this, "cmdClear", QStringLiteral("&Clear"));
    cmdExit = billing::button(this, "cmdExit", QStringLiteral("e&Xit"));
    QHBoxLayout* buttons = billing::buttonRow({cmdVoid, cmdClear, cmdExit});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(lvItems, 1);
    layout->addWidget(statusLabel());
    layout->addLayout(picked);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    setTabOrder(lvItems, cmdVoid);
    setTabOrder(cmdVoid, cmdClear);
    setTabOrder(cmdClear, cmdExit);

    // A pick in the list fills the boxes through lvItems_Click. The second callback given to
    // pickFrom is cmdClear_Click.
    pickFrom(m_items, [this] { lvItems_Click(); }, [this] { cmdClear_Click(); });
    connect(cmdVoid, &QPushButton::clicked, this, &VoidForm::cmdVoid_Click);
    connect(cmdClear, &QPushButton::clicked, this, &VoidForm::cmdClear_Click);
    connect(cmdExit, &QPushButton::clicked, this, &VoidForm::cmdExit_Click);
    // The header fixes the size hint at 880 by 440, so the form opens large enough for every list
    // column.
    resize(sizeHint());
}

void VoidForm::Form_Load()
{
    // The form is opened as a data form before the list is filled.
    openAsDataForm();
    FillList();
}

void VoidForm::FillList()
{
    m_items->fill(m_kind.load);
}

void VoidForm::lvItems_Click()
{
    // With no current row, the boxes keep what they already show.
    const int row = m_items->currentRow();
    if (row < 0)
        return;
    // Column 0 is always the item's identifier. The other three columns are chosen by the Kind.
    lblData[IdBox]->setText(m_items->text(row, 0));
    lblData[CustomerBox]->setText(m_items->text(row, m_kind.customerColumn));
    lblData[DateBox]->setText(m_items->text(row, m_kind.dateColumn));
    lblData[AmountBox]->setText(m_items->text(row, m_kind.amountColumn));
}

void VoidForm::cmdVoid_Click()
{
    // An empty identifier means nothing is picked, since the box is filled only by a pick and
    // emptied by Clear.
    QString strID = lblData[IdBox]->text();
    if (strID.isEmpty()) {
        ruro::messageBox(QStringLiteral("Pick the %1 to void from the list. ").arg(m_kind.noun),
                         ruro::MessageStyle::Exclamation, QString());
        lvItems->setFocus(Qt::OtherFocusReason);
        return;
    }
    // For a payment with Amount text 12.00, the effect reads "Its amount of $12.00 goes back on…".
    // The question first names the item's kind, identifier, date and customer.
    const QString question = QStringLiteral("Void %1 %2 of %3 for %4?\r\n\r\n")
                                 .arg(m_kind.noun, strID, lblData[DateBox]->text(), lblData[CustomerBox]->text())
        + m_kind.effect.arg(QStringLiteral("$") + lblData[AmountBox]->text())
        + QStringLiteral(" It stays on the statements, marked void. ");
    // Any answer other than Yes leaves the item and the form unchanged.
    if (ruro::messageBox(question, ruro::MessageStyle::Question, QStringLiteral("** WARNING **"))
        != ruro::MessageAnswer::Yes)
        return;
    bool voided = false;
    {
        // The wait cursor belongs to this block only, so it is gone before any message box opens.
        WaitCursor wait;
        // The void item call is reached through the Kind's member pointer with strID, a local
        // copy. Its QString& parameter therefore never reaches the label's own text.
        voided = StoreCall::write(m_kind.touched, [&](dllRuro& store) { return (store.*m_kind.voidItem)(strID); });
    }
    // After a failure the pick is cleared, so the operator must pick the item again from the list.
    if (!voided) {
        ruro::messageBox(QStringLiteral("%1 %2 was NOT voided! ").arg(capitalized(m_kind.noun), strID),
                         ruro::MessageStyle::Exclamation, QString());
        cmdClear_Click();
        return;
    }
    // On a yes the form is cleared and the list reloaded, so the voided item, no longer listed as
    // "not void", drops out.
    if (wantsAnother(QStringLiteral("%1 %2 is void. \r\n\r\nDo you want to void another %1? ")
                         .arg(capitalized(m_kind.noun), strID),
                     QStringLiteral("Voided Successfully"))) {
        cmdClear_Click();
        FillList();
    }
}

void VoidForm::cmdClear_Click()
{
    // Emptying the identifier box returns the form to "nothing picked" for cmdVoid_Click.
    for (QLabel* box : std::as_const(lblData))
        box->clear();
    m_items->clearPick();
}

void VoidForm::cmdExit_Click()
{
    closeForm();
}

// Customer, Date and Amount are list columns 2, 3 and 4: Company, PaymentDate and Amount. A void
// writes accounts and payments.
VoidForm* newVoidPaymentForm()
{
    return new VoidForm({QStringLiteral("frmVoidPayment"),
                         QStringLiteral("Void Payment"),
                         QStringLiteral("payment"),
                         QStringLiteral("voidpayment"),
                         {{"PaymentID", "Payment ID", ColumnFormat::Text, 85, Qt::AlignLeft},
                          {"RuroID", "Account ID", ColumnFormat::Text, 85, Qt::AlignHCenter},
                          {"Company", "Customer", ColumnFormat::Text, 170, Qt::AlignLeft},
                          {"PaymentDate", "Date", ColumnFormat::ShortDate, 90, Qt::AlignHCenter},
                          {"Amount", "Amount", ColumnFormat::Money, 85, Qt::AlignRight},
                          {"Method", "Method", ColumnFormat::Text, 80, Qt::AlignHCenter},
                          {"Reference", "Reference", ColumnFormat::Text, 120, Qt::AlignLeft}},
                         2,
                         3,
                         4,
                         QStringLiteral("Amount"),
                         QStringLiteral("Its amount of %1 goes back on the account's balance, and what it paid "
                                        "of the past due is due again."),
                         &dllRuro::LoadVoidPayments,
                         &dllRuro::VoidPayment,
                         RecordKind::Accounts | RecordKind::Payments});
}

// Customer, Date and Amount are list columns 1, 8 and 5: Company, InvoiceDate and CurrentCharge.
// The Amount box therefore shows the current charge, which is all that the effect says comes off
// the balance.
VoidForm* newVoidInvoiceForm()
{
    return new VoidForm({QStringLiteral("frmVoidInvoice"),
                         QStringLiteral("Void Invoice"),
                         QStringLiteral("invoice"),
                         QStringLiteral("voidinvoice"),
                         {{"InvoiceID", "Invoice ID", ColumnFormat::Text, 80, Qt::AlignLeft},
                          {"Company", "Customer", ColumnFormat::Text, 140, Qt::AlignHCenter},
                          {"Address", "Address", ColumnFormat::Text, 130, Qt::AlignHCenter},
                          {"City", "City", ColumnFormat::Text, 100, Qt::AlignHCenter},
                          {"RuroID", "Customer ID", ColumnFormat::Text, 90, Qt::AlignHCenter},
                          {"CurrentCharge", "Fee", ColumnFormat::Money, 70, Qt::AlignRight},
                          {"PastDueAmount", "Past Due", ColumnFormat::Money, 75, Qt::AlignRight},
                          {"InvoiceAmount", "Total", ColumnFormat::Money, 75, Qt::AlignRight},
                          {"InvoiceDate", "Invoice Date", ColumnFormat::ShortDate, 90, Qt::AlignHCenter}},
                         1,
                         8,
                         5,
                         QStringLiteral("Current Charge"),
                         QStringLiteral("Its current charge of %1 comes off the account's balance."),
                         &dllRuro::LoadVoidInvoices,
                         &dllRuro::VoidInvoice,
                         RecordKind::Accounts | RecordKind::Invoices});
}
