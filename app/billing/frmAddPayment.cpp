/*
 * Records a payment against an account picked from a list of accounts showing each one's past-due
 * amount and balance. A pick copies the row's address and amounts into read-only displays and
 * keeps the account's identifier in the hidden lblID. Save checks the amount and date, reads the
 * past-due amount and balance afresh through the shared recordset, works out the new amounts in
 * cents with applyPayment, and writes them with the payment's details in one store call. Clear
 * resets the displays, the payment fields and the pick; after a save, choosing to add another
 * clears the form and reloads the list.
 */
#include "frmAddPayment.h"

#include "FormParts.h"

#include "MessageBox.h"
#include "shell/AmountField.h"
#include "shell/AmountText.h"
#include "shell/DatePicker.h"
#include "shell/Fonts.h"
#include "shell/PickedRecordLabel.h"
#include "shell/RecordList.h"
#include "shell/StoreCall.h"
#include "shell/WaitCursor.h"
#include "shell/modGlobal.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

constexpr int CustomerBoxes = 5; // Company, Address, City, State, Zip
// Indexes into lblData after the five address displays: past due at 5 and balance at 6, so the
// constructor's loop up to BalanceBox makes seven displays.
constexpr int PastDueBox = 5;
constexpr int BalanceBox = 6;

// List columns: the account's identifier, its five address fields, two amounts.
enum Column { IdColumn, FirstAddressColumn, PastDueColumn = 6, BalanceColumn };

// The amounts a payment leaves on the account, in cents. The whole payment always
// comes off the balance; it pays the past-due amount first, and what exceeds that
// amount leaves nothing past due.
struct PaymentResult
{
    qint64 pastDue;
    qint64 balance;
};

// Works in whole cents so the subtraction is exact. Example: past due 5000 and balance 12000 with
// 3000 received give {2000, 9000}; with 8000 received they give {0, 4000}; a payment equal to the
// past due takes the second branch and also leaves 0.
PaymentResult applyPayment(qint64 received, qint64 pastDue, qint64 balance)
{
    // A zero or negative past-due amount is returned as 0, and only the balance falls.
    if (pastDue <= 0 || pastDue < received)
        return {0, balance - received};
    return {pastDue - received, balance - received};
}

using AmountText::fromCents;
using AmountText::toCents;

// "$##,##0.#0" from the list's "##,##0.#0": the same digits behind a dollar sign.
QString dollars(const QString& listAmount)
{
    // An empty list cell stays empty rather than becoming a bare dollar sign.
    if (listAmount.isEmpty())
        return QString();
    // The minus goes before the dollar sign: "-1,250.00" shows as "-$1,250.00".
    if (listAmount.startsWith(QLatin1Char('-')))
        return QStringLiteral("-$") + listAmount.mid(1);
    return QStringLiteral("$") + listAmount;
}

} // namespace

