/*
 * Checks the payment form against a BillingFixture database: the account list and its formatting,
 * the checks on the amount, date and account, and how a save turns a payment into new account
 * amounts. A save is expected to read PastDueAmount and then AcctBalance afresh. It then inserts
 * the payment row and updates the account only where both amounts still equal those it read, all
 * in one transaction. StatementRecorder and setStatementTrace watch or step into that sequence.
 * The fixture records each message box and answers it from answerNext, so each test reads back the
 * texts shown and the form's state after them.
 */
#include "BillingFixture.h"
#include "DatabaseLock.h"
#include "Formats.h"
#include "StatementTrace.h"

#include "billing/frmAddPayment.h"
#include "shell/DatePicker.h"
#include "shell/RecordList.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

#include <memory>
#include <optional>

class tst_PaymentForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listAndPickAsDesigned();
    void paymentReadsFreshAmounts_data();
    void paymentReadsFreshAmounts();
    void amountRefused_data();
    void amountRefused();
    void noAccountPickedSavesNothing();
    void anotherPaymentRefreshesList();
    void failedPaymentKeepsAmount();
    void amountsChangedBeforeTheSaveAreKept();
    void paymentRefusedWithoutFreshAmounts_data();
    void paymentRefusedWithoutFreshAmounts();
    void paymentKeepsItsDateMethodAndReference();
    void paymentDatedLaterThanTodayIsRefused();

private:
    // Made anew in init and dropped in cleanup, so no account or trigger carries over between
    // tests.
    std::unique_ptr<BillingFixture> m_fixture;
};

void tst_PaymentForm::init()
{
    m_fixture = std::make_unique<BillingFixture>();
}

void tst_PaymentForm::cleanup()
{
    m_fixture.reset();
}

