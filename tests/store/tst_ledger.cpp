#include "Formats.h"
#include "ScriptedMessageBoxes.h"
#include "StoreFixtures.h"
#include "TestDatabase.h"
#include "db/Connection.h"
#include "dllRuro.h"
#include "ledger/Receivables.h"
#include "ledger/Statement.h"

#include <QtTest>

using ruro::receivables::Age;
using ruro::receivables::Aging;
using ruro::statements::Entry;
using ruro::statements::Line;
using ruro::statements::Statement;

Q_DECLARE_METATYPE(ruro::receivables::Age)

// A statement's arithmetic, worked back from the stored balance, and the aging of a
// balance over the invoices that explain it.
class LedgerTest : public QObject
{
    Q_OBJECT

private slots:
    void storedDatesOfBothForms_data();
    void storedDatesOfBothForms();
    void statementArithmetic_data();
    void statementArithmetic();
    void agingAllocation_data();
    void agingAllocation();
    void ageColumnsByDaysPastDue_data();
    void ageColumnsByDaysPastDue();
    void statementFromTheDatabaseShowsVoidsAndClosesOnTheBalance();
    void agingOfTheDatabaseSkipsVoidsAndSettledAccounts();
};

namespace {

QDate day(const char* iso)
{
    return QDate::fromString(QLatin1String(iso), Qt::ISODate);
}

// "I 2026-11-01 40", "P 2026-11-05 25 void": kind, date, amount, and whether void.
// Entries are numbered in the order given, which is the order they were written.
std::vector<Entry> entriesOf(const QStringList& texts)
{
    std::vector<Entry> entries;
    int invoices = 0;
    int payments = 0;
    for (const QString& text : texts) {
        const QStringList parts = text.split(QLatin1Char(' '));
        Entry entry;
        entry.kind = parts.at(0) == QLatin1String("I") ? Entry::Kind::Invoice : Entry::Kind::Payment;
        entry.id = entry.kind == Entry::Kind::Invoice ? QStringLiteral("I-%1").arg(++invoices)
                                                      : QStringLiteral("P-%1").arg(++payments);
        entry.date = QDate::fromString(parts.at(1), Qt::ISODate);
        entry.entered = QDateTime(entry.date, QTime(8, 0)).addSecs(60 * (invoices + payments));
        entry.amount = parts.at(2).toDouble();
        entry.dueDate = entry.date.addDays(10);
        if (parts.size() > 3)
            entry.voidDate = QDate(2026, 12, 13);
        entries.push_back(entry);
    }
    return entries;
}

QString money(double amount)
{
    return QString::number(amount, 'f', 2);
}

// "Opening 2026-10-01 0.00", "I-1 2026-10-01 +40.00 = 40.00", "P-1 ... -25.00 void".
QStringList linesOf(const Statement& statement)
{
    QStringList lines;
    for (const Line& line : statement.lines) {
        const QString date = line.date.toString(Qt::ISODate);
        switch (line.kind) {
        case Line::Kind::Opening:
            lines << QStringLiteral("Opening %1 %2").arg(date, money(line.balance));
            break;
        case Line::Kind::BroughtForward:
            lines << QStringLiteral("Brought forward %1 %2").arg(date, money(line.balance));
            break;
        case Line::Kind::Invoice:
        case Line::Kind::Payment: {
            const QString change = line.kind == Line::Kind::Invoice ? QLatin1Char('+') + money(line.charge)
                                                                     : QLatin1Char('-') + money(line.payment);
            lines << (line.voidDate.isValid() ? QStringLiteral("%1 %2 %3 void").arg(line.id, date, change)
                                              : QStringLiteral("%1 %2 %3 = %4").arg(line.id, date, change,
                                                                                    money(line.balance)));
            break;
        }
        }
    }
    return lines;
}

} // namespace

