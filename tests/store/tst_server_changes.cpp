#include "ScriptedMessageBoxes.h"
#include "StoreFixtures.h"
#include "TestDatabase.h"
#include "db/ServerChanges.h"
#include "dllRuro.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

#include <cstring>
#include <memory>

using ruro::ServerChanges;

// Hearing what other stations change on the server: the kinds their writes touched,
// nothing of this process's own writes, and everything once a lost connection is back.
// The other station is a connection of the test's own, or a record store in another
// process; the record stores of this process are this station.
class ServerChangesTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void fileHasNoOtherStations();
    void otherStationsWriteIsHeard_data();
    void otherStationsWriteIsHeard();
    void otherStationsRecordStoreIsHeard();
    void thisProcessWritesAreNotReported();
    void lostConnectionComesBackReportingEveryKind();
    void refusedConnectionIsTriedAgainLoggedOnce();

private:
    // A listener on the test's database that listens already, and a spy on what it hears.
    void startListening();
    QStringList kindsHeard(int report) const;

    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ServerChanges> m_changes;
    std::unique_ptr<QSignalSpy> m_heard;
};

namespace {

const char* const StationArgument = "--station";

// The other station: a record store in a process of its own adds an account.
int runStation(const QString& folder)
{
    ScriptedMessageBoxes boxes;
    dllRuro store(folder);
    QStringList text = fixtures::account(QStringLiteral("L-1"));
    double fee = 35;
    QDateTime start = fixtures::day(2007, 4, 1);
    return store.AddRuro(text, fee, start) ? 0 : 1;
}

int entriesIn(const QByteArray& log)
{
    return int(log.count("Hearing other stations' changes"));
}

} // namespace

void ServerChangesTest::init()
{
    const bool forFile = QLatin1String(QTest::currentTestFunction()) == QLatin1String("fileHasNoOtherStations");
    if (forFile == TestDatabase::onServer())
        QSKIP(forFile ? "The records are on a server in this run." : "Other stations share a server.");
    m_db = std::make_unique<TestDatabase>();
}

void ServerChangesTest::cleanup()
{
    // The listener goes before its database.
    m_heard.reset();
    m_changes.reset();
    m_db.reset();
}

void ServerChangesTest::startListening()
{
    m_changes = std::make_unique<ServerChanges>(m_db->databasePath());
    m_heard = std::make_unique<QSignalSpy>(m_changes.get(), &ServerChanges::recordsChanged);
    QTRY_VERIFY(m_changes->isListening());
}

QStringList ServerChangesTest::kindsHeard(int report) const
{
    QStringList kinds = m_heard->at(report).at(0).toStringList();
    kinds.sort();
    return kinds;
}

void ServerChangesTest::fileHasNoOtherStations()
{
    ServerChanges changes(m_db->databasePath());
    QSignalSpy listening(&changes, &ServerChanges::listening);
    QCoreApplication::processEvents();

    QVERIFY(!changes.isListening());
    QCOMPARE(listening.count(), 0);
    QCOMPARE(m_db->errorLog(), QByteArray());
}

void ServerChangesTest::otherStationsWriteIsHeard_data()
{
    QTest::addColumn<QString>("statements");
    QTest::addColumn<QStringList>("kinds");
    QTest::newRow("account added") << QStringLiteral("INSERT INTO tblMain (RuroID) VALUES ('L-9')")
                                   << QStringList{QStringLiteral("Accounts")};
    QTest::newRow("equipment added and changed, told once")
        << QStringLiteral("INSERT INTO tblEquip (EquipID) VALUES ('E-1'), ('E-2'); UPDATE tblEquip SET Notes = 'x'")
        << QStringList{QStringLiteral("Equipment")};
    QTest::newRow("invoices deleted") << QStringLiteral("DELETE FROM tblInvoice")
                                      << QStringList{QStringLiteral("Invoices")};
    QTest::newRow("profile changed") << QStringLiteral("INSERT INTO tblOwner (OwnerID) VALUES ('O-1')")
                                     << QStringList{QStringLiteral("Owner")};
    // A table a schema step added.
    QTest::newRow("payment taken") << QStringLiteral("INSERT INTO tblPayment (PaymentID, Amount) VALUES ('P-1', 5)")
                                   << QStringList{QStringLiteral("Payments")};
    QTest::newRow("two kinds in one transaction")
        << QStringLiteral("BEGIN; INSERT INTO tblMain (RuroID) VALUES ('L-9'); "
                          "INSERT INTO tblInvoice (InvoiceID) VALUES ('I-1'); UPDATE tblMain SET Fee = 1; COMMIT")
        << QStringList{QStringLiteral("Accounts"), QStringLiteral("Invoices")};
}

