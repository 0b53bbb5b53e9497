/*
 * Drives the batch invoicing form through its buttons against a BillingFixture database, then
 * reads back the stored invoices, the account amounts, the message boxes shown and the written
 * PDF. init sends the form's save-file dialog to a path in a fresh temporary folder. Each test
 * first builds three Weekly accounts with openWithThreeAccounts and only then touches the form.
 * The row helpers find an account's row by its stored text, so the tests do not depend on the
 * order the list shows. cleanup clears the dialog hook before the fixture and the folder are
 * released, because the hook captures this test object.
 */
#include "BillingFixture.h"

#include "MessageBox.h"
#include "dllRuro.h"
#include "billing/BatchInvoiceRows.h"
#include "billing/frmInvoiceMany.h"
#include "shell/FileDialogs.h"
#include "shell/RecordList.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Add, Invoice Many Accounts...: the checked rows pass the invoice form's checks
// before anything is written, the rest are stored in one transaction or not at all,
// and one PDF holds them, one a page.
class tst_InvoiceMany : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void batchOfThreeWithOneInvalidRow();
    void failureWhileWritingStoresNone();
    void pastDueChangedElsewhereIsReadBeforeIssuing();
    void invoicesStayWhenThePdfCannotBeWritten();
    void scheduleChoiceChecksItsAccountsOnly();

private:
    // Adds L-1, L-2 and L-3, each with a charge, a past due and a balance, in that order. It sets
    // every account's Schedule to Weekly so the check button takes all three, then opens the form
    // on them.
    frmInvoiceMany* openWithThreeAccounts();
    // The list's row of an account, in the record set.
    int rowOf(const QString& account) const;
    // Types text into an account's cell the way an edit would; the QVERIFY fails the test when the
    // model refuses the value.
    void type(const QString& account, int column, const QString& text) const;
    // Lists every account as RuroID=AcctBalance/PastDueAmount in ID order, joined by spaces; for
    // example, L-1=205.0/25.0 once L-1's 40 charge is added to its 165 balance.
    QString balances() const;

    std::unique_ptr<BillingFixture> m_fixture;
    std::unique_ptr<QTemporaryDir> m_files;
    frmInvoiceMany* m_form = nullptr;
    // The path the save-file hook hands to the form; the hook reads it at each call, so a test may
    // point it elsewhere after init.
    QString m_pdf;
};

namespace {

// Counts page objects by matching /Type /Page in the file read as Latin-1; the lookahead skips
// /Pages, so a two-invoice file gives 2. It returns -1 when the file cannot be opened.
int pdfPages(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    return int(QString::fromLatin1(file.readAll()).count(page));
}

} // namespace

void tst_InvoiceMany::init()
{
    m_fixture = std::make_unique<BillingFixture>();
    m_files = std::make_unique<QTemporaryDir>();
    m_pdf = m_files->filePath(QStringLiteral("batch.pdf"));
    // The lambda reads m_pdf on each call, so a later change to m_pdf reaches the form's save
    // dialog.
    FileDialogs::setSaveFilePresenter([this](QWidget*, const QString&, const QString&, const QString&) { return m_pdf; });
}

void tst_InvoiceMany::cleanup()
{
    // Cleared first, because the hook captures this and must not be called after the test is gone.
    FileDialogs::setSaveFilePresenter({});
    m_form = nullptr;
    m_fixture.reset();
    m_files.reset();
}

frmInvoiceMany* tst_InvoiceMany::openWithThreeAccounts()
{
    m_fixture->addAccount(QStringLiteral("L-1"), QStringLiteral("Oak Hill"), 40, 25, 165);
    m_fixture->addAccount(QStringLiteral("L-2"), QStringLiteral("Elm Yard"), 30, 0, 0);
    m_fixture->addAccount(QStringLiteral("L-3"), QStringLiteral("Bay Farm"), 50, 10, 60);
    m_fixture->db.exec(QStringLiteral("UPDATE tblMain SET Schedule = 'Weekly'"));
    m_form = openForm<frmInvoiceMany>(*m_fixture);
    return m_form;
}

int tst_InvoiceMany::rowOf(const QString& account) const
{
    for (int row = 0; row < m_form->rows()->rowCount(); ++row) {
        if (m_form->rows()->storedText(row, BatchInvoiceRows::Account) == account)
            return row;
    }
    return -1;
}

void tst_InvoiceMany::type(const QString& account, int column, const QString& text) const
{
    BatchInvoiceRows* rows = m_form->rows();
    QVERIFY(rows->setData(rows->index(rowOf(account), column), text, Qt::EditRole));
}

