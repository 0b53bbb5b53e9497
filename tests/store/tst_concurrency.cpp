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
// database, adding accounts the way the entry form does (the next number read first,
// the account saved with it after).
class ConcurrencyTest : public QObject
{
    Q_OBJECT

private slots:
    void twoStationsAddAccountsAtOnce();
};

namespace {

constexpr int AccountsPerStation = 500;
const char* const StationArgument = "--station";

// One station's part, run in a child process: exits 0 when every account was saved
// without a box shown.
int runStation(const QString& folder, int accounts)
{
    ScriptedMessageBoxes boxes;
    dllRuro store(folder);
    for (int i = 0; i < accounts; ++i) {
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
    for (const auto& box : boxes.shown())
        std::fprintf(stderr, "%s\n", qPrintable(box.text));
    return boxes.shown().isEmpty() ? 0 : 2;
}

} // namespace

void ConcurrencyTest::twoStationsAddAccountsAtOnce()
{
    // A file is used by one computer, whose one copy of the program saves one thing at
    // a time; SQLite gives its write lock to no one in turn, so two writers without a
    // pause starve each other.
    if (!TestDatabase::onServer())
        QSKIP("Several stations share a server.");
    TestDatabase db;
    QList<QProcess*> stations;
    for (int i = 0; i < 2; ++i) {
        auto* station = new QProcess(this);
        station->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        station->start(QCoreApplication::applicationFilePath(),
                       {QLatin1String(StationArgument), db.folder(), QString::number(AccountsPerStation)});
        QVERIFY(station->waitForStarted());
        stations << station;
    }
    for (QProcess* station : stations) {
        QVERIFY(station->waitForFinished(300000));
        QCOMPARE(station->exitStatus(), QProcess::NormalExit);
        QCOMPARE(station->exitCode(), 0);
    }

    // Every account saved, each with an identifier of its own that matches its number in
    // the table's sequence: a clash was drawn again, never skipped or shown.
    QCOMPARE(db.count(QStringLiteral("tblMain")), 2 * AccountsPerStation);
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(DISTINCT RuroID) FROM tblMain")).toInt(), 2 * AccountsPerStation);
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tblMain WHERE RuroID = 'L-' || ID")).toInt(),
             2 * AccountsPerStation);
    QCOMPARE(db.scalar(QStringLiteral("SELECT MAX(ID) FROM tblMain")).toInt(), 2 * AccountsPerStation);
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], StationArgument) == 0)
        return runStation(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt());
    ConcurrencyTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_concurrency.moc"
