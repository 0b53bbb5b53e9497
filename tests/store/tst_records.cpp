/*
 * Checks what the record store writes and reads back against a fresh TestDatabase: identifiers
 * drawn from sequences, text cleaned on save, dates and money, and how invoices, payments and
 * deletes move an account's balance and past due. Many tests are data-driven, with each row
 * carrying a std::function that performs one store call. Failures are checked through lastFailure,
 * the boxes recorded by the scripted handler, and the database's error log. For concurrent edits,
 * two store instances share one folder. A version appended to a text list then makes a save fail
 * with Changed when the other instance saved first.
 */
#include "Formats.h"
#include "MessageBox.h"
#include "ScriptedMessageBoxes.h"
#include "StoreFixtures.h"
#include "TestDatabase.h"
#include "dllRuro.h"

#include <QtTest>

#include <functional>

// QTest keeps column data in QVariant, so each std::function type used as a column must be
// declared as a metatype.
Q_DECLARE_METATYPE(std::function<bool(dllRuro&)>)
Q_DECLARE_METATYPE(std::function<bool(dllRuro&, int)>)
Q_DECLARE_METATYPE(std::function<RecordSetPtr(dllRuro&)>)
using UpdateWithVersion = std::function<bool(dllRuro&, const QString&, const QString&)>;
Q_DECLARE_METATYPE(UpdateWithVersion)
// Adds a record with the identifier given, and gives back the one it was saved with.
using AddWithIdentifier = std::function<bool(dllRuro&, QString&)>;
Q_DECLARE_METATYPE(AddWithIdentifier)

// What the record store writes and reads back: identifiers, cleaned texts, dates,
// money and the running balances.
class RecordsTest : public QObject
{
    Q_OBJECT

private slots:
    void newIdentifierFollowsSequence();
    void identifiersAreNeverIssuedTwice_data();
    void identifiersAreNeverIssuedTwice();
    void cleanedFieldsRoundTrip_data();
    void cleanedFieldsRoundTrip();
    void clean_data();
    void clean();
    void datesReadBackAsWritten();
    void moneyText_data();
    void moneyText();
    void invoiceRaisesBalanceByCurrentCharge();
    void invoiceForUnknownAccountStoresNothing();
    void nullBalanceStaysNullAfterInvoice();
    void paymentReplacesAmounts();
    void deletingInvoiceLeavesBalance();
    void pastDueListSkipsZeroAndNullOrderedByCompany();
    void emptyTablesGiveEmptyRecordSets();
    void listsKeepTheirOrderAfterASave_data();
    void listsKeepTheirOrderAfterASave();
    void writesToMissingRowsFail_data();
    void writesToMissingRowsFail();
    void secondProfileRowIsUpdatedAlike();
    void profileContactsAndLayoutRoundTrip();
    void failedSecondProfileStatementUndoesTheFirst();
    void staleEditFromSecondWindowFails_data();
    void staleEditFromSecondWindowFails();
    void versionOfDeletedRecordMeansNotFound();
    void identifierTakenMeanwhileIsDrawnAgain_data();
    void identifierTakenMeanwhileIsDrawnAgain();
};

namespace {

// Reads a column of the current row. A null pointer or an empty set gives a null QVariant, so a
// missing row shows up as a failed comparison rather than a crash.
QVariant firstValue(const RecordSetPtr& set, const char* column)
{
    return set && !set->eof() ? set->value(QLatin1String(column)) : QVariant();
}

// Adds an account from the fixture text, with a fee of 35 unless one is given and a fixed start
// date; the result of AddRuro is passed through.
bool addAccount(dllRuro& store, const QString& id, double fee = 35)
{
    QStringList text = fixtures::account(id);
    QDateTime start = fixtures::day(2007, 4, 1);
    return store.AddRuro(text, fee, start);
}

} // namespace

void RecordsTest::newIdentifierFollowsSequence()
{
    TestDatabase db;
    dllRuro store(db.folder());

    // A table that never had a row has no sequence yet: the forms make L-1 of that.
    for (const RecordSetPtr& none : {store.GetNewRuroID(), store.GetNewMaintID(), store.GetNewInvoiceID()}) {
        QVERIFY(none);
        // An empty table gives a record set with no rows rather than a null pointer: bof and eof
        // are both true.
        QVERIFY(none->bof() && none->eof());
    }

    // The value returned follows the numeric ID column, 41 here, not the number inside the L-7
    // text identifier.
    db.exec(QStringLiteral("INSERT INTO tblMain (ID, RuroID) VALUES (41, 'L-7')"));
    QCOMPARE(firstValue(store.GetNewRuroID(), "NewRuroID").toInt(), 41);
}

