#include "ReportFixture.h"
#include "ScriptedMessageBoxes.h"

#include "main/frmMain.h"
#include "reports/LedgerReports.h"
#include "reports/list/frmCustomerStatement.h"
#include "reports/preview/ReportPreview.h"
#include "shell/RecordList.h"
#include "shell/modGlobal.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTreeView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace reports;

Q_DECLARE_METATYPE(reports::AgingOrder)

namespace {

const QString Company = QStringLiteral("Greene Lawn & Garden");
const QDate From(2026, 9, 1);
const QDate To(2026, 12, 31);

void addInvoice(const ReportFixture& fixture, int number, const QString& account, double charge, const QString& date,
                const QString& voidDate = {})
{
    fixture.db.exec(QStringLiteral("INSERT INTO tblInvoice (InvoiceID, RuroID, CurrentCharge, InvoiceDate, DueDate, "
                                   "AddDate, VoidDate) VALUES ('I-%1', '%2', %3, '%4', '%4', '%4 9:00:00 AM', %5)")
                        .arg(number)
                        .arg(account)
                        .arg(charge)
                        .arg(date, voidDate.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + voidDate + '\''));
}

void addPayment(const ReportFixture& fixture, int number, const QString& account, double amount, const QString& date,
                const QString& voidDate = {})
{
    fixture.db.exec(QStringLiteral("INSERT INTO tblPayment (PaymentID, RuroID, PaymentDate, Amount, Method, Reference, "
                                   "AddDate, VoidDate) VALUES ('P-%1', '%2', '%4', %3, 'Check', '10%1', '%4 10:00:00', "
                                   "%5)")
                        .arg(number)
                        .arg(account)
                        .arg(amount)
                        .arg(date, voidDate.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + voidDate + '\''));
}

QStringList struckTexts(const ReportLayout& layout)
{
    QStringList texts;
    for (int page = 0; page < layout.pageCount(); ++page) {
        for (const PlacedItem& placed : layout.pageItems(page)) {
            if (placed.struckOut && !placed.text.isEmpty())
                texts << placed.text;
        }
    }
    return texts;
}

} // namespace

// The customer statement and the receivables aging as laid out, the statements of all
// accounts in one file, and the aging's choice of order.
class LedgerReportsTest : public QObject
{
    Q_OBJECT

private slots:
    void statementListsEntriesAndStrikesVoids();
    void longStatementRepeatsItsHeadingOnEveryPage();
    void agingAddsUpInEitherOrder_data();
    void agingAddsUpInEitherOrder();
    void allStatementsInOneFileAStatementAPage();
    void agingPreviewOffersTheOtherOrder();
    void statementFormPreviewsThePickedAccount();
};

void LedgerReportsTest::statementListsEntriesAndStrikesVoids()
{
    ReportFixture fixture;
    fixture.addAccount(QStringLiteral("L-1"), QStringLiteral("Oak Hill"), 40, 55, 0);
    addInvoice(fixture, 1, QStringLiteral("L-1"), 40, QStringLiteral("10/1/2026"));
    addPayment(fixture, 1, QStringLiteral("L-1"), 40, QStringLiteral("2026-10-10"));
    addInvoice(fixture, 2, QStringLiteral("L-1"), 55, QStringLiteral("11/1/2026"));
    addPayment(fixture, 2, QStringLiteral("L-1"), 50, QStringLiteral("2026-11-20"), QStringLiteral("2026-11-21 08:00:00"));

    const auto layout = statementLayout(QStringLiteral("L-1"), From, To, Company);

    const QStringList texts = allTexts(*layout);
    QVERIFY2(inOrder(texts, {Company, QStringLiteral("Statement of Account"), QStringLiteral("Oak Hill"),
                             QStringLiteral("L-1"), QStringLiteral("9/1/2026 to 12/31/2026"),
                             QStringLiteral("Opening balance"), QStringLiteral("$0.00"), QStringLiteral("Invoice I-1"),
                             QStringLiteral("$40.00"), QStringLiteral("$40.00"), QStringLiteral("Payment P-1"),
                             QStringLiteral("Check 101"), QStringLiteral("$40.00"), QStringLiteral("$0.00"),
                             QStringLiteral("Invoice I-2"), QStringLiteral("$55.00"), QStringLiteral("$55.00"),
                             QStringLiteral("Payment P-2"), QStringLiteral("$50.00"), QStringLiteral("Void 11/21/2026"),
                             QStringLiteral("Closing balance"), QStringLiteral("$55.00"), QStringLiteral("Balance due"),
                             QStringLiteral("$55.00")}),
             qPrintable(texts.join(QLatin1Char('|'))));
    // The void payment's row is struck through, but for the note that says when.
    QCOMPARE(struckTexts(*layout), (QStringList{QStringLiteral("11/20/2026"), QStringLiteral("Payment P-2"),
                                                QStringLiteral("Check 102"), QStringLiteral("$50.00")}));
}

