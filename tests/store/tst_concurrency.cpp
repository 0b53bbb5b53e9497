#include "ScriptedMessageBoxes.h"
#include "StoreFixtures.h"
#include "TestDatabase.h"
#include "dllRuro.h"

#include <QCoreApplication>
#include <QProcess>
#include <QtTest>

#include <cstdio>
#include <cstring>

// Two stations at once: two processes, each with its own record store on the same
// database, saving the way the forms do (what a save needs read first, the save
// after), so that the other station can come between the two.
class ConcurrencyTest : public QObject
{
    Q_OBJECT

private slots:
    void twoStationsAddAccountsAtOnce();
    void twoStationsTakePaymentsOnOneAccount();
    void editOfAnAccountChangedOnAnotherStationIsRefused();
};

namespace {

constexpr int AccountsPerStation = 500;
constexpr int PaymentsPerStation = 200;
constexpr double StartBalance = 10000;
constexpr double StartPastDue = 500;
const char* const StationArgument = "--station";

// The amount each station's payments bring, so that the sum tells whose went in.
double paymentOfStation(int station)
{
    return station == 0 ? 1.25 : 2.5;
}

void printBoxes(const ScriptedMessageBoxes& boxes)
{
    for (const auto& box : boxes.shown())
        std::fprintf(stderr, "%s\n", qPrintable(box.text));
}

// Accounts added as the entry form adds them: the next number read first, the
// account saved with it after. Every one is saved without a box shown.
int addAccounts(dllRuro& store, const ScriptedMessageBoxes& boxes)
{
    for (int i = 0; i < AccountsPerStation; ++i) {
        const RecordSetPtr drawn = store.GetNewRuroID();
        if (!drawn)
            return 1;
        const qlonglong largest = drawn->recordCount() > 0 ? drawn->valueAt(0, 0).toLongLong() : 0;
        QStringList text = fixtures::account(QStringLiteral("L-%1").arg(largest + 1));
        double fee = 35;
        QDateTime start = fixtures::day(2007, 4, 1);
        if (!store.AddRuro(text, fee, start))
            break;
    }
    printBoxes(boxes);
    return boxes.shown().isEmpty() ? 0 : 2;
}

double amountOf(dllRuro& store, RecordSetPtr (dllRuro::*query)(QString&))
{
    QString account = QStringLiteral("L-1");
    const RecordSetPtr read = (store.*query)(account);
    return read->valueAt(0, 0).toDouble();
}

// Payments taken as the payment form takes them: the account's amounts read, the new
// ones worked out from them. A payment refused because the other station changed the
// account meanwhile is taken again from the amounts read anew, as the operator would.
int takePayments(dllRuro& store, int station, const ScriptedMessageBoxes& boxes)
{
    const double paid = paymentOfStation(station);
    int refused = 0;
    for (int i = 0; i < PaymentsPerStation;) {
        const double pastDue = amountOf(store, &dllRuro::GetPastDue);
        const double balance = amountOf(store, &dllRuro::GetAcctBalance);
        QString account = QStringLiteral("L-1");
        QList<double> money{paid, pastDue > paid ? pastDue - paid : 0, 0, balance - paid};
        dllRuro::PaymentDetails details;
        details.read = {pastDue, balance};
        if (store.MakePayment(account, money, details)) {
            ++i;
        } else if (store.lastFailure() == ruro::Failure::Changed) {
            ++refused;
        } else {
            printBoxes(boxes);
            return 1;
        }
    }
    std::fprintf(stderr, "station %d: %d payments refused as changed meanwhile and taken again\n", station, refused);
    return 0;
}

int runStation(const QString& kind, const QString& folder, int station)
{
    ScriptedMessageBoxes boxes;
    dllRuro store(folder);
    if (kind == QLatin1String("accounts"))
        return addAccounts(store, boxes);
    if (kind == QLatin1String("payments"))
        return takePayments(store, station, boxes);
    QStringList text = fixtures::account(QStringLiteral("L-1"), QStringLiteral("Other station's"));
    text << QStringLiteral("0");
    double fee = 35;
    QDateTime start = fixtures::day(2007, 4, 1);
    return store.UpdateRuro(text, fee, start) ? 0 : 1;
}

// Runs the stations' processes at once and waits for every one to end well.
void runStations(const QString& kind, const QString& folder, int count)
{
    QList<QProcess*> stations;
    for (int i = 0; i < count; ++i) {
        auto* station = new QProcess;
        station->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        station->start(QCoreApplication::applicationFilePath(),
                       {QLatin1String(StationArgument), kind, folder, QString::number(i)});
        QVERIFY(station->waitForStarted());
        stations << station;
    }
    for (QProcess* station : std::as_const(stations)) {
        QVERIFY(station->waitForFinished(300000));
        QCOMPARE(station->exitStatus(), QProcess::NormalExit);
        QCOMPARE(station->exitCode(), 0);
        delete station;
    }
}

} // namespace

