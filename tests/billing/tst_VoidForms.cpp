#include "BillingFixture.h"

#include "billing/VoidForm.h"
#include "shell/RecordList.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

using FormMaker = std::function<VoidForm*()>;
Q_DECLARE_METATYPE(FormMaker)

// Void Payment and Void Invoice: the operator confirms, the balance is as if the item
// had never been, and the item leaves the list but stays in the database, marked void.
class tst_VoidForms : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void voidAsAnswered_data();
    void voidAsAnswered();
    void voidWithNothingPickedAsksNothing();

private:
    std::unique_ptr<BillingFixture> m_fixture;
};

void tst_VoidForms::init()
{
    m_fixture = std::make_unique<BillingFixture>();
    // Balance 300 with 100 past due, after invoice I-1 (a current charge of 40) and a
    // payment P-1 of 130 that paid the past due.
    m_fixture->addAccount(QStringLiteral("L-1"), QStringLiteral("Oak Hill"), 40, 0, 300);
    m_fixture->addInvoice(QStringLiteral("I-1"), QStringLiteral("L-1"), QStringLiteral("Oak Hill"), 140,
                          QStringLiteral("12/1/2026"));
    m_fixture->db.exec(QStringLiteral("INSERT INTO tblPayment (PaymentID, RuroID, PaymentDate, Amount, Method, "
                                      "BalanceAfter, PastDueReduced) VALUES ('P-1', 'L-1', '2026-12-03', 130, "
                                      "'Check', 300, 100)"));
}

void tst_VoidForms::cleanup()
{
    m_fixture.reset();
}

void tst_VoidForms::voidAsAnswered_data()
{
    QTest::addColumn<FormMaker>("makeForm");
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("amounts"); // balance/past due afterwards

    const FormMaker payment = &newVoidPaymentForm;
    const FormMaker invoice = &newVoidInvoiceForm;
    const QString paymentQuestion = QStringLiteral(
        "Void payment P-1 of 12/3/2026 for Oak Hill?\r\n\r\nIts amount of $130.00 goes back on the account's "
        "balance, and what it paid of the past due is due again. It stays on the statements, marked void. ");
    const QString invoiceQuestion = QStringLiteral(
        "Void invoice I-1 of 12/1/2026 for Oak Hill?\r\n\r\nIts current charge of $40.00 comes off the account's "
        "balance. It stays on the statements, marked void. ");
    QTest::newRow("payment, yes") << payment << paymentQuestion << 6 << "430.0/100.0";
    QTest::newRow("payment, no") << payment << paymentQuestion << 7 << "300.0/0.0";
    QTest::newRow("invoice, yes") << invoice << invoiceQuestion << 6 << "260.0/0.0";
    QTest::newRow("invoice, no") << invoice << invoiceQuestion << 7 << "300.0/0.0";
}

void tst_VoidForms::voidAsAnswered()
{
    QFETCH(FormMaker, makeForm);
    QFETCH(QString, question);
    QFETCH(int, answer);
    QFETCH(QString, amounts);
    VoidForm* form = makeForm();
    m_fixture->open(form, [](QWidget* widget) { static_cast<VoidForm*>(widget)->Form_Load(); });
    const QPointer<QMdiSubWindow> frame = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    QCOMPARE(form->items()->rowCount(), 1);
    BillingFixture::clickRow(form->items(), 0);
    m_fixture->boxes.answerNext(answer);
    m_fixture->boxes.answerNext(6); // void another

    form->cmdVoid->click();

    QCOMPARE(m_fixture->boxes.shown().at(0).text, question);
    QCOMPARE(m_fixture->boxes.shown().at(0).title, QStringLiteral("** WARNING **"));
    QCOMPARE(m_fixture->db.scalar(QStringLiteral("SELECT AcctBalance || '/' || PastDueAmount FROM tblMain")).toString(),
             amounts);
    const bool voided = answer == 6;
    QCOMPARE(m_fixture->db.scalar(QStringLiteral("SELECT COUNT(*) FROM tblPayment WHERE VoidDate IS NOT NULL"))
                     .toInt()
                 + m_fixture->db.scalar(QStringLiteral("SELECT COUNT(*) FROM tblInvoice WHERE VoidDate IS NOT NULL"))
                       .toInt(),
             voided ? 1 : 0);
    QCOMPARE(m_fixture->db.count(QStringLiteral("tblPayment")) + m_fixture->db.count(QStringLiteral("tblInvoice")), 2);
    if (!voided) {
        QCOMPARE(m_fixture->boxes.shown().size(), 1);
        QCOMPARE(form->lblData[0]->text(), form->items()->text(0, 0));
        return;
    }
    QCOMPARE(m_fixture->boxes.shown().size(), 2);
    QVERIFY(m_fixture->boxes.shown().at(1).text.contains(QStringLiteral(" is void. ")));
    QVERIFY(frame);
    QCOMPARE(form->items()->rowCount(), 0);
    QVERIFY(form->lblData[0]->text().isEmpty());
}

void tst_VoidForms::voidWithNothingPickedAsksNothing()
{
    VoidForm* form = newVoidPaymentForm();
    m_fixture->open(form, [](QWidget* widget) { static_cast<VoidForm*>(widget)->Form_Load(); });

    form->cmdVoid->click();

    QCOMPARE(m_fixture->boxes.shown().size(), 1);
    QCOMPARE(m_fixture->boxes.shown().at(0).text, QStringLiteral("Pick the payment to void from the list. "));
    QVERIFY(m_fixture->db.scalar(QStringLiteral("SELECT VoidDate FROM tblPayment")).isNull());
}

QTEST_MAIN(tst_VoidForms)
#include "tst_VoidForms.moc"
