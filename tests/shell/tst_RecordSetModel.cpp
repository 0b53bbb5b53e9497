/*
 * Checks that RecordSetModel shows each column of a record set as the operator sees it, formatted
 * by its ColumnFormat, and that RecordSetSortProxy sorts by the value behind that text rather than
 * by the text itself. The four rows inserted once in initTestCase serve every test except
 * sortsTimesOfOneDay, which fills its own database. Each test builds a fresh model, and a proxy
 * where needed, and loads it through setRecordSet with a query on the test database's folder. The
 * tests that read rows by index query with ORDER BY ID, so those indices follow insertion order.
 */
#include "ShellFixtures.h"
#include "TestDatabase.h"

#include "shell/RecordSetModel.h"
#include "shell/RecordSetSortProxy.h"

#include <QAbstractItemModelTester>
#include <QDateTime>
#include <QtTest>

class tst_RecordSetModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void passesModelTester();
    void cellsAsShown_data();
    void cellsAsShown();
    void formats_data();
    void formats();
    void sortsByWhatColumnsShow_data();
    void sortsByWhatColumnsShow();
    void sortsTimesOfOneDay();

private:
    static QList<ListColumn> columns();
    // Shared by all tests but sortsTimesOfOneDay; its tblMain rows come from initTestCase, and
    // passesModelTester adds tblMany to it.
    TestDatabase m_db;
};

QList<ListColumn> tst_RecordSetModel::columns()
{
    // Each entry gives a field name, a header text and, for three of the five, a format; a
    // column's index in the tests is its position here, so Fee is 2, StartDate 3 and AcctBalance
    // 4.
    return {{QStringLiteral("RuroID"), QStringLiteral("Account")},
            {QStringLiteral("Company"), QStringLiteral("Company")},
            {QStringLiteral("Fee"), QStringLiteral("Fee"), ColumnFormat::Money},
            {QStringLiteral("StartDate"), QStringLiteral("Start"), ColumnFormat::ShortDate},
            {QStringLiteral("AcctBalance"), QStringLiteral("Balance"), ColumnFormat::DollarMoney}};
}

void tst_RecordSetModel::initTestCase()
{
    // Each row carries a case the tests check: a date with a time of day, a NULL company, an
    // amount past a million, and a NULL date and balance; dates are month/day/year text.
    m_db.exec(QStringLiteral(
        "INSERT INTO tblMain (RuroID, Company, Fee, StartDate, AcctBalance) VALUES "
        "('L-1', 'Elm Lawns', 1234.5, '3/5/2007 10:02:44 AM', -12.5),"
        "('L-2', NULL, 35, '12/1/2006', 0),"
        "('L-3', 'acorn yards', 120, '2/1/2007', 1000000),"
        "('L-4', 'Birch Grounds', 9.99, NULL, NULL);"));
}

void tst_RecordSetModel::passesModelTester()
{
    // 2000 rows from a recursive query; Company repeats every 97 rows, so sorting on it meets
    // ties, and StartDate is NULL throughout.
    m_db.exec(QStringLiteral("CREATE TABLE tblMany AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                             "FROM n WHERE i < 2000) SELECT 'L-' || i AS RuroID, 'Lawn ' || (i % 97) AS Company, "
                             "i * 1.25 AS Fee, NULL AS StartDate, -i AS AcctBalance FROM n;"));
    RecordSetModel model(columns());
    RecordSetSortProxy proxy(&model);
    // Both testers watch every signal and answer while the record set is swapped, sorted and
    // cleared below, and fail the test on any breach of the item model rules.
    QAbstractItemModelTester modelTester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);

    model.setRecordSet(query(m_db.folder(), QStringLiteral("SELECT * FROM tblMany")));
    QCOMPARE(proxy.rowCount(), 2000);
    proxy.sort(1, Qt::DescendingOrder);
    proxy.sort(2, Qt::AscendingOrder);
    // A null record set empties the model, and the proxy follows it to zero rows.
    model.setRecordSet(nullptr);
    QCOMPARE(proxy.rowCount(), 0);
    model.setRecordSet(query(m_db.folder(), QStringLiteral("SELECT * FROM tblMain")));
    QCOMPARE(proxy.rowCount(), 4);
}

void tst_RecordSetModel::cellsAsShown_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("texts");
    // Row 0: the stored time 10:02:44 AM is dropped from the shown date, and the negative balance
    // puts the minus sign before the dollar sign.
    QTest::newRow("date with time, negative balance")
        << 0 << QStringList{"L-1", "Elm Lawns", "1,234.50", "3/5/2007", "-$12.50"};
    // NULL text shows as an empty string, while a zero balance still shows as $0.00.
    QTest::newRow("null company, date only") << 1 << QStringList{"L-2", "", "35.00", "12/1/2006", "$0.00"};
    QTest::newRow("thousands") << 2 << QStringList{"L-3", "acorn yards", "120.00", "2/1/2007", "$1,000,000.00"};
    // NULL under a formatted column shows empty, not 0.00 or a date.
    QTest::newRow("null date and balance") << 3 << QStringList{"L-4", "Birch Grounds", "9.99", "", ""};
}

void tst_RecordSetModel::cellsAsShown()
{
    QFETCH(int, row);
    QFETCH(QStringList, texts);
    RecordSetModel model(columns());
    model.setRecordSet(query(m_db.folder(), QStringLiteral("SELECT * FROM tblMain ORDER BY ID")));
    QCOMPARE(model.columnCount(), texts.size());
    for (int column = 0; column < texts.size(); ++column)
        QCOMPARE(model.data(model.index(row, column)).toString(), texts[column]);
    QCOMPARE(model.headerData(4, Qt::Horizontal).toString(), QStringLiteral("Balance"));
}