// The old tables' dates and the ISO dates of the payments and voids, read alike.
void LedgerTest::storedDatesOfBothForms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("moment");
    QTest::newRow("short date") << "3/5/2026" << QDateTime(QDate(2026, 3, 5), QTime(0, 0));
    QTest::newRow("short date and time") << "12/23/2026 7:15:31 PM" << QDateTime(QDate(2026, 12, 23), QTime(19, 15, 31));
    QTest::newRow("ISO date") << "2026-03-05" << QDateTime(QDate(2026, 3, 5), QTime(0, 0));
    QTest::newRow("ISO date and time") << "2026-12-23 19:15:31" << QDateTime(QDate(2026, 12, 23), QTime(19, 15, 31));
    QTest::newRow("no date") << "13/1/2026" << QDateTime();
    QTest::newRow("empty") << "" << QDateTime();
}

void LedgerTest::storedDatesOfBothForms()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, moment);
    QCOMPARE(ruro::parseDateText(text), moment);
    QCOMPARE(ruro::storedDate(text), moment.date());
}

void LedgerTest::statementArithmetic_data()
{
    QTest::addColumn<double>("balance");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<double>("closing");
    QTest::addColumn<QDate>("historyStart");

    const QDate history = day("2026-01-01");
    QTest::newRow("opening from the history before the period")
        << 70.0 << QStringList{"I 2026-09-01 40", "P 2026-09-10 40", "I 2026-10-01 40", "I 2026-11-01 30"}
        << day("2026-10-01") << day("2026-12-13")
        << QStringList{"Opening 2026-10-01 0.00", "I-2 2026-10-01 +40.00 = 40.00", "I-3 2026-11-01 +30.00 = 70.00"}
        << 70.0 << history;
    QTest::newRow("entries after the period come off the closing balance")
        << 100.0 << QStringList{"I 2026-11-01 40", "P 2026-11-20 30", "I 2026-12-05 50"} << day("2026-11-01")
        << day("2026-11-30")
        << QStringList{"Opening 2026-11-01 40.00", "I-1 2026-11-01 +40.00 = 80.00", "P-1 2026-11-20 -30.00 = 50.00"}
        << 50.0 << history;
    QTest::newRow("void items count for nothing")
        << 40.0 << QStringList{"I 2026-11-01 40", "P 2026-11-05 40 void", "I 2026-11-06 25 void"} << day("2026-10-01")
        << day("2026-12-13")
        << QStringList{"Opening 2026-10-01 0.00", "I-1 2026-11-01 +40.00 = 40.00", "P-1 2026-11-05 -40.00 void",
                       "I-2 2026-11-06 +25.00 void"}
        << 40.0 << history;
    QTest::newRow("a credit")
        << -20.0 << QStringList{"I 2026-11-01 40", "P 2026-11-10 60"} << day("2026-10-01") << day("2026-12-13")
        << QStringList{"Opening 2026-10-01 0.00", "I-1 2026-11-01 +40.00 = 40.00", "P-1 2026-11-10 -60.00 = -20.00"}
        << -20.0 << history;
    QTest::newRow("one day in the order written")
        << 15.0 << QStringList{"P 2026-11-01 25", "I 2026-11-01 40"} << day("2026-11-01") << day("2026-11-01")
        << QStringList{"Opening 2026-11-01 0.00", "P-1 2026-11-01 -25.00 = -25.00", "I-1 2026-11-01 +40.00 = 15.00"}
        << 15.0 << history;
    // A deleted invoice left its charge in the balance: the opening balance holds it.
    QTest::newRow("a balance no entry explains")
        << 95.5 << QStringList{"I 2026-11-01 40"} << day("2026-10-01") << day("2026-12-13")
        << QStringList{"Opening 2026-10-01 55.50", "I-1 2026-11-01 +40.00 = 95.50"} << 95.5 << history;
    QTest::newRow("cents stay exact")
        << 0.3 << QStringList{"I 2026-11-01 0.1", "I 2026-11-02 0.2"} << day("2026-11-01") << day("2026-12-13")
        << QStringList{"Opening 2026-11-01 0.00", "I-1 2026-11-01 +0.10 = 0.10", "I-2 2026-11-02 +0.20 = 0.30"}
        << 0.3 << history;
    // Payments began to be recorded on 12/1: before it the invoices are known, the
    // payments not, so the period starts there with what all that came to.
    const QStringList beforeHistory{"I 2026-10-01 40", "I 2026-11-01 40", "P 2026-12-03 25"};
    QTest::newRow("balance brought forward")
        << 55.0 << beforeHistory << day("2026-09-14") << day("2026-12-13")
        << QStringList{"Brought forward 2026-12-01 80.00", "P-1 2026-12-03 -25.00 = 55.00"} << 55.0
        << day("2026-12-01");
    QTest::newRow("a period before any payment was recorded")
        << 55.0 << beforeHistory << day("2026-09-01") << day("2026-11-15")
        << QStringList{"Brought forward 2026-11-15 80.00"} << 80.0 << day("2026-12-01");
}