void tst_PaymentForm::listAndPickAsDesigned()
{
    // The fourth and fifth values are the past due and the balance; they come back in the Amount
    // and Balance columns as 1,234.50 and -20.00.
    m_fixture->addAccount(QStringLiteral("L-1"), QStringLiteral("Oak Hill"), 40, 1234.5, -20);
    auto* form = openForm<frmAddPayment>(*m_fixture);
    QCOMPARE(form->windowTitle(), QStringLiteral("Payment Received - Sodwick"));
    // Hidden until an account is picked.
    QVERIFY(!form->lblID->isVisible());

    const QStringList headers{"Account ID", "Customer", "Address", "City", "State", "Zip Code", "Amount", "Balance"};
    // List cells are grouped with two decimals and no currency sign; the picked account's labels
    // add $ and put the minus sign before it.
    const QStringList row{"L-1", "Oak Hill", "12 Oak Street", "Riverton", "IL", "62704", "1,234.50", "-20.00"};
    QAbstractItemModel* shown = form->lvLawns->model();
    for (int column = 0; column < headers.size(); ++column) {
        QCOMPARE(shown->headerData(column, Qt::Horizontal).toString(), headers[column]);
        QCOMPARE(shown->index(0, column).data().toString(), row[column]);
    }

    // Typed before the pick, to show that picking an account keeps the amount.
    form->txtBox->setText(QStringLiteral("15"));
    BillingFixture::clickRow(form->lawns(), 0);

    QCOMPARE(form->lblID->text(), QStringLiteral("L-1"));
    const QStringList shownAccount{"Oak Hill", "12 Oak Street", "Riverton", "IL", "62704", "$1,234.50", "-$20.00"};
    for (int k = 0; k < shownAccount.size(); ++k)
        QCOMPARE(form->findChild<QLabel*>(QStringLiteral("lblData_%1").arg(k))->text(), shownAccount[k]);
    QCOMPARE(form->txtBox->text(), QStringLiteral("15"));

    // The amount box's caption shows where the typing goes.
    QVERIFY(QTest::qWaitForWindowActive(&m_fixture->area));
    // Focus on the amount box makes its caption bold blue; focus elsewhere turns it back to plain
    // black.
    form->txtBox->setFocus();
    QVERIFY(form->Label4->font().bold());
    QCOMPARE(form->Label4->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    form->cmdSave->setFocus();
    QVERIFY(!form->Label4->font().bold());
    QCOMPARE(form->Label4->palette().color(QPalette::WindowText), QColor(0, 0, 0));
}

void tst_PaymentForm::paymentReadsFreshAmounts_data()
{
    QTest::addColumn<double>("pastDue");
    QTest::addColumn<double>("balance");
    QTest::addColumn<QString>("received");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<double>("newPastDue");
    QTest::addColumn<double>("newBalance");

    // Past due falls by the payment but not below zero, while the balance falls by the whole
    // payment: 100/300 paying 150 gives 0/150.
    QTest::newRow("payment above past due") << 100.0 << 300.0 << "150"
                                            << "LastPayment = 150,PastDueAmount = 0,AcctBalance = 150" << 0.0 << 150.0;
    QTest::newRow("payment settles all") << 100.0 << 100.0 << "100"
                                         << "LastPayment = 100,PastDueAmount = 0,AcctBalance = 0" << 0.0 << 0.0;
    // With nothing past due the balance may go below zero: 80 - 100 = -20.
    QTest::newRow("nothing past due") << 0.0 << 80.0 << "100"
                                      << "LastPayment = 100,PastDueAmount = 0,AcctBalance = -20" << 0.0 << -20.0;
    QTest::newRow("part of past due") << 100.0 << 300.0 << "30"
                                      << "LastPayment = 30,PastDueAmount = 70,AcctBalance = 270" << 70.0 << 270.0;
    // The grouping comma is accepted, so the stored LastPayment is 1000.
    QTest::newRow("grouped amount") << 0.0 << 1500.0 << "1,000"
                                    << "LastPayment = 1000,PastDueAmount = 0,AcctBalance = 500" << 0.0 << 500.0;
    QTest::newRow("cents") << 40.25 << 90.5 << "40.25"
                           << "LastPayment = 40.25,PastDueAmount = 0,AcctBalance = 50.25" << 0.0 << 50.25;
    // Worked out in cents: no binary fraction left over (0.3 - 0.1 is not 0.2 in doubles).
    QTest::newRow("cents exactly") << 0.3 << 0.3 << "0.1"
                                   << "LastPayment = 0.1,PastDueAmount = 0.2,AcctBalance = 0.2" << 0.2 << 0.2;
    // The typed amount is rounded to the cent before use, so 2.345 is paid as 2.35, leaving 10 -
    // 2.35 = 7.65.
    QTest::newRow("typed beyond the cent") << 0.0 << 10.0 << "2.345"
                                           << "LastPayment = 2.35,PastDueAmount = 0,AcctBalance = 7.65" << 0.0
                                           << 7.65;
}

void tst_PaymentForm::paymentReadsFreshAmounts()
{
    QFETCH(double, pastDue);
    QFETCH(double, balance);
    QFETCH(QString, received);
    QFETCH(QString, statement);
    QFETCH(double, newPastDue);
    QFETCH(double, newBalance);

    // The list shows other amounts than the account has by the time of the save: the
    // save works from the account's.
    m_fixture->addAccount(QStringLiteral("L-4"), QStringLiteral("Oak Hill"), 40, 999, 999);
    auto* form = openForm<frmAddPayment>(*m_fixture);
    BillingFixture::clickRow(form->lawns(), 0);
    // Written with two decimals, for example 40.25 and 90.50 in the cents row.
    m_fixture->db.exec(QStringLiteral("UPDATE tblMain SET PastDueAmount = %1, AcctBalance = %2")
                           .arg(pastDue, 0, 'f', 2)
                           .arg(balance, 0, 'f', 2));
    form->txtBox->setText(received);
    // The QPointer becomes null once the form's subwindow is deleted, which shows that the form
    // closed.
    const QPointer<QMdiSubWindow> frame = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    StatementRecorder statements;

    form->cmdSave->click();

    // The payment's row goes in the same transaction, before the account's update,
    // which holds only while the account has the amounts the payment was worked from.
    QCOMPARE(statements.statements().size(), 6);
    // The first two statements read the account's past due and then its balance, in that order.
    QCOMPARE(statements.statements().mid(0, 2),
             QStringList({"SELECT PastDueAmount FROM tblMain WHERE RuroID = 'L-4';",
                          "SELECT AcctBalance FROM tblMain WHERE RuroID = 'L-4';"}));
    QVERIFY(statements.statements().at(4).startsWith(QStringLiteral("INSERT INTO tblPayment")));
    // Null amounts count as 0, and equality allows a difference below 0.000001, so a change made
    // after the reads leaves the update matching no row.
    QCOMPARE(statements.statements().at(5),
             QStringLiteral("UPDATE tblMain SET %1,UpToDate = 'YES' WHERE RuroID = 'L-4' AND "
                            "ABS(COALESCE(PastDueAmount, 0) - (%2)) < 0.000001 AND "
                            "ABS(COALESCE(AcctBalance, 0) - (%3)) < 0.000001;")
                 .arg(statement, ruro::moneyText(pastDue), ruro::moneyText(balance)));
    QCOMPARE(m_fixture->account(QStringLiteral("L-4"), QStringLiteral("PastDueAmount")).toDouble(), newPastDue);
    QCOMPARE(m_fixture->account(QStringLiteral("L-4"), QStringLiteral("AcctBalance")).toDouble(), newBalance);
    QCOMPARE(m_fixture->boxes.shown().size(), 1);
    QCOMPARE(m_fixture->boxes.shown()[0].text,
             QStringLiteral("Account Payment Saved!\r\n\r\nDo you want to add another Received Payment? "));
    QCOMPARE(m_fixture->boxes.shown()[0].style, 292);
    QCOMPARE(m_fixture->boxes.shown()[0].title, QStringLiteral("Record Saved Successfully"));
    // Answered No: the form closes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!frame);
}

void tst_PaymentForm::amountRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("left");

    // Empty and blank input both count as missing; like every refusal here, no statement runs.
    QTest::newRow("empty") << "" << "Amount Received is missing! " << "";
    QTest::newRow("blanks") << "   " << "Amount Received is missing! " << "";
    QTest::newRow("letters") << "abc" << "Incorrect data in the Amount Received box! " << "";
    QTest::newRow("two points") << "1.2.3" << "Incorrect data in the Amount Received box! " << "";
    QTest::newRow("misgrouped") << "1,00" << "Incorrect data in the Amount Received box! " << "";
    QTest::newRow("beyond the range") << "100,000,000" << "Incorrect data in the Amount Received box! " << "";
    // Only the negative amount is left in the box; every other refused text is cleared.
    QTest::newRow("below zero") << "-5" << "Amount Received can't be negative! " << "-5";
}

