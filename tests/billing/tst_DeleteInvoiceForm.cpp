/*
 * Drives the delete-invoice form through a fresh BillingFixture per test. Each test seeds one
 * account with three invoices, opens the form, then clicks headers, rows and buttons as an
 * operator would. Scripted message-box answers are queued before the delete click. Afterwards the
 * test reads back the boxes shown, the rows left in tblInvoice, the account's amounts and whether
 * the sub-window still exists. A last test opens the billing forms through the main window's menu
 * actions instead.
 */
#include "BillingFixture.h"

#include "billing/frmDeleteInvoice.h"
#include "shell/RecordList.h"
#include "main/frmMain.h"
#include "shell/modGlobal.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

#include <memory>

namespace {

// The first box shown on every delete, before the answer decides what follows.
const QString Confirmation = QStringLiteral("Delete this Invoice?\r\n\r\nOnce deleted it can't be recovered!");

// Collects one column's displayed text from the top row down, so a sort can be compared with an
// expected order.
QStringList column(RecordList* list, int column)
{
    QStringList texts;
    for (int row = 0; row < list->rowCount(); ++row)
        texts << list->text(row, column);
    return texts;
}

} // namespace

class tst_DeleteInvoiceForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listSortsByWhatItShows_data();
    void listSortsByWhatItShows();
    void pickShowsInvoice();
    void deleteAsAnswered_data();
    void deleteAsAnswered();
    void deleteWithNothingPickedAsksNothing();
    void menuOpensBillingForms_data();
    void menuOpensBillingForms();

private:
    frmDeleteInvoice* openWithInvoices();

    std::unique_ptr<BillingFixture> m_fixture;
};

void tst_DeleteInvoiceForm::init()
{
    // A new fixture per test gives each test its own folder, database and message-box script.
    m_fixture = std::make_unique<BillingFixture>();
}

void tst_DeleteInvoiceForm::cleanup()
{
    // Destroying the fixture here restores the current directory before the next test builds its
    // own.
    m_fixture.reset();
}

frmDeleteInvoice* tst_DeleteInvoiceForm::openWithInvoices()
{
    // The account's past due of 25 and balance of 165 are checked to be unchanged after a delete.
    m_fixture->addAccount(QStringLiteral("L-1"), QStringLiteral("Oak Hill"), 40, 25, 165);
    m_fixture->addInvoice(QStringLiteral("I-1"), QStringLiteral("L-1"), QStringLiteral("Oak Hill"), 100,
                          QStringLiteral("10/2/2024"));
    m_fixture->addInvoice(QStringLiteral("I-2"), QStringLiteral("L-1"), QStringLiteral("Oak Hill"), 25.5,
                          QStringLiteral("9/30/2024"));
    // The lower-case company on I-3 shows that the picked label reads the invoice's own Company
    // column.
    m_fixture->addInvoice(QStringLiteral("I-3"), QStringLiteral("L-1"), QStringLiteral("oak hill"), 1000,
                          QStringLiteral("1/15/2025"));
    return openForm<frmDeleteInvoice>(*m_fixture);
}

void tst_DeleteInvoiceForm::listSortsByWhatItShows_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("descending");

    // Each row gives a column index and the order expected after one header click. Dates sort as
    // dates, so 1/15/2025 comes first; as text, 9/30/2024 would lead. Amounts sort by value, so
    // 1,000.00 comes before 100.00.
    QTest::newRow("dates by date") << 8 << QStringList{"1/15/2025", "10/2/2024", "9/30/2024"};
    QTest::newRow("amounts by value") << 7 << QStringList{"1,000.00", "100.00", "25.50"};
    QTest::newRow("identifiers as text") << 0 << QStringList{"I-3", "I-2", "I-1"};
}

void tst_DeleteInvoiceForm::listSortsByWhatItShows()
{
    QFETCH(int, column);
    QFETCH(QStringList, descending);
    auto* form = openWithInvoices();
    QHeaderView* header = form->lvInvoices->header();
    // Five pixels into that column's header section, so the click lands on the section and not on
    // its edge.
    const QPoint onHeader(header->sectionViewportPosition(column) + 5, 5);

    // The first click must give descending order. The second reverses it.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onHeader);
    QCOMPARE(::column(form->invoices(), column), descending);

    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onHeader);
    std::reverse(descending.begin(), descending.end());
    QCOMPARE(::column(form->invoices(), column), descending);
}

