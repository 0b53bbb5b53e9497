#include "MessageBox.h"
#include "ScriptedMessageBoxes.h"
#include "StoreFixtures.h"
#include "TestDatabase.h"
#include "dllRuro.h"

#include <QtTest>

// Payments kept as rows of their own, written together with the account's amounts,
// and voids that give an item's effect back while keeping the item.
class PaymentsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void paymentIsKeptWithItsDetails();
    void paymentNumbersAreNeverIssuedTwice();
    void paymentAndAccountAreStoredBothOrNeither_data();
    void paymentAndAccountAreStoredBothOrNeither();
    void paymentOfUnknownAccountStoresNothing();
    void unknownMethodIsRefused();
    void voidGivesTheBalanceBackAndKeepsTheItem_data();
    void voidGivesTheBalanceBackAndKeepsTheItem();
    void secondVoidFindsNothing_data();
    void secondVoidFindsNothing();

private:
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ScriptedMessageBoxes> m_boxes;
};

namespace {

constexpr double Balance = 300;
constexpr double PastDue = 100;

QString accountAmounts(const TestDatabase& db)
{
    return db.scalar(QStringLiteral("SELECT AcctBalance || '/' || PastDueAmount FROM tblMain WHERE RuroID = 'L-1'"))
        .toString();
}

double amountOf(const TestDatabase& db, const char* column)
{
    return db.scalar(QStringLiteral("SELECT %1 FROM tblMain WHERE RuroID = 'L-1'").arg(QLatin1String(column)))
        .toDouble();
}

// A payment of 130 as the payment form works it out from the account as it stands:
// the past due paid first, the whole amount off the balance.
bool pay(const TestDatabase& db, dllRuro& store, const dllRuro::PaymentDetails& details = {})
{
    const double pastDue = amountOf(db, "PastDueAmount");
    QString id = QStringLiteral("L-1");
    QList<double> money{130, pastDue > 130 ? pastDue - 130 : 0, 0, amountOf(db, "AcctBalance") - 130};
    return store.MakePayment(id, money, details);
}

// An invoice of 40 carrying the account's past due, as the invoice form issues it.
bool invoice(const TestDatabase& db, dllRuro& store, const QString& id)
{
    QStringList text = fixtures::invoice(id, QStringLiteral("L-1"));
    const double pastDue = amountOf(db, "PastDueAmount");
    QList<double> money{40, pastDue, 40 + pastDue};
    QDateTime date = fixtures::day(2026, 12, 1);
    return store.AddInvoice(text, money, date);
}

} // namespace

void PaymentsTest::init()
{
    m_db = std::make_unique<TestDatabase>();
    // The handler of the test before goes first: its end uninstalls whatever is installed.
    m_boxes.reset();
    m_boxes = std::make_unique<ScriptedMessageBoxes>();
    m_db->exec(QStringLiteral("INSERT INTO tblMain (RuroID, Company, AcctBalance, PastDueAmount) "
                              "VALUES ('L-1', 'Oak Hill', %1, %2)")
                   .arg(Balance)
                   .arg(PastDue));
}

void PaymentsTest::paymentIsKeptWithItsDetails()
{
    dllRuro store(m_db->folder());
    QVERIFY(pay(*m_db, store, {QDate(2026, 12, 3), QStringLiteral("Check"), QStringLiteral("1041"),
                        QStringLiteral("Mailed")}));

    QCOMPARE(m_db->scalar(QStringLiteral("SELECT PaymentID || '|' || RuroID || '|' || PaymentDate || '|' || Amount "
                                         "|| '|' || Method || '|' || Reference || '|' || Notes || '|' || BalanceAfter "
                                         "|| '|' || PastDueReduced || '|' || (VoidDate IS NULL) FROM tblPayment"))
                 .toString(),
             QStringLiteral("P-1|L-1|2026-12-03|130.0|Check|1041|Mailed|170.0|100.0|1"));
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT substr(AddDate, 1, 10) FROM tblPayment")).toString(),
             QDate::currentDate().toString(Qt::ISODate));
    QCOMPARE(accountAmounts(*m_db), QStringLiteral("170.0/0.0"));

    // Existing callers pass no details: today, Other.
    QString id = QStringLiteral("L-1");
    QList<double> money{10, 0, 0, 160};
    QVERIFY(store.MakePayment(id, money));
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT PaymentDate || ' ' || Method FROM tblPayment WHERE PaymentID = 'P-2'"))
                 .toString(),
             QDate::currentDate().toString(Qt::ISODate) + QStringLiteral(" Other"));
    QVERIFY(m_boxes->shown().isEmpty());
}

void PaymentsTest::paymentNumbersAreNeverIssuedTwice()
{
    dllRuro store(m_db->folder());
    QVERIFY(pay(*m_db, store));
    QVERIFY(pay(*m_db, store));
    m_db->exec(QStringLiteral("DELETE FROM tblPayment"));
    QVERIFY(pay(*m_db, store));
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT group_concat(PaymentID) FROM tblPayment")).toString(),
             QStringLiteral("P-3"));
}