void tst_PaymentForm::amountRefused()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, left);

    m_fixture->addAccount(QStringLiteral("L-1"), QStringLiteral("Oak Hill"), 40, 100, 300);
    auto* form = openForm<frmAddPayment>(*m_fixture);
    // The wait lets the window take focus, so the test can check that focus returns to the amount
    // box.
    QVERIFY(QTest::qWaitForWindowActive(&m_fixture->area));
    BillingFixture::clickRow(form->lawns(), 0);
    form->txtBox->setText(typed);
    StatementRecorder statements;

    form->cmdSave->click();

    QCOMPARE(m_fixture->boxes.shown().size(), 1);
    QCOMPARE(m_fixture->boxes.shown()[0].text, message);
    QCOMPARE(m_fixture->boxes.shown()[0].style, 16);
    QCOMPARE(form->txtBox->text(), left);
    // After a refusal, focus is back in the amount box and the picked account stays.
    QCOMPARE(QApplication::focusWidget(), form->txtBox);
    QVERIFY(statements.statements().isEmpty());
    QCOMPARE(form->lblID->text(), QStringLiteral("L-1"));
}

void tst_PaymentForm::noAccountPickedSavesNothing()
{
    m_fixture->addAccount(QStringLiteral("L-1"), QStringLiteral("Oak Hill"), 40, 100, 300);
    auto* form = openForm<frmAddPayment>(*m_fixture);
    QVERIFY(QTest::qWaitForWindowActive(&m_fixture->area));
    form->txtBox->setText(QStringLiteral("150"));
    StatementRecorder statements;

    form->cmdSave->click();

    QCOMPARE(m_fixture->boxes.shown().size(), 1);
    // With no row picked, the save stops before any statement, keeps the amount and sends focus to
    // the list.
    QCOMPARE(m_fixture->boxes.shown()[0].text, QStringLiteral("Select an Account in the list first! "));
    QCOMPARE(m_fixture->boxes.shown()[0].style, 48);
    QVERIFY(statements.statements().isEmpty());
    QCOMPARE(form->txtBox->text(), QStringLiteral("150"));
    QCOMPARE(QApplication::focusWidget(), form->lvLawns);
    QCOMPARE(m_fixture->account(QStringLiteral("L-1"), QStringLiteral("AcctBalance")).toDouble(), 300.0);
}

