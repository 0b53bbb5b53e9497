/*
 * Each data row pairs a call on a fresh dllRuro with the exact SQL texts that call must send, and
 * statements() runs it against a new TestDatabase while a StatementRecorder captures what is sent.
 * pattern() turns each expected text into an anchored regular expression in which only the date
 * placeholders vary and everything else must match literally, so one extra space or quote fails
 * the row. Rows whose statements need an existing row first get a seed insert, looked up by the
 * row's name. A last test checks that AddRuro hands its text list back with quotes doubled, while
 * the stored value is trimmed and has single quotes.
 */
#include "MessageBox.h"
#include "ScriptedMessageBoxes.h"
#include "StoreFixtures.h"
#include "TestDatabase.h"
#include "Formats.h"
#include "dllRuro.h"

#include <QRegularExpression>
#include <QtTest>

#include <functional>

using Operation = std::function<void(dllRuro&)>;
// Lets a std::function be the type of a QTest data column, so each row carries the call it makes.
Q_DECLARE_METATYPE(Operation)

// Every write operation's statements, compared with the texts the record store must
// produce. <NOW> and <DUE> stand for the current date and time; <ISONOW> and
// <TODAY> for the ISO forms of the new tables.
class StatementsTest : public QObject
{
    Q_OBJECT

private slots:
    void statements_data();
    void statements();
    void cleanedElementsComeBackDoubled();
};

namespace {

// Escapes the expected text as a whole after swapping each placeholder for a plain marker word, so
// escaping cannot touch the angle brackets. It then puts regex parts back in place of the markers
// and anchors the result at both ends.
QRegularExpression pattern(const QString& expected)
{
    // Builds a named group for a month/day/year date with an optional 12-hour time, such as
    // 4/1/2007 or 6/11/2007 9:15:02 AM. The name lets statements() read the now and due values
    // back out of the match.
    const auto moment = [](const char* name) {
        return QStringLiteral(R"((?<%1>\d{1,2}/\d{1,2}/\d{4}( \d{1,2}:\d{2}:\d{2} (AM|PM))?))").arg(QLatin1String(name));
    };
    // The markers are made of letters only, and QRegularExpression::escape leaves letters alone,
    // so the replaces below still find them after escaping.
    QString escaped = QRegularExpression::escape(QString(expected).replace(QStringLiteral("<NOW>"), QStringLiteral("NOWMARK"))
                                                     .replace(QStringLiteral("<DUE>"), QStringLiteral("DUEMARK"))
                                                     .replace(QStringLiteral("<ISONOW>"), QStringLiteral("ISONOWMARK"))
                                                     .replace(QStringLiteral("<TODAY>"), QStringLiteral("TODAYMARK")));
    // ISONOW matches any ISO timestamp to the second, such as 2026-12-01 09:15:02, while TODAY
    // must be exactly today's date in yyyy-MM-dd form.
    escaped.replace(QStringLiteral("ISONOWMARK"), QStringLiteral(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})"))
        .replace(QStringLiteral("TODAYMARK"), QDate::currentDate().toString(Qt::ISODate));
    // Each expected text holds each of these placeholders at most once, because a named group may
    // not repeat within one pattern. <DUE> appears only in the two AddInvoice rows.
    escaped.replace(QStringLiteral("NOWMARK"), moment("now")).replace(QStringLiteral("DUEMARK"), moment("due"));
    // The anchors make the whole statement match, so an added trailing clause such as an extra
    // WHERE condition fails the row.
    return QRegularExpression(QStringLiteral("^") + escaped + QStringLiteral("$"));
}

} // namespace

