#include "Formats.h"
#include "MessageBox.h"
#include "ScriptedMessageBoxes.h"
#include "StoreFixtures.h"
#include "TestDatabase.h"
#include "db/Connection.h"
#include "dllRuro.h"

#include <QtTest>

#include <cmath>
#include <functional>
#include <limits>

// Values the store takes or refuses: amounts stored to the cent or refused before any
// statement runs, invalid dates refused, and identifiers that can never widen a
// statement, whatever a caller of the library passes.
class ValuesTest : public QObject
{
    Q_OBJECT

private slots:
    void amountsStoredExactlyOrRefused_data();
    void amountsStoredExactlyOrRefused();
    void identifiersNeverWidenAStatement_data();
    void identifiersNeverWidenAStatement();
    void invalidDatesRefused_data();
    void invalidDatesRefused();
};

using Write = std::function<bool(dllRuro&)>;
using WriteAmount = std::function<bool(dllRuro&, double)>;
using WriteId = std::function<bool(dllRuro&, const QString&)>;
Q_DECLARE_METATYPE(Write)
Q_DECLARE_METATYPE(WriteId)

namespace {

// The records the writes below work on, seeded into every test database.
const char* const Seed = "INSERT INTO tblMain (RuroID, Company, AcctBalance, PastDueAmount) VALUES ('L-1', 'Oak', 100, 20);"
                         "INSERT INTO tblEquip (EquipID, EquipBrand) VALUES ('M-1', 'Acme');"
                         "INSERT INTO tblInvoice (InvoiceID, RuroID, InvoiceAmount) VALUES ('I-1', 'L-1', 65);"
                         "INSERT INTO tblOwner (OwnerID, Company) VALUES ('O-1', 'Yard Care');";

// Every row of every table as text: what "nothing else changed" compares.
QString everything(const TestDatabase& db, const QString& except = QString())
{
    ruro::Connection connection;
    connection.setConnectionString(QStringLiteral("Data Source=") + db.databasePath() + QLatin1Char(';'));
    connection.open();
    QString text;
    for (const char* table : {"tblMain", "tblEquip", "tblInvoice", "tblOwner"}) {
        const RecordSetPtr rows = connection.execute(QStringLiteral("SELECT * FROM %1 ORDER BY rowid;").arg(table));
        for (int row = 0; row < rows->recordCount(); ++row) {
            QString line;
            for (int column = 0; column < rows->columnCount(); ++column)
                line += rows->textAt(row, column) + QLatin1Char('|');
            if (except.isEmpty() || !line.contains(except))
                text += QLatin1String(table) + QLatin1Char(':') + line + QLatin1Char('\n');
        }
    }
    connection.close();
    return text;
}

struct MoneySlot
{
    const char* name;
    bool mayBeNegative; // a new past due or balance: the customer may be in credit
    WriteAmount write;
    const char* readBack;
};

QList<MoneySlot> moneySlots()
{
    const auto account = [](dllRuro& store, const QString& id, double fee, bool add) {
        QStringList text = fixtures::account(id);
        QDateTime start = fixtures::day(2007, 4, 1);
        return add ? store.AddRuro(text, fee, start) : store.UpdateRuro(text, fee, start);
    };
    const auto equipment = [](dllRuro& store, const QString& id, double cost, bool add) {
        QStringList text = fixtures::equipment(id);
        QList<QDateTime> dates{fixtures::day(2007, 2, 1), fixtures::day(2007, 7, 1)};
        return add ? store.AddMaintenance(text, dates, cost) : store.UpdateEquipment(text, dates, cost);
    };
    const auto invoice = [](dllRuro& store, const QString& id, QList<double> money) {
        QStringList text = fixtures::invoice(id, QStringLiteral("L-1"));
        QDateTime date = fixtures::day(2007, 6, 1);
        return store.AddInvoice(text, money, date);
    };
    const auto payment = [](dllRuro& store, QList<double> money) {
        QString id = QStringLiteral("L-1");
        return store.MakePayment(id, money);
    };
    return {
        {"AddRuro fee", false, [=](dllRuro& s, double a) { return account(s, QStringLiteral("L-2"), a, true); },
         "SELECT Fee FROM tblMain WHERE RuroID = 'L-2'"},
        {"UpdateRuro fee", false, [=](dllRuro& s, double a) { return account(s, QStringLiteral("L-1"), a, false); },
         "SELECT Fee FROM tblMain WHERE RuroID = 'L-1'"},
        {"AddMaintenance cost", false, [=](dllRuro& s, double a) { return equipment(s, QStringLiteral("M-2"), a, true); },
         "SELECT EquipCost FROM tblEquip WHERE EquipID = 'M-2'"},
        {"UpdateEquipment cost", false,
         [=](dllRuro& s, double a) { return equipment(s, QStringLiteral("M-1"), a, false); },
         "SELECT EquipCost FROM tblEquip WHERE EquipID = 'M-1'"},
        {"AddInvoice current charge", false,
         [=](dllRuro& s, double a) { return invoice(s, QStringLiteral("I-2"), {a, 0, 0}); },
         "SELECT CurrentCharge FROM tblInvoice WHERE InvoiceID = 'I-2'"},
        {"AddInvoice past due", false, [=](dllRuro& s, double a) { return invoice(s, QStringLiteral("I-3"), {0, a, 0}); },
         "SELECT PastDueAmount FROM tblInvoice WHERE InvoiceID = 'I-3'"},
        {"AddInvoice amount", true, [=](dllRuro& s, double a) { return invoice(s, QStringLiteral("I-4"), {0, 0, a}); },
         "SELECT InvoiceAmount FROM tblInvoice WHERE InvoiceID = 'I-4'"},
        {"MakePayment payment", false, [=](dllRuro& s, double a) { return payment(s, {a, 0, 0, 0}); },
         "SELECT LastPayment FROM tblMain WHERE RuroID = 'L-1'"},
        {"MakePayment past due", true, [=](dllRuro& s, double a) { return payment(s, {0, a, 0, 0}); },
         "SELECT PastDueAmount FROM tblMain WHERE RuroID = 'L-1'"},
        {"MakePayment balance", true, [=](dllRuro& s, double a) { return payment(s, {0, 0, 0, a}); },
         "SELECT AcctBalance FROM tblMain WHERE RuroID = 'L-1'"},
    };
}

} // namespace