void RecordsTest::identifiersAreNeverIssuedTwice_data()
{
    QTest::addColumn<std::function<bool(dllRuro&, int)>>("add");
    QTest::addColumn<std::function<bool(dllRuro&, int)>>("remove");
    QTest::addColumn<std::function<RecordSetPtr(dllRuro&)>>("newId");
    QTest::addColumn<QString>("column");

    QTest::newRow("account") << std::function<bool(dllRuro&, int)>([](dllRuro& store, int n) {
        return addAccount(store, QStringLiteral("L-%1").arg(n));
    }) << std::function<bool(dllRuro&, int)>([](dllRuro& store, int n) {
        QString id = QStringLiteral("L-%1").arg(n);
        return store.DeleteRuro(id);
    }) << std::function<RecordSetPtr(dllRuro&)>(&dllRuro::GetNewRuroID) << "NewRuroID";
    QTest::newRow("equipment") << std::function<bool(dllRuro&, int)>([](dllRuro& store, int n) {
        QStringList text = fixtures::equipment(QStringLiteral("M-%1").arg(n));
        QList<QDateTime> dates{fixtures::day(2007, 2, 1), fixtures::day(2007, 7, 1)};
        double cost = 10;
        return store.AddMaintenance(text, dates, cost);
    }) << std::function<bool(dllRuro&, int)>([](dllRuro& store, int n) {
        QString id = QStringLiteral("M-%1").arg(n);
        return store.DeleteEquipMaint(id);
    }) << std::function<RecordSetPtr(dllRuro&)>(&dllRuro::GetNewMaintID) << "NewMaintID";
    QTest::newRow("invoice") << std::function<bool(dllRuro&, int)>([](dllRuro& store, int n) {
        QStringList text = fixtures::invoice(QStringLiteral("I-%1").arg(n), QStringLiteral("L-1"));
        QList<double> money{40, 25, 65};
        QDateTime date = fixtures::day(2007, 6, 1);
        return store.AddInvoice(text, money, date);
    }) << std::function<bool(dllRuro&, int)>([](dllRuro& store, int n) {
        QString id = QStringLiteral("I-%1").arg(n);
        return store.DeleteInvoice(id);
    }) << std::function<RecordSetPtr(dllRuro&)>(&dllRuro::GetNewInvoiceID) << "NewInvoiceID";
}

void RecordsTest::identifiersAreNeverIssuedTwice()
{
    QFETCH(std::function<bool(dllRuro&, int)>, add);
    QFETCH(std::function<bool(dllRuro&, int)>, remove);
    QFETCH(std::function<RecordSetPtr(dllRuro&)>, newId);
    QFETCH(QString, column);

    TestDatabase db;
    db.exec(QStringLiteral("INSERT INTO tblMain (RuroID) VALUES ('L-1')")); // the account the invoices bill
    ScriptedMessageBoxes boxes;
    dllRuro store(db.folder());
    // A draw is the value the GetNew call returns plus one. After five adds it is 6, which makes
    // newest 5.
    const auto next = [&] { return firstValue(newId(store), qPrintable(column)).toInt() + 1; };
    for (int i = 0; i < 5; ++i)
        QVERIFY(add(store, next()));
    const int newest = next() - 1;

    // The newest record deleted: its number is not issued again, as the sent PDF of a
    // deleted invoice or the history of a deleted account may still name it.
    boxes.answerNext(ruro::MessageAnswer::Yes);
    QVERIFY(remove(store, newest));
    // With number 5 deleted, the next draw stays 6, and the add that takes 6 moves the draw on to
    // 7.
    QCOMPARE(next(), newest + 1);
    QVERIFY(add(store, next()));
    QCOMPARE(next(), newest + 2);
}

void RecordsTest::cleanedFieldsRoundTrip_data()
{
    QTest::addColumn<int>("element");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");

    // Ten thousand n's with one apostrophe in the middle check that a long field keeps its length
    // and that a quote inside it survives.
    const QString longNotes = QString(10000, QLatin1Char('n')).replace(5000, 1, QLatin1Char('\''));
    // element indexes the fixture's account text list, and column is where that entry lands in
    // tblMain. typed is what the form sends, and stored is what LoadLawns must give back.
    QTest::newRow("apostrophes") << 3 << "Company" << "O'Brien's 'Yard'" << "O'Brien's 'Yard'";
    QTest::newRow("only an apostrophe") << 1 << "LName" << "'" << "'";
    // Null characters are dropped wherever they sit, inside the text as well as at its end.
    QTest::newRow("null characters") << 2 << "FName"
                                     << QStringLiteral("Ja") + QChar(0) + QStringLiteral("ne") + QChar(0) << "Jane";
    QTest::newRow("blanks around") << 4 << "Address" << "   9 Bay Rd  " << "9 Bay Rd";
    // Text of spaces only is trimmed to empty.
    QTest::newRow("blanks only") << 5 << "City" << "    " << "";
    QTest::newRow("non-ASCII") << 19 << "RuroName" << "Zoë Ñúñez 山田 🌱" << "Zoë Ñúñez 山田 🌱";
    QTest::newRow("10,000 characters") << 20 << "Notes" << longNotes << longNotes;
    QTest::newRow("line breaks kept") << 20 << "Notes" << "gate code 42\r\nback yard" << "gate code 42\r\nback yard";
    QTest::newRow("SQL in text") << 8 << "Phone1" << "'); DROP TABLE tblMain; --" << "'); DROP TABLE tblMain; --";
}

void RecordsTest::cleanedFieldsRoundTrip()
{
    QFETCH(int, element);
    QFETCH(QString, column);
    QFETCH(QString, typed);
    QFETCH(QString, stored);

    TestDatabase db;
    ScriptedMessageBoxes boxes;
    dllRuro store(db.folder());
    QStringList text = fixtures::account(QStringLiteral("L-1"));
    // Only one entry differs from the fixture, so any change in the read-back column comes from
    // cleaning that entry.
    text[element] = typed;
    double fee = 35;
    QDateTime start = fixtures::day(2007, 4, 1);
    QVERIFY(store.AddRuro(text, fee, start));
    QCOMPARE(firstValue(store.LoadLawns(), qPrintable(column)).toString(), stored);

    // The update path cleans the same way.
    text = fixtures::account(QStringLiteral("L-1"));
    text[element] = typed;
    QVERIFY(store.UpdateRuro(text, fee, start));
    QCOMPARE(firstValue(store.LoadLawns(), qPrintable(column)).toString(), stored);
    QVERIFY(boxes.shown().isEmpty());
}