QString tst_InvoiceMany::balances() const
{
    return m_fixture->db
        .scalar(QStringLiteral("SELECT group_concat(RuroID || '=' || AcctBalance || '/' || PastDueAmount, ' ') "
                               "FROM (SELECT * FROM tblMain ORDER BY ID)"))
        .toString();
}

void tst_InvoiceMany::batchOfThreeWithOneInvalidRow()
{
    openWithThreeAccounts();
    m_form->cmdCheck->click(); // every Weekly account
    // A letter O stands in place of a zero, so L-2's charge fails the form's check while L-1 and
    // L-3 pass.
    type(QStringLiteral("L-2"), BatchInvoiceRows::Charge, QStringLiteral("3O.00"));
    // Answers the question that lists the rows left out, so the other two invoices are issued.
    m_fixture->boxes.answerNext(ruro::MessageAnswer::Yes);

    m_form->cmdIssue->click();

    const auto& shown = m_fixture->boxes.shown();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0].style, ruro::MessageStyle::Question);
    QCOMPARE(shown[0].text, QStringLiteral("These accounts are left out:\r\n\r\n"
                                           "L-2 Elm Yard: Incorrect data in the Current Charge box!\r\n\r\n"
                                           "Issue the other 2 invoices?"));
    // Each invoice holds charge plus past due: L-1 40+25=65 and L-3 50+10=60, numbered I-1 and I-2
    // in ID order.
    QCOMPARE(m_fixture->db.scalar(QStringLiteral(
                 "SELECT group_concat(InvoiceID || ':' || RuroID || ':' || CurrentCharge || '+' || PastDueAmount "
                 "|| '=' || InvoiceAmount, ' ') FROM (SELECT * FROM tblInvoice ORDER BY ID)")),
             QVariant(QStringLiteral("I-1:L-1:40.0+25.0=65.0 I-2:L-3:50.0+10.0=60.0")));
    // The charge, not the invoice amount, is added to the balance: 165+40=205 and 60+50=110. Past
    // due is unchanged and L-2 is untouched.
    QCOMPARE(balances(), QStringLiteral("L-1=205.0/25.0 L-2=0.0/0.0 L-3=110.0/10.0"));
    QCOMPARE(shown[1].style, ruro::MessageStyle::Information);
    // The totals are charges 40+50=90 and invoice amounts 65+60=125.
    QCOMPARE(shown[1].text, QStringLiteral("2 invoices issued, I-1 to I-2.\r\n\r\nCurrent charges: $90.00\r\n"
                                           "Invoice amounts: $125.00\r\n\r\n"
                                           "The invoices, one a page, are in the file\r\n")
                                + m_pdf);
    QCOMPARE(pdfPages(m_pdf), 2);
    // The account left out stays checked, with its reason beside it, to be put right.
    BatchInvoiceRows* rows = m_form->rows();
    QCOMPARE(rows->checkedRows(), std::vector<int>{rowOf(QStringLiteral("L-2"))});
    QCOMPARE(rows->index(rowOf(QStringLiteral("L-2")), BatchInvoiceRows::LeftOut).data().toString(),
             QStringLiteral("Incorrect data in the Current Charge box!"));
}

void tst_InvoiceMany::failureWhileWritingStoresNone()
{
    openWithThreeAccounts();
    // The last of the three fails inside the transaction.
    m_fixture->db.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tblInvoice WHEN NEW.RuroID = 'L-3' "
                                      "BEGIN SELECT RAISE(ABORT, 'refused by the database'); END"));
    // Taken before the click, to show that the rolled-back batch leaves every account as it was.
    const QString before = balances();
    m_form->cmdCheck->click();

    m_form->cmdIssue->click();

    const auto& shown = m_fixture->boxes.shown();
    QCOMPARE(shown.size(), 2);
    QVERIFY2(shown[0].text.contains(QStringLiteral("Invoice 3 of 3")), qPrintable(shown[0].text));
    QCOMPARE(shown[1].text, QStringLiteral("The invoices were NOT issued! None of them was stored. "));
    QCOMPARE(m_fixture->db.count(QStringLiteral("tblInvoice")), 0);
    QCOMPARE(balances(), before);
    QVERIFY(!QFile::exists(m_pdf));
    // All three rows stay checked, so the same batch can be issued again.
    QCOMPARE(m_form->rows()->checkedRows().size(), size_t(3));
}