void ValuesTest::amountsStoredExactlyOrRefused_data()
{
    // The amount, and the text it must read back as when stored (empty: refused).
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("storedWhereNegativeAllowed");

    QTest::newRow("0.01") << 0.01 << "0.01" << "0.01";
    QTest::newRow("12.35") << 12.35 << "12.35" << "12.35";
    QTest::newRow("123456.78") << 123456.78 << "123456.78" << "123456.78";
    QTest::newRow("99999999.99") << 99999999.99 << "99999999.99" << "99999999.99";
    QTest::newRow("-1") << -1.0 << "" << "-1";
    QTest::newRow("1e9") << 1e9 << "" << "";
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << "" << "";
    QTest::newRow("inf") << std::numeric_limits<double>::infinity() << "" << "";
}

void ValuesTest::amountsStoredExactlyOrRefused()
{
    QFETCH(double, amount);
    QFETCH(QString, stored);
    QFETCH(QString, storedWhereNegativeAllowed);

    TestDatabase db;
    db.exec(QString::fromLatin1(Seed));
    ScriptedMessageBoxes boxes;
    StatementRecorder statements;
    dllRuro store(db.folder());
    for (const MoneySlot& slot : moneySlots()) {
        const QString expected = slot.mayBeNegative ? storedWhereNegativeAllowed : stored;
        const QString before = everything(db);
        boxes.clear();
        statements.clear();
        const bool written = slot.write(store, amount);
        if (!expected.isEmpty()) {
            QVERIFY2(written, slot.name);
            QCOMPARE(ruro::moneyText(db.scalar(QString::fromLatin1(slot.readBack)).toDouble()), expected);
            continue;
        }
        QVERIFY2(!written, slot.name);
        QVERIFY2(statements.statements().isEmpty(), slot.name);
        QCOMPARE(boxes.shown().size(), 1);
        QVERIFY2(boxes.shown().at(0).text.startsWith(QStringLiteral("ERROR # 5\r\n\r\n")), slot.name);
        QVERIFY2(boxes.shown().at(0).text.contains(QStringLiteral("Nothing was changed.")), slot.name);
        QCOMPARE(everything(db), before);
    }
}