void RecordsTest::clean_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("returned");
    QTest::addColumn<QString>("callerAfter");

    // Clean returns the text with apostrophes doubled and surrounding spaces trimmed. callerAfter
    // shows that it also writes the doubling into its argument but leaves the caller's blanks: "
    // O'k  " returns "O''k" and leaves "  O''k  ".
    QTest::newRow("plain") << "Oak" << "Oak" << "Oak";
    QTest::newRow("apostrophe") << "Pine's Yard" << "Pine''s Yard" << "Pine''s Yard";
    QTest::newRow("one apostrophe") << "'" << "''" << "''";
    // Each apostrophe is doubled on its own, so two adjacent ones become four.
    QTest::newRow("adjacent apostrophes") << "a''b" << "a''''b" << "a''''b";
    QTest::newRow("blanks only") << "   " << "" << "   ";
    QTest::newRow("blanks kept by caller") << "  O'k  " << "O''k" << "  O''k  ";
    // Only spaces are trimmed; tabs pass through both the result and the argument.
    QTest::newRow("tabs are not blanks") << "\tx\t" << "\tx\t" << "\tx\t";
    QTest::newRow("empty") << "" << "" << "";
}

void RecordsTest::clean()
{
    QFETCH(QString, text);
    QFETCH(QString, returned);
    QFETCH(QString, callerAfter);

    TestDatabase db;
    dllRuro store(db.folder());
    QCOMPARE(store.Clean(text), returned);
    QCOMPARE(text, callerAfter);

    // Removing the nulls leaves " ab ". Trimming then gives the returned "ab", while the argument
    // keeps " ab " with its spaces.
    QString withNulls = QChar(0) + QStringLiteral(" a") + QChar(0) + QStringLiteral("b ") + QChar(0);
    QCOMPARE(store.Clean(withNulls), QStringLiteral("ab"));
    QCOMPARE(withNulls, QStringLiteral(" ab "));
}

void RecordsTest::datesReadBackAsWritten()
{
    TestDatabase db;
    dllRuro store(db.folder());
    QStringList text = fixtures::equipment(QStringLiteral("M-1"));
    // A time in the last minute of the year with nonzero seconds, so the PM hour and the seconds
    // must both survive the stored text.
    const QDateTime acquired(QDate(2007, 12, 31), QTime(23, 59, 58));
    const QDateTime next = fixtures::day(2008, 1, 2);
    QList<QDateTime> dates{acquired, next};
    double cost = 1250;
    QVERIFY(store.AddMaintenance(text, dates, cost));

    const RecordSetPtr equipment = store.LoadEquip();
    QCOMPARE(equipment->value(QStringLiteral("DateAccquired")).toDateTime(), acquired);
    QCOMPARE(equipment->value(QStringLiteral("DateNextMaint")).toDateTime(), next);
    QCOMPARE(equipment->value(QStringLiteral("EquipCost")).toDouble(), 1250.0);
    // A new record has no DateMod; the update below sets it and leaves DateAdd as it was.
    QVERIFY(equipment->value(QStringLiteral("DateMod")).isNull());
    const QDateTime added = equipment->value(QStringLiteral("DateAdd")).toDateTime();
    // DateAdd is stamped at save time, so it lies within a minute of now.
    QVERIFY(qAbs(added.secsTo(QDateTime::currentDateTime())) < 60);
    // The column holds month/day/year text with a 12-hour clock, and the reads above turn it back
    // into the same QDateTime.
    QCOMPARE(db.scalar(QStringLiteral("SELECT DateAccquired FROM tblEquip")).toString(),
             QStringLiteral("12/31/2007 11:59:58 PM"));

    text = fixtures::equipment(QStringLiteral("M-1"));
    QVERIFY(store.UpdateEquipment(text, dates, cost));
    const RecordSetPtr updated = store.LoadEquip();
    QVERIFY(updated->value(QStringLiteral("DateMod")).toDateTime().isValid());
    QCOMPARE(updated->value(QStringLiteral("DateAdd")).toDateTime(), added);
}

void RecordsTest::moneyText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    // moneyText gives the shortest decimal text: no trailing zeros, no thousands separator, a
    // leading minus for negatives, and 0 for zero.
    QTest::newRow("whole") << 25.0 << "25";
    QTest::newRow("half") << 12.5 << "12.5";
    QTest::newRow("cents") << 19.99 << "19.99";
    QTest::newRow("below one") << 0.75 << "0.75";
    QTest::newRow("tenth") << 0.1 << "0.1";
    QTest::newRow("thousands") << 1250.0 << "1250";
    QTest::newRow("negative") << -20.0 << "-20";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("seven digits") << 12345.67 << "12345.67";
}

void RecordsTest::moneyText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(ruro::moneyText(value), text);
}

