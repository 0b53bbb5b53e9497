#include "shell/AmountText.h"

#include <QtTest>

// Amounts typed into the forms' boxes and shown back in them.
class tst_AmountText : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void fitBox_data();
    void fitBox();
    void roundedToCents_data();
    void roundedToCents();
};

void tst_AmountText::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isAmount");
    QTest::addColumn<double>("amount");

    QTest::newRow("whole") << "35" << true << 35.0;
    QTest::newRow("grouped with cents") << "1,234.50" << true << 1234.5;
    QTest::newRow("grouped whole") << "1,000" << true << 1000.0;
    QTest::newRow("millions") << "1,234,567.5" << true << 1234567.5;
    QTest::newRow("cents only") << ".75" << true << 0.75;
    QTest::newRow("negative") << "-5" << true << -5.0;
    QTest::newRow("trailing point") << "12." << true << 12.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("letters") << "abc" << false << 0.0;
    QTest::newRow("two points") << "1.2.3" << false << 0.0;
    QTest::newRow("sign alone") << "-" << false << 0.0;
    QTest::newRow("point alone") << "." << false << 0.0;
    QTest::newRow("comma as decimal") << "12,50" << false << 0.0;
    QTest::newRow("uneven groups") << "12,34,5" << false << 0.0;
    QTest::newRow("exponent") << "1e5" << false << 0.0;
    QTest::newRow("inner blank") << "1 000" << false << 0.0;
    QTest::newRow("largest") << "99,999,999.99" << true << 99999999.99;
    QTest::newRow("dollar sign") << "$12" << false << 0.0;
    QTest::newRow("beyond the range") << "100,000,000" << false << 0.0;
}

void tst_AmountText::parse()
{
    QFETCH(QString, text);
    QFETCH(bool, isAmount);
    QFETCH(double, amount);

    const std::optional<double> parsed = AmountText::parse(text);
    QCOMPARE(parsed.has_value(), isAmount);
    if (isAmount)
        QCOMPARE(*parsed, amount);
}

void tst_AmountText::fitBox_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("boxText");

    QTest::newRow("fits") << "1,234.50" << 9 << "1,234.50";
    QTest::newRow("grouping dropped") << "1,234.56" << 7 << "1234.56";
    QTest::newRow("shortest form") << "12,345.50" << 7 << "12345.5";
    QTest::newRow("not an amount") << "n/a" << 2 << "n/a";
    QTest::newRow("empty") << "" << 7 << "";
}

void tst_AmountText::fitBox()
{
    QFETCH(QString, shown);
    QFETCH(int, maxLength);
    QFETCH(QString, boxText);

    const QString fitted = AmountText::fitBox(shown, maxLength);
    if (const std::optional<double> amount = AmountText::parse(shown))
        QCOMPARE(AmountText::grouped(*amount), shown);
    QCOMPARE(fitted, boxText);
    if (AmountText::parse(shown))
        QCOMPARE(AmountText::parse(fitted), AmountText::parse(shown));
}

void tst_AmountText::roundedToCents_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<double>("rounded");

    QTest::newRow("half cent up") << 12.345 << 12.35;
    QTest::newRow("below half") << 12.344 << 12.34;
    QTest::newRow("negative half") << -0.125 << -0.13;
    QTest::newRow("whole") << 25.0 << 25.0;
}

void tst_AmountText::roundedToCents()
{
    QFETCH(double, amount);
    QFETCH(double, rounded);
    QCOMPARE(AmountText::roundedToCents(amount), rounded);
}

QTEST_GUILESS_MAIN(tst_AmountText)
#include "tst_AmountText.moc"