void ValuesTest::identifiersNeverWidenAStatement_data()
{
    // Each operation is given the identifier under test; the database holds a record of
    // each kind with exactly that identifier, beside the seeded ones. `done` must hold
    // afterwards (<ID> is the identifier as a literal), and no other row may change.
    QTest::addColumn<WriteId>("operation");
    QTest::addColumn<QString>("done");

    const auto yes = [](dllRuro& store, const QString& id, bool (dllRuro::*remove)(QString&)) {
        QString copy = id;
        return (store.*remove)(copy) && copy == id;
    };
    QTest::newRow("DeleteRuro") << WriteId([=](dllRuro& s, const QString& id) { return yes(s, id, &dllRuro::DeleteRuro); })
                                << "SELECT COUNT(*) = 0 FROM tblMain WHERE RuroID = <ID>";
    QTest::newRow("DeleteEquipMaint")
        << WriteId([=](dllRuro& s, const QString& id) { return yes(s, id, &dllRuro::DeleteEquipMaint); })
        << "SELECT COUNT(*) = 0 FROM tblEquip WHERE EquipID = <ID>";
    QTest::newRow("DeleteInvoice")
        << WriteId([=](dllRuro& s, const QString& id) { return yes(s, id, &dllRuro::DeleteInvoice); })
        << "SELECT COUNT(*) = 0 FROM tblInvoice WHERE InvoiceID = <ID>";
    QTest::newRow("MakePayment") << WriteId([](dllRuro& s, const QString& id) {
        QString copy = id;
        QList<double> money{30, 0, 0, 70};
        return s.MakePayment(copy, money) && copy == id;
    }) << "SELECT AcctBalance = 70 AND UpToDate = 'YES' FROM tblMain WHERE RuroID = <ID>";
    QTest::newRow("GetPastDue") << WriteId([](dllRuro& s, const QString& id) {
        QString copy = id;
        return s.GetPastDue(copy)->recordCount() == 1 && copy == id;
    }) << "SELECT 1";
    QTest::newRow("GetAcctBalance") << WriteId([](dllRuro& s, const QString& id) {
        QString copy = id;
        return s.GetAcctBalance(copy)->recordCount() == 1 && copy == id;
    }) << "SELECT 1";
    QTest::newRow("UpdateRuro") << WriteId([](dllRuro& s, const QString& id) {
        QStringList text = fixtures::account(id, QStringLiteral("Changed"));
        double fee = 10;
        QDateTime start = fixtures::day(2007, 4, 1);
        return s.UpdateRuro(text, fee, start) && text.at(0) == id;
    }) << "SELECT Company = 'Changed' FROM tblMain WHERE RuroID = <ID>";
    QTest::newRow("UpdateEquipment") << WriteId([](dllRuro& s, const QString& id) {
        QStringList text = fixtures::equipment(id);
        text[2] = QStringLiteral("Changed");
        QList<QDateTime> dates{fixtures::day(2007, 2, 1), fixtures::day(2007, 7, 1)};
        double cost = 10;
        return s.UpdateEquipment(text, dates, cost) && text.at(0) == id;
    }) << "SELECT EquipBrand = 'Changed' FROM tblEquip WHERE EquipID = <ID>";
    QTest::newRow("AddInvoice for the account") << WriteId([](dllRuro& s, const QString& id) {
        QStringList text = fixtures::invoice(QStringLiteral("I-9"), id);
        QList<double> money{40, 25, 65};
        QDateTime date = fixtures::day(2007, 6, 1);
        return s.AddInvoice(text, money, date);
    }) << "SELECT AcctBalance = 140 AND PastDueAmount = 25 FROM tblMain WHERE RuroID = <ID>";
    // New records carry the identifier, and the fixed choices, exactly as given.
    QTest::newRow("AddRuro") << WriteId([](dllRuro& s, const QString& id) {
        QStringList text = fixtures::account(id + QLatin1Char('2'));
        text[9] = id;
        text[21] = id;
        double fee = 10;
        QDateTime start = fixtures::day(2007, 4, 1);
        return s.AddRuro(text, fee, start) && text.at(0) == id + QLatin1Char('2');
    }) << "SELECT Mow = <ID> AND Schedule = <ID> FROM tblMain WHERE RuroID = <ID> || '2'";
    QTest::newRow("AddMaintenance") << WriteId([](dllRuro& s, const QString& id) {
        QStringList text = fixtures::equipment(id + QLatin1Char('2'));
        text[1] = id;
        text[6] = id;
        QList<QDateTime> dates{fixtures::day(2007, 2, 1), fixtures::day(2007, 7, 1)};
        double cost = 10;
        return s.AddMaintenance(text, dates, cost);
    }) << "SELECT EquipType = <ID> AND Schedule = <ID> FROM tblEquip WHERE EquipID = <ID> || '2'";
    QTest::newRow("AddInvoice identifier") << WriteId([](dllRuro& s, const QString& id) {
        QStringList text = fixtures::invoice(id + QLatin1Char('2'), id);
        QList<double> money{40, 25, 65};
        QDateTime date = fixtures::day(2007, 6, 1);
        return s.AddInvoice(text, money, date);
    }) << "SELECT COUNT(*) = 1 FROM tblInvoice WHERE InvoiceID = <ID> || '2' AND RuroID = <ID>";
    QTest::newRow("AddOwner") << WriteId([](dllRuro& s, const QString& id) {
        QStringList text = fixtures::owner();
        text[8] = id;
        return s.AddOwner(text);
    }) << "SELECT COUNT(*) = 1 FROM tblOwner WHERE OwnerID = <ID>";
    QTest::newRow("UpdateEquipment fixed choices") << WriteId([](dllRuro& s, const QString& id) {
        QStringList text = fixtures::equipment(id);
        text[1] = id;
        text[6] = id;
        QList<QDateTime> dates{fixtures::day(2007, 2, 1), fixtures::day(2007, 7, 1)};
        double cost = 10;
        return s.UpdateEquipment(text, dates, cost);
    }) << "SELECT EquipType = <ID> AND Schedule = <ID> FROM tblEquip WHERE EquipID = <ID>";
    QTest::newRow("UpdateRuro fixed choices") << WriteId([](dllRuro& s, const QString& id) {
        QStringList text = fixtures::account(id);
        for (int i = 9; i <= 18; ++i)
            text[i] = id;
        text[21] = id;
        double fee = 10;
        QDateTime start = fixtures::day(2007, 4, 1);
        return s.UpdateRuro(text, fee, start);
    }) << "SELECT Other = <ID> AND Schedule = <ID> FROM tblMain WHERE RuroID = <ID>";
}