// A file is used by one computer, whose one copy of the program saves one thing at a
// time; SQLite gives its write lock to no one in turn, so two writers without a pause
// starve each other. Stations saving at the very same moment share a server.
void ConcurrencyTest::twoStationsAddAccountsAtOnce()
{
    if (!TestDatabase::onServer())
        QSKIP("Several stations save at once on a server.");
    TestDatabase db;
    runStations(QStringLiteral("accounts"), db.folder(), 2);
    if (QTest::currentTestFailed())
        return;

    // Every account saved, each with an identifier of its own that matches its number in
    // the table's sequence: a clash was drawn again, never skipped or shown.
    QCOMPARE(db.count(QStringLiteral("tblMain")), 2 * AccountsPerStation);
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(DISTINCT RuroID) FROM tblMain")).toInt(), 2 * AccountsPerStation);
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tblMain WHERE RuroID = 'L-' || ID")).toInt(),
             2 * AccountsPerStation);
    QCOMPARE(db.scalar(QStringLiteral("SELECT MAX(ID) FROM tblMain")).toInt(), 2 * AccountsPerStation);
}

void ConcurrencyTest::twoStationsTakePaymentsOnOneAccount()
{
    if (!TestDatabase::onServer())
        QSKIP("Several stations save at once on a server.");
    TestDatabase db;
    db.exec(QStringLiteral("INSERT INTO tblMain (RuroID, Company, AcctBalance, PastDueAmount) "
                           "VALUES ('L-1', 'Oak Hill', %1, %2)")
                .arg(StartBalance)
                .arg(StartPastDue));
    runStations(QStringLiteral("payments"), db.folder(), 2);
    if (QTest::currentTestFailed())
        return;

    // No payment lost another's: the balance is the start less every payment, and what
    // the payments took off the past due is what it fell by.
    const double paid = PaymentsPerStation * (paymentOfStation(0) + paymentOfStation(1));
    QCOMPARE(db.scalar(QStringLiteral("SELECT AcctBalance FROM tblMain")).toDouble(), StartBalance - paid);
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(DISTINCT PaymentID) FROM tblPayment")).toInt(),
             2 * PaymentsPerStation);
    QCOMPARE(db.scalar(QStringLiteral("SELECT TOTAL(Amount) FROM tblPayment")).toDouble(), paid);
    const double pastDue = db.scalar(QStringLiteral("SELECT PastDueAmount FROM tblMain")).toDouble();
    QCOMPARE(db.scalar(QStringLiteral("SELECT TOTAL(PastDueReduced) FROM tblPayment")).toDouble(),
             StartPastDue - pastDue);
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tblPayment WHERE PaymentID = 'P-' || ID")).toInt(),
             2 * PaymentsPerStation);
}

void ConcurrencyTest::editOfAnAccountChangedOnAnotherStationIsRefused()
{
    TestDatabase db;
    ScriptedMessageBoxes boxes;
    dllRuro store(db.folder());
    QStringList text = fixtures::account(QStringLiteral("L-1"));
    double fee = 35;
    QDateTime start = fixtures::day(2007, 4, 1);
    QVERIFY(store.AddRuro(text, fee, start));

    // This station read version 0; the other station saves its edit of it first.
    runStations(QStringLiteral("edit"), db.folder(), 1);
    if (QTest::currentTestFailed())
        return;
    text = fixtures::account(QStringLiteral("L-1"), QStringLiteral("This station's"));
    text << QStringLiteral("0");
    QVERIFY(!store.UpdateRuro(text, fee, start));

    QCOMPARE(store.lastFailure(), ruro::Failure::Changed);
    QCOMPARE(db.scalar(QStringLiteral("SELECT Company || ' ' || Version FROM tblMain")).toString(),
             QStringLiteral("Other station's 1"));
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 5 && std::strcmp(argv[1], StationArgument) == 0)
        return runStation(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), QByteArray(argv[4]).toInt());
    ConcurrencyTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_concurrency.moc"
