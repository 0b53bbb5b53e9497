/*
 * Exercises the record store's payment and void paths against a fresh test database that init
 * seeds with one account, L-1, holding a balance of 300 and a past due of 100. The helpers build
 * the money lists that the payment and invoice forms would send, working from an AmountsRead
 * snapshot. They pass that snapshot along so the store can refuse a save whose amounts changed
 * after they were read. Each test then checks the tblPayment or tblInvoice rows, the account's two
 * amounts and the message boxes recorded by the scripted handler.
 */
#include "MessageBox.h"
#include "ScriptedMessageBoxes.h"
#include "StoreFixtures.h"
#include "TestDatabase.h"
#include "dllRuro.h"

#include <QtTest>

#include <functional>

// Payments kept as rows of their own, written together with the account's amounts,
// and voids that give an item's effect back while keeping the item.
Q_DECLARE_METATYPE(std::function<bool(const dllRuro::AmountsRead&, dllRuro&)>)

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
    void saveFromAmountsChangedMeanwhileIsRefused_data();
    void saveFromAmountsChangedMeanwhileIsRefused();

private:
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ScriptedMessageBoxes> m_boxes;
};

namespace {

// Seed amounts of L-1; expected strings in the tests, such as 170|0 and 380|100, are worked out
// from these two values.
constexpr double Balance = 300;
constexpr double PastDue = 100;

// Gives the balance and past due of L-1 joined by a bar, e.g. 300|100 right after init, so one
// comparison checks both amounts.
QString accountAmounts(const TestDatabase& db)
{
    return db.text(QStringLiteral("SELECT AcctBalance, PastDueAmount FROM tblMain WHERE RuroID = 'L-1'"));
}

double amountOf(const TestDatabase& db, const char* column)
{
    return db.scalar(QStringLiteral("SELECT %1 FROM tblMain WHERE RuroID = 'L-1'").arg(QLatin1String(column)))
        .toDouble();
}

// The account's amounts as a form reads them before it works out a save.
dllRuro::AmountsRead amountsRead(const TestDatabase& db)
{
    // The order follows the AmountsRead aggregate: past due first, then balance.
    return {amountOf(db, "PastDueAmount"), amountOf(db, "AcctBalance")};
}

// A payment of 130 as the payment form works it out from the amounts it read: the
// past due paid first, the whole amount off the balance.
bool pay(const dllRuro::AmountsRead& read, dllRuro& store, dllRuro::PaymentDetails details = {})
{
    // Both snapshot fields are dereferenced without a check, so callers must pass a snapshot
    // holding both amounts.
    const double pastDue = *read.pastDue;
    QString id = QStringLiteral("L-1");
    // The list holds the paid amount, the new past due, an unused 0 and the new balance. From
    // 300|100 it is {130, 0, 0, 170}: 100 is not above 130, so the past due drops to 0, and the
    // balance falls by the whole 130.
    QList<double> money{130, pastDue > 130 ? pastDue - 130 : 0, 0, *read.balance - 130};
    // The snapshot goes along in the details so the store can compare it with the stored amounts
    // and report Failure::Changed when they differ.
    details.read = read;
    return store.MakePayment(id, money, details);
}

bool pay(const TestDatabase& db, dllRuro& store, const dllRuro::PaymentDetails& details = {})
{
    return pay(amountsRead(db), store, details);
}

// An invoice of 40 carrying the account's past due, as the invoice form issues it.
bool invoice(const dllRuro::AmountsRead& read, dllRuro& store, QString& id)
{
    QStringList text = fixtures::invoice(id, QStringLiteral("L-1"));
    // The list holds the current charge, the past due carried and the total. From 300|100 it is
    // {40, 100, 140}, and the store raises the balance by the 40 alone.
    QList<double> money{40, *read.pastDue, 40 + *read.pastDue};
    QDateTime date = fixtures::day(2026, 12, 1);
    // Only the past due is passed as read; the balance side of the snapshot is left empty.
    const bool added = store.AddInvoice(text, money, date, {read.pastDue, std::nullopt});
    // The store may redraw the identifier inside the text list when its number is taken, so the
    // caller gets back the one the invoice was saved under.
    id = text.at(0);
    return added;
}

bool invoice(const TestDatabase& db, dllRuro& store, const QString& id)
{
    // The inner overload writes the saved identifier back, so it gets a copy and that value is
    // dropped here.
    QString drawn = id;
    return invoice(amountsRead(db), store, drawn);
}

// The same invoice in a batch of one.
bool invoiceInBatch(const dllRuro::AmountsRead& read, dllRuro& store, QString& id)
{
    // Same fields as invoice(): the fixture text, {40, past due, 40 plus past due}, the same day,
    // and a snapshot holding only the past due.
    QList<dllRuro::NewInvoice> batch{{fixtures::invoice(id, QStringLiteral("L-1")),
                                      {40, *read.pastDue, 40 + *read.pastDue},
                                      fixtures::day(2026, 12, 1),
                                      {read.pastDue, std::nullopt}}};
    const bool added = store.AddInvoices(batch);
    // AddInvoices may rewrite the batch entry's identifier, so it is read back after the call, as
    // in invoice().
    id = batch.first().strText.at(0);
    return added;
}

using SaveFromAmounts = std::function<bool(const dllRuro::AmountsRead&, dllRuro&)>;

} // namespace