void tst_PaymentForm::anotherPaymentRefreshesList()
{
    m_fixture->addAccount(QStringLiteral("L-1"), QStringLiteral("Oak Hill"), 40, 0, 50);
    m_fixture->addAccount(QStringLiteral("L-2"), QStringLiteral("Elm Court"), 40, 100, 300);
    auto* form = openForm<frmAddPayment>(*m_fixture);
    // By balance, descending: the row shown first is the second account.
    QTest::mouseClick(form->lvLawns->header()->viewport(), Qt::LeftButton, {},
                      QPoint(form->lvLawns->header()->sectionViewportPosition(7) + 5, 5));
    QCOMPARE(form->lawns()->text(0, 0), QStringLiteral("L-2"));
    BillingFixture::clickRow(form->lawns(), 0);
    QCOMPARE(form->lblID->text(), QStringLiteral("L-2"));
    QCOMPARE(form->lblData[6]->text(), QStringLiteral("$300.00"));
    form->txtBox->setText(QStringLiteral("150"));
    // This answer to the saved-payment question keeps the form open for another payment.
    m_fixture->boxes.answerNext(6);

    form->cmdSave->click();

    QVERIFY(form->isVisible());
    // Every account label, the picked ID and the amount are cleared for the next payment.
    for (QLabel* box : std::as_const(form->lblData))
        QVERIFY(box->text().isEmpty());
    QVERIFY(form->lblID->text().isEmpty());
    QVERIFY(form->txtBox->text().isEmpty());
    // After the save the list is read again: L-2 is now at row 1, with 0.00 past due and a balance
    // of 300 - 150 = 150, while L-1 keeps its 50.
    QCOMPARE(form->lawns()->rowCount(), 2);
    QCOMPARE(form->lawns()->text(1, 0), QStringLiteral("L-2"));
    QCOMPARE(form->lawns()->text(1, 6), QStringLiteral("0.00"));
    QCOMPARE(form->lawns()->text(1, 7), QStringLiteral("150.00"));
    QCOMPARE(m_fixture->account(QStringLiteral("L-1"), QStringLiteral("AcctBalance")).toDouble(), 50.0);
}

void tst_PaymentForm::failedPaymentKeepsAmount()
{
    m_fixture->addAccount(QStringLiteral("L-1"), QStringLiteral("Oak Hill"), 40, 100, 300);
    auto* form = openForm<frmAddPayment>(*m_fixture);
    BillingFixture::clickRow(form->lawns(), 0);
    form->txtBox->setText(QStringLiteral("150"));
    // Aborts every update of tblMain, so the save fails at the account update, which comes after
    // the payment row is inserted.
    m_fixture->db.exec(QStringLiteral("CREATE TRIGGER t BEFORE UPDATE ON tblMain BEGIN SELECT RAISE(ABORT,'x'); END;"));

    form->cmdSave->click();

    // Two boxes are shown: the database error, then the plain refusal.
    QCOMPARE(m_fixture->boxes.shown().size(), 2);
    QVERIFY(m_fixture->boxes.shown()[0].text.startsWith(QStringLiteral("ERROR # ")));
    QCOMPARE(m_fixture->boxes.shown()[1].text, QStringLiteral("Record was NOT Saved! "));
    QCOMPARE(m_fixture->boxes.shown()[1].style, 16);
    QVERIFY(form->isVisible());
    QCOMPARE(form->lblID->text(), QStringLiteral("L-1"));
    QCOMPARE(form->lblData[0]->text(), QStringLiteral("Oak Hill"));
    QCOMPARE(form->txtBox->text(), QStringLiteral("150"));
    QCOMPARE(m_fixture->account(QStringLiteral("L-1"), QStringLiteral("AcctBalance")).toDouble(), 300.0);

    // Once the fault is gone, Save again records the payment still typed.
    m_fixture->db.exec(QStringLiteral("DROP TRIGGER t;"));
    // The failed save does not block this one: 300 - 150 = 150.
    form->cmdSave->click();
    QCOMPARE(m_fixture->account(QStringLiteral("L-1"), QStringLiteral("AcctBalance")).toDouble(), 150.0);
}