void RecordsTest::invoiceRaisesBalanceByCurrentCharge()
{
    TestDatabase db;
    // L-4 starts at a balance of 100 with a past due of 7.
    db.exec(QStringLiteral("INSERT INTO tblMain (RuroID, AcctBalance, PastDueAmount) VALUES ('L-4', 100, 7)"));
    dllRuro store(db.folder());
    QStringList invoice = fixtures::invoice(QStringLiteral("I-1"), QStringLiteral("L-4"));
    // Current charge 40, past due 25, total 65.
    QList<double> money{40, 25, 65};
    QDateTime date = fixtures::day(2007, 6, 1);
    QVERIFY(store.AddInvoice(invoice, money, date));

    // The past due is in the balance already: only the current charge is new.
    QString id = QStringLiteral("L-4");
    // 100 plus the current charge of 40 gives 140; the 25 past due is not added again.
    QCOMPARE(firstValue(store.GetAcctBalance(id), "AcctBalance").toDouble(), 140.0);
    // The past due is replaced by the invoice's 25, not added to the old 7.
    QCOMPARE(firstValue(store.GetPastDue(id), "PastDueAmount").toDouble(), 25.0);
    const RecordSetPtr invoices = store.LoadDeleteInvoices();
    QCOMPARE(invoices->recordCount(), 1);
    // The invoice row keeps the total of 65 as its amount.
    QCOMPARE(invoices->value(QStringLiteral("InvoiceAmount")).toDouble(), 65.0);
    QCOMPARE(invoices->value(QStringLiteral("InvoiceDate")).toDateTime(), date);
}

void RecordsTest::invoiceForUnknownAccountStoresNothing()
{
    TestDatabase db;
    ScriptedMessageBoxes boxes;
    dllRuro store(db.folder());
    QStringList invoice = fixtures::invoice(QStringLiteral("I-1"), QStringLiteral("L-99"));
    QList<double> money{40, 25, 65};
    QDateTime date = fixtures::day(2007, 6, 1);
    // No account L-99 exists, so the invoice is refused as NotFound with nothing stored and one
    // box explaining why.
    QVERIFY(!store.AddInvoice(invoice, money, date));
    QCOMPARE(store.lastFailure(), ruro::Failure::NotFound);
    QCOMPARE(db.count(QStringLiteral("tblInvoice")), 0);
    QCOMPARE(boxes.shown().size(), 1);
    QVERIFY(boxes.shown().at(0).text.contains(QStringLiteral("may have been deleted in another window")));
}

void RecordsTest::nullBalanceStaysNullAfterInvoice()
{
    TestDatabase db;
    db.exec(QStringLiteral("INSERT INTO tblMain (RuroID, AcctBalance) VALUES ('L-1', NULL)"));
    dllRuro store(db.folder());
    QStringList invoice = fixtures::invoice(QStringLiteral("I-1"), QStringLiteral("L-1"));
    QList<double> money{40, 25, 65};
    QDateTime date = fixtures::day(2007, 6, 1);
    QVERIFY(store.AddInvoice(invoice, money, date));
    // In SQL, NULL plus 40 is still NULL, so an account with no balance keeps none after an
    // invoice.
    QVERIFY(db.scalar(QStringLiteral("SELECT AcctBalance FROM tblMain")).isNull());

    // A new account starts at 0, so its invoices add up.
    QVERIFY(addAccount(store, QStringLiteral("L-2")));
    invoice = fixtures::invoice(QStringLiteral("I-2"), QStringLiteral("L-2"));
    QVERIFY(store.AddInvoice(invoice, money, date));
    // AddRuro stores a balance of 0, so adding the invoice's 40 gives 40.
    QCOMPARE(db.scalar(QStringLiteral("SELECT AcctBalance FROM tblMain WHERE RuroID = 'L-2'")).toDouble(), 40.0);
}

void RecordsTest::paymentReplacesAmounts()
{
    TestDatabase db;
    db.exec(QStringLiteral("INSERT INTO tblMain (RuroID, AcctBalance, PastDueAmount) VALUES ('L-1', 300, 100)"));
    dllRuro store(db.folder());
    QString id = QStringLiteral("L-1");
    // The entries are the amount paid, the new past due, a third entry and the new balance; the
    // store writes these over the stored amounts rather than subtracting.
    QList<double> money{150, 0, 999, 150};
    QVERIFY(store.MakePayment(id, money));

    const RecordSetPtr payments = store.LoadPaymentUpdates();
    // The balance becomes the fourth entry, 150, and the past due the second, 0.
    QCOMPARE(payments->value(QStringLiteral("AcctBalance")).toDouble(), 150.0);
    QCOMPARE(payments->value(QStringLiteral("PastDueAmount")).toDouble(), 0.0);
    // LastPayment takes the first entry, 150; the third entry, 999, appears in none of the columns
    // checked.
    QCOMPARE(db.scalar(QStringLiteral("SELECT LastPayment FROM tblMain")).toDouble(), 150.0);
    QCOMPARE(db.scalar(QStringLiteral("SELECT UpToDate FROM tblMain")).toString(), QStringLiteral("YES"));
}

void RecordsTest::deletingInvoiceLeavesBalance()
{
    TestDatabase db;
    ScriptedMessageBoxes boxes;
    db.exec(QStringLiteral("INSERT INTO tblMain (RuroID, AcctBalance) VALUES ('L-1', 100)"));
    dllRuro store(db.folder());
    QStringList invoice = fixtures::invoice(QStringLiteral("I-1"), QStringLiteral("L-1"));
    QList<double> money{40, 25, 65};
    QDateTime date = fixtures::day(2007, 6, 1);
    QVERIFY(store.AddInvoice(invoice, money, date));
    boxes.answerNext(ruro::MessageAnswer::Yes);
    QString id = QStringLiteral("I-1");
    QVERIFY(store.DeleteInvoice(id));
    QCOMPARE(db.count(QStringLiteral("tblInvoice")), 0);
    // Deleting the invoice removes its row but keeps the 40 it added, leaving 140, unlike a void.
    QCOMPARE(db.scalar(QStringLiteral("SELECT AcctBalance FROM tblMain")).toDouble(), 140.0);
}

