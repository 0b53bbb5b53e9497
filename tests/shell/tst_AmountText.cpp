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
    QTest::addColumn<float>("amount");

    QTest::newRow("whole") << "35" << true << 35.0f;
    QTest::newRow("grouped with cents") << "1,234.50" << true << 1234.5f;
    QTest::newRow("grouped whole") << "1,000" << true << 1000.0f;
    QTest::newRow("millions") << "1,234,567.5" << true << 1234567.5f;
    QTest::newRow("cents only") << ".75" << true << 0.75f;
    QTest::newRow("negative") << "-5" << true << -5.0f;
    QTest::newRow("trailing point") << "12." << true << 12.0f;
    QTest::newRow("empty") << "" << false << 0.0f;
    QTest::newRow("letters") << "abc" << false << 0.0f;
    QTest::newRow("two points") << "1.2.3" << false << 0.0f;
    QTest::newRow("sign alone") << "-" << false << 0.0f;
    QTest::newRow("point alone") << "." << false << 0.0f;
    QTest::newRow("comma as decimal") << "12,50" << false << 0.0f;
    QTest::newRow("uneven groups") << "12,34,5" << false << 0.0f;
    QTest::newRow("exponent") << "1e5" << false << 0.0f;
    QTest::newRow("inner blank") << "1 000" << false << 0.0f;
    QTest::newRow("dollar sign") << "$12" << false << 0.0f;
    QTest::newRow("beyond a single") << "1" + QString(40, '0') << false << 0.0f;
}

void tst_AmountText::parse()
{
    QFETCH(QString, text);
    QFETCH(bool, isAmount);
    QFETCH(float, amount);

    const std::optional<float> parsed = AmountText::parse(text);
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
    if (const std::optional<float> amount = AmountText::parse(shown))
        QCOMPARE(AmountText::grouped(*amount), shown);
    QCOMPARE(fitted, boxText);
    if (AmountText::parse(shown))
        QCOMPARE(AmountText::parse(fitted), AmountText::parse(shown));
}

void tst_AmountText::roundedToCents_data()
{
    QTest::addColumn<float>("amount");
    QTest::addColumn<float>("rounded");

    QTest::newRow("half cent up") << 12.345f << 12.35f;
    QTest::newRow("below half") << 12.344f << 12.34f;
    QTest::newRow("negative half") << -0.125f << -0.13f;
    QTest::newRow("whole") << 25.0f << 25.0f;
}

void tst_AmountText::roundedToCents()
{
    QFETCH(float, amount);
    QFETCH(float, rounded);
    QCOMPARE(AmountText::roundedToCents(amount), rounded);
}

QTEST_GUILESS_MAIN(tst_AmountText)
#include "tst_AmountText.moc"