// The row names double as keys into existing in statements(), so renaming a row means renaming its
// seed key as well.
void StatementsTest::statements_data()
{
    QTest::addColumn<Operation>("operation");
    // One entry per statement, in the order the store sends them.
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("AddRuro") << Operation([](dllRuro& store) {
        QStringList text = fixtures::account(QStringLiteral("L-4"));
        // Clearing element 20 gives the empty '' written just before 'Weekly'. The default company
        // from fixtures::account comes out as 'Pine''s Yard', with its apostrophe doubled.
        text[20] = QString();
        double fee = 35;
        // A start from fixtures::day prints as the date alone, '4/1/2007'. In the UpdateRuro row
        // below, a time of 9:15:02 adds ' 9:15:02 AM'.
        QDateTime start = fixtures::day(2007, 4, 1);
        QVERIFY(store.AddRuro(text, fee, start));
    }) << QStringList{QStringLiteral(
        "INSERT INTO tblMain (RuroID,LName,FName,Company,Address,City,State,Zip,Phone1,Fee,Mow,Edge,Mulch,Rake,"
        "Vacuum,Spray,Fertilize,Blow,Water,Other,StartDate,RuroName,Notes,Schedule) VALUES ('L-4','Last','First',"
        "'Pine''s Yard','4 Elm St','Town','ST','12345','555-0100',35,'YES','NO','NO','NO','NO','NO','NO','NO','NO',"
        "'NO','4/1/2007','First Last','','Weekly');")};

    // With no version in the list, the UPDATE only bumps Version and has no Version check in its
    // WHERE.
    QTest::newRow("UpdateRuro") << Operation([](dllRuro& store) {
        QStringList text = fixtures::account(QStringLiteral("L-4"), QStringLiteral("Oak"));
        double fee = 12.5;
        QDateTime start(QDate(2007, 4, 1), QTime(9, 15, 2));
        QVERIFY(store.UpdateRuro(text, fee, start));
    }) << QStringList{QStringLiteral(
        "UPDATE tblMain SET LName = 'Last',FName = 'First',Company = 'Oak',Address = '4 Elm St',City = 'Town',"
        "State = 'ST',Zip = '12345',Phone1 = '555-0100',Fee = 12.5,StartDate = '4/1/2007 9:15:02 AM',Mow = 'YES',"
        "Edge = 'NO',Mulch = 'NO',Rake = 'NO',Vacuum = 'NO',Spray = 'NO',Fertilize = 'NO',Blow = 'NO',Water = 'NO',"
        "Other = 'NO',RuroName = 'First Last',Notes = 'Back yard',Schedule = 'Weekly',ModDate = '<NOW>',"
        "Version = Version + 1 WHERE RuroID = 'L-4';")};

    QTest::newRow("UpdateRuro, version read") << Operation([](dllRuro& store) {
        QStringList text = fixtures::account(QStringLiteral("L-4"), QStringLiteral("Oak"));
        // An element appended after the account fields is taken as the version read with the
        // record. The WHERE then gains AND Version = 3, and the seed row holds Version 3 so that
        // it matches.
        text << QStringLiteral("3");
        double fee = 40;
        QDateTime start = fixtures::day(2007, 4, 1);
        QVERIFY(store.UpdateRuro(text, fee, start));
    }) << QStringList{QStringLiteral(
        "UPDATE tblMain SET LName = 'Last',FName = 'First',Company = 'Oak',Address = '4 Elm St',City = 'Town',"
        "State = 'ST',Zip = '12345',Phone1 = '555-0100',Fee = 40,StartDate = '4/1/2007',Mow = 'YES',"
        "Edge = 'NO',Mulch = 'NO',Rake = 'NO',Vacuum = 'NO',Spray = 'NO',Fertilize = 'NO',Blow = 'NO',Water = 'NO',"
        "Other = 'NO',RuroName = 'First Last',Notes = 'Back yard',Schedule = 'Weekly',ModDate = '<NOW>',"
        "Version = Version + 1 WHERE RuroID = 'L-4' AND Version = 3;")};

    QTest::newRow("AddOwner") << Operation([](dllRuro& store) {
        QStringList text = fixtures::owner();
        QVERIFY(store.AddOwner(text));
    }) << QStringList{QStringLiteral(
        "INSERT INTO tblOwner (OwnerID,LName,FName,Company,Address,City,State,Zip,FullName,Phone,AddDate) VALUES "
        "('O-1','Last','First','Yard Care','4 Elm St','Town','ST','ZIP','First Last','555-0199','<NOW>');")};

    // Without a version the owner UPDATE has no WHERE at all, so it applies to every row in
    // tblOwner.
    QTest::newRow("UpdateOwner") << Operation([](dllRuro& store) {
        QStringList text = fixtures::ownerUpdate();
        QVERIFY(store.UpdateOwner(text));
    }) << QStringList{QStringLiteral(
        "UPDATE tblOwner SET LName = 'Last',FName = 'First',Company = 'Yard Care',FullName = 'First Last',"
        "Address = '4 Elm St',City = 'Town',State = 'ST',Zip = 'ZIP',Phone = '555-0199',ModDate = '<NOW>',"
        "Version = Version + 1;")};

    QTest::newRow("UpdateOwner, version read") << Operation([](dllRuro& store) {
        QStringList text = fixtures::ownerUpdate();
        text << QStringLiteral("3");
        QVERIFY(store.UpdateOwner(text));
    }) << QStringList{QStringLiteral(
        "UPDATE tblOwner SET LName = 'Last',FName = 'First',Company = 'Yard Care',FullName = 'First Last',"
        "Address = '4 Elm St',City = 'Town',State = 'ST',Zip = 'ZIP',Phone = '555-0199',ModDate = '<NOW>',"
        "Version = Version + 1 WHERE Version = 3;")};

    // The columns added since: a second statement, the first one as it always was.
    QTest::newRow("AddOwner, e-mail, web address and layout") << Operation([](dllRuro& store) {
        QStringList text = fixtures::owner();
        // The padded e-mail is written trimmed and the apostrophe in the web address is doubled.
        // The follow-up UPDATE finds the row just inserted through last_insert_rowid().
        text << QStringLiteral(" yard@example.com ") << QStringLiteral("o'neil.example.com") << QStringLiteral("Modern");
        QVERIFY(store.AddOwner(text));
    }) << QStringList{QStringLiteral(
        "INSERT INTO tblOwner (OwnerID,LName,FName,Company,Address,City,State,Zip,FullName,Phone,AddDate) VALUES "
        "('O-1','Last','First','Yard Care','4 Elm St','Town','ST','ZIP','First Last','555-0199','<NOW>');"),
                      QStringLiteral("UPDATE tblOwner SET Email = 'yard@example.com',WebAddress = "
                                     "'o''neil.example.com',InvoiceLayout = 'Modern' WHERE rowid = "
                                     "last_insert_rowid();")};

    QTest::newRow("UpdateOwner, e-mail, web address and layout") << Operation([](dllRuro& store) {
        QStringList text = fixtures::ownerUpdate();
        // The first appended element sits where the version goes in the row above. Left empty, it
        // adds no Version check to either statement, and the empty web address is written as ''.
        text << QString() << QStringLiteral("yard@example.com") << QString() << QStringLiteral("Cl'assic");
        QVERIFY(store.UpdateOwner(text));
    }) << QStringList{QStringLiteral(
        "UPDATE tblOwner SET LName = 'Last',FName = 'First',Company = 'Yard Care',FullName = 'First Last',"
        "Address = '4 Elm St',City = 'Town',State = 'ST',Zip = 'ZIP',Phone = '555-0199',ModDate = '<NOW>',"
        "Version = Version + 1;"),
                      QStringLiteral("UPDATE tblOwner SET Email = 'yard@example.com',WebAddress = '',"
                                     "InvoiceLayout = 'Cl''assic';")};

    QTest::newRow("AddMaintenance") << Operation([](dllRuro& store) {
        QStringList text = fixtures::equipment(QStringLiteral("M-3"));
        // The two dates are written as DateAccquired and DateNextMaint, without a time part, and
        // the cost 19.99 is written as is.
        QList<QDateTime> dates{fixtures::day(2007, 2, 1), fixtures::day(2007, 7, 1)};
        double cost = 19.99;
        QVERIFY(store.AddMaintenance(text, dates, cost));
    }) << QStringList{QStringLiteral(
        "INSERT INTO tblEquip (EquipID,EquipType,EquipBrand,EquipModel,EquipSN,EquipColor,EquipCost,Schedule,"
        "DateAccquired,DateNextMaint,DateAdd,Notes) VALUES ('M-3','Rake','Acme','R2','SN-77','Red',19.99,'Monthly',"
        "'2/1/2007','7/1/2007','<NOW>','');")};

    QTest::newRow("UpdateEquipment") << Operation([](dllRuro& store) {
        QStringList text = fixtures::equipment(QStringLiteral("M-3"));
        // Only the next-maintenance date differs from the AddMaintenance row, and it shows as
        // '8/1/2007'.
        QList<QDateTime> dates{fixtures::day(2007, 2, 1), fixtures::day(2007, 8, 1)};
        double cost = 19.99;
        QVERIFY(store.UpdateEquipment(text, dates, cost));
    }) << QStringList{QStringLiteral(
        "UPDATE tblEquip SET EquipType = 'Rake',EquipBrand = 'Acme',EquipModel = 'R2',EquipSN = 'SN-77',"
        "EquipColor = 'Red',EquipCost = 19.99,Schedule = 'Monthly',DateAccquired = '2/1/2007',DateNextMaint = "
        "'8/1/2007',Notes = '',DateMod = '<NOW>',Version = Version + 1 WHERE EquipID = 'M-3';")};

    QTest::newRow("UpdateEquipment, version read") << Operation([](dllRuro& store) {
        QStringList text = fixtures::equipment(QStringLiteral("M-3"));
        text << QStringLiteral("3");
        QList<QDateTime> dates{fixtures::day(2007, 2, 1), fixtures::day(2007, 8, 1)};
        double cost = 19.99;
        QVERIFY(store.UpdateEquipment(text, dates, cost));
    }) << QStringList{QStringLiteral(
        "UPDATE tblEquip SET EquipType = 'Rake',EquipBrand = 'Acme',EquipModel = 'R2',EquipSN = 'SN-77',"
        "EquipColor = 'Red',EquipCost = 19.99,Schedule = 'Monthly',DateAccquired = '2/1/2007',DateNextMaint = "
        "'8/1/2007',Notes = '',DateMod = '<NOW>',Version = Version + 1 WHERE EquipID = 'M-3' AND Version = 3;")};

    // Money is a current charge of 40, a past due of 25 and an invoice amount of 65 (40 + 25). The
    // account update sets PastDueAmount to 25 and adds only the 40 to AcctBalance. DueDate is
    // checked in statements() to be ten days after AddDate.
    QTest::newRow("AddInvoice") << Operation([](dllRuro& store) {
        QStringList text = fixtures::invoice(QStringLiteral("I-12"), QStringLiteral("L-4"));
        QList<double> money{40, 25, 65};
        QDateTime date = fixtures::day(2007, 6, 1);
        QVERIFY(store.AddInvoice(text, money, date));
    }) << QStringList{QStringLiteral("INSERT INTO tblInvoice (InvoiceID,Company,Address,City,State,Zip,"
                                     "CurrentCharge,PastDueAmount,InvoiceAmount,InvoiceDate,RuroID,Notes,DueDate,"
                                     "AddDate) VALUES ('I-12','Oak Hill','9 Bay Rd','Town','ST','ZIP',40,25,65,"
                                     "'6/1/2007','L-4','','<DUE>','<NOW>');"),
                      QStringLiteral("UPDATE tblMain SET PastDueAmount = 25,AcctBalance = (AcctBalance + 40) "
                                     "WHERE RuroID = 'L-4';")};

    QTest::newRow("AddInvoice with the past due it read") << Operation([](dllRuro& store) {
        QStringList text = fixtures::invoice(QStringLiteral("I-12"), QStringLiteral("L-4"));
        QList<double> money{40, 25, 65};
        QDateTime date = fixtures::day(2007, 6, 1);
        // The extra argument passes 0 as the past due read from the account. Its second member is
        // empty, so only a PastDueAmount check, within 0.000001 of 0, is added to the account
        // update.
        QVERIFY(store.AddInvoice(text, money, date, {0, std::nullopt}));
    }) << QStringList{QStringLiteral("INSERT INTO tblInvoice (InvoiceID,Company,Address,City,State,Zip,"
                                     "CurrentCharge,PastDueAmount,InvoiceAmount,InvoiceDate,RuroID,Notes,DueDate,"
                                     "AddDate) VALUES ('I-12','Oak Hill','9 Bay Rd','Town','ST','ZIP',40,25,65,"
                                     "'6/1/2007','L-4','','<DUE>','<NOW>');"),
                      QStringLiteral("UPDATE tblMain SET PastDueAmount = 25,AcctBalance = (AcctBalance + 40) "
                                     "WHERE RuroID = 'L-4' AND ABS(COALESCE(PastDueAmount, 0) - (0)) < 0.000001;")};

    // The payment's number drawn with the sequence's row held; its row first, while the
    // account still holds the past due it reduces.
    QTest::newRow("MakePayment") << Operation([](dllRuro& store) {
        QString id = QStringLiteral("L-4");
        // Payment 30, new past due 0, then 0, and balance after 35: BalanceAfter and AcctBalance
        // take 35, and the third value appears in no statement. With no tblPayment row in
        // sqlite_sequence yet, the number drawn is 1, giving 'P-1'. With no details given, the
        // date is today and the method is 'Other'.
        QList<double> money{30, 0, 0, 35};
        QVERIFY(store.MakePayment(id, money));
    }) << QStringList{QStringLiteral("UPDATE sqlite_sequence SET seq = seq WHERE name = 'tblPayment'"),
                      QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = 'tblPayment'"),
                      QStringLiteral("INSERT INTO tblPayment (PaymentID,RuroID,PaymentDate,Amount,Method,Reference,"
                                     "Notes,BalanceAfter,PastDueReduced,AddDate) SELECT 'P-1',RuroID,'<TODAY>',30,"
                                     "'Other','','',35,ROUND(COALESCE(PastDueAmount, 0) - 0, 2),'<ISONOW>' FROM "
                                     "tblMain WHERE RuroID = 'L-4';"),
                      QStringLiteral("UPDATE tblMain SET LastPayment = 30,PastDueAmount = 0,AcctBalance = 35,"
                                     "UpToDate = 'YES' WHERE RuroID = 'L-4';")};

    // With the amounts it was worked out from, the account's update holds while the
    // account still has them.
    QTest::newRow("MakePayment with its details") << Operation([](dllRuro& store) {
        QString id = QStringLiteral("L-4");
        QList<double> money{30, 12.5, 0, 35};
        // Details are a payment date, a method, a reference that comes out trimmed with its
        // apostrophe doubled, notes, and {0, 0} as the past due and balance read, which add both
        // ABS checks. PastDueReduced is the stored past due minus the new 12.5, rounded to cents.
        QVERIFY(store.MakePayment(id, money, {QDate(2026, 12, 1), QStringLiteral("Check"), QStringLiteral(" No. 1'041 "),
                                              QStringLiteral("Left in the box"), {0, 0}}));
    }) << QStringList{QStringLiteral("UPDATE sqlite_sequence SET seq = seq WHERE name = 'tblPayment'"),
                      QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = 'tblPayment'"),
                      QStringLiteral("INSERT INTO tblPayment (PaymentID,RuroID,PaymentDate,Amount,Method,Reference,"
                                     "Notes,BalanceAfter,PastDueReduced,AddDate) SELECT 'P-1',RuroID,'2026-12-01',30,"
                                     "'Check','No. 1''041','Left in the box',35,ROUND(COALESCE(PastDueAmount, 0) - "
                                     "12.5, 2),'<ISONOW>' FROM tblMain WHERE RuroID = 'L-4';"),
                      QStringLiteral("UPDATE tblMain SET LastPayment = 30,PastDueAmount = 12.5,AcctBalance = 35,"
                                     "UpToDate = 'YES' WHERE RuroID = 'L-4' AND ABS(COALESCE(PastDueAmount, 0) - (0)) "
                                     "< 0.000001 AND ABS(COALESCE(AcctBalance, 0) - (0)) < 0.000001;")};

    // Only a payment not yet voided matches the first statement. The second adds the payment's
    // Amount back to the balance and its PastDueReduced back to the past due, reading both from
    // the payment row, with NULLs taken as 0.
    QTest::newRow("VoidPayment") << Operation([](dllRuro& store) {
        QString id = QStringLiteral("P-2");
        QVERIFY(store.VoidPayment(id));
    }) << QStringList{QStringLiteral("UPDATE tblPayment SET VoidDate = '<ISONOW>' WHERE PaymentID = 'P-2' AND "
                                     "VoidDate IS NULL;"),
                      QStringLiteral("UPDATE tblMain SET AcctBalance = ROUND(COALESCE(AcctBalance, 0) + p.Amount, 2),"
                                     "PastDueAmount = ROUND(COALESCE(PastDueAmount, 0) + COALESCE(p.PastDueReduced, 0), "
                                     "2) FROM (SELECT RuroID, Amount, PastDueReduced FROM tblPayment WHERE PaymentID = "
                                     "'P-2') AS p WHERE tblMain.RuroID = p.RuroID;")};

    // Voiding an invoice takes only its current charge off the balance, with a NULL charge counted
    // as 0. PastDueAmount is not touched.
    QTest::newRow("VoidInvoice") << Operation([](dllRuro& store) {
        QString id = QStringLiteral("I-12");
        QVERIFY(store.VoidInvoice(id));
    }) << QStringList{QStringLiteral("UPDATE tblInvoice SET VoidDate = '<ISONOW>' WHERE InvoiceID = 'I-12' AND "
                                     "VoidDate IS NULL;"),
                      QStringLiteral("UPDATE tblMain SET AcctBalance = ROUND(COALESCE(AcctBalance, 0) - "
                                     "i.CurrentCharge, 2) FROM (SELECT RuroID, COALESCE(CurrentCharge, 0) AS "
                                     "CurrentCharge FROM tblInvoice WHERE InvoiceID = 'I-12') AS i WHERE tblMain.RuroID "
                                     "= i.RuroID;")};

    // The delete and read rows call without QVERIFY, so their results are not checked here.
    // Deletes show a Question box, which statements() allows.
    QTest::newRow("DeleteRuro") << Operation([](dllRuro& store) {
        QString id = QStringLiteral("L-4");
        store.DeleteRuro(id);
    }) << QStringList{QStringLiteral("DELETE FROM tblMain WHERE RuroID = 'L-4';")};

    QTest::newRow("DeleteEquipMaint") << Operation([](dllRuro& store) {
        QString id = QStringLiteral("M-3");
        store.DeleteEquipMaint(id);
    }) << QStringList{QStringLiteral("DELETE FROM tblEquip WHERE EquipID = 'M-3';")};

    QTest::newRow("DeleteInvoice") << Operation([](dllRuro& store) {
        QString id = QStringLiteral("I-12");
        store.DeleteInvoice(id);
    }) << QStringList{QStringLiteral("DELETE FROM tblInvoice WHERE InvoiceID = 'I-12';")};

    // Reads pass through the same recorder, so the SELECT text is compared too.
    QTest::newRow("GetPastDue") << Operation([](dllRuro& store) {
        QString id = QStringLiteral("L-4");
        store.GetPastDue(id);
    }) << QStringList{QStringLiteral("SELECT PastDueAmount FROM tblMain WHERE RuroID = 'L-4';")};

    QTest::newRow("GetAcctBalance") << Operation([](dllRuro& store) {
        QString id = QStringLiteral("L-4");
        store.GetAcctBalance(id);
    }) << QStringList{QStringLiteral("SELECT AcctBalance FROM tblMain WHERE RuroID = 'L-4';")};

    // Adds one row per parameterless member that returns a RecordSetPtr, and that call must return
    // a non-null record set. The lambda captures the member pointer by value because the row
    // outlives this call.
    const auto query = [](const char* name, RecordSetPtr (dllRuro::*member)(), const char* sql) {
        QTest::newRow(name) << Operation([member](dllRuro& store) { QVERIFY((store.*member)()); })
                            << QStringList{QString::fromLatin1(sql)};
    };
    // New IDs are read from sqlite_sequence, SQLite's AUTOINCREMENT counter table, with the column
    // aliased in brackets.
    query("GetNewRuroID", &dllRuro::GetNewRuroID,
          "SELECT seq AS [NewRuroID] FROM sqlite_sequence WHERE name = 'tblMain'");
    query("GetNewMaintID", &dllRuro::GetNewMaintID,
          "SELECT seq AS [NewMaintID] FROM sqlite_sequence WHERE name = 'tblEquip'");
    query("GetNewInvoiceID", &dllRuro::GetNewInvoiceID,
          "SELECT seq AS [NewInvoiceID] FROM sqlite_sequence WHERE name = 'tblInvoice'");
    query("LoadInvoices", &dllRuro::LoadInvoices,
          "SELECT RuroID,Company,Address,City,State,Zip,Fee,PastDueAmount,AcctBalance FROM tblMain;");
    query("LoadDeleteInvoices", &dllRuro::LoadDeleteInvoices,
          "SELECT InvoiceID,RuroID,Company,Address,City,State,Zip,CurrentCharge,PastDueAmount,InvoiceAmount,"
          "InvoiceDate FROM tblInvoice;");
    query("LoadLawns", &dllRuro::LoadLawns, "SELECT * FROM tblMain;");
    query("LoadDeleteLawns", &dllRuro::LoadDeleteLawns, "SELECT RuroID,Company,Address,City,State,Zip FROM tblMain;");
    query("LoadDeleteMaintenance", &dllRuro::LoadDeleteMaintenance,
          "SELECT EquipID,EquipType,EquipBrand,EquipModel,EquipSN,Schedule FROM tblEquip;");
    query("LoadEquip", &dllRuro::LoadEquip, "SELECT * FROM tblEquip;");
    query("LoadOwner", &dllRuro::LoadOwner, "SELECT * FROM tblOwner;");
    query("LoadEditRuro", &dllRuro::LoadEditRuro, "SELECT * FROM tblMain;");
    query("LoadPaymentUpdates", &dllRuro::LoadPaymentUpdates,
          "SELECT RuroID,Company,Address,City,State,Zip,PastDueAmount,AcctBalance FROM tblMain;");
    query("RefreshOwner", &dllRuro::RefreshOwner, "SELECT OwnerID FROM tblOwner;");
    query("RefreshLawns", &dllRuro::RefreshLawns, "SELECT RuroID FROM tblMain;");
    query("RefreshMaintenance", &dllRuro::RefreshMaintenance, "SELECT EquipID FROM tblEquip;");
    // Lists only accounts with a nonzero past due, ordered by Company.
    query("RefreshPastDueAccounts", &dllRuro::RefreshPastDueAccounts,
          "SELECT RuroID FROM tblMain WHERE PastDueAmount <> 0 ORDER BY Company;");
    query("RefreshInvoices", &dllRuro::RefreshInvoices, "SELECT InvoiceID FROM tblInvoice;");
    // The LEFT JOIN keeps payments whose account row is missing, which then have a NULL Company.
    query("LoadVoidPayments", &dllRuro::LoadVoidPayments,
          "SELECT p.PaymentID,p.RuroID,m.Company,p.PaymentDate,p.Amount,p.Method,p.Reference FROM tblPayment p "
          "LEFT JOIN tblMain m ON m.RuroID = p.RuroID WHERE p.VoidDate IS NULL;");
    query("LoadVoidInvoices", &dllRuro::LoadVoidInvoices,
          "SELECT InvoiceID,RuroID,Company,Address,City,State,Zip,CurrentCharge,PastDueAmount,InvoiceAmount,"
          "InvoiceDate FROM tblInvoice WHERE VoidDate IS NULL;");
    query("RefreshVoidPayments", &dllRuro::RefreshVoidPayments,
          "SELECT PaymentID FROM tblPayment WHERE VoidDate IS NULL;");
    query("RefreshVoidInvoices", &dllRuro::RefreshVoidInvoices,
          "SELECT InvoiceID FROM tblInvoice WHERE VoidDate IS NULL;");
}