void PaymentsTest::paymentAndAccountAreStoredBothOrNeither_data()
{
    QTest::addColumn<QString>("failingStatement");
    QTest::newRow("account update fails") << QStringLiteral(
        "CREATE TRIGGER refuse BEFORE UPDATE ON tblMain BEGIN SELECT RAISE(ABORT, 'refused'); END");
    QTest::newRow("payment row fails") << QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON tblPayment BEGIN SELECT RAISE(ABORT, 'refused'); END");
}

void PaymentsTest::paymentAndAccountAreStoredBothOrNeither()
{
    QFETCH(QString, failingStatement);
    m_db->exec(failingStatement);
    dllRuro store(m_db->folder());

    QVERIFY(!pay(*m_db, store));

    QCOMPARE(store.lastFailure(), ruro::Failure::Failed);
    QCOMPARE(m_db->count(QStringLiteral("tblPayment")), 0);
    QCOMPARE(accountAmounts(*m_db), QStringLiteral("300.0/100.0"));
    QCOMPARE(m_boxes->shown().size(), 1);
    QVERIFY(m_db->errorLog().contains("MakePayment - DLL Function"));
}

void PaymentsTest::paymentOfUnknownAccountStoresNothing()
{
    dllRuro store(m_db->folder());
    QString id = QStringLiteral("L-9");
    QList<double> money{130, 0, 0, 170};
    QVERIFY(!store.MakePayment(id, money));
    QCOMPARE(store.lastFailure(), ruro::Failure::NotFound);
    QCOMPARE(m_db->count(QStringLiteral("tblPayment")), 0);
}

void PaymentsTest::unknownMethodIsRefused()
{
    dllRuro store(m_db->folder());
    QVERIFY(!pay(*m_db, store, {QDate(2026, 12, 3), QStringLiteral("Barter"), {}, {}}));
    QCOMPARE(m_db->count(QStringLiteral("tblPayment")), 0);
    QCOMPARE(accountAmounts(*m_db), QStringLiteral("300.0/100.0"));
}

void PaymentsTest::voidGivesTheBalanceBackAndKeepsTheItem_data()
{
    QTest::addColumn<bool>("isPayment");
    QTest::newRow("payment") << true;
    QTest::newRow("invoice") << false;
}

void PaymentsTest::voidGivesTheBalanceBackAndKeepsTheItem()
{
    QFETCH(bool, isPayment);
    dllRuro store(m_db->folder());
    // An item between others, so that the void takes back exactly its own part.
    QVERIFY(invoice(*m_db, store, QStringLiteral("I-1")));
    QVERIFY(isPayment ? pay(*m_db, store) : invoice(*m_db, store, QStringLiteral("I-2")));
    QVERIFY(invoice(*m_db, store, QStringLiteral("I-3")));
    QCOMPARE(accountAmounts(*m_db), isPayment ? QStringLiteral("250.0/0.0") : QStringLiteral("420.0/100.0"));

    QString id = isPayment ? QStringLiteral("P-1") : QStringLiteral("I-2");
    QVERIFY(isPayment ? store.VoidPayment(id) : store.VoidInvoice(id));

    // The balance as if the item had never been; the past due the payment paid is due again.
    QCOMPARE(accountAmounts(*m_db), QStringLiteral("380.0/100.0"));
    const QString table = isPayment ? QStringLiteral("tblPayment") : QStringLiteral("tblInvoice");
    const QString column = isPayment ? QStringLiteral("PaymentID") : QStringLiteral("InvoiceID");
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT substr(VoidDate, 1, 10) FROM %1 WHERE %2 = '%3'")
                              .arg(table, column, id))
                 .toString(),
             QDate::currentDate().toString(Qt::ISODate));
    const RecordSetPtr voidable = isPayment ? store.LoadVoidPayments() : store.LoadVoidInvoices();
    QStringList ids;
    for (int row = 0; row < voidable->recordCount(); ++row)
        ids << voidable->textAt(row, 0);
    QCOMPARE(ids, isPayment ? QStringList{} : QStringList({QStringLiteral("I-1"), QStringLiteral("I-3")}));
    QVERIFY(m_boxes->shown().isEmpty());
}

void PaymentsTest::secondVoidFindsNothing_data()
{
    QTest::addColumn<bool>("isPayment");
    QTest::newRow("payment") << true;
    QTest::newRow("invoice") << false;
}

void PaymentsTest::secondVoidFindsNothing()
{
    QFETCH(bool, isPayment);
    dllRuro store(m_db->folder());
    QVERIFY(isPayment ? pay(*m_db, store) : invoice(*m_db, store, QStringLiteral("I-1")));
    QString id = isPayment ? QStringLiteral("P-1") : QStringLiteral("I-1");
    const auto voidIt = [&] { return isPayment ? store.VoidPayment(id) : store.VoidInvoice(id); };
    QVERIFY(voidIt());
    const QString after = accountAmounts(*m_db);

    QVERIFY(!voidIt());
    QCOMPARE(store.lastFailure(), ruro::Failure::NotFound);
    QCOMPARE(accountAmounts(*m_db), after);
}

QTEST_GUILESS_MAIN(PaymentsTest)
#include "tst_payments.moc"