void tst_DeleteInvoiceForm::pickShowsInvoice()
{
    auto* form = openWithInvoices();
    QAbstractItemModel* shown = form->lvInvoices->model();
    // Fee and Past Due show the invoice's own 40 and 0, not the account's past due of 25.
    const QStringList expectedHeaders{"Invoice ID", "Customer", "Address", "City",        "Customer ID",
                                      "Fee",        "Past Due", "Total",   "Invoice Date"};
    const QStringList firstRow{"I-1", "Oak Hill", "12 Oak Street", "Riverton", "L-1", "40.00", "0.00", "100.00",
                               "10/2/2024"};
    for (int k = 0; k < expectedHeaders.size(); ++k) {
        QCOMPARE(shown->headerData(k, Qt::Horizontal).toString(), expectedHeaders[k]);
        QCOMPARE(shown->index(0, k).data().toString(), firstRow[k]);
    }

    form->invoices()->sortByColumn(7); // descending by total: I-3 first
    BillingFixture::clickRow(form->invoices(), 0);

    // Labels lblData_0 to lblData_3 show the id, company, date and total of the picked row. The
    // sort puts the 1,000.00 invoice at row 0.
    const QStringList picked{"I-3", "oak hill", "1/15/2025", "1,000.00"};
    for (int k = 0; k < picked.size(); ++k)
        QCOMPARE(form->findChild<QLabel*>(QStringLiteral("lblData_%1").arg(k))->text(), picked[k]);
    // Every data label is drawn in pure blue after a pick.
    for (QLabel* box : std::as_const(form->lblData))
        QCOMPARE(box->palette().color(box->foregroundRole()), QColor(0, 0, 255));
}

void tst_DeleteInvoiceForm::deleteAsAnswered_data()
{
    QTest::addColumn<QList<int>>("answers"); // the store's confirmation, then the form's question
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("invoicesLeft");
    QTest::addColumn<bool>("formOpen");

    const QString deleted = QStringLiteral("Invoice Record Deleted! \r\n\r\nDo you want to delete another Invoice? ");
    // Per the row names, 7 answers No and 6 answers Yes. A No to the confirmation leaves all three
    // invoices. After a Yes, I-2 is gone, and the second answer decides whether the form stays
    // open.
    QTest::newRow("confirmation answered No")
        << QList<int>{7} << QStringList{Confirmation, "Invoice Record Was NOT Deleted! "}
        << QStringList{"I-1", "I-2", "I-3"} << true;
    QTest::newRow("Yes, then no other")
        << QList<int>{6, 7} << QStringList{Confirmation, deleted} << QStringList{"I-1", "I-3"} << false;
    QTest::newRow("Yes, then another")
        << QList<int>{6, 6} << QStringList{Confirmation, deleted} << QStringList{"I-1", "I-3"} << true;
}