void StatementsTest::statements()
{
    QFETCH(Operation, operation);
    QFETCH(QStringList, expected);

    // The rows that updates, payments, invoices and deletes name are there first: a
    // write that matches no row fails.
    static const QHash<QString, QString> existing{
        {QStringLiteral("UpdateRuro"), QStringLiteral("INSERT INTO tblMain (RuroID) VALUES ('L-4')")},
        {QStringLiteral("UpdateRuro, version read"),
         QStringLiteral("INSERT INTO tblMain (RuroID, Version) VALUES ('L-4', 3)")},
        {QStringLiteral("UpdateOwner, version read"),
         QStringLiteral("INSERT INTO tblOwner (OwnerID, Version) VALUES ('O-1', 3)")},
        {QStringLiteral("UpdateEquipment, version read"),
         QStringLiteral("INSERT INTO tblEquip (EquipID, Version) VALUES ('M-3', 3)")},
        {QStringLiteral("AddInvoice"), QStringLiteral("INSERT INTO tblMain (RuroID) VALUES ('L-4')")},
        {QStringLiteral("AddInvoice with the past due it read"),
         QStringLiteral("INSERT INTO tblMain (RuroID) VALUES ('L-4')")},
        {QStringLiteral("MakePayment"), QStringLiteral("INSERT INTO tblMain (RuroID) VALUES ('L-4')")},
        {QStringLiteral("MakePayment with its details"), QStringLiteral("INSERT INTO tblMain (RuroID) VALUES ('L-4')")},
        {QStringLiteral("VoidPayment"), QStringLiteral("INSERT INTO tblPayment (PaymentID) VALUES ('P-2')")},
        {QStringLiteral("VoidInvoice"), QStringLiteral("INSERT INTO tblInvoice (InvoiceID) VALUES ('I-12')")},
        {QStringLiteral("DeleteRuro"), QStringLiteral("INSERT INTO tblMain (RuroID) VALUES ('L-4')")},
        {QStringLiteral("UpdateOwner"), QStringLiteral("INSERT INTO tblOwner (OwnerID) VALUES ('O-1')")},
        {QStringLiteral("UpdateOwner, e-mail, web address and layout"),
         QStringLiteral("INSERT INTO tblOwner (OwnerID) VALUES ('O-1')")},
        {QStringLiteral("UpdateEquipment"), QStringLiteral("INSERT INTO tblEquip (EquipID) VALUES ('M-3')")},
        {QStringLiteral("DeleteEquipMaint"), QStringLiteral("INSERT INTO tblEquip (EquipID) VALUES ('M-3')")},
        {QStringLiteral("DeleteInvoice"), QStringLiteral("INSERT INTO tblInvoice (InvoiceID) VALUES ('I-12')")},
    };
    TestDatabase db;
    // The seed is picked by the row's data tag. Rows with no entry run on the empty database.
    if (const QString seed = existing.value(QString::fromLatin1(QTest::currentDataTag())); !seed.isEmpty())
        db.exec(seed);
    ScriptedMessageBoxes boxes;
    // The recorder exists before the operation runs, so every statement the store sends during it
    // is captured.
    StatementRecorder recorder;
    dllRuro store(db.folder());
    operation(store);

    // Counts are compared first. For example, the AddOwner row with e-mail expects 2 statements,
    // so a store that sent only the INSERT fails here before any text is compared.
    QCOMPARE(recorder.statements().size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const QString& actual = recorder.statements().at(i);
        const QRegularExpressionMatch match = pattern(expected.at(i)).match(actual);
        QVERIFY2(match.hasMatch(), qPrintable(QStringLiteral("\nactual:   %1\nexpected: %2").arg(actual, expected.at(i))));
        // Only the AddInvoice rows capture due. DueDate must be exactly ten days after the AddDate
        // in the same statement, so 6/1/2007 3:00:00 PM gives 6/11/2007 3:00:00 PM.
        if (match.hasCaptured(u"due")) {
            const QDateTime now = ruro::parseDateText(match.captured(u"now"));
            QCOMPARE(ruro::parseDateText(match.captured(u"due")), now.addDays(10));
        }
    }
    // Deletes ask; every other operation runs without a box.
    for (const auto& box : boxes.shown())
        QCOMPARE(box.style, ruro::MessageStyle::Question);
}

// AddRuro stores a trimmed company but leaves the caller's list with each apostrophe doubled and
// the spaces kept: '  Pine''s Yard  ' in the list, 'Pine's Yard' in tblMain. A caller reusing the
// list after the call sees the doubled form.
void StatementsTest::cleanedElementsComeBackDoubled()
{
    TestDatabase db;
    dllRuro store(db.folder());
    QStringList text = fixtures::account(QStringLiteral("L-1"), QStringLiteral("  Pine's Yard  "));
    double fee = 35;
    QDateTime start = fixtures::day(2007, 4, 1);
    QVERIFY(store.AddRuro(text, fee, start));

    // Element 3 of the account list is the company.
    QCOMPARE(text.at(3), QStringLiteral("  Pine''s Yard  "));
    QCOMPARE(db.scalar(QStringLiteral("SELECT Company FROM tblMain")).toString(), QStringLiteral("Pine's Yard"));
}

QTEST_GUILESS_MAIN(StatementsTest)
#include "tst_statements.moc"