void LedgerTest::statementArithmetic()
{
    QFETCH(double, balance);
    QFETCH(QStringList, entries);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QStringList, lines);
    QFETCH(double, closing);
    QFETCH(QDate, historyStart);

    const Statement statement = ruro::statements::compose(balance, entriesOf(entries), from, to, historyStart);

    QCOMPARE(linesOf(statement), lines);
    QCOMPARE(statement.closing, closing);
    QCOMPARE(statement.lines.back().balance, closing);
}

namespace {

// "2026-11-01 40": a charge due that day, invoiced ten days before.
std::vector<ruro::receivables::Charge> chargesOf(const QStringList& texts)
{
    std::vector<ruro::receivables::Charge> charges;
    for (const QString& text : texts) {
        const QStringList parts = text.split(QLatin1Char(' '));
        const QDate due = QDate::fromString(parts.at(0), Qt::ISODate);
        charges.push_back({due.addDays(-10), due, parts.at(1).toDouble()});
    }
    return charges;
}

// Current, 1-30, 31-60, 61-90, over 90; then earlier balance and credit.
QList<double> columnsOf(const Aging& aging)
{
    return {aging.byAge[0], aging.byAge[1], aging.byAge[2], aging.byAge[3], aging.byAge[4], aging.earlierBalance,
            aging.credit};
}

} // namespace

void LedgerTest::agingAllocation_data()
{
    QTest::addColumn<double>("balance");
    QTest::addColumn<QStringList>("charges");
    QTest::addColumn<QList<double>>("columns");
    QTest::addColumn<QDate>("oldestUnpaid");

    // On 2026-12-13, the charges due 11/1 are 42 days late, 10/1 73, 9/1 103.
    const QStringList threeMonths{"2026-11-01 40", "2026-09-01 40", "2026-10-01 40"};
    QTest::newRow("paid in full") << 0.0 << threeMonths << QList<double>{0, 0, 0, 0, 0, 0, 0} << QDate();
    QTest::newRow("payments settle the oldest first")
        << 60.0 << threeMonths << QList<double>{0, 0, 40, 20, 0, 0, 0} << day("2026-09-21");
    QTest::newRow("nothing paid") << 120.0 << threeMonths << QList<double>{0, 0, 40, 40, 40, 0, 0}
                                  << day("2026-08-22");
    QTest::newRow("a balance no invoice explains is the earlier balance")
        << 150.25 << threeMonths << QList<double>{0, 0, 40, 40, 40, 30.25, 0} << day("2026-08-22");
    QTest::newRow("only an earlier balance") << 75.0 << QStringList{} << QList<double>{0, 0, 0, 0, 0, 75, 0}
                                             << QDate();
    QTest::newRow("a credit is not aged") << -25.0 << threeMonths << QList<double>{0, 0, 0, 0, 0, 0, -25} << QDate();
    QTest::newRow("an invoice not yet due is current")
        << 50.0 << QStringList{"2026-12-20 50", "2026-11-01 40"} << QList<double>{50, 0, 0, 0, 0, 0, 0}
        << day("2026-12-10");
    QTest::newRow("cents stay exact")
        << 0.3 << QStringList{"2026-12-01 0.1", "2026-12-02 0.2"} << QList<double>{0, 0.3, 0, 0, 0, 0, 0}
        << day("2026-11-21");
}

