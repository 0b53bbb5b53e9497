#include "frmInvoiceMany.h"

#include "BatchInvoiceRows.h"
#include "FormParts.h"
#include "InvoiceChecks.h"

#include "MessageBox.h"
#include "accounts/AccountChecks.h"
#include "dllRuro.h"
#include "reports/InvoicesPdf.h"
#include "reports/preview/ReportFiles.h"
#include "shell/AmountText.h"
#include "shell/DatePicker.h"
#include "shell/FileDialogs.h"
#include "shell/Fonts.h"
#include "shell/NotesBox.h"
#include "shell/ProgramTitle.h"
#include "shell/RecordList.h"
#include "shell/StoreCall.h"
#include "shell/WaitCursor.h"
#include "shell/modGlobal.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

const QString CrLf = QStringLiteral("\r\n");
// A box lists this many left-out accounts at most; the list shows them all.
constexpr int LeftOutListed = 15;

QString money(qint64 cents)
{
    return QLatin1Char('$') + AmountText::grouped(AmountText::fromCents(cents));
}

} // namespace

struct frmInvoiceMany::Batch
{
    QList<dllRuro::NewInvoice> invoices;
    std::vector<int> rows; // the record set rows they come from
    qint64 charges = 0; // the current charges, in cents
    qint64 amounts = 0; // the invoice amounts, in cents
    QString pdf;
};

frmInvoiceMany::frmInvoiceMany(QWidget* parent)
    : BaseForm(parent)
    , Label1(billing::titleLabel(this, "Label1", QStringLiteral("Invoice Many Accounts")))
    , lvLawns(new QTreeView(this))
    , cboBox(new QComboBox(this))
    , cmdCheck(billing::button(this, "cmdCheck", QStringLiteral("C&heck")))
    , cmdUncheck(billing::button(this, "cmdUncheck", QStringLiteral("&Uncheck All")))
    , lblChecked(new QLabel(this))
    , datBox(new DatePicker(this))
    , rtBox(new NotesBox(250, this))
    , prgWrite(new QProgressBar(this))
    , cmdIssue(billing::button(this, "cmdIssue", QStringLiteral("&Issue and Print")))
    , cmdExit(billing::button(this, "cmdExit", QStringLiteral("e&Xit")))
    , m_rows(new BatchInvoiceRows)
{
    setObjectName(QStringLiteral("frmInvoiceMany"));
    setFont(Fonts::verdana(9));
    setHeading(Label1);
    setHelpTopic(QStringLiteral("invoicemany"));

    lvLawns->setObjectName(QStringLiteral("lvLawns"));
    m_lawns = new RecordList(lvLawns, m_rows, this);
    m_lawns->reloadWhenChanged(RecordKind::Accounts);
    // A charge or past due is typed where it stands; a click on the box checks the row.
    lvLawns->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed);
    lvLawns->setMinimumHeight(200);

    auto* scheduleCaption = billing::captionLabel(this, QStringLiteral("lblData_0"), QStringLiteral("Schedule"));
    cboBox->setObjectName(QStringLiteral("cboBox"));
    cboBox->addItems(AccountChecks::scheduleItems());
    cboBox->setToolTip(QStringLiteral(" Check checks every account on this schedule "));
    setCaption(cboBox, scheduleCaption);
    lblChecked->setObjectName(QStringLiteral("lblChecked"));
    auto* choice = new QHBoxLayout;
    choice->addWidget(scheduleCaption);
    choice->addWidget(cboBox);
    choice->addWidget(cmdCheck);
    choice->addWidget(cmdUncheck);
    choice->addSpacing(16);
    choice->addWidget(lblChecked, 1);

    auto* dateCaption = billing::captionLabel(this, QStringLiteral("lblData_1"), QStringLiteral("Invoice Date"));
    datBox->setObjectName(QStringLiteral("datBox"));
    setCaption(datBox, dateCaption);
    auto* notesCaption = billing::captionLabel(this, QStringLiteral("lblData_2"), QStringLiteral("Notes"));
    rtBox->setObjectName(QStringLiteral("rtBox"));
    rtBox->setToolTip(QStringLiteral(" On every invoice of the batch; 250 characters max "));
    rtBox->setFixedHeight(60);
    setCaption(rtBox, notesCaption);
    auto* invoice = new QGridLayout;
    invoice->addWidget(dateCaption, 0, 0);
    invoice->addWidget(datBox, 0, 1);
    invoice->addWidget(notesCaption, 1, 0, Qt::AlignTop);
    invoice->addWidget(rtBox, 1, 1, 1, 3);
    invoice->setColumnStretch(3, 1);

    prgWrite->setObjectName(QStringLiteral("prgWrite"));
    prgWrite->hide();

    QHBoxLayout* buttons = billing::buttonRow({cmdIssue, cmdExit});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(choice);
    layout->addWidget(lvLawns, 1);
    layout->addLayout(invoice);
    layout->addWidget(prgWrite);
    layout->addWidget(statusLabel());
    layout->addLayout(buttons);

    connect(m_rows, &BatchInvoiceRows::batchChanged, this, &frmInvoiceMany::showChecked);
    connect(m_rows, &QAbstractItemModel::modelReset, this, &frmInvoiceMany::showChecked);
    connect(cmdCheck, &QPushButton::clicked, this, &frmInvoiceMany::cmdCheck_Click);
    connect(cmdUncheck, &QPushButton::clicked, this, &frmInvoiceMany::cmdUncheck_Click);
    connect(cmdIssue, &QPushButton::clicked, this, &frmInvoiceMany::cmdIssue_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmInvoiceMany::cmdExit_Click);
    showChecked();
    resize(sizeHint());
}