void ServerChangesTest::otherStationsWriteIsHeard()
{
    QFETCH(QString, statements);
    QFETCH(QStringList, kinds);
    startListening();

    m_db->exec(statements);

    QTRY_COMPARE(m_heard->count(), 1);
    QCOMPARE(kindsHeard(0), kinds);
}

void ServerChangesTest::otherStationsRecordStoreIsHeard()
{
    startListening();

    QProcess station;
    station.setProcessChannelMode(QProcess::ForwardedChannels);
    station.start(QCoreApplication::applicationFilePath(), {QLatin1String(StationArgument), m_db->folder()});
    QVERIFY(station.waitForFinished(60000));
    QCOMPARE(station.exitCode(), 0);

    QTRY_COMPARE(m_heard->count(), 1);
    QCOMPARE(kindsHeard(0), QStringList{QStringLiteral("Accounts")});
}

void ServerChangesTest::thisProcessWritesAreNotReported()
{
    startListening();
    ScriptedMessageBoxes boxes;
    dllRuro store(m_db->folder());
    QStringList text = fixtures::account(QStringLiteral("L-1"));
    double fee = 35;
    QDateTime start = fixtures::day(2007, 4, 1);
    QVERIFY(store.AddRuro(text, fee, start));
    QStringList owner = fixtures::owner();
    QVERIFY(store.AddOwner(owner));

    // The server tells a listener in the order of the commits: once another station's
    // equipment is heard, this station's account and profile would have been.
    m_db->exec(QStringLiteral("INSERT INTO tblEquip (EquipID) VALUES ('E-1')"));

    QTRY_COMPARE(m_heard->count(), 1);
    QCOMPARE(kindsHeard(0), QStringList{QStringLiteral("Equipment")});
}

void ServerChangesTest::lostConnectionComesBackReportingEveryKind()
{
    startListening();
    const int backend = m_changes->backendPid();
    QSignalSpy listening(m_changes.get(), &ServerChanges::listening);

    m_db->endSession(backend);

    // Whatever changed meanwhile was never told.
    QTRY_COMPARE(m_heard->count(), 1);
    QCOMPARE(kindsHeard(0), ServerChanges::everyKind());
    QCOMPARE(listening.count(), 1);
    QVERIFY(m_changes->backendPid() != backend);
    QCOMPARE(entriesIn(m_db->errorLog()), 1);
    QVERIFY(m_db->errorLog().contains("The connection to the database server was lost: "));

    m_db->exec(QStringLiteral("INSERT INTO tblOwner (OwnerID) VALUES ('O-1')"));
    QTRY_COMPARE(m_heard->count(), 2);
    QCOMPARE(kindsHeard(1), QStringList{QStringLiteral("Owner")});
}

void ServerChangesTest::refusedConnectionIsTriedAgainLoggedOnce()
{
    startListening();
    m_db->setConnectionsAllowed(false);
    m_db->endSession(m_changes->backendPid());

    // Refused at once and again a few seconds later, without a word more.
    QTest::qWait(7000);
    QVERIFY(!m_changes->isListening());
    QCOMPARE(m_heard->count(), 0);
    QCOMPARE(entriesIn(m_db->errorLog()), 1);

    m_db->setConnectionsAllowed(true);
    QTRY_VERIFY_WITH_TIMEOUT(m_changes->isListening(), 15000);
    QCOMPARE(m_heard->count(), 1);
    QCOMPARE(kindsHeard(0), ServerChanges::everyKind());
    QCOMPARE(entriesIn(m_db->errorLog()), 1);
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], StationArgument) == 0)
        return runStation(QString::fromLocal8Bit(argv[2]));
    ServerChangesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_server_changes.moc"