void LedgerTest::agingAllocation()
{
    QFETCH(double, balance);
    QFETCH(QStringList, charges);
    QFETCH(QList<double>, columns);
    QFETCH(QDate, oldestUnpaid);

    const Aging aging = ruro::receivables::ageBalance(balance, chargesOf(charges), day("2026-12-13"));

    QCOMPARE(columnsOf(aging), columns);
    QCOMPARE(aging.oldestUnpaid, oldestUnpaid);
    QCOMPARE(aging.total(), balance);
}

void LedgerTest::ageColumnsByDaysPastDue_data()
{
    QTest::addColumn<int>("daysLate");
    QTest::addColumn<Age>("age");
    QTest::newRow("due later") << -3 << Age::Current;
    QTest::newRow("due today") << 0 << Age::Current;
    QTest::newRow("1 day") << 1 << Age::Days1To30;
    QTest::newRow("30 days") << 30 << Age::Days1To30;
    QTest::newRow("31 days") << 31 << Age::Days31To60;
    QTest::newRow("60 days") << 60 << Age::Days31To60;
    QTest::newRow("61 days") << 61 << Age::Days61To90;
    QTest::newRow("90 days") << 90 << Age::Days61To90;
    QTest::newRow("91 days") << 91 << Age::Over90;
}

void LedgerTest::ageColumnsByDaysPastDue()
{
    QFETCH(int, daysLate);
    QFETCH(Age, age);
    const QDate asOf(2026, 3, 1);
    QCOMPARE(ruro::receivables::ageOf(asOf.addDays(-daysLate), asOf), age);
}

namespace {

void addAccount(dllRuro& store, const QString& id, const QString& company)
{
    QStringList text = fixtures::account(id, company);
    double fee = 40;
    QDateTime start = fixtures::day(2026, 4, 1);
    QVERIFY(store.AddRuro(text, fee, start));
}

void addInvoice(dllRuro& store, const QString& id, const QString& account, double charge, const QDate& date)
{
    QStringList text = fixtures::invoice(id, account);
    QList<double> money{charge, 0, charge};
    QDateTime when(date, QTime(0, 0));
    QVERIFY(store.AddInvoice(text, money, when));
}

void addPayment(dllRuro& store, const QString& account, double amount, double balanceAfter, const QDate& date)
{
    QString id = account;
    QList<double> money{amount, 0, 0, balanceAfter};
    QVERIFY(store.MakePayment(id, money, {date, QStringLiteral("Check"), QStringLiteral("1041"), QString(), {}}));
}

ruro::Connection& opened(ruro::Connection& db, const TestDatabase& files)
{
    db.setConnectionString(QStringLiteral("Data Source=%1;Mode=Read;").arg(files.databasePath()));
    db.open();
    return db;
}

} // namespace