void tst_DeleteInvoiceForm::deleteAsAnswered()
{
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, invoicesLeft);
    QFETCH(bool, formOpen);

    auto* form = openWithInvoices();
    // The QPointer turns null once the sub-window is deleted, which shows whether the form closed.
    const QPointer<QMdiSubWindow> frame = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    // Row 1 in the initial order holds I-2; the label check confirms this before deleting.
    BillingFixture::clickRow(form->invoices(), 1);
    QCOMPARE(form->lblData[0]->text(), QStringLiteral("I-2"));
    // Answers are queued before the click, since the boxes come up inside the click.
    for (int answer : answers)
        m_fixture->boxes.answerNext(answer);

    form->cmdDelete->click();

    QStringList shown;
    for (const auto& box : m_fixture->boxes.shown())
        shown << box.text;
    QCOMPARE(shown, messages);
    // With one answer, the second box is the NOT Deleted notice: style 48, no title. With two, it
    // is the follow-up question: style 292, titled Record Deleted Successfully.
    QCOMPARE(m_fixture->boxes.shown()[1].style, answers.size() == 1 ? 48 : 292);
    QCOMPARE(m_fixture->boxes.shown()[1].title,
             answers.size() == 1 ? QString() : QStringLiteral("Record Deleted Successfully"));
    QStringList left;
    // Each id is looked up by count, so the list of what is left keeps the order I-1 to I-3
    // whatever the table order.
    for (int k = 1; k <= 3; ++k) {
        const QString id = QStringLiteral("I-%1").arg(k);
        if (m_fixture->db.scalar(QStringLiteral("SELECT COUNT(*) FROM tblInvoice WHERE InvoiceID = '%1'").arg(id))
                .toInt()
            == 1)
            left << id;
    }
    QCOMPARE(left, invoicesLeft);
    // Deleting an invoice leaves the account as it was in every row: balance 165 and past due 25.
    QCOMPARE(m_fixture->account(QStringLiteral("L-1"), QStringLiteral("AcctBalance")).toDouble(), 165.0);
    QCOMPARE(m_fixture->account(QStringLiteral("L-1"), QStringLiteral("PastDueAmount")).toDouble(), 25.0);

    // Runs pending deferred deletes, so a closed sub-window is really destroyed before the
    // QPointer is tested.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(bool(frame), formOpen);
    if (!formOpen)
        return;
    // When the form stays open, its labels are empty and its list is reloaded without the deleted
    // invoice.
    for (QLabel* box : std::as_const(form->lblData))
        QVERIFY(box->text().isEmpty());
    QCOMPARE(column(form->invoices(), 0), invoicesLeft);
}

void tst_DeleteInvoiceForm::deleteWithNothingPickedAsksNothing()
{
    auto* form = openWithInvoices();
    // Recording starts after loading, so any SQL issued by the delete clicks would show up.
    StatementRecorder statements;
    // The first delete happens with no row picked at all.
    form->cmdDelete->click();

    BillingFixture::clickRow(form->invoices(), 0);
    // Clear after a pick drops the choice, so the second delete has nothing to act on either.
    form->cmdClear->click();
    // No row stays highlighted for an invoice that is no longer shown.
    QVERIFY(!form->lvInvoices->selectionModel()->hasSelection());
    form->cmdDelete->click();

    QVERIFY(m_fixture->boxes.shown().isEmpty());
    QVERIFY(statements.statements().isEmpty());
    // All three invoices remain.
    QCOMPARE(m_fixture->db.count(QStringLiteral("tblInvoice")), 3);
}

void tst_DeleteInvoiceForm::menuOpensBillingForms_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("title");
    // Each row gives a menu action's object name, the form object it must open and that form's
    // title.
    QTest::newRow("Add and Print New Invoice") << "mnuAddNewInvoice" << "frmAddInvoice"
                                               << "Add / Print New Invoice - Sodwick";
    QTest::newRow("Add Payment Received") << "mnuAddPaymentReceived" << "frmAddPayment"
                                          << "Payment Received - Sodwick";
    QTest::newRow("Delete Invoices") << "mnuUtilsDeleteInvoice" << "frmDeleteInvoice" << "Delete Invoice - Sodwick";
}

void tst_DeleteInvoiceForm::menuOpensBillingForms()
{
    QFETCH(QString, entry);
    QFETCH(QString, form);
    QFETCH(QString, title);
    m_fixture->addAccount(QStringLiteral("L-1"), QStringLiteral("Oak Hill"), 40, 25, 165);
    m_fixture->addInvoice(QStringLiteral("I-1"), QStringLiteral("L-1"), QStringLiteral("Oak Hill"), 100,
                          QStringLiteral("10/2/2024"));
    // A real main window with its own MDI area, apart from the fixture's area.
    frmMain window;
    window.MDIForm_Load();
    window.show();

    window.findChild<QAction*>(entry)->trigger();

    const QList<QMdiSubWindow*> children = window.mdiArea()->subWindowList();
    // Exactly one form opens, and its tree view has loaded the single seeded row.
    QCOMPARE(children.size(), 1);
    QCOMPARE(children[0]->widget()->objectName(), form);
    QCOMPARE(children[0]->widget()->windowTitle(), title);
    QCOMPARE(children[0]->widget()->findChild<QTreeView*>()->model()->rowCount(), 1);
    QVERIFY(m_fixture->boxes.shown().isEmpty());
}

QTEST_MAIN(tst_DeleteInvoiceForm)
#include "tst_DeleteInvoiceForm.moc"