void RecordsTest::pastDueListSkipsZeroAndNullOrderedByCompany()
{
    TestDatabase db;
    // The rows cover a positive amount, zero, NULL, a negative amount and a fractional amount,
    // under company names in mixed case.
    db.exec(QStringLiteral("INSERT INTO tblMain (RuroID, Company, PastDueAmount) VALUES "
                           "('L-1', 'zeta', 10), ('L-2', 'Alpha', 0), ('L-3', 'beta', NULL), "
                           "('L-4', 'Beta', -5), ('L-5', 'alpha', 15.5)"));
    dllRuro store(db.folder());
    const RecordSetPtr pastDue = store.RefreshPastDueAccounts();
    QStringList ids;
    for (pastDue->moveFirst(); !pastDue->eof(); pastDue->moveNext())
        ids << pastDue->value(QStringLiteral("RuroID")).toString();
    // The zero and NULL rows are dropped, the negative -5 is kept, and the order ignores case:
    // alpha, Beta, zeta. An order by character code would put Beta before alpha.
    QCOMPARE(ids, (QStringList{QStringLiteral("L-5"), QStringLiteral("L-4"), QStringLiteral("L-1")}));
}

void RecordsTest::listsKeepTheirOrderAfterASave_data()
{
    using List = std::function<RecordSetPtr(dllRuro&)>;
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("changed"); // the column a save changes
    QTest::addColumn<List>("list");
    QTest::newRow("accounts") << "tblMain" << "RuroID" << "Company" << List(&dllRuro::LoadLawns);
    QTest::newRow("equipment") << "tblEquip" << "EquipID" << "EquipType" << List(&dllRuro::LoadEquip);
    QTest::newRow("invoices") << "tblInvoice" << "InvoiceID" << "Company" << List(&dllRuro::LoadDeleteInvoices);
    QTest::newRow("payments, joined to their accounts")
        << "tblPayment" << "PaymentID" << "Method" << List(&dllRuro::LoadVoidPayments);
}

void RecordsTest::listsKeepTheirOrderAfterASave()
{
    QFETCH(QString, table);
    QFETCH(QString, key);
    QFETCH(QString, changed);
    QFETCH(std::function<RecordSetPtr(dllRuro&)>, list);
    TestDatabase db;
    // Three rows are inserted with only their key, and then K-1 is saved again, changing one
    // column.
    db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES ('K-1'), ('K-2'), ('K-3')").arg(table, key));
    // The first one saved again, as a payment or an edit saves it.
    db.exec(QStringLiteral("UPDATE %1 SET %2 = 'Changed' WHERE %3 = 'K-1'").arg(table, changed, key));

    dllRuro store(db.folder());
    const RecordSetPtr rows = list(store);
    QStringList keys;
    for (rows->moveFirst(); !rows->eof(); rows->moveNext())
        keys << rows->value(key).toString();
    // The row saved again keeps first place, so none of these lists puts a row last because it was
    // written last.
    QCOMPARE(keys, (QStringList{QStringLiteral("K-1"), QStringLiteral("K-2"), QStringLiteral("K-3")}));
}

void RecordsTest::emptyTablesGiveEmptyRecordSets()
{
    TestDatabase db;
    dllRuro store(db.folder());
    // Every load and refresh call is checked on empty tables.
    for (auto query : {&dllRuro::LoadInvoices, &dllRuro::LoadDeleteInvoices, &dllRuro::LoadLawns,
                       &dllRuro::LoadDeleteLawns, &dllRuro::LoadDeleteMaintenance, &dllRuro::LoadEquip,
                       &dllRuro::LoadOwner, &dllRuro::LoadEditRuro, &dllRuro::LoadPaymentUpdates,
                       &dllRuro::RefreshOwner, &dllRuro::RefreshLawns, &dllRuro::RefreshMaintenance,
                       &dllRuro::RefreshPastDueAccounts, &dllRuro::RefreshInvoices}) {
        const RecordSetPtr set = (store.*query)();
        QVERIFY(set);
        QVERIFY(set->bof() && set->eof());
        QCOMPARE(set->recordCount(), 0);
        // Even with no rows, each set carries its columns; the account and equipment lists have 31
        // and 15.
        QVERIFY(set->columnCount() > 0);
    }
    QCOMPARE(store.LoadLawns()->columnCount(), 31);
    QCOMPARE(store.LoadEquip()->columnCount(), 15);
}