void LedgerTest::statementFromTheDatabaseShowsVoidsAndClosesOnTheBalance()
{
    TestDatabase files;
    ScriptedMessageBoxes boxes;
    dllRuro store(files.folder());
    const QDate today = QDate::currentDate();
    addAccount(store, QStringLiteral("L-1"), QStringLiteral("Oak Hill"));
    addInvoice(store, QStringLiteral("I-1"), QStringLiteral("L-1"), 40, today.addDays(-20));
    addPayment(store, QStringLiteral("L-1"), 25, 15, today.addDays(-10));
    addInvoice(store, QStringLiteral("I-2"), QStringLiteral("L-1"), 55, today.addDays(-5));
    addPayment(store, QStringLiteral("L-1"), 70, 0, today.addDays(-1));
    QString payment = QStringLiteral("P-2");
    QVERIFY(store.VoidPayment(payment));
    QString invoice = QStringLiteral("I-2");
    QVERIFY(store.VoidInvoice(invoice));
    QCOMPARE(files.scalar(QStringLiteral("SELECT AcctBalance FROM tblMain")).toDouble(), 15.0);

    ruro::Connection db;
    const ruro::statements::CustomerStatement read =
        ruro::statements::readStatement(opened(db, files), QStringLiteral("l-1"), today.addDays(-90), today);

    QCOMPARE(read.account.ruroId, QStringLiteral("L-1"));
    QCOMPARE(read.account.company, QStringLiteral("Oak Hill"));
    const auto iso = [&](int daysAgo) { return today.addDays(-daysAgo).toString(Qt::ISODate); };
    QCOMPARE(linesOf(read.statement), QStringList({QStringLiteral("Opening %1 0.00").arg(iso(90)),
                                                   QStringLiteral("I-1 %1 +40.00 = 40.00").arg(iso(20)),
                                                   QStringLiteral("P-1 %1 -25.00 = 15.00").arg(iso(10)),
                                                   QStringLiteral("I-2 %1 +55.00 void").arg(iso(5)),
                                                   QStringLiteral("P-2 %1 -70.00 void").arg(iso(1))}));
    QCOMPARE(read.statement.lines.at(2).method, QStringLiteral("Check"));
    QCOMPARE(read.statement.lines.at(2).reference, QStringLiteral("1041"));
    QCOMPARE(read.statement.closing, 15.0);
    QCOMPARE(read.statement.aging.total(), 15.0);
    QVERIFY_THROWS_EXCEPTION(ruro::Error, ruro::statements::readStatement(db, QStringLiteral("L-9"), today, today));
    QVERIFY(boxes.shown().isEmpty());
}

void LedgerTest::agingOfTheDatabaseSkipsVoidsAndSettledAccounts()
{
    TestDatabase files;
    ScriptedMessageBoxes boxes;
    dllRuro store(files.folder());
    const QDate today = QDate::currentDate();
    addAccount(store, QStringLiteral("L-1"), QStringLiteral("Oak Hill"));
    addAccount(store, QStringLiteral("L-2"), QStringLiteral("Settled"));
    addAccount(store, QStringLiteral("L-3"), QStringLiteral("In Credit"));
    addInvoice(store, QStringLiteral("I-1"), QStringLiteral("L-1"), 40, today);
    addInvoice(store, QStringLiteral("I-2"), QStringLiteral("L-2"), 30, today);
    addInvoice(store, QStringLiteral("I-3"), QStringLiteral("L-1"), 25, today);
    addPayment(store, QStringLiteral("L-2"), 30, 0, today);
    addPayment(store, QStringLiteral("L-3"), 10, -10, today);
    QString voided = QStringLiteral("I-3");
    QVERIFY(store.VoidInvoice(voided));
    // Due dates as the store wrote them, ten days on, moved back to make them late.
    files.exec(QStringLiteral("UPDATE tblInvoice SET DueDate = '10/1/2026 9:15:00 AM' WHERE InvoiceID = 'I-1'"));
    files.exec(QStringLiteral("UPDATE tblMain SET AcctBalance = 50 WHERE RuroID = 'L-1'"));

    ruro::Connection db;
    const std::vector<ruro::receivables::AccountAging> accounts =
        ruro::receivables::ageAccounts(opened(db, files), QDate(2026, 12, 13));

    QCOMPARE(accounts.size(), size_t(2));
    QCOMPARE(accounts[0].ruroId, QStringLiteral("L-1"));
    QCOMPARE(accounts[0].company, QStringLiteral("Oak Hill"));
    QCOMPARE(columnsOf(accounts[0].aging), (QList<double>{0, 0, 0, 40, 0, 10, 0}));
    QCOMPARE(accounts[1].ruroId, QStringLiteral("L-3"));
    QCOMPARE(columnsOf(accounts[1].aging), (QList<double>{0, 0, 0, 0, 0, 0, -10}));
    const Aging total = ruro::receivables::totalOf(accounts);
    QCOMPARE(total.total(), 40.0);
    QCOMPARE(total.inColumn(Age::Over90), 10.0);
    QVERIFY(boxes.shown().isEmpty());
}

QTEST_GUILESS_MAIN(LedgerTest)
#include "tst_ledger.moc"