void tst_RecordSetModel::formats_data()
{
    QTest::addColumn<QVariant>("value");
    // The format travels as an int and is cast back to ColumnFormat in formats().
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("text");
    QTest::newRow("money") << QVariant(1234.5) << int(ColumnFormat::Money) << "1,234.50";
    QTest::newRow("money below one") << QVariant(0.5) << int(ColumnFormat::Money) << "0.50";
    // Rounded to two places: 19.999 becomes 20.00.
    QTest::newRow("money rounded") << QVariant(19.999) << int(ColumnFormat::Money) << "20.00";
    QTest::newRow("negative money") << QVariant(-1234567.891) << int(ColumnFormat::Money) << "-1,234,567.89";
    QTest::newRow("dollars") << QVariant(75.0) << int(ColumnFormat::DollarMoney) << "$75.00";
    // ShortDate drops the time 23:05 and writes month and day without leading zeros.
    QTest::newRow("short date") << QVariant(QDateTime(QDate(2007, 11, 30), QTime(23, 5)))
                                << int(ColumnFormat::ShortDate) << "11/30/2007";
    QTest::newRow("null") << QVariant() << int(ColumnFormat::Money) << "";
}

void tst_RecordSetModel::formats()
{
    QFETCH(QVariant, value);
    QFETCH(int, format);
    QFETCH(QString, text);
    QCOMPARE(RecordSetModel::formatValue(value, ColumnFormat(format)), text);
}

void tst_RecordSetModel::sortsByWhatColumnsShow_data()
{
    QTest::addColumn<int>("column");
    // Account ids in ascending order; for the text column that is L-2 (NULL company), then acorn
    // yards, Birch Grounds and Elm Lawns, the lowercase a placed before B.
    QTest::addColumn<QStringList>("ascendingIds");
    // Text ignores case; amounts by value (as text 120.00 would come before 35.00);
    // dates by date (as text 12/1/2006 would come before 2/1/2007); empty cells first.
    QTest::newRow("text") << 1 << QStringList{"L-2", "L-3", "L-4", "L-1"};
    // Ascending by amount: 9.99 (L-4), 35 (L-2), 120 (L-3), 1234.5 (L-1).
    QTest::newRow("money") << 2 << QStringList{"L-4", "L-2", "L-3", "L-1"};
    // The empty StartDate of L-4 first, then 12/1/2006, 2/1/2007 and 3/5/2007.
    QTest::newRow("date") << 3 << QStringList{"L-4", "L-2", "L-3", "L-1"};
    // The empty balance first, then -12.5, 0 and 1000000, so the negative amount comes before
    // zero.
    QTest::newRow("dollars") << 4 << QStringList{"L-4", "L-1", "L-2", "L-3"};
}

void tst_RecordSetModel::sortsByWhatColumnsShow()
{
    QFETCH(int, column);
    QFETCH(QStringList, ascendingIds);
    RecordSetModel model(columns());
    RecordSetSortProxy proxy(&model);
    model.setRecordSet(query(m_db.folder(), QStringLiteral("SELECT * FROM tblMain ORDER BY ID")));

    // Reads the id in column 0 of each proxy row, in the order the proxy shows them.
    const auto ids = [&proxy] {
        QStringList result;
        for (int row = 0; row < proxy.rowCount(); ++row)
            result.append(proxy.index(row, 0).data().toString());
        return result;
    };
    proxy.sort(column, Qt::AscendingOrder);
    QCOMPARE(ids(), ascendingIds);
    // Descending must be the exact reverse, so the empty cells move to the end rather than staying
    // first.
    proxy.sort(column, Qt::DescendingOrder);
    std::reverse(ascendingIds.begin(), ascendingIds.end());
    QCOMPARE(ids(), ascendingIds);
}

void tst_RecordSetModel::sortsTimesOfOneDay()
{
    // A database of its own, so these invoices do not mix with the rows of m_db.
    TestDatabase db;
    db.exec(QStringLiteral("INSERT INTO tblInvoice (InvoiceID, InvoiceDate) VALUES "
                           "('I-1', '3/5/2007 1:00:00 PM'), ('I-2', '3/5/2007 9:00:00 AM'), "
                           "('I-3', '3/6/2007'), ('I-4', '3/5/2007 12:15:00 PM'), ('I-5', '3/5/2007 12:30:00 AM'), "
                           "('I-6', '12/31/2006 11:59:59 PM');"));
    RecordSetModel model({{QStringLiteral("InvoiceID"), QStringLiteral("Invoice")},
                          {QStringLiteral("InvoiceDate"), QStringLiteral("Date"), ColumnFormat::ShortDate}});
    RecordSetSortProxy proxy(&model);
    model.setRecordSet(query(db.folder(), QStringLiteral("SELECT InvoiceID, InvoiceDate FROM tblInvoice ORDER BY ID")));

    // The ShortDate column still sorts by the full time: on 3/5/2007, 12:30 AM comes before 9:00
    // AM and 12:15 PM after it, so 12 AM counts as just after midnight; the date-only 3/6/2007
    // follows every time on 3/5, and 11:59:59 PM on 12/31/2006 comes before them all.
    proxy.sort(1, Qt::AscendingOrder);

    QStringList ids;
    for (int row = 0; row < proxy.rowCount(); ++row)
        ids.append(proxy.index(row, 0).data().toString());
    QCOMPARE(ids, (QStringList{"I-6", "I-5", "I-2", "I-4", "I-1", "I-3"}));
}

QTEST_MAIN(tst_RecordSetModel)
#include "tst_RecordSetModel.moc"