void frmInvoiceMany::Form_Load()
{
    openAsDataForm();
    m_lawns->fill(&dllRuro::LoadLawns);
}

void frmInvoiceMany::showChecked()
{
    const std::vector<int> checked = m_rows->checkedRows();
    lblChecked->setText(QStringLiteral("%1 checked: %2").arg(checked.size()).arg(money(m_rows->checkedTotalCents())));
    cmdIssue->setEnabled(!checked.empty());
}

void frmInvoiceMany::cmdCheck_Click()
{
    m_rows->checkSchedule(cboBox->currentText());
}

void frmInvoiceMany::cmdUncheck_Click()
{
    m_rows->uncheckAll();
}

std::optional<frmInvoiceMany::Batch> frmInvoiceMany::validBatch()
{
    modGlobal::TrimFields(this);
    const QDate date = datBox->date();
    if (date < QDate::currentDate()) {
        ruro::messageBox(QStringLiteral("Invoice date is earlier than the current date! "), ruro::MessageStyle::Critical,
                         QString());
        datBox->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    Batch batch;
    QStringList leftOut;
    const QString notes = rtBox->toPlainText();
    for (const int row : m_rows->checkedRows()) {
        const QString account = m_rows->storedText(row, BatchInvoiceRows::Account);
        const InvoiceChecks::Verdict verdict = InvoiceChecks::check(
            {modGlobal::TrimBlanks(m_rows->chargeText(row)), modGlobal::TrimBlanks(m_rows->pastDueText(row)), date},
            QDate::currentDate());
        if (!verdict.amounts) {
            const QString reason = verdict.failure->message.trimmed();
            m_rows->setLeftOut(row, reason);
            leftOut << QStringLiteral("%1 %2: %3")
                           .arg(account, m_rows->storedText(row, BatchInvoiceRows::Company), reason);
            continue;
        }
        m_rows->setLeftOut(row, QString());
        QStringList text{QString()};
        const RecordSet& records = *m_rows->recordSet();
        for (const char* column : {"Company", "Address", "City", "State", "Zip"})
            text << records.textAt(row, records.columnIndex(QLatin1String(column)));
        text << account << notes;
        const InvoiceChecks::Amounts& amounts = *verdict.amounts;
        batch.invoices.append({text,
                               {AmountText::fromCents(amounts.currentCharge), AmountText::fromCents(amounts.pastDue),
                                AmountText::fromCents(amounts.invoiceAmount), 0, 0},
                               date.startOfDay(),
                               {m_rows->pastDueRead(row), std::nullopt}});
        batch.rows.push_back(row);
        batch.charges += amounts.currentCharge;
        batch.amounts += amounts.invoiceAmount;
    }
    if (!leftOut.isEmpty()) {
        const qsizetype more = leftOut.size() - LeftOutListed;
        if (more > 0) {
            leftOut = leftOut.mid(0, LeftOutListed);
            leftOut << QStringLiteral("... and %1 more, marked in the list").arg(more);
        }
        const QString list = QStringLiteral("These accounts are left out:") + CrLf + CrLf + leftOut.join(CrLf) + CrLf;
        if (batch.invoices.isEmpty()) {
            ruro::messageBox(list + CrLf + QStringLiteral("No invoice was issued. "), ruro::MessageStyle::Exclamation,
                             ProgramTitle::Title);
            return std::nullopt;
        }
        const int answer = ruro::messageBox(
            list + CrLf + QStringLiteral("Issue the other %1 invoices?").arg(batch.invoices.size()),
            ruro::MessageStyle::Question, ProgramTitle::Title);
        if (answer != ruro::MessageAnswer::Yes)
            return std::nullopt;
    }
    return batch;
}

bool frmInvoiceMany::write(Batch& batch)
{
    prgWrite->setFormat(QStringLiteral("Writing the invoices: %v of %m"));
    prgWrite->setRange(0, int(batch.invoices.size()));
    prgWrite->setValue(0);
    prgWrite->show();
    WaitCursor wait;
    const bool written = StoreCall::write(RecordKind::Invoices | RecordKind::Accounts, [&](dllRuro& store) {
        return store.AddInvoices(batch.invoices, [this](int done, int) {
            prgWrite->setValue(done);
            prgWrite->repaint();
            return true;
        });
    });
    wait.restore();
    if (!written) {
        prgWrite->hide();
        QString message = QStringLiteral("The invoices were NOT issued! None of them was stored. ");
        if (StoreCall::lastFailure() == ruro::Failure::Changed)
            message += CrLf + CrLf + billing::amountsChangedNote(QStringLiteral("An account's"));
        ruro::messageBox(message, ruro::MessageStyle::Critical, QString());
    }
    return written;
}

void frmInvoiceMany::print(const Batch& batch)
{
    QStringList ids;
    for (const dllRuro::NewInvoice& invoice : batch.invoices)
        ids << invoice.strText[0];
    prgWrite->setFormat(QStringLiteral("Printing the invoices to PDF: %v of %m"));
    prgWrite->setValue(0);
    bool printed = false;
    {
        WaitCursor wait;
        printed = reports::writeInvoicesPdf(ids, batch.pdf, modGlobal::CompanyName, [this](int done, int) {
            prgWrite->setValue(done);
            prgWrite->repaint();
        });
    }
    prgWrite->hide();

    QString summary = QStringLiteral("%1 invoices issued, %2 to %3.").arg(ids.size()).arg(ids.first(), ids.last())
        + CrLf + CrLf + QStringLiteral("Current charges: %1").arg(money(batch.charges)) + CrLf
        + QStringLiteral("Invoice amounts: %1").arg(money(batch.amounts)) + CrLf + CrLf;
    if (printed) {
        reports::setLastPdfFolder(QFileInfo(batch.pdf).absolutePath());
        summary += QStringLiteral("The invoices, one a page, are in the file") + CrLf
            + QDir::toNativeSeparators(batch.pdf);
        ruro::messageBox(summary, ruro::MessageStyle::Information, ProgramTitle::Title);
    } else {
        summary += QStringLiteral("The PDF file could not be written:") + CrLf + QDir::toNativeSeparators(batch.pdf)
            + CrLf + CrLf + QStringLiteral("The invoices are stored: print them from Reports, Invoices... ");
        ruro::messageBox(summary, ruro::MessageStyle::Exclamation, ProgramTitle::Title);
    }
}

void frmInvoiceMany::cmdIssue_Click()
{
    std::optional<Batch> batch = validBatch();
    if (!batch)
        return;
    const QString suggested = QDir(reports::lastPdfFolder())
                                  .filePath(QStringLiteral("Invoices %1.pdf")
                                                .arg(datBox->date().toString(QStringLiteral("yyyy-MM-dd"))));
    batch->pdf = FileDialogs::saveFileName(this, QStringLiteral("Save the Invoices as PDF"), suggested,
                                           QStringLiteral("PDF files (*.pdf)"));
    if (batch->pdf.isEmpty())
        return;
    if (!write(*batch))
        return;
    // Those left out stay checked, to be put right and issued next.
    for (const int row : batch->rows)
        m_rows->setChecked(row, false);
    print(*batch);
}

void frmInvoiceMany::cmdExit_Click()
{
    closeForm();
}