void PaymentsTest::init()
{
    // A new database for each test, so payment numbers and amounts always start from the same
    // seeded state.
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
                        QStringLiteral("Mailed"), {}}));

    // The row records 130 paid, a BalanceAfter of 170 and a PastDueReduced of 100, the past due
    // this payment cleared (100 down to 0). The empty last field is VoidDate, unset until a void.
    QCOMPARE(m_db->text(QStringLiteral("SELECT PaymentID, RuroID, PaymentDate, Amount, Method, Reference, Notes, "
                                       "BalanceAfter, PastDueReduced, VoidDate FROM tblPayment")),
             QStringLiteral("P-1|L-1|2026-12-03|130|Check|1041|Mailed|170|100|"));
    // AddDate is stamped at save time, independent of the payment date passed in the details.
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT substr(AddDate, 1, 10) FROM tblPayment")).toString(),
             QDate::currentDate().toString(Qt::ISODate));
    QCOMPARE(accountAmounts(*m_db), QStringLiteral("170|0"));

    // Existing callers pass no details: today, Other.
    QString id = QStringLiteral("L-1");
    // Pays 10 off the 170 left by the first payment, leaving 160.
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
    // P-1 and P-2 are issued; with every payment row then deleted, the third still gets P-3, so
    // deleting rows does not rewind the numbering.
    QVERIFY(pay(*m_db, store));
    QVERIFY(pay(*m_db, store));
    m_db->exec(QStringLiteral("DELETE FROM tblPayment"));
    QVERIFY(pay(*m_db, store));
    QCOMPARE(m_db->text(QStringLiteral("SELECT PaymentID FROM tblPayment")), QStringLiteral("P-3"));
}

void PaymentsTest::paymentAndAccountAreStoredBothOrNeither_data()
{
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("table");
    QTest::newRow("account update fails") << "UPDATE" << "tblMain";
    QTest::newRow("payment row fails") << "INSERT" << "tblPayment";
}

void PaymentsTest::paymentAndAccountAreStoredBothOrNeither()
{
    QFETCH(QString, event);
    QFETCH(QString, table);
    // The test database refuses this statement on this table, so one of the two writes fails while
    // the other may already have run.
    m_db->refuse(event, table);
    dllRuro store(m_db->folder());

    QVERIFY(!pay(*m_db, store));

    // The refused write takes the other one with it: no payment row is left, and the account stays
    // at 300|100. One error box is shown, and the failure is logged under the MakePayment label.
    QCOMPARE(store.lastFailure(), ruro::Failure::Failed);
    QCOMPARE(m_db->count(QStringLiteral("tblPayment")), 0);
    QCOMPARE(accountAmounts(*m_db), QStringLiteral("300|100"));
    QCOMPARE(m_boxes->shown().size(), 1);
    QVERIFY(m_db->errorLog().contains("MakePayment - DLL Function"));
}

void PaymentsTest::paymentOfUnknownAccountStoresNothing()
{
    dllRuro store(m_db->folder());
    QString id = QStringLiteral("L-9");
    QList<double> money{130, 0, 0, 170};
    // There is no account L-9, so the store reports NotFound and writes no payment row.
    QVERIFY(!store.MakePayment(id, money));
    QCOMPARE(store.lastFailure(), ruro::Failure::NotFound);
    QCOMPARE(m_db->count(QStringLiteral("tblPayment")), 0);
}

