/*
 * Tests dllRuro::AddRuros, which writes a list of NewAccount entries in one call. Each test builds
 * accounts with newAccounts or the fixtures, runs AddRuros on a fresh TestDatabase under
 * ScriptedMessageBoxes, and then reads tblMain, the boxes shown and the statements recorded. The
 * checks cover several things: identifiers drawn after the highest ever issued, rows that match
 * AddRuro's column by column, and no row kept when an account, the database or the progress
 * callback stops the write. AddRuros writes each issued identifier back into strText[0] of its
 * entry, so the tests read it from the list after the call.
 */
#include "MessageBox.h"
#include "ScriptedMessageBoxes.h"
#include "StoreFixtures.h"
#include "TestDatabase.h"
#include "dllRuro.h"

#include <QtTest>

#include <cmath>

// Many accounts in one transaction, as an import writes them: identifiers in sequence,
// the rows AddRuro would store, the opening balances, and all or nothing.
class tst_addruros : public QObject
{
    Q_OBJECT

private slots:
    void writesEveryAccountInSequence();
    void storesWhatAddRuroStores_data();
    void storesWhatAddRuroStores();
    void failureAnywhereStoresNothing_data();
    void failureAnywhereStoresNothing();
    void stoppedByProgressStoresNothing();
};

namespace {

// Builds count accounts named Yard 0, Yard 1 and so on, each with a blank identifier for AddRuros
// to fill and fees of 20, 21 and upward. Start days cycle through March 1 to 28 of 2026: i % 28
// keeps the day valid, so i = 28 starts over on March 1. The last two members are zero.
QList<dllRuro::NewAccount> newAccounts(int count)
{
    QList<dllRuro::NewAccount> accounts;
    for (int i = 0; i < count; ++i)
        accounts.append({fixtures::account(QString(), QStringLiteral("Yard %1").arg(i)), 20.0 + i,
                         fixtures::day(2026, 3, 1 + i % 28), 0, 0});
    return accounts;
}

} // namespace

void tst_addruros::writesEveryAccountInSequence()
{
    TestDatabase db;
    // Ten identifiers issued before, the newest deleted: none of them is issued again.
    db.exec(QStringLiteral("INSERT INTO tblMain (ID, RuroID) VALUES (1, 'L-1'), (10, 'L-10')"));
    // After the delete the highest ID left is 1, but the sequence has issued 10. So the three
    // accounts get L-11, L-12 and L-13, and never L-2 or L-10 again.
    db.exec(QStringLiteral("DELETE FROM tblMain WHERE ID = 10"));
    ScriptedMessageBoxes boxes;
    dllRuro store(db.folder());
    QList<dllRuro::NewAccount> accounts = newAccounts(3);
    // Only the middle account gets amounts. The zero checks on L-13 afterward show that one
    // account's values do not carry into the next row.
    accounts[1].acctBalance = 120.5;
    accounts[1].pastDueAmount = -15.25; // in credit

    StatementRecorder recorder;
    QVERIFY(store.AddRuros(accounts));
    QVERIFY(boxes.shown().isEmpty());
    // AddRuros filled strText[0] in list order: the first entry got 11 and the third got 13.
    QCOMPARE(accounts[0].strText[0], QStringLiteral("L-11"));
    QCOMPARE(accounts[2].strText[0], QStringLiteral("L-13"));
    // The cache, the sequence held and read, and one insert for all the accounts,
    // traced once.
    QCOMPARE(recorder.statements().size(), 4);

    // The surviving row with ID 1 plus three new ones. The next check confirms that each new
    // RuroID is 'L-' followed by its own ID, so identifier and sequence number agree.
    QCOMPARE(db.count(QStringLiteral("tblMain")), 4);
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tblMain WHERE ID > 1 AND RuroID = 'L-' || ID")).toInt(), 3);
    QCOMPARE(db.scalar(QStringLiteral("SELECT Company FROM tblMain WHERE RuroID = 'L-12'")),
             QVariant(QStringLiteral("Yard 1")));
    QCOMPARE(db.scalar(QStringLiteral("SELECT AcctBalance FROM tblMain WHERE RuroID = 'L-12'")), QVariant(120.5));
    QCOMPARE(db.scalar(QStringLiteral("SELECT PastDueAmount FROM tblMain WHERE RuroID = 'L-12'")), QVariant(-15.25));
    QCOMPARE(db.scalar(QStringLiteral("SELECT AcctBalance FROM tblMain WHERE RuroID = 'L-13'")), QVariant(0.0));
    QCOMPARE(db.scalar(QStringLiteral("SELECT PastDueAmount FROM tblMain WHERE RuroID = 'L-13'")), QVariant(0.0));
    // GetNewRuroID reports the highest number issued, now 13, so the next account drawn would be
    // L-14.
    QCOMPARE(store.GetNewRuroID()->valueAt(0, 0).toInt(), 13);
}

