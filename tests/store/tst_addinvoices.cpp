#include "ScriptedMessageBoxes.h"
#include "StoreFixtures.h"
#include "TestDatabase.h"
#include "dllRuro.h"

#include <QtTest>

#include <cmath>

// Many invoices in one transaction, as a batch issues them: identifiers in sequence,
// each account's balance and past due as AddInvoice leaves them, and all or nothing.
class tst_addinvoices : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void writesEveryInvoiceAndBalance();
    void failureAnywhereStoresNothing_data();
    void failureAnywhereStoresNothing();
    void stoppedByProgressStoresNothing();

private:
    QList<dllRuro::NewInvoice> newInvoices() const;
    QString balances() const;

    std::unique_ptr<TestDatabase> m_db;
};

void tst_addinvoices::init()
{
    m_db = std::make_unique<TestDatabase>();
    m_db->exec(QStringLiteral("INSERT INTO tblMain (RuroID, Company, AcctBalance, PastDueAmount) VALUES "
                              "('L-1', 'Oak Hill', 100, 60), ('L-2', 'Elm Yard', 0, 0), ('L-3', 'Bay Farm', 40.1, 40.1)"));
    // Five invoices issued before and the newest deleted: none of their numbers comes again.
    m_db->exec(QStringLiteral("INSERT INTO tblInvoice (ID, InvoiceID) VALUES (1, 'I-1'), (5, 'I-5')"));
    m_db->exec(QStringLiteral("DELETE FROM tblInvoice WHERE ID = 5"));
}

void tst_addinvoices::cleanup()
{
    m_db.reset();
}

QList<dllRuro::NewInvoice> tst_addinvoices::newInvoices() const
{
    const QDateTime date = fixtures::day(2026, 3, 16);
    return {
        {fixtures::invoice(QString(), QStringLiteral("L-1")), {40, 60, 100, 0, 0}, date, {}},
        {fixtures::invoice(QString(), QStringLiteral("L-2")), {35.5, 0, 35.5, 0, 0}, date, {}},
        {fixtures::invoice(QString(), QStringLiteral("L-3")), {0.2, 40.1, 40.3, 0, 0}, date, {}},
    };
}

QString tst_addinvoices::balances() const
{
    return m_db->text(QStringLiteral("SELECT RuroID, AcctBalance, PastDueAmount FROM tblMain ORDER BY ID"));
}

void tst_addinvoices::writesEveryInvoiceAndBalance()
{
    ScriptedMessageBoxes boxes;
    dllRuro store(m_db->folder());
    QList<dllRuro::NewInvoice> invoices = newInvoices();
    StatementRecorder recorder;

    QVERIFY(store.AddInvoices(invoices));

    QVERIFY(boxes.shown().isEmpty());
    QCOMPARE(invoices[0].strText[0], QStringLiteral("I-6"));
    QCOMPARE(invoices[2].strText[0], QStringLiteral("I-8"));
    QCOMPARE(m_db->text(QStringLiteral("SELECT InvoiceID, ID, RuroID, CurrentCharge, PastDueAmount, InvoiceAmount "
                                       "FROM tblInvoice WHERE ID > 1 ORDER BY ID")),
             QStringLiteral("I-6|6|L-1|40|60|100 I-7|7|L-2|35.5|0|35.5 I-8|8|L-3|0.2|40.1|40.3"));
    // As AddInvoice leaves them: the balance rises by the current charge alone.
    QCOMPARE(balances(), QStringLiteral("L-1|140|60 L-2|35.5|0 L-3|40.3|40.1"));
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(DISTINCT InvoiceDate || DueDate || AddDate) FROM tblInvoice "
                                         "WHERE ID > 1")),
             QVariant(1));
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT InvoiceDate FROM tblInvoice WHERE ID = 6")),
             QVariant(QStringLiteral("3/16/2026")));
    // AddInvoice's own two statements per invoice.
    QCOMPARE(recorder.statements().filter(QStringLiteral("INSERT INTO tblInvoice (InvoiceID,Company,")).size(), 3);
    QCOMPARE(recorder.statements().filter(QStringLiteral("AcctBalance = (AcctBalance + 35.5) WHERE RuroID = 'L-2'"))
                 .size(),
             1);
    QCOMPARE(store.GetNewInvoiceID()->valueAt(0, 0).toInt(), 8);
}