void tst_PaymentForm::amountsChangedBeforeTheSaveAreKept()
{
    m_fixture->addAccount(QStringLiteral("L-1"), QStringLiteral("Oak Hill"), 40, 100, 300);
    auto* form = openForm<frmAddPayment>(*m_fixture);
    BillingFixture::clickRow(form->lawns(), 0);
    form->txtBox->setText(QStringLiteral("30"));
    // Another station takes an invoice between this save's read of the past due and its
    // write: the past due it read is no longer the account's.
    bool changed = false;
    // The hook runs as each statement is issued. Matching the balance read makes it fire after the
    // past due has already been read, and the flag makes it fire at most once.
    ruro::setStatementTrace([&](const QString& statement) {
        if (!changed && statement.startsWith(QStringLiteral("SELECT AcctBalance FROM tblMain"))) {
            changed = true;
            m_fixture->db.exec(QStringLiteral("UPDATE tblMain SET PastDueAmount = 140"));
        }
    });

    form->cmdSave->click();
    // Cleared before the checks, because the hook captures this test's locals.
    ruro::setStatementTrace({});

    QCOMPARE(m_fixture->boxes.shown().size(), 2);
    QCOMPARE(m_fixture->boxes.shown()[1].text,
             QStringLiteral("Record was NOT Saved! \r\n\r\nThe account's amounts were changed in another window or "
                            "on another computer after they were read here. The list shows them as they are now: "
                            "check them and save again. "));
    // No payment row remains, so the insert made before the refused update was undone with it.
    QCOMPARE(m_fixture->db.count(QStringLiteral("tblPayment")), 0);
    QCOMPARE(m_fixture->account(QStringLiteral("L-1"), QStringLiteral("PastDueAmount")).toDouble(), 140.0);
    QCOMPARE(form->txtBox->text(), QStringLiteral("30"));

    // Saved again, the payment is worked out from the amounts the account has now.
    m_fixture->boxes.clear();
    form->cmdSave->click();
    // The second save works from the new amounts: 140 - 30 = 110 past due and 300 - 30 = 270
    // balance.
    QCOMPARE(m_fixture->account(QStringLiteral("L-1"), QStringLiteral("PastDueAmount")).toDouble(), 110.0);
    QCOMPARE(m_fixture->account(QStringLiteral("L-1"), QStringLiteral("AcctBalance")).toDouble(), 270.0);
}

void tst_PaymentForm::paymentRefusedWithoutFreshAmounts_data()
{
    QTest::addColumn<bool>("deleted"); // the account, by another window; otherwise the file is locked
    QTest::addColumn<QString>("message");

    QTest::newRow("file locked") << false
                                 << "The account's balance could not be read; nothing was saved. Try again. ";
    QTest::newRow("account deleted meanwhile")
        << true << "The account was not found: it may have been deleted in another window. Nothing was saved. ";
}