void RecordsTest::writesToMissingRowsFail_data()
{
    QTest::addColumn<std::function<bool(dllRuro&)>>("write");
    QTest::addColumn<QByteArray>("label");

    QTest::newRow("UpdateRuro") << std::function<bool(dllRuro&)>([](dllRuro& store) {
        QStringList account = fixtures::account(QStringLiteral("L-9"));
        double fee = 1;
        QDateTime date = fixtures::day(2007, 4, 1);
        return store.UpdateRuro(account, fee, date);
    }) << QByteArray("UpdateRuro - DLL Function");
    QTest::newRow("UpdateOwner") << std::function<bool(dllRuro&)>([](dllRuro& store) {
        QStringList owner = fixtures::ownerUpdate();
        return store.UpdateOwner(owner);
    }) << QByteArray("UpdateOwner - DLL Function");
    QTest::newRow("UpdateEquipment") << std::function<bool(dllRuro&)>([](dllRuro& store) {
        QStringList equipment = fixtures::equipment(QStringLiteral("M-9"));
        QList<QDateTime> dates{fixtures::day(2007, 2, 1), fixtures::day(2007, 8, 1)};
        double cost = 1;
        return store.UpdateEquipment(equipment, dates, cost);
    }) << QByteArray("UpdateEquipment - DLL Function");
    QTest::newRow("MakePayment") << std::function<bool(dllRuro&)>([](dllRuro& store) {
        QString id = QStringLiteral("L-9");
        QList<double> money{30, 0, 0, 35};
        return store.MakePayment(id, money);
    }) << QByteArray("MakePayment - DLL Function");
    QTest::newRow("DeleteRuro") << std::function<bool(dllRuro&)>([](dllRuro& store) {
        QString id = QStringLiteral("L-9");
        return store.DeleteRuro(id);
    }) << QByteArray("Delete Ruro - DLL Function");
    QTest::newRow("DeleteEquipMaint") << std::function<bool(dllRuro&)>([](dllRuro& store) {
        QString id = QStringLiteral("M-9");
        return store.DeleteEquipMaint(id);
    }) << QByteArray("DeleteEquipMaint - DLL Function");
    QTest::newRow("DeleteInvoice") << std::function<bool(dllRuro&)>([](dllRuro& store) {
        QString id = QStringLiteral("I-9");
        return store.DeleteInvoice(id);
    }) << QByteArray("Delete Invoice - DLL Function");
}

void RecordsTest::writesToMissingRowsFail()
{
    QFETCH(std::function<bool(dllRuro&)>, write);
    QFETCH(QByteArray, label);

    TestDatabase db;
    ScriptedMessageBoxes boxes;
    // The queued Yes would let a delete's confirmation through, so a failure below cannot come
    // from a declined question.
    boxes.answerNext(ruro::MessageAnswer::Yes); // a delete would be confirmed
    dllRuro store(db.folder());
    QVERIFY(!write(store));
    QCOMPARE(store.lastFailure(), ruro::Failure::NotFound);
    // No question was asked: the one box says what happened.
    QCOMPARE(boxes.shown().size(), 1);
    // The one box is Critical and says nothing was changed. label is the text each write logs on
    // failure; DeleteRuro and DeleteInvoice use spaced labels.
    QCOMPARE(boxes.shown().at(0).style, ruro::MessageStyle::Critical);
    QVERIFY(boxes.shown().at(0).text.contains(QStringLiteral("Nothing was changed.")));
    QVERIFY(db.errorLog().contains(label));
}

void RecordsTest::secondProfileRowIsUpdatedAlike()
{
    TestDatabase db;
    dllRuro store(db.folder());
    QStringList owner = fixtures::owner();
    QVERIFY(store.AddOwner(owner));
    owner = fixtures::owner();
    // A second AddOwner with the same fixture gives tblOwner two rows.
    QVERIFY(store.AddOwner(owner));
    QStringList changed = fixtures::ownerUpdate();
    changed[2] = QStringLiteral("Bob's Lawns");
    changed[8] = QStringLiteral("555-0111");
    QVERIFY(store.UpdateOwner(changed));

    // Both rows carry the new company and phone and keep OwnerID O-1 and their AddDate. The
    // apostrophe is doubled here only because it sits inside an SQL literal.
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tblOwner WHERE Company = 'Bob''s Lawns' "
                                      "AND Phone = '555-0111' AND OwnerID = 'O-1' AND AddDate IS NOT NULL")).toInt(),
             2);
    // LoadOwner gives the company back with a single apostrophe.
    QCOMPARE(firstValue(store.LoadOwner(), "Company").toString(), QStringLiteral("Bob's Lawns"));
}

// The e-mail, web address and invoice layout are saved with the profile, in one
// transaction with it, and read back by LoadOwner; an array of the old length leaves
// them as they were, and a new profile prints the Classic invoice.
void RecordsTest::profileContactsAndLayoutRoundTrip()
{
    TestDatabase db;
    dllRuro store(db.folder());
    QStringList plain = fixtures::owner();
    QVERIFY(store.AddOwner(plain));
    RecordSetPtr owner = store.LoadOwner();
    QVERIFY(firstValue(owner, "Email").isNull());
    QCOMPARE(firstValue(owner, "InvoiceLayout").toString(), QStringLiteral("Classic"));

    QStringList update = fixtures::ownerUpdate();
    // The update list is extended with the version read, the e-mail, the web address and the
    // layout. The e-mail's surrounding spaces are trimmed, and its apostrophe is kept.
    update << firstValue(owner, "Version").toString() << QStringLiteral(" o'neil@example.com ")
           << QStringLiteral("www.example.com") << QStringLiteral("Modern");
    QVERIFY(store.UpdateOwner(update));
    owner = store.LoadOwner();
    QCOMPARE(firstValue(owner, "Email").toString(), QStringLiteral("o'neil@example.com"));
    QCOMPARE(firstValue(owner, "WebAddress").toString(), QStringLiteral("www.example.com"));
    QCOMPARE(firstValue(owner, "InvoiceLayout").toString(), QStringLiteral("Modern"));
    // The accepted update moved the version from 0 to 1.
    QCOMPARE(firstValue(owner, "Version").toInt(), 1);

    QStringList phoneOnly = fixtures::ownerUpdate();
    phoneOnly[8] = QStringLiteral("555-0123");
    // A list of the old length carries no version, yet the update is accepted and leaves the
    // e-mail and layout untouched.
    QVERIFY(store.UpdateOwner(phoneOnly));
    owner = store.LoadOwner();
    QCOMPARE(firstValue(owner, "Phone").toString(), QStringLiteral("555-0123"));
    QCOMPARE(firstValue(owner, "Email").toString(), QStringLiteral("o'neil@example.com"));
    QCOMPARE(firstValue(owner, "InvoiceLayout").toString(), QStringLiteral("Modern"));

    // A version that no longer matches writes neither statement.
    QStringList stale = fixtures::ownerUpdate();
    // Version 1 is stale here because the phone-only update above moved it on.
    stale << QStringLiteral("1") << QStringLiteral("stale@example.com") << QString() << QStringLiteral("Classic");
    // Installed just before the stale update, so the box its failure raises goes to the scripted
    // handler.
    ScriptedMessageBoxes boxes;
    QVERIFY(!store.UpdateOwner(stale));
    QCOMPARE(store.lastFailure(), ruro::Failure::Changed);
    QCOMPARE(firstValue(store.LoadOwner(), "Email").toString(), QStringLiteral("o'neil@example.com"));
}

