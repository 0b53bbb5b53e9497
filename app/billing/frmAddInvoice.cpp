/*
 * Issues one invoice for an account picked from the list. A pick fills the address boxes, sets the
 * current charge from the account's fee, and shows the account's past due and balance, remembering
 * the past due it read. The Invoice Amount box follows the two typed amounts. Save and Print
 * checks the invoice through InvoiceChecks and draws a new invoice ID. It then writes the invoice
 * through the store along with the remembered past due. On success it shows the invoice report and
 * closes the form. If the store refuses because the account's amounts changed, the list is
 * reloaded and the picked account's amounts shown again, while everything else typed stays.
 */
#include "frmAddInvoice.h"

#include "FormParts.h"
#include "InvoiceChecks.h"

#include "MessageBox.h"
#include "reports/ReportWindows.h"
#include "shell/AmountField.h"
#include "shell/AmountText.h"
#include "shell/DatePicker.h"
#include "shell/Fonts.h"
#include "shell/NotesBox.h"
#include "shell/RecordList.h"
#include "shell/StoreCall.h"
#include "shell/WaitCursor.h"
#include "shell/modGlobal.h"

#include <QDateEdit>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// lblData holds 16 labels: customer display boxes 0-4, their captions 5-9, the date caption 10,
// amount captions 11-13, the notes caption 14 and the balance box 15.
constexpr int CustomerBoxes = 5; // Company, Address, City, State, Zip
constexpr int StateBox = 3;
constexpr int FirstCustomerCaption = 5;
constexpr int DateCaption = 10;
constexpr int FirstAmountCaption = 11;
constexpr int NotesCaption = 14;
constexpr int BalanceBox = 15;

// Indexes txtBox, the cents list from ValidateInvoice, and the first three slots of the amounts
// passed to the store.
enum Amount { CurrentCharge, PastDueAmount, InvoiceAmount, AmountCount };

using AmountText::fromCents;
using AmountText::toCents;

// List columns: the account's identifier, its five address fields, three amounts.
enum Column { IdColumn, FirstAddressColumn, FeeColumn = 6, PastDueColumn, BalanceColumn };

const QString SavedMessage = QStringLiteral("Invoice Record saved! \r\n\r\nClick OK to view the invoice. \r\n\r\n"
                                            "To print the invoice click the printer icon \r\n"
                                            "in upper left corner of the Invoice screen. ");

} // namespace