void tst_InvoiceMany::pastDueChangedElsewhereIsReadBeforeIssuing()
{
    openWithThreeAccounts();
    m_form->cmdCheck->click();
    type(QStringLiteral("L-3"), BatchInvoiceRows::Charge, QStringLiteral("55"));
    // Another station takes a payment from L-1 after the list was read here.
    m_fixture->db.exec(QStringLiteral("UPDATE tblMain SET PastDueAmount = 5, AcctBalance = 145 WHERE RuroID = 'L-1'"));

    // L-1's listed amounts no longer match the account, so the whole batch is refused and no
    // invoice is stored.
    m_form->cmdIssue->click();

    const auto& shown = m_fixture->boxes.shown();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[1].text, QStringLiteral("The invoices were NOT issued! None of them was stored. \r\n\r\n"
                                           "An account's amounts were changed in another window or on another "
                                           "computer after they were read here. The list shows them as they are "
                                           "now: check them and save again. "));
    QCOMPARE(m_fixture->db.count(QStringLiteral("tblInvoice")), 0);
    // Read again: L-1's past due is the account's; the checks and what was typed stay.
    BatchInvoiceRows* rows = m_form->rows();
    // QTRY_COMPARE keeps running the event loop until the list has been read again, or until it
    // times out.
    QTRY_COMPARE(rows->pastDueText(rowOf(QStringLiteral("L-1"))), QStringLiteral("5.00"));
    QCOMPARE(rows->checkedRows().size(), size_t(3));
    QCOMPARE(rows->chargeText(rowOf(QStringLiteral("L-3"))), QStringLiteral("55"));

    m_fixture->boxes.clear();
    m_form->cmdIssue->click();
    // The second issue uses L-1's new past due of 5 and keeps L-3's typed charge of 55 with its
    // own past due of 10.
    QCOMPARE(m_fixture->db.text(QStringLiteral("SELECT RuroID, CurrentCharge, PastDueAmount FROM tblInvoice "
                                               "ORDER BY ID")),
             QStringLiteral("L-1|40|5 L-2|30|0 L-3|55|10"));
    // 145 + 40 = 185, and the past due stays 5.
    QCOMPARE(m_fixture->db.text(QStringLiteral("SELECT AcctBalance, PastDueAmount FROM tblMain WHERE RuroID = 'L-1'")),
             QStringLiteral("185|5"));
}

void tst_InvoiceMany::invoicesStayWhenThePdfCannotBeWritten()
{
    openWithThreeAccounts();
    // A folder that is a regular file: no PDF can go there.
    QFile blocker(m_files->filePath(QStringLiteral("file")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Set after init; the save hook reads m_pdf when it is called, so the form gets this path
    // under a regular file.
    m_pdf = blocker.fileName() + QStringLiteral("/batch.pdf");
    m_form->cmdCheck->click();

    m_form->cmdIssue->click();

    // The invoices are stored even though the PDF fails, and one warning box takes the place of
    // the summary.
    QCOMPARE(m_fixture->db.count(QStringLiteral("tblInvoice")), 3);
    const auto& shown = m_fixture->boxes.shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].style, ruro::MessageStyle::Exclamation);
    QVERIFY2(shown[0].text.startsWith(QStringLiteral("3 invoices issued, I-1 to I-3.")), qPrintable(shown[0].text));
    QVERIFY(shown[0].text.endsWith(QStringLiteral("The PDF file could not be written:\r\n") + m_pdf
                                   + QStringLiteral("\r\n\r\nThe invoices are stored: print them from Reports, "
                                                    "Invoices... ")));
}

void tst_InvoiceMany::scheduleChoiceChecksItsAccountsOnly()
{
    openWithThreeAccounts();
    // Moves L-3 off the Weekly schedule; the list is filled again so the form sees the change
    // before Weekly is chosen.
    m_fixture->db.exec(QStringLiteral("UPDATE tblMain SET Schedule = 'Bi-Weekly' WHERE RuroID = 'L-3'"));
    m_form->lawns()->fill(&dllRuro::LoadLawns);
    m_form->cboBox->setCurrentText(QStringLiteral("Weekly"));
    // A filter that hides an account does not keep it out of its schedule.
    m_form->lawns()->setFilterText(QStringLiteral("Oak"));

    m_form->cmdCheck->click();

    // The filter shows only L-1, yet L-2 is checked as well because it is Weekly; L-3 is not
    // checked.
    QCOMPARE(m_form->rows()->checkedRows(),
             (std::vector<int>{rowOf(QStringLiteral("L-1")), rowOf(QStringLiteral("L-2"))}));
    // The sum is of invoice amounts: L-1 40+25=65 plus L-2 30+0=30 gives 95.
    QCOMPARE(m_form->lblChecked->text(), QStringLiteral("2 checked: $95.00"));
    m_form->cmdUncheck->click();
    QVERIFY(m_form->rows()->checkedRows().empty());
    // With nothing checked, Issue is disabled.
    QVERIFY(!m_form->cmdIssue->isEnabled());
}

QTEST_MAIN(tst_InvoiceMany)
#include "tst_InvoiceMany.moc"
