#include "ReportFixture.h"

#include "reports/engine/ValueFormats.h"

#include <QtTest>

using namespace reports;

Q_DECLARE_METATYPE(reports::ReportId)

class ReportLayoutsTest : public QObject
{
    Q_OBJECT

private slots:
    void formats_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("text");
        const int money = int(ValueFormat::Money);
        QTest::newRow("zero") << QVariant(0.0) << money << "$0.00";
        QTest::newRow("whole") << QVariant(25.0) << money << "$25.00";
        QTest::newRow("thousands") << QVariant(1234.5) << money << "$1,234.50";
        QTest::newRow("millions") << QVariant(1234567.891) << money << "$1,234,567.89";
        QTest::newRow("negative") << QVariant(-1234.5) << money << "-$1,234.50";
        QTest::newRow("rounds half up") << QVariant(0.125) << money << "$0.13";
        QTest::newRow("negative rounding to zero") << QVariant(-0.004) << money << "$0.00";
        QTest::newRow("null") << QVariant() << money << "";
        QTest::newRow("count") << QVariant(qlonglong(12)) << int(ValueFormat::Count) << "12";
        QTest::newRow("date and time") << QVariant(QDateTime(QDate(2025, 6, 12), QTime(9, 30)))
                                       << int(ValueFormat::ShortDate) << "6/12/2025";
        QTest::newRow("plain text") << QVariant(QStringLiteral("L-7")) << int(ValueFormat::Plain) << "L-7";
    }

    void formats()
    {
        QFETCH(QVariant, value);
        QFETCH(int, format);
        QFETCH(QString, text);
        QCOMPARE(formatValue(value, ValueFormat(format)), text);
    }

    void accountListPrintsAmountsAndCount_data()
    {
        QTest::addColumn<double>("fee");
        QTest::addColumn<double>("balance");
        QTest::addColumn<QString>("feeText");
        QTest::addColumn<QString>("balanceText");
        QTest::newRow("whole fee, no balance") << 25.0 << 0.0 << "$25.00" << "$0.00";
        QTest::newRow("thousands") << 1234.5 << -12.25 << "$1,234.50" << "-$12.25";
    }

    void accountListPrintsAmountsAndCount()
    {
        QFETCH(double, fee);
        QFETCH(double, balance);
        QFETCH(QString, feeText);
        QFETCH(QString, balanceText);
        ReportFixture fixture;
        fixture.addAccount(QStringLiteral("L-1"), QStringLiteral("Lee Co"), fee, balance, 0);

        const auto layout = fixture.layout(ReportId::rptAccounts);
        QCOMPARE(layout->pageCount(), 1);
        const QStringList texts = pageTexts(*layout, 0);
        QVERIFY2(inOrder(texts, {"Greene Lawn & Garden", "Account List", "Acct ID", "Schedule", "L-1", "Lee Co",
                                 "12 Oak Street", "Riverton", balanceText, feeText, "Weekly"}),
                 qPrintable(texts.join(QLatin1Char('|'))));
        QCOMPARE(textBeside(*layout, 0, QStringLiteral("Total Accounts")), QStringLiteral("1"));
    }

    void pastDueTotalsCountAndAddListedRows()
    {
        ReportFixture fixture;
        fixture.addAccount(QStringLiteral("L-1"), QStringLiteral("Ten"), 25, 0, 10);
        fixture.addAccount(QStringLiteral("L-2"), QStringLiteral("In credit"), 25, 0, -3);
        fixture.addAccount(QStringLiteral("L-3"), QStringLiteral("Fifteen fifty"), 25, 0, 15.5);
        fixture.addAccount(QStringLiteral("L-4"), QStringLiteral("Square"), 25, 0, 0);

        const auto layout = fixture.layout(ReportId::rptPastDue);
        const QStringList texts = pageTexts(*layout, 0);
        QVERIFY(inOrder(texts, {"Past Due Accounts", "6/2/2025", "L-1", "$10.00", "L-3", "$15.50"}));
        QVERIFY(!texts.contains(QStringLiteral("L-2")) && !texts.contains(QStringLiteral("-$3.00")));
        QCOMPARE(textBeside(*layout, 0, QStringLiteral("Accounts Past Due:")), QStringLiteral("2"));
        QCOMPARE(textBeside(*layout, 0, QStringLiteral("Amount Past Due")), QStringLiteral("$25.50"));
    }

    void emptyPastDueReportStillTotals()
    {
        ReportFixture fixture;
        fixture.addAccount(QStringLiteral("L-1"), QStringLiteral("In credit"), 25, 0, -3);
        const auto layout = fixture.layout(ReportId::rptPastDue);
        QCOMPARE(layout->pageCount(), 1);
        QCOMPARE(textBeside(*layout, 0, QStringLiteral("Accounts Past Due:")), QStringLiteral("0"));
        QCOMPARE(textBeside(*layout, 0, QStringLiteral("Amount Past Due")), QStringLiteral("$0.00"));
    }

    void groupedReportsGiveEachScheduleItsHeaderAndTotal_data()
    {
        QTest::addColumn<ReportId>("report");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("service schedules") << ReportId::rptSchedule << "L-";
        QTest::newRow("maintenance schedules") << ReportId::rptScheduleMaint << "M-";
    }

    void groupedReportsGiveEachScheduleItsHeaderAndTotal()
    {
        QFETCH(ReportId, report);
        QFETCH(QString, prefix);
        ReportFixture fixture;
        const QStringList schedules{"Weekly", "Monthly", "Weekly", "Daily", "Weekly"};
        for (int i = 0; i < schedules.size(); ++i) {
            const QString id = prefix + QString::number(i + 1);
            if (report == ReportId::rptSchedule)
                fixture.addAccount(id, QStringLiteral("Co"), 25, 0, 0, schedules[i]);
            else
                fixture.addEquipment(id, QStringLiteral("Mower"), 100, schedules[i]);
        }

        const auto layout = fixture.layout(report);
        const QStringList texts = allTexts(*layout);
        const auto id = [&prefix](int n) { return prefix + QString::number(n); };
        QVERIFY2(inOrder(texts, {"Daily",   id(4),  "Total", "1", "Schedule:", "Daily",
                                 "Monthly", id(2),  "Total", "1", "Schedule:", "Monthly",
                                 "Weekly",  id(1),  id(3),   id(5), "Total", "3", "Schedule:", "Weekly"}),
                 qPrintable(texts.join(QLatin1Char('|'))));
        QCOMPARE(texts.count(QStringLiteral("Total")), 3);
        QCOMPARE(texts.count(QStringLiteral("Weekly")), 2); // the group's header and its total line
    }

    void invoiceTakesCustomerFromInvoiceAndBusinessFromProfile()
    {
        ReportFixture fixture;
        fixture.addOwner();
        fixture.addAccount(QStringLiteral("L-1"), QStringLiteral("Renamed Since"), 30, 67.5, 37.5);
        fixture.db.exec(QStringLiteral(
            "INSERT INTO tblInvoice (InvoiceID, Company, Address, City, State, Zip, CurrentCharge, PastDueAmount, "
            "InvoiceAmount, InvoiceDate, DueDate, RuroID, Notes) VALUES ('I-7', 'Lee Co', '9 Elm Drive', 'Fairview', "
            "'IL', '62701', 30, 37.5, 1267.5, '6/2/2025', '6/12/2025 9:30:00 AM', 'L-1', 'Gate code 12')"));

        const auto layout = fixture.layout(ReportId::rptInvoice, QStringLiteral("I-7"));
        QCOMPARE(layout->pageCount(), 1);
        const QList<QPair<QString, QString>> beside{
            {"Invoice No.", "I-7"},           {"Customer No.", "L-1"},        {"Customer", "Lee Co"},
            {"Address", "9 Elm Drive"},       {"City", "Fairview"},           {"State / Prov", "IL"},
            {"Postal Code", "62701"},         {"Invoice Date", "6/2/2025"},   {"Current Charge", "$30.00"},
            {"Past Due Amount", "$37.50"},    {"Invoice Amount", "$1,267.50"},
        };
        for (const auto& [caption, value] : beside)
            QCOMPARE(textBeside(*layout, 0, caption), value);

        const QStringList texts = pageTexts(*layout, 0);
        QVERIFY(inOrder(texts, {"Greene Lawn & Garden", "Invoice", "Payment is due within 10 business days from above date",
                                "Gate code 12", "Greene Lawn & Garden", "418 Meadow Lane", "Springfield, IL 62704",
                                "(217) 555-0142", "Sodwick  v1.0"}));
        QVERIFY(!texts.contains(QStringLiteral("Renamed Since")));
        QVERIFY(!texts.contains(QStringLiteral("6/12/2025"))); // the due date is not printed
    }

    void pageFooterNumbersPagesOfTheWholeReport()
    {
        ReportFixture fixture;
        fixture.addAccounts(40);

        const auto layout = fixture.layout(ReportId::rptAccounts);
        QCOMPARE(layout->pageCount(), 3);
        for (int page = 0; page < 3; ++page) {
            QCOMPARE(textBeside(*layout, page, QStringLiteral("Page")), QString::number(page + 1));
            QCOMPARE(textBeside(*layout, page, QStringLiteral("of")), QStringLiteral("3"));
            QVERIFY(pageTexts(*layout, page).contains(QStringLiteral("Acct ID"))); // headings on every page
        }
        QVERIFY(inOrder(pageTexts(*layout, 0), {"L-1", "L-18"}));
        QVERIFY(!pageTexts(*layout, 0).contains(QStringLiteral("L-19")));
        QVERIFY(inOrder(pageTexts(*layout, 2), {"L-37", "L-40", "Total Accounts", "40"}));
    }

    void bandsStayInsideThePrintableArea_data()
    {
        QTest::addColumn<ReportId>("report");
        QTest::newRow("rptAccounts") << ReportId::rptAccounts;
        QTest::newRow("rptPastDue") << ReportId::rptPastDue;
        QTest::newRow("rptSchedule") << ReportId::rptSchedule;
        QTest::newRow("rptMaintSchedule") << ReportId::rptMaintSchedule;
        QTest::newRow("rptScheduleMaint") << ReportId::rptScheduleMaint;
        QTest::newRow("rptInvoice") << ReportId::rptInvoice;
    }

    void bandsStayInsideThePrintableArea()
    {
        QFETCH(ReportId, report);
        ReportFixture fixture;
        fixture.addOwner();
        fixture.addAccounts(60);
        fixture.addEquipmentRecords(60);
        fixture.db.exec(QStringLiteral("INSERT INTO tblInvoice (InvoiceID, RuroID) VALUES ('I-1', 'L-1')"));

        const auto layout = fixture.layout(report, QStringLiteral("I-1"));
        const PageSetup& page = layout->definition().page;
        QVERIFY(layout->pageCount() >= 1);
        QVERIFY(page.leftMargin + page.printableWidth + page.rightMargin <= layout->sheetWidth());
        for (int index = 0; index < layout->pageCount(); ++index) {
            for (const PlacedItem& placed : layout->pageItems(index)) {
                QVERIFY(placed.rect.top() >= 0 && placed.rect.left() >= 0);
                QVERIFY(placed.rect.top() + placed.rect.height() <= layout->bodyHeight());
                QVERIFY(placed.rect.left() + placed.rect.width() <= page.printableWidth);
            }
        }
    }
};

QTEST_MAIN(ReportLayoutsTest)
#include "tst_reportlayouts.moc"