void RecordsTest::failedSecondProfileStatementUndoesTheFirst()
{
    TestDatabase db;
    // Without the WebAddress column, the write of the contacts fails. A count of 0 then shows that
    // the profile insert made in the same transaction was undone.
    db.exec(QStringLiteral("ALTER TABLE tblOwner DROP COLUMN WebAddress"));
    ScriptedMessageBoxes boxes;
    dllRuro store(db.folder());
    QStringList owner = fixtures::owner();
    // The extra entries are the e-mail, web address and layout, so the contacts write is
    // attempted.
    owner << QStringLiteral("yard@example.com") << QStringLiteral("www.example.com") << QStringLiteral("Modern");

    QVERIFY(!store.AddOwner(owner));

    QCOMPARE(db.count(QStringLiteral("tblOwner")), 0);
    QCOMPARE(boxes.shown().size(), 1);
    QVERIFY(db.errorLog().contains("AddOwner - DLL Function"));
}

void RecordsTest::staleEditFromSecondWindowFails_data()
{
    // Each row: the record's table, how to make it, the column the update writes, and
    // an update that passes the version it read, as the edit forms do.
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("seed");
    QTest::addColumn<QString>("column");
    QTest::addColumn<UpdateWithVersion>("update");
    QTest::addColumn<QByteArray>("label");

    // Each seed inserts the record without a version, and the test treats it as version 0.
    QTest::newRow("account") << "tblMain" << "INSERT INTO tblMain (RuroID, Company) VALUES ('L-1', 'Oak')" << "Company"
                             << UpdateWithVersion([](dllRuro& store, const QString& company, const QString& version) {
                                    QStringList text = fixtures::account(QStringLiteral("L-1"), company);
                                    text << version;
                                    double fee = 35;
                                    QDateTime start = fixtures::day(2007, 4, 1);
                                    return store.UpdateRuro(text, fee, start);
                                })
                             << QByteArray("UpdateRuro - DLL Function");
    QTest::newRow("equipment") << "tblEquip" << "INSERT INTO tblEquip (EquipID, EquipBrand) VALUES ('M-1', 'Oak')"
                               << "EquipBrand"
                               << UpdateWithVersion([](dllRuro& store, const QString& brand, const QString& version) {
                                      QStringList text = fixtures::equipment(QStringLiteral("M-1"));
                                      text[2] = brand;
                                      text << version;
                                      QList<QDateTime> dates{fixtures::day(2007, 2, 1), fixtures::day(2007, 8, 1)};
                                      double cost = 10;
                                      return store.UpdateEquipment(text, dates, cost);
                                  })
                               << QByteArray("UpdateEquipment - DLL Function");
    QTest::newRow("profile") << "tblOwner" << "INSERT INTO tblOwner (OwnerID, Company) VALUES ('O-1', 'Oak')"
                             << "Company"
                             << UpdateWithVersion([](dllRuro& store, const QString& company, const QString& version) {
                                    QStringList text = fixtures::ownerUpdate();
                                    text[2] = company;
                                    text << version;
                                    return store.UpdateOwner(text);
                                })
                             << QByteArray("UpdateOwner - DLL Function");
}

void RecordsTest::staleEditFromSecondWindowFails()
{
    QFETCH(QString, table);
    QFETCH(QString, seed);
    QFETCH(QString, column);
    QFETCH(UpdateWithVersion, update);
    QFETCH(QByteArray, label);

    TestDatabase db;
    db.exec(seed);
    ScriptedMessageBoxes boxes;
    // Two windows, each with its record store, have read the record at version 0.
    dllRuro first(db.folder());
    dllRuro second(db.folder());
    // The first window saves at version 0, moving the record to version 1, so the second window's
    // version 0 is now stale.
    QVERIFY(update(first, QStringLiteral("First's"), QStringLiteral("0")));
    QVERIFY(!update(second, QStringLiteral("Second's"), QStringLiteral("0")));

    QCOMPARE(second.lastFailure(), ruro::Failure::Changed);
    // One box tells the second window the record changed after it was read, and the failure is
    // logged under the update's label.
    QCOMPARE(boxes.shown().size(), 1);
    QVERIFY2(boxes.shown().at(0).text.contains(QStringLiteral("changed in another window or on another computer "
                                                               "after it was read. Nothing was changed; reload it")),
             qPrintable(boxes.shown().at(0).text));
    QVERIFY(db.errorLog().contains(label));
    const QString read = QStringLiteral("SELECT %1 FROM %2").arg(column, table);
    QCOMPARE(db.scalar(read).toString(), QStringLiteral("First's"));
    // Only the first save counted, so the record is at version 1 with the first window's value.
    QCOMPARE(db.scalar(QStringLiteral("SELECT Version FROM ") + table).toInt(), 1);

    // Reloaded, the second window's save goes through.
    QVERIFY(update(second, QStringLiteral("Second's"), QStringLiteral("1")));
    QCOMPARE(db.scalar(read).toString(), QStringLiteral("Second's"));
    // The reloaded save moves the version on to 2.
    QCOMPARE(db.scalar(QStringLiteral("SELECT Version FROM ") + table).toInt(), 2);
}