void ValuesTest::identifiersNeverWidenAStatement()
{
    QFETCH(WriteId, operation);
    QFETCH(QString, done);

    for (const QString& id : {QStringLiteral("L-1'x"), QStringLiteral("x' OR '1'='1")}) {
        TestDatabase db;
        db.exec(QString::fromLatin1(Seed));
        QString literal = id;
        literal = QLatin1Char('\'') + literal.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
        db.exec(QStringLiteral("INSERT INTO tblMain (RuroID, Company, AcctBalance, PastDueAmount) VALUES (%1, 'Elm', 100, 20);"
                               "INSERT INTO tblEquip (EquipID, EquipBrand) VALUES (%1, 'Acme');"
                               "INSERT INTO tblInvoice (InvoiceID, RuroID, InvoiceAmount) VALUES (%1, %1, 65);")
                    .arg(literal));
        const QString others = everything(db, id);
        ScriptedMessageBoxes boxes;
        boxes.answerNext(ruro::MessageAnswer::Yes);
        dllRuro store(db.folder());

        QVERIFY2(operation(store, id), qPrintable(id));
        QVERIFY2(db.scalar(QString(done).replace(QStringLiteral("<ID>"), literal)).toInt() == 1, qPrintable(id));
        QCOMPARE(everything(db, id), others);
        for (const auto& box : boxes.shown())
            QCOMPARE(box.style, ruro::MessageStyle::Question);
    }
}

void ValuesTest::invalidDatesRefused_data()
{
    QTest::addColumn<Write>("write");

    const QDateTime invalid;
    const QDateTime year10000(QDate(10000, 1, 1), QTime(0, 0));
    QTest::newRow("AddRuro") << Write([=](dllRuro& s) {
        QStringList text = fixtures::account(QStringLiteral("L-2"));
        double fee = 10;
        QDateTime start = invalid;
        return s.AddRuro(text, fee, start);
    });
    QTest::newRow("UpdateRuro, year 10000") << Write([=](dllRuro& s) {
        QStringList text = fixtures::account(QStringLiteral("L-1"));
        double fee = 10;
        QDateTime start = year10000;
        return s.UpdateRuro(text, fee, start);
    });
    QTest::newRow("AddMaintenance, date acquired") << Write([=](dllRuro& s) {
        QStringList text = fixtures::equipment(QStringLiteral("M-2"));
        QList<QDateTime> dates{invalid, fixtures::day(2007, 7, 1)};
        double cost = 10;
        return s.AddMaintenance(text, dates, cost);
    });
    QTest::newRow("UpdateEquipment, next maintenance") << Write([=](dllRuro& s) {
        QStringList text = fixtures::equipment(QStringLiteral("M-1"));
        QList<QDateTime> dates{fixtures::day(2007, 2, 1), invalid};
        double cost = 10;
        return s.UpdateEquipment(text, dates, cost);
    });
    QTest::newRow("AddInvoice") << Write([=](dllRuro& s) {
        QStringList text = fixtures::invoice(QStringLiteral("I-2"), QStringLiteral("L-1"));
        QList<double> money{40, 25, 65};
        QDateTime date = invalid;
        return s.AddInvoice(text, money, date);
    });
}

void ValuesTest::invalidDatesRefused()
{
    QFETCH(Write, write);
    TestDatabase db;
    db.exec(QString::fromLatin1(Seed));
    const QString before = everything(db);
    ScriptedMessageBoxes boxes;
    StatementRecorder statements;
    dllRuro store(db.folder());

    QVERIFY(!write(store));
    QVERIFY(statements.statements().isEmpty());
    QCOMPARE(boxes.shown().size(), 1);
    QVERIFY(boxes.shown().at(0).text.contains(QStringLiteral("A date is not valid. Nothing was changed.")));
    QCOMPARE(store.lastFailure(), ruro::Failure::Failed);
    QCOMPARE(everything(db), before);
}

QTEST_GUILESS_MAIN(ValuesTest)
#include "tst_values.moc"
