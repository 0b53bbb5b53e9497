#include "StatementTrace.h"
#include "StoreFixtures.h"
#include "TestDatabase.h"
#include "dllRuro.h"

#include <QRandomGenerator>
#include <QtTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

// A process killed in the middle of issuing an invoice leaves the invoice and the
// balance change together, or neither.
class InterruptedTest : public QObject
{
    Q_OBJECT

private slots:
    void killedBetweenTheTwoStatements();
    void killedAtRandomMoments();
};

namespace {

constexpr double OpeningBalance = 100;
constexpr double CurrentCharge = 40; // what each invoice adds to the balance

void issueInvoice(dllRuro& store, int number)
{
    QStringList text = fixtures::invoice(QStringLiteral("I-%1").arg(number), QStringLiteral("L-1"));
    QList<double> money{CurrentCharge, 25, 65};
    QDateTime date = fixtures::day(2007, 6, 1);
    store.AddInvoice(text, money, date);
}

// Runs body in a child process and waits until it ends, by itself or killed.
template <typename Body>
int inChild(Body body, int killAfterMs = -1)
{
    const pid_t child = fork();
    if (child == 0) {
        body();
        _exit(0);
    }
    if (killAfterMs >= 0) {
        usleep(useconds_t(killAfterMs) * 1000);
        kill(child, SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

void verifyBothOrNeither(const TestDatabase& db)
{
    const int invoices = db.count(QStringLiteral("tblInvoice"));
    const double balance = db.scalar(QStringLiteral("SELECT AcctBalance FROM tblMain")).toDouble();
    QCOMPARE(balance, OpeningBalance + invoices * CurrentCharge);
}

} // namespace

void InterruptedTest::killedBetweenTheTwoStatements()
{
    TestDatabase db;
    db.exec(QStringLiteral("INSERT INTO tblMain (RuroID, AcctBalance) VALUES ('L-1', 100)"));
    const int status = inChild([&db] {
        dllRuro store(db.folder());
        ruro::setStatementTrace([](const QString& statement) {
            if (statement.startsWith(QStringLiteral("UPDATE tblMain")))
                raise(SIGKILL);
        });
        issueInvoice(store, 1);
    });
    QVERIFY(WIFSIGNALED(status));

    QCOMPARE(db.count(QStringLiteral("tblInvoice")), 0);
    QCOMPARE(db.scalar(QStringLiteral("SELECT AcctBalance FROM tblMain")).toDouble(), OpeningBalance);
    // The interrupted transaction left no lock behind.
    dllRuro store(db.folder());
    issueInvoice(store, 2);
    QCOMPARE(db.count(QStringLiteral("tblInvoice")), 1);
}

void InterruptedTest::killedAtRandomMoments()
{
    TestDatabase db;
    db.exec(QStringLiteral("INSERT INTO tblMain (RuroID, AcctBalance) VALUES ('L-1', 100)"));
    int next = 1;
    for (int round = 0; round < 8; ++round) {
        const int status = inChild(
            [&db, next] {
                dllRuro store(db.folder());
                for (int number = next;; ++number)
                    issueInvoice(store, number);
            },
            int(QRandomGenerator::global()->bounded(5, 40)));
        QVERIFY(WIFSIGNALED(status));
        verifyBothOrNeither(db);
        next = 1000 * (round + 1);
    }
    QVERIFY(db.count(QStringLiteral("tblInvoice")) > 0);
}

QTEST_GUILESS_MAIN(InterruptedTest)
#include "tst_interrupted.moc"