void RecordsTest::versionOfDeletedRecordMeansNotFound()
{
    TestDatabase db;
    ScriptedMessageBoxes boxes;
    dllRuro store(db.folder());
    QStringList text = fixtures::account(QStringLiteral("L-1"));
    // A version is passed for L-1, which was never stored.
    text << QStringLiteral("0");
    double fee = 35;
    QDateTime start = fixtures::day(2007, 4, 1);
    QVERIFY(!store.UpdateRuro(text, fee, start));
    // With no row at all the store reports NotFound rather than Changed, so a deleted record is
    // told apart from one that was edited.
    QCOMPARE(store.lastFailure(), ruro::Failure::NotFound);
}

void RecordsTest::identifierTakenMeanwhileIsDrawnAgain_data()
{
    QTest::addColumn<AddWithIdentifier>("add");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<bool>("clashesForever"); // the number drawn is always taken

    // Each lambda copies the identifier the store saved under back into id, since the store
    // redraws it when its number is taken.
    const AddWithIdentifier account = [](dllRuro& store, QString& id) {
        QStringList text = fixtures::account(id);
        double fee = 35;
        QDateTime start = fixtures::day(2007, 4, 1);
        const bool added = store.AddRuro(text, fee, start);
        id = text.at(0);
        return added;
    };
    const AddWithIdentifier equipment = [](dllRuro& store, QString& id) {
        QStringList text = fixtures::equipment(id);
        QList<QDateTime> dates{fixtures::day(2007, 2, 1), fixtures::day(2007, 7, 1)};
        double cost = 10;
        const bool added = store.AddMaintenance(text, dates, cost);
        id = text.at(0);
        return added;
    };
    // The invoice bills L-1, so that account is added first in the same empty database.
    const AddWithIdentifier invoice = [account](dllRuro& store, QString& id) {
        QString billed = QStringLiteral("L-1");
        if (!account(store, billed))
            return false;
        QStringList text = fixtures::invoice(id, billed);
        QList<double> money{40, 0, 40};
        QDateTime date = fixtures::day(2026, 12, 1);
        const bool added = store.AddInvoice(text, money, date);
        id = text.at(0);
        return added;
    };
    QTest::newRow("account") << account << "tblMain" << "RuroID" << "L-" << false;
    QTest::newRow("equipment") << equipment << "tblEquip" << "EquipID" << "M-" << false;
    QTest::newRow("invoice") << invoice << "tblInvoice" << "InvoiceID" << "I-" << false;
    QTest::newRow("account, every draw taken") << account << "tblMain" << "RuroID" << "L-" << true;
}

void RecordsTest::identifierTakenMeanwhileIsDrawnAgain()
{
    QFETCH(AddWithIdentifier, add);
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, prefix);
    QFETCH(bool, clashesForever);

    TestDatabase db;
    // Seeds a row whose numeric ID is 4 and whose text identifier ends in 4.
    db.exec(QStringLiteral("INSERT INTO %1 (ID, %2) VALUES (4, '%3')").arg(table, column, prefix + QStringLiteral("4")));
    ScriptedMessageBoxes boxes;
    dllRuro store(db.folder());
    // This station drew number 5; another one saves its own number 5 first, and with it
    // the next one, 6, when every draw is to find its number taken.
    QString id = prefix + QStringLiteral("5");
    // Another station's row with ID 5 now holds the identifier this station drew.
    db.exec(QStringLiteral("INSERT INTO %1 (ID, %2) VALUES (5, '%3')").arg(table, column, id));
    // Renaming row 4 to the identifier ending in 6 also takes the next number. The highest ID
    // stays 5, so every redraw gives 6 again.
    if (clashesForever)
        db.exec(QStringLiteral("UPDATE %1 SET %2 = '%3' WHERE ID = 4").arg(table, column, prefix + QStringLiteral("6")));

    if (clashesForever) {
        // The store stops redrawing and reports Failed with one box; the table still holds only
        // the two seeded rows.
        QVERIFY(!add(store, id));
        QCOMPARE(store.lastFailure(), ruro::Failure::Failed);
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(db.count(table), 2);
        return;
    }
    QVERIFY(add(store, id));
    // The clash on 5 was met by a redraw to 6, written back into id by the lambda.
    QCOMPARE(id, prefix + QStringLiteral("6"));
    QVERIFY(boxes.shown().isEmpty());
    QCOMPARE(db.count(table), 3);
    // The saved row's numeric ID is 6, matching the number in its text identifier.
    QCOMPARE(db.scalar(QStringLiteral("SELECT ID FROM %1 WHERE %2 = '%3'").arg(table, column, id)).toInt(), 6);
}

QTEST_GUILESS_MAIN(RecordsTest)
#include "tst_records.moc"