void tst_PaymentForm::paymentRefusedWithoutFreshAmounts()
{
    QFETCH(bool, deleted);
    QFETCH(QString, message);
    // Balance 100, 20 past due: a payment of 5 counted against nothing would store -5.
    m_fixture->addAccount(QStringLiteral("L-1"), QStringLiteral("Oak Hill"), 40, 20, 100);
    auto* form = openForm<frmAddPayment>(*m_fixture);
    BillingFixture::clickRow(form->lawns(), 0);
    form->txtBox->setText(QStringLiteral("5"));
    // Held only in the locked case, and released below by reset.
    std::optional<DatabaseLock> lock;
    if (deleted)
        m_fixture->db.exec(QStringLiteral("DELETE FROM tblMain;"));
    else
        lock.emplace(m_fixture->db.databasePath());
    StatementRecorder statements;

    form->cmdSave->click();

    QCOMPARE(m_fixture->boxes.shown().size(), 1);
    QCOMPARE(m_fixture->boxes.shown()[0].text, message);
    QCOMPARE(m_fixture->boxes.shown()[0].style, 16);
    // Neither read gave fresh amounts, so no UPDATE statement is issued at all.
    QVERIFY(!statements.statements().join('\n').contains(QStringLiteral("UPDATE")));
    QCOMPARE(form->txtBox->text(), QStringLiteral("5"));
    QVERIFY(form->isVisible());
    if (deleted)
        return;

    // Once the other program lets go, the same payment counts against the real balance.
    lock.reset();
    m_fixture->boxes.clear();
    form->cmdSave->click();
    // 100 - 5 = 95 balance and 20 - 5 = 15 past due.
    QCOMPARE(m_fixture->account(QStringLiteral("L-1"), QStringLiteral("AcctBalance")).toDouble(), 95.0);
    QCOMPARE(m_fixture->account(QStringLiteral("L-1"), QStringLiteral("PastDueAmount")).toDouble(), 15.0);
}

void tst_PaymentForm::paymentKeepsItsDateMethodAndReference()
{
    m_fixture->addAccount(QStringLiteral("L-1"), QStringLiteral("Oak Hill"), 40, 0, 100);
    auto* form = openForm<frmAddPayment>(*m_fixture);
    // A new payment: received today, in cash, with no reference.
    QCOMPARE(form->datBox->date(), QDate::currentDate());
    QCOMPARE(form->cboBox->currentText(), QStringLiteral("Cash"));
    QVERIFY(form->txtReference->text().isEmpty());
    // Five payment methods are offered, and Cash is the one chosen.
    QCOMPARE(form->cboBox->count(), 5);

    BillingFixture::clickRow(form->lawns(), 0);
    form->txtBox->setText(QStringLiteral("60"));
    const QDate yesterday = QDate::currentDate().addDays(-1);
    form->datBox->setDate(yesterday);
    form->cboBox->setCurrentText(QStringLiteral("Check"));
    form->txtReference->setText(QStringLiteral("1041"));
    // The same answer as in anotherPaymentRefreshesList, so the form stays open and resets.
    m_fixture->boxes.answerNext(6);

    form->cmdSave->click();

    // Stored as the ISO date, amount, method, reference and the balance left, 100 - 60 = 40.
    QCOMPARE(m_fixture->db.scalar(QStringLiteral("SELECT PaymentDate || ' ' || Amount || ' ' || Method || ' ' || "
                                                 "Reference || ' ' || BalanceAfter FROM tblPayment"))
                 .toString(),
             yesterday.toString(Qt::ISODate) + QStringLiteral(" 60.0 Check 1041 40.0"));
    // Another payment starts afresh.
    QCOMPARE(form->datBox->date(), QDate::currentDate());
    QCOMPARE(form->cboBox->currentText(), QStringLiteral("Cash"));
    QVERIFY(form->txtReference->text().isEmpty());
}

void tst_PaymentForm::paymentDatedLaterThanTodayIsRefused()
{
    m_fixture->addAccount(QStringLiteral("L-1"), QStringLiteral("Oak Hill"), 40, 0, 100);
    auto* form = openForm<frmAddPayment>(*m_fixture);
    QVERIFY(QTest::qWaitForWindowActive(&m_fixture->area));
    BillingFixture::clickRow(form->lawns(), 0);
    form->txtBox->setText(QStringLiteral("60"));
    // Tomorrow is refused, while yesterday passes in the test above.
    form->datBox->setDate(QDate::currentDate().addDays(1));

    form->cmdSave->click();

    QCOMPARE(m_fixture->boxes.shown().size(), 1);
    QCOMPARE(m_fixture->boxes.shown()[0].text, QStringLiteral("Payment Date can't be later than today! "));
    // Focus goes to the date box, and neither a payment nor a balance change is stored.
    QCOMPARE(QApplication::focusWidget(), form->datBox);
    QCOMPARE(m_fixture->db.count(QStringLiteral("tblPayment")), 0);
    QCOMPARE(m_fixture->account(QStringLiteral("L-1"), QStringLiteral("AcctBalance")).toDouble(), 100.0);
}

QTEST_MAIN(tst_PaymentForm)
#include "tst_PaymentForm.moc"