void LedgerReportsTest::longStatementRepeatsItsHeadingOnEveryPage()
{
    ReportFixture fixture;
    fixture.addAccount(QStringLiteral("L-1"), QStringLiteral("Oak Hill"), 40, 80 * 40, 0);
    for (int day = 1; day <= 80; ++day)
        addInvoice(fixture, day, QStringLiteral("L-1"), 40, QDate(2026, 9, 1).addDays(day).toString("M/d/yyyy"));

    const auto layout = statementLayout(QStringLiteral("L-1"), From, To, Company);

    QVERIFY(layout->pageCount() >= 2);
    for (int page = 0; page < layout->pageCount(); ++page) {
        const QStringList texts = pageTexts(*layout, page);
        QVERIFY(inOrder(texts, {QStringLiteral("Oak Hill"), QStringLiteral("Date"), QStringLiteral("Item"),
                                QStringLiteral("Balance")}));
    }
    const QStringList last = pageTexts(*layout, layout->pageCount() - 1);
    QVERIFY(inOrder(last, {QStringLiteral("Invoice I-80"), QStringLiteral("$3,200.00"),
                           QStringLiteral("Closing balance"), QStringLiteral("$3,200.00")}));
}

void LedgerReportsTest::agingAddsUpInEitherOrder_data()
{
    QTest::addColumn<AgingOrder>("order");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("largest balance first") << AgingOrder::ByTotal
                                           << QStringList{"Zinnia Court", "Earlier balance", "Aster Lane", "Credit Co"};
    QTest::newRow("by customer name") << AgingOrder::ByName
                                      << QStringList{"Aster Lane", "Credit Co", "Zinnia Court", "Earlier balance"};
}

void LedgerReportsTest::agingAddsUpInEitherOrder()
{
    QFETCH(AgingOrder, order);
    QFETCH(QStringList, rows);
    ReportFixture fixture;
    fixture.addAccount(QStringLiteral("L-1"), QStringLiteral("Aster Lane"), 40, 40, 0);
    fixture.addAccount(QStringLiteral("L-2"), QStringLiteral("Zinnia Court"), 40, 100, 0);
    fixture.addAccount(QStringLiteral("L-3"), QStringLiteral("Credit Co"), 40, -15, 0);
    fixture.addAccount(QStringLiteral("L-4"), QStringLiteral("Paid Up"), 40, 0, 0);
    const QDate today = QDate::currentDate();
    addInvoice(fixture, 1, QStringLiteral("L-1"), 40, today.addDays(-45).toString("M/d/yyyy"));
    addInvoice(fixture, 2, QStringLiteral("L-2"), 60, today.toString("M/d/yyyy"));

    const auto layout = agingLayout(order, Company);

    const QStringList texts = allTexts(*layout);
    QVERIFY2(inOrder(texts, rows), qPrintable(texts.join(QLatin1Char('|'))));
    QVERIFY(!texts.contains(QStringLiteral("Paid Up")));
    // Current 60, 31-60 days 40, over 90 the earlier 40, a credit of 15; 125 in all.
    QVERIFY2(inOrder(texts, {QStringLiteral("Accounts"), QStringLiteral("3"), QStringLiteral("Totals"),
                             QStringLiteral("$60.00"), QStringLiteral("$0.00"), QStringLiteral("$40.00"),
                             QStringLiteral("$0.00"), QStringLiteral("$40.00"), QStringLiteral("-$15.00"),
                             QStringLiteral("$125.00")}),
             qPrintable(texts.join(QLatin1Char('|'))));
}