// Three rows of account text. The first has plain fixture values. The second has apostrophes, a
// semicolon with statement text, a comment marker, double quotes and a newline. The third has
// padding spaces, a tab, a non-ASCII letter, a null character and a null QString. Each row has its
// own fee and start date, one of them a leap day.
void tst_addruros::storesWhatAddRuroStores_data()
{
    QTest::addColumn<QStringList>("text");
    QTest::addColumn<double>("fee");
    QTest::addColumn<QDateTime>("start");

    const QStringList plain = fixtures::account(QString());
    QTest::newRow("plain") << plain << 35.0 << fixtures::day(2026, 3, 15);
    QStringList quotes = plain;
    quotes[1] = QStringLiteral("O'Brien");
    quotes[4] = QStringLiteral("1 Elm; DROP TABLE tblMain; --");
    quotes[10] = QStringLiteral("N'O");
    quotes[20] = QStringLiteral("'gate' \"42\"\nback");
    quotes[21] = QStringLiteral("We'ekly");
    QTest::newRow("apostrophes and statement text") << quotes << 19.99 << fixtures::day(2024, 2, 29);
    QStringList blanks = plain;
    blanks[2] = QStringLiteral("  Ann  ");
    // QChar(0) sits inside the company text with more text after it, so both writes must keep what
    // follows the null character alike.
    blanks[3] = QStringLiteral("Zo") + QChar(0x00eb) + QChar(0) + QStringLiteral(" Yard ");
    blanks[9] = QStringLiteral(" YES ");
    blanks[19] = QStringLiteral(" \t Ann Lee ");
    // A null QString rather than an empty one, so the two writes must agree on how a missing value
    // is stored.
    blanks[20] = QString();
    QTest::newRow("blanks, null characters, nothing") << blanks << 0.0
                                                      << QDateTime(QDate(1999, 12, 31), QTime(13, 5, 9));
}

void tst_addruros::storesWhatAddRuroStores()
{
    QFETCH(QStringList, text);
    QFETCH(double, fee);
    QFETCH(QDateTime, start);
    ScriptedMessageBoxes boxes;
    // Separate databases, so each write starts on an empty table and neither sees the other's row.
    TestDatabase one;
    TestDatabase many;
    dllRuro oneStore(one.folder());
    dllRuro manyStore(many.folder());
    QStringList single = text;
    // AddRuro takes its identifier from the caller, while AddRuros draws its own. In an empty
    // table AddRuros draws L-1, so giving AddRuro L-1 makes the two rows comparable column by
    // column.
    single[0] = QStringLiteral("L-1");
    QList<dllRuro::NewAccount> accounts{{text, fee, start, 0, 0}};

    QVERIFY(oneStore.AddRuro(single, fee, start));
    QVERIFY(manyStore.AddRuros(accounts));

    // Every column with its type: a text, a whole number and a real differ in quote().
    // A server's column has one type, which its quoted text need not tell.
    const QString quote = TestDatabase::onServer() ? QStringLiteral("quote_nullable") : QStringLiteral("quote");
    QStringList columns;
    for (const char* column : {"ID", "RuroID", "LName", "FName", "Company", "Address", "City", "State", "Zip",
                               "Phone1", "Fee", "Mow", "Edge", "Mulch", "Rake", "Vacuum", "Spray", "Fertilize",
                               "Blow", "Water", "Other", "StartDate", "RuroName", "Notes", "Schedule", "ModDate",
                               "AcctBalance", "PastDueAmount", "LastPayment", "UpToDate"})
        columns.append(QStringLiteral("%1(%2)").arg(quote, QLatin1String(column)));
    // All thirty quoted columns are joined with '|' into one text, so a single comparison covers
    // every value together with how quote() renders its type.
    const QString select = QStringLiteral("SELECT %1 FROM tblMain").arg(columns.join(QStringLiteral(" || '|' || ")));
    QCOMPARE(many.scalar(select), one.scalar(select));
    QVERIFY(boxes.shown().isEmpty());
    // Apart from the identifier in strText[0], AddRuros leaves the caller's text as given.
    QCOMPARE(accounts[0].strText.mid(1), text.mid(1));
}

// Registers the function type so that QTest data rows can carry a lambda that spoils the accounts
// before the write.
Q_DECLARE_METATYPE(std::function<void(QList<dllRuro::NewAccount>&)>)
using Spoil = std::function<void(QList<dllRuro::NewAccount>&)>;