Q_DECLARE_METATYPE(std::function<void(QList<dllRuro::NewInvoice>&)>)
using Spoil = std::function<void(QList<dllRuro::NewInvoice>&)>;

void tst_addinvoices::failureAnywhereStoresNothing_data()
{
    QTest::addColumn<Spoil>("spoil");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<int>("failure");
    const int failed = int(ruro::Failure::Failed);
    QTest::newRow("the database refuses the last invoice")
        << Spoil([](auto& invoices) { invoices[2].strText[1] = QStringLiteral("Refused"); })
        << "Invoice 3 of 3 (I-8, account L-3): refused" << failed;
    QTest::newRow("an account deleted meanwhile")
        << Spoil([](auto& invoices) { invoices[1].strText[6] = QStringLiteral("L-9"); })
        << "Invoice 2 of 3 (I-7, account L-9): The record was not found" << int(ruro::Failure::NotFound);
    QTest::newRow("a charge the store refuses")
        << Spoil([](auto& invoices) { invoices[2].sngMoney[0] = std::nan(""); }) << "Invoice 3 of 3 (I-8" << failed;
    QTest::newRow("an array one element short")
        << Spoil([](auto& invoices) { invoices[1].sngMoney = {35.5}; }) << "Invoice 2 of 3" << failed;
}

void tst_addinvoices::failureAnywhereStoresNothing()
{
    QFETCH(Spoil, spoil);
    QFETCH(QString, reason);
    QFETCH(int, failure);
    m_db->refuse(QStringLiteral("INSERT"), QStringLiteral("tblInvoice"), QStringLiteral("NEW.Company = 'Refused'"));
    const QString before = balances();
    ScriptedMessageBoxes boxes;
    dllRuro store(m_db->folder());
    QList<dllRuro::NewInvoice> invoices = newInvoices();
    spoil(invoices);

    QVERIFY(!store.AddInvoices(invoices));

    QCOMPARE(int(store.lastFailure()), failure);
    QCOMPARE(m_db->count(QStringLiteral("tblInvoice")), 1);
    QCOMPARE(balances(), before);
    QCOMPARE(boxes.shown().size(), 1);
    QVERIFY2(boxes.shown().first().text.contains(reason), qPrintable(boxes.shown().first().text));
    QVERIFY(boxes.shown().first().text.contains(QStringLiteral("Function: AddInvoices")));
    QVERIFY(m_db->errorLog().contains("AddInvoices - DLL Function"));
    QCOMPARE(store.GetNewInvoiceID()->valueAt(0, 0).toInt(), 5);
}

void tst_addinvoices::stoppedByProgressStoresNothing()
{
    const QString before = balances();
    ScriptedMessageBoxes boxes;
    dllRuro store(m_db->folder());
    QList<dllRuro::NewInvoice> invoices;
    for (int i = 0; i < 60; ++i)
        invoices += newInvoices();
    QList<int> told;

    QVERIFY(!store.AddInvoices(invoices, [&](int written, int total) {
        told << written << total;
        return written < 50;
    }));

    QCOMPARE(told, (QList<int>{25, 180, 50, 180}));
    QCOMPARE(store.lastFailure(), ruro::Failure::None);
    QVERIFY(boxes.shown().isEmpty());
    QCOMPARE(m_db->count(QStringLiteral("tblInvoice")), 1);
    QCOMPARE(balances(), before);
}

QTEST_GUILESS_MAIN(tst_addinvoices)
#include "tst_addinvoices.moc"