void LedgerReportsTest::allStatementsInOneFileAStatementAPage()
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("poppler-utils is not installed");
    ReportFixture fixture;
    fixture.addAccount(QStringLiteral("L-1"), QStringLiteral("Zinnia Court"), 40, 40, 0);
    fixture.addAccount(QStringLiteral("L-2"), QStringLiteral("Paid Up"), 40, 0, 0);
    fixture.addAccount(QStringLiteral("L-3"), QStringLiteral("Aster Lane"), 40, 25, 0);
    fixture.addAccount(QStringLiteral("L-4"), QStringLiteral("Credit Co"), 40, -10, 0);
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("statements.pdf"));

    QCOMPARE(writeAllStatements(path, From, To, Company), 3);

    QProcess text;
    text.start(pdftotext, {path, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(60000));
    QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\f'));
    pages.removeAll(QStringLiteral("\n"));
    pages.removeAll(QString());
    QCOMPARE(pages.size(), 3);
    const QStringList customers{QStringLiteral("Aster Lane"), QStringLiteral("Credit Co"), QStringLiteral("Zinnia Court")};
    for (int page = 0; page < 3; ++page) {
        QCOMPARE(pages[page].count(QStringLiteral("Statement of Account")), 1);
        QVERIFY2(pages[page].contains(customers[page]), qPrintable(pages[page]));
    }

    fixture.db.exec(QStringLiteral("UPDATE tblMain SET AcctBalance = 0"));
    QCOMPARE(writeAllStatements(out.filePath(QStringLiteral("none.pdf")), From, To, Company), 0);
    QVERIFY(!QFile::exists(out.filePath(QStringLiteral("none.pdf"))));
}

void LedgerReportsTest::agingPreviewOffersTheOtherOrder()
{
    ReportFixture fixture;
    fixture.addAccount(QStringLiteral("L-1"), QStringLiteral("Aster Lane"), 40, 40, 0);
    QMdiArea area;
    QMdiSubWindow* shown = showReceivablesAging(area, AgingOrder::ByTotal, Company);
    QVERIFY(shown);
    auto* choice = shown->findChild<QComboBox*>(QStringLiteral("cboAgingOrder"));
    QVERIFY(choice);
    QCOMPARE(choice->currentText(), QStringLiteral("Largest balance first"));

    choice->setCurrentIndex(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(area.subWindowList().size(), 1);
    auto* preview = qobject_cast<ReportPreview*>(area.subWindowList().constFirst()->widget());
    QVERIFY(preview);
    QVERIFY(pageTexts(preview->report(), 0).contains(QStringLiteral("By customer name")));
    QCOMPARE(preview->findChild<QComboBox*>(QStringLiteral("cboAgingOrder"))->currentIndex(), 1);
}

// Reports, Customer Statement...: the last 90 days unless changed, the picked account's
// statement beside the list, which stays open for the next.
void LedgerReportsTest::statementFormPreviewsThePickedAccount()
{
    ReportFixture fixture;
    fixture.addOwner();
    fixture.addAccount(QStringLiteral("L-1"), QStringLiteral("Aster Lane"), 40, 40, 0);
    fixture.addAccount(QStringLiteral("L-2"), QStringLiteral("Zinnia Court"), 40, 0, 0);
    ScriptedMessageBoxes boxes;
    modGlobal::setProgramFolder(fixture.db.folder());
    modGlobal::CompanyName = Company;
    frmMain main;
    main.MDIForm_Load();
    main.resize(1200, 900);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));

    main.findChild<QAction*>(QStringLiteral("mnuReportsCustomerStatement"))->trigger();
    auto* form = main.findChild<frmCustomerStatement*>();
    QVERIFY(form);
    QCOMPARE(form->datFrom->date(), QDate::currentDate().addDays(-90));
    QCOMPARE(form->datTo->date(), QDate::currentDate());
    form->cmdPreview->click(); // nothing picked yet
    QCOMPARE(boxes.shown().size(), 1);
    QCOMPARE(boxes.shown()[0].text, QStringLiteral("Pick the account from the list. "));
    boxes.clear();

    RecordList& accounts = *form->lawns();
    QCOMPARE(accounts.text(1, 0), QStringLiteral("L-2"));
    const QRect second = accounts.view()->visualRect(accounts.view()->model()->index(1, 0));
    QTest::mouseClick(accounts.view()->viewport(), Qt::LeftButton, {}, second.center());
    form->cmdPreview->click();

    QVERIFY(boxes.shown().isEmpty());
    QCOMPARE(main.mdiArea()->subWindowList().size(), 2);
    ReportPreview* preview = main.findChild<ReportPreview*>(QStringLiteral("rptStatement"));
    QVERIFY(preview);
    QCOMPARE(preview->windowTitle(), QStringLiteral("Statement L-2 - Sodwick"));
    QVERIFY(allTexts(preview->report()).contains(QStringLiteral("Zinnia Court")));

    form->datFrom->setDate(QDate::currentDate().addDays(1));
    form->cmdPreview->click();
    QCOMPARE(boxes.shown().size(), 1);
    QCOMPARE(boxes.shown()[0].text, QStringLiteral("The period ends before it starts! "));
}

QTEST_MAIN(LedgerReportsTest)
#include "tst_ledgerreports.moc"