void tst_addruros::failureAnywhereStoresNothing_data()
{
    QTest::addColumn<Spoil>("spoil");
    QTest::addColumn<QString>("reason");
    // The test body leaves the sequence at 1, so the five accounts would be L-2 to L-6. The third
    // is therefore L-4 and the fifth L-6, and the message names each by position and identifier.
    QTest::newRow("a fee the store refuses") << Spoil([](auto& accounts) { accounts[2].sngMoney = std::nan(""); })
                                             << "Account 3 of 5 (L-4)";
    QTest::newRow("a balance beyond the largest amount")
        << Spoil([](auto& accounts) { accounts[4].acctBalance = 1e9; }) << "Account 5 of 5 (L-6)";
    QTest::newRow("an array one element short")
        << Spoil([](auto& accounts) { accounts[1].strText.removeLast(); }) << "Account 2 of 5";
    // The fourth account gets the last name that the test body's trigger refuses, so the database
    // itself raises the error partway through the rows.
    QTest::newRow("the database refuses a row") << Spoil([](auto& accounts) {
        accounts[3].strText[1] = QStringLiteral("Refused");
    }) << "refused by the database";
}

void tst_addruros::failureAnywhereStoresNothing()
{
    QFETCH(Spoil, spoil);
    QFETCH(QString, reason);
    TestDatabase db;
    // Inserting and then deleting L-1 moves the sequence to 1 while leaving the table empty, so
    // the count check below starts from zero.
    db.exec(QStringLiteral("INSERT INTO tblMain (RuroID) VALUES ('L-1')"));
    db.exec(QStringLiteral("DELETE FROM tblMain"));
    // The trigger raises 'refused by the database' for any row whose LName is 'Refused'. It is
    // written in plpgsql for the server and as a SQLite trigger otherwise.
    db.exec(TestDatabase::onServer()
                ? QStringLiteral("CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS "
                                 "$$ BEGIN RAISE EXCEPTION 'refused by the database'; END $$;"
                                 "CREATE TRIGGER refuse BEFORE INSERT ON tblMain FOR EACH ROW "
                                 "WHEN (NEW.LName = 'Refused') EXECUTE FUNCTION refuse()")
                : QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tblMain WHEN NEW.LName = 'Refused' "
                                 "BEGIN SELECT RAISE(ABORT, 'refused by the database'); END"));
    ScriptedMessageBoxes boxes;
    dllRuro store(db.folder());
    QList<dllRuro::NewAccount> accounts = newAccounts(5);
    spoil(accounts);

    QVERIFY(!store.AddRuros(accounts));

    QCOMPARE(store.lastFailure(), ruro::Failure::Failed);
    QCOMPARE(db.count(QStringLiteral("tblMain")), 0);
    // Exactly one box, naming either the spoiled account or the database's own message, plus the
    // function. The error log gets an entry as well.
    QCOMPARE(boxes.shown().size(), 1);
    QVERIFY2(boxes.shown().first().text.contains(reason), qPrintable(boxes.shown().first().text));
    QVERIFY(boxes.shown().first().text.contains(QStringLiteral("Function: AddRuros")));
    QVERIFY(db.errorLog().contains("AddRuros - DLL Function"));
    // The sequence is as it was: the next account is still L-2.
    QCOMPARE(store.GetNewRuroID()->valueAt(0, 0).toInt(), 1);
}

void tst_addruros::stoppedByProgressStoresNothing()
{
    TestDatabase db;
    ScriptedMessageBoxes boxes;
    dllRuro store(db.folder());
    QList<dllRuro::NewAccount> accounts = newAccounts(1200);
    QList<int> told;

    // The callback answers false once 1000 accounts are written, which stops the write.
    QVERIFY(!store.AddRuros(accounts, [&](int written, int total) {
        told.append(total);
        told.append(written);
        return written < 1000;
    }));

    // AddRuros calls back every 500 accounts with the total of 1200, first (500, 1200) and then
    // (1000, 1200). The false answer there stops it before the last 200.
    QCOMPARE(told, (QList<int>{1200, 500, 1200, 1000}));
    // A stop asked for by the callback is not a failure: lastFailure stays None and no box is
    // shown, yet nothing already written is kept.
    QCOMPARE(store.lastFailure(), ruro::Failure::None);
    QVERIFY(boxes.shown().isEmpty());
    QCOMPARE(db.count(QStringLiteral("tblMain")), 0);
}

QTEST_GUILESS_MAIN(tst_addruros)
#include "tst_addruros.moc"