void PaymentsTest::unknownMethodIsRefused()
{
    dllRuro store(m_db->folder());
    // A method outside the accepted ones makes MakePayment return false before anything is
    // written, so 300|100 stays.
    QVERIFY(!pay(*m_db, store, {QDate(2026, 12, 3), QStringLiteral("Barter"), {}, {}, {}}));
    QCOMPARE(m_db->count(QStringLiteral("tblPayment")), 0);
    QCOMPARE(accountAmounts(*m_db), QStringLiteral("300|100"));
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
    // Traced from 300|100, I-1 adds 40 and carries 100, giving 340|100. In the payment row, the
    // payment then gives 210|0 and I-3 gives 250|0. In the invoice row, I-2 gives 380|100 and I-3
    // gives 420|100.
    QVERIFY(isPayment ? pay(*m_db, store) : invoice(*m_db, store, QStringLiteral("I-2")));
    QVERIFY(invoice(*m_db, store, QStringLiteral("I-3")));
    QCOMPARE(accountAmounts(*m_db), isPayment ? QStringLiteral("250|0") : QStringLiteral("420|100"));

    QString id = isPayment ? QStringLiteral("P-1") : QStringLiteral("I-2");
    // Voiding P-1 adds its 130 back to 250 and restores the 100 it recorded as reduced. Voiding
    // I-2 takes its 40 off 420 and leaves the past due. Both give 380|100.
    QVERIFY(isPayment ? store.VoidPayment(id) : store.VoidInvoice(id));

    // The balance as if the item had never been; the past due the payment paid is due again.
    QCOMPARE(accountAmounts(*m_db), QStringLiteral("380|100"));
    const QString table = isPayment ? QStringLiteral("tblPayment") : QStringLiteral("tblInvoice");
    const QString column = isPayment ? QStringLiteral("PaymentID") : QStringLiteral("InvoiceID");
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT substr(VoidDate, 1, 10) FROM %1 WHERE %2 = '%3'")
                              .arg(table, column, id))
                 .toString(),
             QDate::currentDate().toString(Qt::ISODate));
    // The void lists leave out voided items: P-1 was the only payment, and the invoice list keeps
    // I-1 and I-3 on either side of the voided I-2.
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
    // The first void succeeds; the amounts it leaves are kept to compare after the second.
    QVERIFY(voidIt());
    const QString after = accountAmounts(*m_db);

    // An item already voided no longer counts as found, so the second void reports NotFound and
    // changes no amounts.
    QVERIFY(!voidIt());
    QCOMPARE(store.lastFailure(), ruro::Failure::NotFound);
    QCOMPARE(accountAmounts(*m_db), after);
}

void PaymentsTest::saveFromAmountsChangedMeanwhileIsRefused_data()
{
    QTest::addColumn<SaveFromAmounts>("save");
    QTest::addColumn<QString>("table");
    // Each row wraps one save path in a SaveFromAmounts so the test can run it twice, first from a
    // stale snapshot and then from a fresh one. The table column names where the saved row lands.
    QTest::newRow("payment") << SaveFromAmounts([](const dllRuro::AmountsRead& read, dllRuro& store) {
        return pay(read, store);
    }) << "tblPayment";
    QTest::newRow("invoice") << SaveFromAmounts([](const dllRuro::AmountsRead& read, dllRuro& store) {
        QString id = QStringLiteral("I-1");
        return invoice(read, store, id);
    }) << "tblInvoice";
    QTest::newRow("invoice in a batch") << SaveFromAmounts([](const dllRuro::AmountsRead& read, dllRuro& store) {
        QString id = QStringLiteral("I-1");
        return invoiceInBatch(read, store, id);
    }) << "tblInvoice";
}

void PaymentsTest::saveFromAmountsChangedMeanwhileIsRefused()
{
    QFETCH(SaveFromAmounts, save);
    QFETCH(QString, table);
    // Two store instances on one folder stand for two windows working on the same account.
    dllRuro here(m_db->folder());
    dllRuro elsewhere(m_db->folder());
    // This window read the amounts; another one takes a payment before it saves.
    const dllRuro::AmountsRead read = amountsRead(*m_db);
    // elsewhere moves L-1 from 300|100 to 170|0, so the snapshot of 300|100 no longer matches the
    // stored amounts.
    QVERIFY(pay(*m_db, elsewhere));
    const QString afterPayment = accountAmounts(*m_db);
    const int rows = m_db->count(table);

    // The stale save reports Changed and writes neither the account's amounts nor a new row.
    QVERIFY(!save(read, here));

    QCOMPARE(here.lastFailure(), ruro::Failure::Changed);
    QCOMPARE(accountAmounts(*m_db), afterPayment);
    QCOMPARE(m_db->count(table), rows);
    // Read again, the same save goes through.
    QVERIFY(save(amountsRead(*m_db), here));
    // Exactly one row is added by the retried save.
    QCOMPARE(m_db->count(table), rows + 1);
}

QTEST_GUILESS_MAIN(PaymentsTest)
#include "tst_payments.moc"