frmAddPayment::frmAddPayment(QWidget* parent)
    : BaseForm(parent)
    , Label1(billing::titleLabel(this, "Label1", QStringLiteral("Payment Received")))
    , lvLawns(new QTreeView(this))
    , Label16(billing::captionLabel(this, QStringLiteral("Label16"), QStringLiteral("Customer")))
    , Label15(billing::captionLabel(this, QStringLiteral("Label15"), QStringLiteral("Address")))
    , Label14(billing::captionLabel(this, QStringLiteral("Label14"), QStringLiteral("City")))
    , Label13(billing::captionLabel(this, QStringLiteral("Label13"), QStringLiteral("State / Prov")))
    , Label12(billing::captionLabel(this, QStringLiteral("Label12"), QStringLiteral("Postal Code")))
    , Label6(billing::captionLabel(this, QStringLiteral("Label6"), QStringLiteral("Past Due Amount")))
    , Label4(billing::captionLabel(this, QStringLiteral("Label4"), QStringLiteral("Amount Received")))
    , Label2(billing::captionLabel(this, QStringLiteral("Label2"), QStringLiteral("Account Balance")))
    , txtBox(new QLineEdit(this))
    , lblPaymentDate(billing::captionLabel(this, QStringLiteral("lblPaymentDate"), QStringLiteral("Payment Date")))
    , lblMethod(billing::captionLabel(this, QStringLiteral("lblMethod"), QStringLiteral("Method")))
    , lblReference(billing::captionLabel(this, QStringLiteral("lblReference"), QStringLiteral("Reference")))
    , datBox(new DatePicker(this))
    , cboBox(new QComboBox(this))
    , txtReference(new QLineEdit(this))
    , lblID(new QLabel(this))
    , lblPicked(new PickedRecordLabel(QStringLiteral("Payment from"),
                                      QStringLiteral("No account picked: choose one in the list"), this))
{
    setObjectName(QStringLiteral("frmAddPayment"));
    setHeading(Label1);
    setHelpTopic(QStringLiteral("addpayment"));
    setFont(Fonts::verdana(9));

    lvLawns->setObjectName(QStringLiteral("lvLawns"));
    // The column order must match the Column enum: the identifier at 0, Company through Zip at 1
    // to 5, and the two money columns at 6 and 7, which lvLawns_Click reads.
    m_lawns = new RecordList(lvLawns,
                             {{"RuroID", "Account ID", ColumnFormat::Text, 85, Qt::AlignLeft},
                              {"Company", "Customer", ColumnFormat::Text, 160, Qt::AlignHCenter},
                              {"Address", "Address", ColumnFormat::Text, 150, Qt::AlignHCenter},
                              {"City", "City", ColumnFormat::Text, 110, Qt::AlignHCenter},
                              {"State", "State", ColumnFormat::Text, 50, Qt::AlignHCenter},
                              {"Zip", "Zip Code", ColumnFormat::Text, 70, Qt::AlignHCenter},
                              {"PastDueAmount", "Amount", ColumnFormat::Money, 85, Qt::AlignRight},
                              {"AcctBalance", "Balance", ColumnFormat::Money, 90, Qt::AlignRight}},
                             this);
    lvLawns->setMinimumHeight(150);
    // The list reloads whenever account records are reported changed, including by this form's own
    // save and by a missing account found at save time.
    m_lawns->reloadWhenChanged(RecordKind::Accounts);

    for (int k = 0; k <= BalanceBox; ++k) {
        // State (3) is centred, the two amounts (5 and 6) are right-aligned like the list's money
        // columns, and the other address displays are left-aligned.
        const Qt::Alignment alignment = k == 3 ? Qt::AlignHCenter : k >= PastDueBox ? Qt::AlignRight : Qt::AlignLeft;
        lblData.append(billing::displayBox(this, memberName(QStringLiteral("lblData"), k), alignment));
    }
    txtBox->setObjectName(QStringLiteral("txtBox"));
    txtBox->setAlignment(Qt::AlignRight);
    setCaption(txtBox, Label4);
    datBox->setObjectName(QStringLiteral("datBox"));
    setCaption(datBox, lblPaymentDate);
    cboBox->setObjectName(QStringLiteral("cboBox"));
    cboBox->addItems(dllRuro::PaymentMethods());
    setCaption(cboBox, lblMethod);
    txtReference->setObjectName(QStringLiteral("txtReference"));
    txtReference->setMaxLength(40);
    txtReference->setToolTip(QStringLiteral(" A check number or a card or transfer reference "));
    setCaption(txtReference, lblReference);
    markRequired({txtBox});
    lblID->setObjectName(QStringLiteral("lblID"));
    lblID->hide();

    auto* customer = new QGridLayout;
    customer->addWidget(Label16, 0, 0);
    customer->addWidget(lblData[0], 0, 1, 1, 3);
    customer->addWidget(Label15, 1, 0);
    customer->addWidget(lblData[1], 1, 1, 1, 3);
    customer->addWidget(Label14, 2, 0);
    customer->addWidget(lblData[2], 2, 1, 1, 3);
    customer->addWidget(Label13, 3, 0);
    customer->addWidget(lblData[3], 3, 1);
    customer->addWidget(Label12, 3, 2, Qt::AlignRight);
    customer->addWidget(lblData[4], 3, 3);
    // The state display is kept narrow, and column 3, holding the postal code, takes any extra
    // width.
    lblData[3]->setFixedWidth(60);
    customer->setColumnStretch(3, 1);

    auto* amounts = new QGridLayout;
    amounts->addWidget(Label6, 0, 0);
    amounts->addWidget(lblData[PastDueBox], 0, 1);
    amounts->addWidget(Label4, 1, 0);
    amounts->addWidget(txtBox, 1, 1);
    amounts->addWidget(lblPaymentDate, 2, 0);
    amounts->addWidget(datBox, 2, 1);
    amounts->addWidget(lblMethod, 3, 0);
    amounts->addWidget(cboBox, 3, 1);
    amounts->addWidget(lblReference, 4, 0);
    amounts->addWidget(txtReference, 4, 1);
    amounts->addWidget(Label2, 5, 0);
    amounts->addWidget(lblData[BalanceBox], 5, 1);
    amounts->setColumnMinimumWidth(1, 130);
    QFont bold = font();
    bold.setBold(true);
    // Sized from Label4's text in a bold copy of the form's font, plus 4 pixels, so that caption
    // fits even when drawn bold.
    amounts->setColumnMinimumWidth(0, QFontMetrics(bold).horizontalAdvance(Label4->text()) + 4);
    amounts->setRowStretch(6, 1);

    cmdSave = billing::button(this, "cmdSave", QStringLiteral("&Save"));
    cmdClear = billing::button(this, "cmdClear", QStringLiteral("&Clear"));
    cmdExit = billing::button(this, "cmdExit", QStringLiteral("e&Xit"));
    QHBoxLayout* buttons = billing::buttonRow({cmdSave, cmdClear, cmdExit});

    auto* fields = new QHBoxLayout;
    fields->addLayout(customer, 3);
    fields->addSpacing(24);
    fields->addLayout(amounts, 2);

    auto* picked = new QHBoxLayout;
    picked->addWidget(lblPicked);
    picked->addStretch();
    picked->addWidget(statusLabel());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(lvLawns, 1);
    layout->addLayout(picked);
    layout->addLayout(fields);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    // Tab runs from the list through the payment fields to the buttons and skips the read-only
    // displays.
    setTabOrder(lvLawns, txtBox);
    setTabOrder(txtBox, datBox);
    setTabOrder(datBox, cboBox);
    setTabOrder(cboBox, txtReference);
    setTabOrder(txtReference, cmdSave);
    setTabOrder(cmdSave, cmdClear);
    setTabOrder(cmdClear, cmdExit);

    // The amount and the payment's details are the payment's own: a pick brings only
    // the account.
    for (QWidget* own : std::initializer_list<QWidget*>{txtBox, datBox, cboBox, txtReference})
        keepOnPick(own);
    // The list is given lvLawns_Click as its pick handler and cmdClear_Click as its second
    // callback.
    pickFrom(m_lawns, [this] { lvLawns_Click(); }, [this] { cmdClear_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, &frmAddPayment::cmdSave_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmAddPayment::cmdClear_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmAddPayment::cmdExit_Click);
    resize(sizeHint());
}

// Each opening starts from today's date, the first method and no reference, with no account shown,
// before the list is filled.
void frmAddPayment::Form_Load()
{
    openAsDataForm();
    resetPaymentDetails();
    lblID->hide();
    FillList();
}

void frmAddPayment::resetPaymentDetails()
{
    datBox->setDate(QDate::currentDate());
    cboBox->setCurrentIndex(0);
    txtReference->clear();
}

void frmAddPayment::FillList()
{
    m_lawns->fill(&dllRuro::LoadPaymentUpdates);
}

void frmAddPayment::lvLawns_Click()
{
    // A negative row means nothing is picked; the displays are then left as they are.
    const int row = m_lawns->currentRow();
    if (row < 0)
        return;
    WaitCursor wait;
    // The hidden lblID holds the identifier that ReadAmount and the save use; lblPicked shows it
    // together with the Company column.
    lblID->setText(m_lawns->text(row, IdColumn));
    lblPicked->showRecord(lblID->text(), m_lawns->text(row, FirstAddressColumn));
    // List columns 1 to 5 fill displays 0 to 4 in the same order.
    for (int k = 0; k < CustomerBoxes; ++k)
        lblData[k]->setText(m_lawns->text(row, FirstAddressColumn + k));
    // These displays are for the operator only: the save rereads both amounts from the store.
    lblData[PastDueBox]->setText(dollars(m_lawns->text(row, PastDueColumn)));
    lblData[BalanceBox]->setText(dollars(m_lawns->text(row, BalanceColumn)));
}

// Runs one store query for the picked account through the shared recordset. The result is Done
// when the column is present, NoAccount when the query returns an empty recordset, and Failed when
// it returns none or lacks the column; amount is written only on Done.
frmAddPayment::Read frmAddPayment::ReadAmount(RecordSetPtr (dllRuro::*query)(QString&), const QString& column,
                                              double& amount)
{
    QString strRuroID = lblID->text();
    // strRuroID is a local copy because the query's parameter is a non-const reference.
    modGlobal::rsShared = StoreCall::read([&](dllRuro& store) { return (store.*query)(strRuroID); });
    Read read = Read::Failed;
    if (modGlobal::IsEmpty(modGlobal::rsShared)) {
        if (modGlobal::rsShared)
            read = Read::NoAccount;
    } else if (modGlobal::rsShared->columnIndex(column) >= 0) {
        modGlobal::rsShared->moveFirst();
        const QVariant value = modGlobal::rsShared->value(column);
        // A null value counts as 0, so an account with nothing stored reads as owing nothing.
        amount = value.isNull() ? 0 : value.toDouble();
        read = Read::Done;
    }
    // The shared recordset is closed on every outcome before returning.
    modGlobal::CloseSharedRecordset();
    return read;
}

// Checks run in order: a picked account, then the amount, then the date. The first failure shows
// its message, focuses the field at fault and returns nullopt.
std::optional<qint64> frmAddPayment::ValidatePayment()
{
    // With no account picked the store's update would touch no account.
    if (lblID->text().isEmpty()) {
        WaitCursor::restoreAll();
        ruro::messageBox(QStringLiteral("Select an Account in the list first! "), ruro::MessageStyle::Exclamation,
                         QString());
        lvLawns->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    // The three messages are for an empty box, unreadable text and a negative amount, in that
    // order.
    const std::optional<double> received =
        AmountField::checked(txtBox, {QStringLiteral("Amount Received is missing! "),
                                      QStringLiteral("Incorrect data in the Amount Received box! "),
                                      QStringLiteral("Amount Received can't be negative! ")});
    if (!received)
        return std::nullopt;
    // Only a date later than today is refused; past dates are allowed.
    if (datBox->date() > QDate::currentDate()) {
        WaitCursor::restoreAll();
        ruro::messageBox(QStringLiteral("Payment Date can't be later than today! "), ruro::MessageStyle::Critical,
                         QString());
        datBox->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    // Converted to cents so that applyPayment works on whole numbers.
    return toCents(*received);
}

// The store is read only after validation passes, and on every false return everything typed stays
// as it was.
bool frmAddPayment::saveChanges()
{
    WaitCursor wait;
    modGlobal::TrimFields(this);
    const std::optional<qint64> received = ValidatePayment();
    if (!received)
        return false;

    // The new amounts are worked out from the account as it is now; without both,
    // nothing may be written.
    double pastDue = 0;
    double balance = 0;
    Read read = ReadAmount(&dllRuro::GetPastDue, QStringLiteral("PastDueAmount"), pastDue);
    // The balance is read only when the past due was read, so read carries the first failure.
    if (read == Read::Done)
        read = ReadAmount(&dllRuro::GetAcctBalance, QStringLiteral("AcctBalance"), balance);
    if (read != Read::Done) {
        wait.restore();
        if (read == Read::NoAccount) {
            ruro::messageBox(QStringLiteral("The account was not found: it may have been deleted in another window. "
                                            "Nothing was saved. "),
                             ruro::MessageStyle::Critical, QString());
            // Announcing the account change makes this form's list, which reloads on account
            // changes, drop the missing account.
            RecordsChanged::raise(RecordKind::Accounts);
        } else {
            ruro::messageBox(QStringLiteral("The account's balance could not be read; nothing was saved. Try again. "),
                             ruro::MessageStyle::Critical, QString());
        }
        return false;
    }

    // Both stored amounts are converted to cents first. Example: past due 40.00 and balance 100.00
    // with 25.00 received give a past due of 15.00 and a balance of 75.00.
    const PaymentResult result = applyPayment(*received, toCents(pastDue), toCents(balance));
    // MakePayment's amount slots: 0 holds the amount received, 1 the new past due and 3 the new
    // balance; slot 2 stays 0.0.
    QList<double> sngMoney(4, 0.0);
    sngMoney[0] = fromCents(*received);
    sngMoney[1] = fromCents(result.pastDue);
    sngMoney[3] = fromCents(result.balance);
    QString strRuroID = lblID->text();
    // The amounts as read travel with the payment's date, method and reference; when the store
    // reports Changed, the message below adds amountsChangedNote.
    const dllRuro::PaymentDetails details{datBox->date(), cboBox->currentText(), txtReference->text(), QString(),
                                          {pastDue, balance}};
    // A single write flagged for both accounts and payments.
    const bool saved = StoreCall::write(RecordKind::Accounts | RecordKind::Payments, [&](dllRuro& store) {
        return store.MakePayment(strRuroID, sngMoney, details);
    });
    wait.restore();
    if (!saved) {
        QString message = QStringLiteral("Record was NOT Saved! ");
        if (StoreCall::lastFailure() == ruro::Failure::Changed)
            message += QStringLiteral("\r\n\r\n") + billing::amountsChangedNote(QStringLiteral("The account's"));
        ruro::messageBox(message, ruro::MessageStyle::Critical, QString());
        return false;
    }
    markFieldsLoaded();
    return true;
}

void frmAddPayment::cmdSave_Click()
{
    if (!saveChanges())
        return;
    // Answering yes clears the form and refills the list, whose amounts this payment has just
    // changed.
    if (wantsAnother(QStringLiteral("Account Payment Saved!\r\n\r\nDo you want to add another Received Payment? "),
                     QStringLiteral("Record Saved Successfully"))) {
        cmdClear_Click();
        FillList();
    }
}

void frmAddPayment::cmdClear_Click()
{
    for (QLabel* box : std::as_const(lblData))
        box->clear();
    lblID->clear();
    lblID->hide();
    lblPicked->showNothing();
    txtBox->clear();
    resetPaymentDetails();
    // The list's pick is cleared too, so no row stays highlighted for an account no longer shown.
    m_lawns->clearPick();
    markFieldsLoaded();
}

void frmAddPayment::cmdExit_Click()
{
    closeForm();
}
