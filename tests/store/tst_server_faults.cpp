#include "ScriptedMessageBoxes.h"
#include "StatementTrace.h"
#include "StoreFixtures.h"
#include "TestDatabase.h"
#include "dllRuro.h"

#include <QCoreApplication>
#include <QProcess>
#include <QtTest>

#include <memory>

// The server going away while the store works: a restart between saves goes unseen, a
// save cut off in the middle leaves nothing half written and says why, and once the
// server is back the next save works.
// The test runs a server of its own, since it stops it.
class ServerFaultsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void saveCutOffByStoppedServerLeavesNothingAndNextSaveWorks();

private:
    QString m_server;
    QByteArray m_serverBefore;
};

namespace {

bool serverScript(const char* action, const QString& folder)
{
    return QProcess::execute(QStringLiteral(TEST_SERVER_SCRIPT), {QLatin1String(action), folder}) == 0;
}

} // namespace

void ServerFaultsTest::initTestCase()
{
    m_server = QStringLiteral("/tmp/sodwick-faults-server-%1").arg(QCoreApplication::applicationPid());
    QVERIFY(serverScript("start", m_server));
    m_serverBefore = qgetenv("SODWICK_TEST_POSTGRES");
    qputenv("SODWICK_TEST_POSTGRES", m_server.toUtf8());
}

void ServerFaultsTest::cleanupTestCase()
{
    qputenv("SODWICK_TEST_POSTGRES", m_serverBefore);
    serverScript("stop", m_server);
}

void ServerFaultsTest::saveCutOffByStoppedServerLeavesNothingAndNextSaveWorks()
{
    TestDatabase db;
    db.exec(QStringLiteral("INSERT INTO tblMain (RuroID, AcctBalance, PastDueAmount) VALUES ('L-1', 100, 5)"));
    ScriptedMessageBoxes boxes;
    dllRuro store(db.folder());
    QStringList owner = fixtures::owner();
    QVERIFY(store.AddOwner(owner)); // a connection is kept from here on
    // A restart between two saves: the connection kept is gone with it.
    QVERIFY(serverScript("halt", m_server));
    QVERIFY(serverScript("resume", m_server));

    // The server stops after the invoice row is written, before the balance is.
    int statements = 0;
    bool halted = false;
    ruro::setStatementTrace([&](const QString&) {
        if (++statements == 2)
            halted = serverScript("halt", m_server);
    });
    QStringList invoice = fixtures::invoice(QStringLiteral("I-1"), QStringLiteral("L-1"));
    QList<double> money{40, 25, 65};
    QDateTime date = fixtures::day(2007, 6, 1);
    const bool saved = store.AddInvoice(invoice, money, date);
    ruro::setStatementTrace({});
    QVERIFY(halted);
    QVERIFY(serverScript("resume", m_server));

    QVERIFY(!saved);
    QCOMPARE(store.lastFailure(), ruro::Failure::Failed);
    QCOMPARE(boxes.shown().size(), 1);
    const QString text = boxes.shown().at(0).text;
    QVERIFY2(text.contains(QStringLiteral("The connection to the database server was lost")), qPrintable(text));
    QVERIFY2(text.endsWith(QStringLiteral("Function: AddInvoice")), qPrintable(text));
    QVERIFY(db.errorLog().contains("AddInvoice - DLL Function"));
    QCOMPARE(db.count(QStringLiteral("tblInvoice")), 0);
    QCOMPARE(db.scalar(QStringLiteral("SELECT AcctBalance FROM tblMain")).toDouble(), 100.0);

    // The server is back: the next save goes through on a new connection.
    QVERIFY(store.AddInvoice(invoice, money, date));
    QCOMPARE(boxes.shown().size(), 1);
    QCOMPARE(db.count(QStringLiteral("tblInvoice")), 1);
    QCOMPARE(db.scalar(QStringLiteral("SELECT AcctBalance FROM tblMain")).toDouble(), 140.0);
}

QTEST_GUILESS_MAIN(ServerFaultsTest)
#include "tst_server_faults.moc"