frmAddInvoice::frmAddInvoice(QWidget* parent)
    : BaseForm(parent)
    , Label1(billing::titleLabel(this, "Label1", QStringLiteral("Add / Print New Invoice")))
    , lvLawns(new QTreeView(this))
    , rtBox(new NotesBox(NotesLength, this))
    , datBox(new DatePicker(this))
    , Label2(billing::captionLabel(this, QStringLiteral("Label2"), QStringLiteral("Account Balance")))
    , lblID(new QLabel(this))
    , lblCustID(new QLabel(this))
{
    setObjectName(QStringLiteral("frmAddInvoice"));
    setHeading(Label1);
    setHelpTopic(QStringLiteral("addinvoice"));
    setFont(Fonts::verdana(9));

    lvLawns->setObjectName(QStringLiteral("lvLawns"));
    // The order of these columns must match Column: the identifier at 0, address fields at 1-5,
    // then Fee 6, Past Due 7 and Acct Balance 8.
    m_lawns = new RecordList(lvLawns,
                             {{"RuroID", "Customer ID", ColumnFormat::Text, 85, Qt::AlignLeft},
                              {"Company", "Customer", ColumnFormat::Text, 150, Qt::AlignHCenter},
                              {"Address", "Address", ColumnFormat::Text, 140, Qt::AlignLeft},
                              {"City", "City", ColumnFormat::Text, 100, Qt::AlignHCenter},
                              {"State", "State", ColumnFormat::Text, 45, Qt::AlignHCenter},
                              {"Zip", "Zip", ColumnFormat::Text, 60, Qt::AlignHCenter},
                              {"Fee", "Fee", ColumnFormat::Money, 75, Qt::AlignRight},
                              {"PastDueAmount", "Past Due", ColumnFormat::Money, 75, Qt::AlignRight},
                              {"AcctBalance", "Acct Balance", ColumnFormat::Money, 95, Qt::AlignRight}},
                             this);
    lvLawns->setMinimumHeight(150);
    m_lawns->reloadWhenChanged(RecordKind::Accounts);

    // The picked account: captions 5-9 beside the display boxes 0-4.
    const char* const customerCaptions[CustomerBoxes] = {"Customer", "Address", "City", "State", "Zip"};
    // Every slot starts as null so that the loops below can fill each index where it belongs; by
    // the end all 16 are set.
    for (int k = 0; k < 16; ++k)
        lblData.append(nullptr);
    auto* customer = new QGridLayout;
    for (int k = 0; k < CustomerBoxes; ++k) {
        lblData[FirstCustomerCaption + k] = billing::captionLabel(
            this, memberName(QStringLiteral("lblData"), FirstCustomerCaption + k), QLatin1String(customerCaptions[k]));
        lblData[k] = billing::displayBox(this, memberName(QStringLiteral("lblData"), k),
                                         k == StateBox ? Qt::AlignHCenter : Qt::AlignLeft);
        customer->addWidget(lblData[FirstCustomerCaption + k], k, 0);
        // The State box spans one grid column at a fixed 60 pixels; the other boxes span three.
        customer->addWidget(lblData[k], k, 1, 1, k == StateBox ? 1 : 3);
    }
    lblData[StateBox]->setFixedWidth(60);
    customer->setColumnStretch(2, 1);
    customer->setColumnMinimumWidth(1, 60);

    // The invoice: date, the three amounts and the account balance.
    auto* invoice = new QGridLayout;
    const char* const amountCaptions[AmountCount] = {"Current Charge", "Past Due Amount", "Invoice Amount"};
    lblData[DateCaption] = billing::captionLabel(this, memberName(QStringLiteral("lblData"), DateCaption),
                                                 QStringLiteral("Invoice Date"));
    datBox->setObjectName(QStringLiteral("datBox"));
    invoice->addWidget(lblData[DateCaption], 0, 0);
    invoice->addWidget(datBox, 0, 1);
    for (int k = 0; k < AmountCount; ++k) {
        const int caption = FirstAmountCaption + k;
        lblData[caption] = billing::captionLabel(this, memberName(QStringLiteral("lblData"), caption),
                                                 QLatin1String(amountCaptions[k]));
        auto* box = new QLineEdit(this);
        box->setObjectName(memberName(QStringLiteral("txtBox"), k));
        AmountField::setUp(box);
        txtBox.append(box);
        setCaption(box, lblData[caption]);
        invoice->addWidget(lblData[caption], k + 1, 0);
        invoice->addWidget(box, k + 1, 1);
    }
    // Only the current charge is required; an empty past due means none.
    markRequired({txtBox[CurrentCharge]});
    lblData[BalanceBox] = billing::displayBox(this, memberName(QStringLiteral("lblData"), BalanceBox), Qt::AlignRight);
    invoice->addWidget(Label2, AmountCount + 1, 0);
    invoice->addWidget(lblData[BalanceBox], AmountCount + 1, 1);
    // The invoice amount is never typed. showInvoiceAmount rewrites it each time either of the
    // other two amounts changes.
    txtBox[InvoiceAmount]->setReadOnly(true);
    txtBox[InvoiceAmount]->setToolTip(QStringLiteral(" Current Charge plus Past Due Amount "));
    for (int k : {CurrentCharge, PastDueAmount})
        connect(txtBox[k], &QLineEdit::textChanged, this, &frmAddInvoice::showInvoiceAmount);
    invoice->setColumnMinimumWidth(1, 120);
    // Room for the captions in bold, so that the highlight never shifts a field.
    QFont bold = font();
    bold.setBold(true);
    invoice->setColumnMinimumWidth(0, QFontMetrics(bold).horizontalAdvance(QStringLiteral("Past Due Amount")) + 4);

    lblData[NotesCaption] = billing::captionLabel(this, memberName(QStringLiteral("lblData"), NotesCaption),
                                                  QStringLiteral("Notes"), true);
    rtBox->setObjectName(QStringLiteral("rtBox"));
    rtBox->setToolTip(QStringLiteral(" 250 characters max "));
    rtBox->setFixedHeight(80);

    lblID->setObjectName(QStringLiteral("lblID"));
    lblCustID->setObjectName(QStringLiteral("lblCustID"));
    lblID->hide();
    lblCustID->hide();

    cmdPrint = billing::button(this, "cmdPrint", QStringLiteral("&Save and Print"));
    cmdClear = billing::button(this, "cmdClear", QStringLiteral("&Clear"));
    cmdExit = billing::button(this, "cmdExit", QStringLiteral("e&Xit"));
    QHBoxLayout* buttons = billing::buttonRow({cmdPrint, cmdClear, cmdExit});

    auto* fields = new QHBoxLayout;
    fields->addLayout(customer, 3);
    fields->addSpacing(24);
    fields->addLayout(invoice, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(lvLawns, 1);
    layout->addLayout(fields);
    layout->addWidget(lblData[NotesCaption]);
    layout->addWidget(rtBox);
    layout->addWidget(statusLabel());
    layout->addLayout(buttons);

    setTabOrder(lvLawns, datBox);
    setTabOrder(datBox, txtBox[CurrentCharge]);
    setTabOrder(txtBox[CurrentCharge], txtBox[PastDueAmount]);
    setTabOrder(txtBox[PastDueAmount], txtBox[InvoiceAmount]);
    setTabOrder(txtBox[InvoiceAmount], rtBox);
    setTabOrder(rtBox, cmdPrint);
    setTabOrder(cmdPrint, cmdClear);
    setTabOrder(cmdClear, cmdExit);
    setEnterOrder({txtBox[CurrentCharge], txtBox[PastDueAmount], txtBox[InvoiceAmount], rtBox});

    // A pick brings the account's amounts; the date and notes are the invoice's own.
    keepOnPick(datBox);
    keepOnPick(rtBox);
    pickFrom(m_lawns, [this] { lvLawns_Click(); }, [this] { cmdClear_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, &frmAddInvoice::cmdPrint_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmAddInvoice::cmdClear_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmAddInvoice::cmdExit_Click);
    resize(sizeHint());
}

void frmAddInvoice::Form_Load()
{
    openAsDataForm();
    lblID->hide();
    lblCustID->hide();
    FillList();
}

void frmAddInvoice::FillList()
{
    m_lawns->fill(&dllRuro::LoadInvoices);
}

void frmAddInvoice::lvLawns_Click()
{
    // With no current row nothing is changed.
    const int row = m_lawns->currentRow();
    if (row < 0)
        return;
    WaitCursor wait;
    lblCustID->setText(m_lawns->text(row, IdColumn));
    for (int k = 0; k < CustomerBoxes; ++k)
        lblData[k]->setText(m_lawns->text(row, FirstAddressColumn + k));
    // The fee becomes the current charge, cut by fitBox to the box's maximum length. It can then
    // be changed before saving.
    txtBox[CurrentCharge]->setText(AmountText::fitBox(m_lawns->text(row, FeeColumn), AmountField::MaxLength));
    showAccountAmounts(row);
}

// Kept apart from lvLawns_Click so that a refused save can refresh the past due and balance
// without overwriting a current charge the operator has typed.
void frmAddInvoice::showAccountAmounts(int row)
{
    txtBox[PastDueAmount]->setText(AmountText::fitBox(m_lawns->text(row, PastDueColumn), AmountField::MaxLength));
    // Reads the raw field value, not the formatted cell. This number goes to the store with the
    // invoice, and a mismatch there comes back as Failure::Changed.
    m_pastDueRead = m_lawns->value(row, QStringLiteral("PastDueAmount")).toDouble();
    lblData[BalanceBox]->setText(m_lawns->text(row, BalanceColumn));
}

void frmAddInvoice::showInvoiceAmount()
{
    // An empty past due counts as zero. If either text does not parse, the total is cleared rather
    // than shown wrong. "12.50" and "" give 1250 + 0 = 1250 cents.
    const std::optional<double> charge = AmountText::parse(txtBox[CurrentCharge]->text());
    const QString pastDueText = txtBox[PastDueAmount]->text().trimmed();
    const std::optional<double> pastDue = pastDueText.isEmpty() ? 0.0 : AmountText::parse(pastDueText);
    if (!charge || !pastDue) {
        txtBox[InvoiceAmount]->clear();
        return;
    }
    const qint64 sum = toCents(*charge) + toCents(*pastDue);
    txtBox[InvoiceAmount]->setText(AmountText::grouped(fromCents(sum)));
}

std::optional<QList<qint64>> frmAddInvoice::ValidateInvoice()
{
    // The texts are read as they stand; saveChanges has already trimmed them, as Typed requires.
    const InvoiceChecks::Verdict verdict = InvoiceChecks::check(
        {txtBox[CurrentCharge]->text(), txtBox[PastDueAmount]->text(), datBox->date()}, QDate::currentDate());
    // On success returns the current charge, past due and invoice amount in cents, in Amount
    // order.
    if (verdict.amounts)
        return QList<qint64>{verdict.amounts->currentCharge, verdict.amounts->pastDue, verdict.amounts->invoiceAmount};
    const InvoiceChecks::Failure& failure = *verdict.failure;
    // A date failure focuses the date picker. An amount failure focuses that box, emptied first
    // when the failure says so.
    QWidget* focus = datBox;
    if (failure.field != InvoiceChecks::Field::InvoiceDate) {
        QLineEdit* box =
            txtBox[failure.field == InvoiceChecks::Field::CurrentCharge ? CurrentCharge : PastDueAmount];
        if (failure.emptyField)
            box->clear();
        focus = box;
    }
    // saveChanges still holds a wait cursor here, so it is lifted before the message box waits on
    // the operator.
    WaitCursor::restoreAll();
    ruro::messageBox(failure.message, ruro::MessageStyle::Critical, QString());
    focus->setFocus(Qt::OtherFocusReason);
    return std::nullopt;
}

QString frmAddInvoice::NewInvoiceID()
{
    // The identifier gets the "I-" prefix and is drawn from the store through GetNewInvoiceID.
    return modGlobal::NewIdentifier(QStringLiteral("I-"), &dllRuro::GetNewInvoiceID, QStringLiteral("NewInvoiceID"));
}

QStringList frmAddInvoice::invoiceTexts() const
{
    // The store reads these texts by position: invoice ID, the five address fields, customer ID,
    // notes, then an empty text. There are 9 in all.
    QStringList strText;
    strText.append(lblID->text());
    for (int k = 0; k < CustomerBoxes; ++k)
        strText.append(lblData[k]->text());
    strText.append(lblCustID->text());
    strText.append(rtBox->toPlainText());
    strText.append(QString());
    return strText;
}

bool frmAddInvoice::saveChanges()
{
    // With no account picked, nothing is checked or saved, and no message is shown.
    if (lblCustID->text().isEmpty())
        return false;
    WaitCursor wait;
    // The fields are trimmed before the checks, which expect trimmed texts.
    modGlobal::TrimFields(this);
    const std::optional<QList<qint64>> amounts = ValidateInvoice();
    if (!amounts)
        return false;

    // The ID is drawn before the write. If it comes back empty, `saved` is false and the store is
    // never called.
    lblID->setText(NewInvoiceID());
    QStringList strText = invoiceTexts();
    // Five amount slots: the three from the checks fill the first three, and the last two stay 0.
    QList<double> sngMoney(5, 0.0);
    for (int k = 0; k < AmountCount; ++k)
        sngMoney[k] = fromCents(amounts->at(k));
    QDateTime datDate = datBox->date().startOfDay();
    const bool saved = !lblID->text().isEmpty()
        && StoreCall::write(RecordKind::Invoices | RecordKind::Accounts,
                            [&](dllRuro& store) {
                                return store.AddInvoice(strText, sngMoney, datDate, {m_pastDueRead, std::nullopt});
                            });
    // The wait cursor ends before any message box opens.
    wait.restore();

    if (!saved) {
        QString message = QStringLiteral("Invoice was NOT saved! ");
        // Only a refusal for changed amounts reloads the list; any other failure leaves the form
        // as it was.
        if (StoreCall::lastFailure() == ruro::Failure::Changed) {
            message += QStringLiteral("\r\n\r\n") + billing::amountsChangedNote(QStringLiteral("The account's"));
            // The account's amounts as they are now; what is typed besides them stays.
            FillList();
            // The amounts are refreshed only if the reloaded list still has the same account as
            // its current row.
            const int row = m_lawns->currentRow();
            if (row >= 0 && m_lawns->text(row, IdColumn) == lblCustID->text())
                showAccountAmounts(row);
        }
        ruro::messageBox(message, ruro::MessageStyle::Critical, QString());
        return false;
    }
    // Drawn again by the store when another station took the number meanwhile.
    lblID->setText(strText.first());
    markFieldsLoaded();
    // The saved message is shown before the report opens.
    ruro::messageBox(SavedMessage, ruro::MessageStyle::Information, QString());
    ShowInvoice(lblID->text());
    return true;
}

void frmAddInvoice::cmdPrint_Click()
{
    saveChanges();
}

void frmAddInvoice::ShowInvoice(const QString& invoiceId)
{
    // The MDI area is taken before the pause, because the form may be gone once the pause has let
    // window events run.
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    const QPointer<QMdiArea> area = frame ? frame->mdiArea() : nullptr;
    const QPointer<frmAddInvoice> self(this);
    {
        // The pause lets window events run: a second click must not save the
        // invoice again.
        setEnabled(false);
        WaitCursor wait;
        modGlobal::Pause(1);
    }
    // The report opens only if the area still exists after the pause.
    if (area)
        reports::showInvoiceReport(*area, invoiceId, modGlobal::CompanyName);
    // The form closes itself only if it still exists after the pause.
    if (self)
        closeForm();
}

void frmAddInvoice::cmdClear_Click()
{
    // Clearing empties the customer boxes, every amount box, the notes, both hidden identifiers
    // and the balance. It also resets the date to today and clears the list's pick.
    for (int k = 0; k < CustomerBoxes; ++k)
        lblData[k]->clear();
    for (QLineEdit* box : std::as_const(txtBox))
        box->clear();
    rtBox->clear();
    lblID->clear();
    lblCustID->clear();
    lblID->hide();
    lblCustID->hide();
    lblData[BalanceBox]->clear();
    datBox->setDate(QDate::currentDate());
    m_lawns->clearPick();
    markFieldsLoaded();
}

void frmAddInvoice::cmdExit_Click()
{
    closeForm();
}
