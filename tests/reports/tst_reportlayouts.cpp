/*
 * Tests that each report's layout prints the right texts, totals and page breaks, and that
 * everything it places fits the paper. Each slot builds a ReportFixture, fills its tables with
 * SQL, asks the fixture for a laid-out report, and then reads the placed items page by page. Texts
 * are checked either in sequence with inOrder over pageTexts or allTexts, or paired with their
 * caption by textBeside. Geometry checks work in twips, using each PlacedItem's rect, font and
 * alignment. The helpers in the anonymous namespace measure the ink a text really prints from its
 * font's design advances, so fit and overlap are judged against glyph widths rather than box
 * sizes.
 */
#include "ReportFixture.h"

#include "reports/engine/ReportFonts.h"
#include "reports/engine/ReportOutput.h"
#include "reports/engine/TextFit.h"
#include "reports/engine/ValueFormats.h"

#include <QRawFont>
#include <QRegularExpression>
#include <QtTest>
#include <map>

using namespace reports;

// Registers ReportId with Qt's meta-type system so it can be a QTest data column type and be read
// back with QFETCH.
Q_DECLARE_METATYPE(reports::ReportId)

namespace {

// The longest texts the forms take (a company has no limit) and the largest amount
// a money column has room for.
const QString LongCompany = QStringLiteral("Whitmore-Wellington Grounds Maintenance & Landscaping Co LLC"); // 60
const QString LongAddress = QStringLiteral("12845 Woodmere Mountainview Parkway");
const QString LongCity = QStringLiteral("Wauwatosa-Woodmere Heights Township");
// LargestAmount goes into the SQL as a plain number, while LargestAmountText is the exact money
// text the layout must print for it, and is what the money-column test searches for.
const QString LargestAmount = QStringLiteral("99999999.99");
const QString LargestAmountText = QStringLiteral("$99,999,999.99");

// Inserts an owner, three accounts L-1 to L-3, three machines M-1 to M-3 and invoice I-1, with
// texts at their longest and every money column at LargestAmount, so the layout tests see the
// widest content each form can hold.
void addWidestRecords(const ReportFixture& fixture)
{
    fixture.addOwner();
    for (int i = 1; i <= 3; ++i) {
        // arg(i) fills %1 first; the four-argument arg then fills the lowest remaining
        // placeholders, %2 to %5, in order. A repeated %5 is replaced at each place it appears, so
        // fee, balance and past-due amount all get the largest amount.
        fixture.db.exec(QStringLiteral("INSERT INTO tblMain (RuroID, Company, FName, LName, Address, City, Fee, "
                                       "AcctBalance, PastDueAmount, Schedule) VALUES ('L-%1', '%2', "
                                       "'Maximiliana-Wilhelmina', 'Wolverhampton-Montgomery-Worthington', '%3', "
                                       "'%4', %5, %5, %5, 'Semi-Annually')")
                            .arg(i)
                            .arg(LongCompany, LongAddress, LongCity, LargestAmount));
        fixture.db.exec(QStringLiteral("INSERT INTO tblEquip (EquipID, EquipType, EquipBrand, EquipModel, EquipSN, "
                                       "EquipCost, Schedule, DateAccquired, DateNextMaint) VALUES ('M-%1', "
                                       "'Professional Zero-Turn Riding Mower', 'Wolverhampton Machine Works Limited', "
                                       "'WWM-4800 Heavy Duty Hydrostatic XLT', 'SN-WM-2023-000487-ZT-48HD-KAWASAKIX', "
                                       "%2, 'Semi-Annual', '12/28/2023', '12/28/2025')")
                            .arg(i)
                            .arg(LargestAmount));
    }
    // The notes are one sentence repeated seven times, long enough that the notes box has to wrap
    // or shrink them.
    fixture.db.exec(QStringLiteral("INSERT INTO tblInvoice (InvoiceID, Company, Address, City, State, Zip, "
                                   "CurrentCharge, PastDueAmount, InvoiceAmount, InvoiceDate, RuroID, Notes, "
                                   "DueDate) VALUES ('I-1', '%1', '%2', '%3', 'WI', '53226-4810', %4, %4, %4, "
                                   "'12/28/2025', 'L-1', '%5', '12/28/2025 11:59:59 PM')")
                        .arg(LongCompany, LongAddress, LongCity, LargestAmount,
                             QStringLiteral("Mowed, edged and blew off all walks. ").repeated(7)));
    // The form takes 60 characters for each.
    fixture.db.exec(QStringLiteral("UPDATE tblOwner SET Email = 'accounts.receivable@wolverhampton-grounds-maintenance.com', "
                                   "WebAddress = 'https://www.wolverhampton-grounds-maintenance-landscaping.com'"));
}

// A line as the page prints it, in twips: its glyphs at their design advances.
double printedWidth(const PlacedItem& placed, const QString& line)
{
    // Cached per font family and boldness for the whole test run. A default-constructed QRawFont
    // is invalid, so the first lookup for a key loads it from the installed font and later lookups
    // reuse it.
    static std::map<std::pair<QString, bool>, QRawFont> fonts;
    const FontSpec& spec = placed.item->font;
    QRawFont& raw = fonts[{spec.family, spec.bold}];
    if (!raw.isValid())
        raw = QRawFont::fromFont(installedFont(spec));
    // Setting the pixel size to points times TwipsPerPoint makes one pixel one twip, so the
    // advances below come back in twips. For example, a 10 pt font at 20 twips to the point gets
    // pixel size 200. The cached font is resized on every call, so it always follows the current
    // item's fitted size.
    raw.setPixelSize(placed.pointSize * TwipsPerPoint);
    int count = int(line.size());
    QList<quint32> glyphs(count);
    // The call lowers count when characters map to fewer glyphs, and the advance list below is
    // sized from that new count.
    raw.glyphIndexesForChars(line.constData(), count, glyphs.data(), &count);
    QList<QPointF> advances(count);
    // Design metrics give unhinted advances, so the measured width does not depend on pixel
    // rounding.
    raw.advancesForGlyphIndexes(glyphs.constData(), advances.data(), count, QRawFont::UseDesignMetrics);
    double width = 0;
    for (const QPointF& advance : advances)
        width += advance.x();
    return width;
}

QStringList printedLines(const PlacedItem& placed)
{
    // An item with no wrapped lines prints its whole text as a single line.
    return placed.lines.isEmpty() ? QStringList{placed.text} : placed.lines;
}

// Where the text's ink lies: its widest line, placed as the item aligns it.
QRectF inkRect(const PlacedItem& placed)
{
    // The ink is as wide as the widest line. In a 2000-twip box with a 1500-twip line, centring
    // moves the left edge by 250 and right alignment moves it by 500.
    double width = 0;
    for (const QString& line : printedLines(placed))
        width = std::max(width, printedWidth(placed, line));
    double left = placed.rect.left();
    if (placed.item->align == Align::Center)
        left += (placed.rect.width() - width) / 2;
    else if (placed.item->align == Align::Right)
        left += placed.rect.width() - width;
    // The height counts every printed line at the fitted size, so a shrunk or wrapped text gets
    // its real height rather than its box's height.
    return QRectF(left, placed.rect.top(), width,
                  double(printedLines(placed).size()) * lineHeight(placed.pointSize));
}

QString withoutBlanks(QString text)
{
    // Removes every whitespace character, so texts can be compared regardless of which blanks a
    // wrap dropped.
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

const PlacedItem* findText(const std::vector<PlacedItem>& items, const QString& text)
{
    // Returns the first text item whose whole text matches exactly, or null when none does. When a
    // text appears more than once, the caller gets the earliest placed item.
    for (const PlacedItem& placed : items) {
        if (placed.item->kind == ItemKind::Text && placed.text == text)
            return &placed;
    }
    return nullptr;
}

void addAllReports()
{
    // One row per report; these rows feed the three tests that must hold for every report.
    QTest::addColumn<ReportId>("report");
    QTest::newRow("rptAccounts") << ReportId::rptAccounts;
    QTest::newRow("rptPastDue") << ReportId::rptPastDue;
    QTest::newRow("rptSchedule") << ReportId::rptSchedule;
    QTest::newRow("rptMaintSchedule") << ReportId::rptMaintSchedule;
    QTest::newRow("rptScheduleMaint") << ReportId::rptScheduleMaint;
    QTest::newRow("rptInvoice") << ReportId::rptInvoice;
    QTest::newRow("rptInvoiceModern") << ReportId::rptInvoiceModern;
}

// A placed item's place on the sheet, in twips from its top-left corner.
QRectF onSheet(const ReportLayout& layout, const QRectF& rect)
{
    // Placed rects are relative to the printable area, so this adds the left margin and the page's
    // top margin. With a 1080-twip left margin, an item at x 180 lies 1260 twips from the sheet's
    // left edge.
    return rect.translated(layout.leftMargin(), layout.definition().page.topMargin);
}

double amountOf(const QString& money)
{
    // Strips the dollar sign and thousands separators before parsing, so "-$12.25" becomes
    // "-12.25" and then -12.25. Text that still fails to parse, such as an empty string, gives 0.
    return QString(money).remove(QLatin1Char('$')).remove(QLatin1Char(',')).toDouble();
}

} // namespace

// Each private slot is one test case. A slot named X_data supplies the rows that slot X reads with
// QFETCH.
class ReportLayoutsTest : public QObject
{
    Q_OBJECT

private slots:
    void formats_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("text");
        // The format travels as an int column and is cast back to ValueFormat in formats() before
        // formatting.
        const int money = int(ValueFormat::Money);
        QTest::newRow("zero") << QVariant(0.0) << money << "$0.00";
        QTest::newRow("whole") << QVariant(25.0) << money << "$25.00";
        QTest::newRow("thousands") << QVariant(1234.5) << money << "$1,234.50";
        // Money rounds to cents, so .891 prints as .89.
        QTest::newRow("millions") << QVariant(1234567.891) << money << "$1,234,567.89";
        QTest::newRow("largest in a column") << QVariant(99999999.99) << money << "$99,999,999.99";
        QTest::newRow("negative") << QVariant(-1234.5) << money << "-$1,234.50";
        // 0.125 is exact in binary, so this row is a true tie and shows that ties round up.
        QTest::newRow("rounds half up") << QVariant(0.125) << money << "$0.13";
        // A negative amount that rounds to zero cents prints without a minus sign.
        QTest::newRow("negative rounding to zero") << QVariant(-0.004) << money << "$0.00";
        // A null value prints as an empty string, not as $0.00.
        QTest::newRow("null") << QVariant() << money << "";
        QTest::newRow("count") << QVariant(qlonglong(12)) << int(ValueFormat::Count) << "12";
        // Under ShortDate, a date-and-time value drops its time.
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
        // A zero balance still prints as $0.00, and a negative one puts the minus sign before the
        // dollar sign.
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
        // The last three arguments are the fee, the balance and the past-due amount. The address
        // and city the row prints come from the fixture, not from this call.
        fixture.addAccount(QStringLiteral("L-1"), QStringLiteral("Lee Co"), fee, balance, 0);

        const auto layout = fixture.layout(ReportId::rptAccounts);
        QCOMPARE(layout->pageCount(), 1);
        const QStringList texts = pageTexts(*layout, 0);
        // In each row the balance is printed before the fee; the expected order here pins that.
        QVERIFY2(inOrder(texts, {"Greene Lawn & Garden", "Account List", "Acct ID", "Schedule", "L-1", "Lee Co",
                                 "12 Oak Street", "Riverton", balanceText, feeText, "Weekly"}),
                 qPrintable(texts.join(QLatin1Char('|'))));
        // With one account, the count is 1 and the total balance equals that account's own
        // balance.
        QCOMPARE(textBeside(*layout, 0, QStringLiteral("Total Accounts")), QStringLiteral("1"));
        QCOMPARE(textBeside(*layout, 0, QStringLiteral("Total Balance")), balanceText);
    }

    void accountListFooterTotalsBalancesAndTellsThePrintDate()
    {
        ReportFixture fixture;
        fixture.addAccount(QStringLiteral("L-1"), QStringLiteral("Owes"), 25, 1200, 0);
        fixture.addAccount(QStringLiteral("L-2"), QStringLiteral("In credit"), 25, -40.25, 0);
        fixture.addAccount(QStringLiteral("L-3"), QStringLiteral("Owes a little"), 25, 0.5, 0);
        // L-4 is inserted with no balance at all: it counts as an account but adds nothing to the
        // total.
        fixture.db.exec(QStringLiteral("INSERT INTO tblMain (RuroID, Company, Schedule) VALUES ('L-4', 'No balance', "
                                       "'Weekly')"));

        const auto layout = fixture.layout(ReportId::rptAccounts);
        QCOMPARE(textBeside(*layout, 0, QStringLiteral("Total Accounts")), QStringLiteral("4"));
        // 1200 - 40.25 + 0.5 = 1160.25; the missing balance of L-4 adds nothing.
        QCOMPARE(textBeside(*layout, 0, QStringLiteral("Total Balance")), QStringLiteral("$1,160.25"));
        // The expected print date is a constant, so the date the layout prints must not depend on
        // the day the test runs.
        QCOMPARE(textBeside(*layout, 0, QStringLiteral("Printed")), QStringLiteral("6/2/2025"));
        // The total stands under the balances, right-aligned with them.
        const std::vector<PlacedItem> items = layout->pageItems(0);
        const PlacedItem* balance = findText(items, QStringLiteral("$1,200.00"));
        const PlacedItem* total = findText(items, QStringLiteral("$1,160.25"));
        QVERIFY(balance && total);
        // Equal right edges plus right alignment put the digits of the total in the same column as
        // the balances above it.
        QCOMPARE(total->rect.right(), balance->rect.right());
        QCOMPARE(total->item->align, Align::Right);
    }

    void pastDueTotalsCountAndAddListedRows()
    {
        ReportFixture fixture;
        // Only L-1 (10) and L-3 (15.5) are above zero, so the report lists two rows totalling
        // 25.50. The negative and zero amounts are neither listed nor added.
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
        // The only account is in credit, so no row qualifies. The report must still give exactly
        // one page, with a zero count and $0.00.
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
        // Both reports group by schedule; the prefix matches each report's id scheme, L- for
        // accounts and M- for machines.
        QTest::newRow("service schedules") << ReportId::rptSchedule << "L-";
        QTest::newRow("maintenance schedules") << ReportId::rptScheduleMaint << "M-";
    }

    void groupedReportsGiveEachScheduleItsHeaderAndTotal()
    {
        QFETCH(ReportId, report);
        QFETCH(QString, prefix);
        ReportFixture fixture;
        // Three Weekly, one Monthly and one Daily record, so the expected group totals are 3, 1
        // and 1.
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
        // Groups come in alphabetical order. Each is a header with the name, then its rows, then a
        // footer of "Total", the count, "Schedule:" and the name again.
        QVERIFY2(inOrder(texts, {"Daily",   id(4),  "Total", "1", "Schedule:", "Daily",
                                 "Monthly", id(2),  "Total", "1", "Schedule:", "Monthly",
                                 "Weekly",  id(1),  id(3),   id(5), "Total", "3", "Schedule:", "Weekly"}),
                 qPrintable(texts.join(QLatin1Char('|'))));
        // One footer per group, and there are three groups.
        QCOMPARE(texts.count(QStringLiteral("Total")), 3);
        QCOMPARE(texts.count(QStringLiteral("Weekly")), 2); // the group's header and its total line
    }

    void maintenanceSchedulesShowAcquiredAndNextMaintenanceDates()
    {
        ReportFixture fixture;
        fixture.addEquipment(QStringLiteral("M-1"), QStringLiteral("Mower"), 1250, QStringLiteral("Monthly"));
        // M-2 gets no serial number or dates, so of the checked texts its row prints only its id
        // and cost.
        fixture.db.exec(QStringLiteral("INSERT INTO tblEquip (EquipID, EquipType, EquipCost, Schedule) VALUES "
                                       "('M-2', 'Edger', 80, 'Monthly')"));

        const auto layout = fixture.layout(ReportId::rptScheduleMaint);
        const QStringList texts = pageTexts(*layout, 0);
        QVERIFY2(inOrder(texts, {"Equip ID", "Serial Number", "Date Acquired", "Next Maint.", "Cost", "M-1",
                                 "SN-M-1", "4/15/2023", "7/1/2025", "$1,250.00", "M-2", "$80.00"}),
                 qPrintable(texts.join(QLatin1Char('|'))));
        QCOMPARE(texts.count(QStringLiteral("4/15/2023")), 1); // a machine without dates shows none
        // textBeside on the acquired date returns the next maintenance date, so the two sit side
        // by side in M-1's row.
        QCOMPARE(textBeside(*layout, 0, QStringLiteral("4/15/2023")), QStringLiteral("7/1/2025"));
    }

    void groupRunningOnRepeatsHeadingsAndNamesItselfContinued_data()
    {
        QTest::addColumn<ReportId>("report");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QStringList>("groups");
        // The third column names the two schedule groups the fixture's 80 records fall into; the
        // second names the heading that must repeat on each page.
        QTest::newRow("service schedules") << ReportId::rptSchedule << "Acct ID" << QStringList{"Monthly", "Weekly"};
        QTest::newRow("maintenance schedules")
            << ReportId::rptScheduleMaint << "Equip ID" << QStringList{"Annually", "Daily"};
    }

    // Every page shows the column headings and, above its first row, the name of that
    // row's group: "... (continued)" when the group began on an earlier page.
    void groupRunningOnRepeatsHeadingsAndNamesItselfContinued()
    {
        QFETCH(ReportId, report);
        QFETCH(QString, heading);
        QFETCH(QStringList, groups);
        ReportFixture fixture;
        // Both tables are filled so that either report has 80 rows, enough for the four or more
        // pages checked below.
        fixture.addAccounts(80);
        fixture.addEquipmentRecords(80);

        const auto layout = fixture.layout(report);
        QVERIFY(layout->pageCount() >= 4);
        // A row id is L- or M- followed by digits; its first match marks the page's first detail
        // row.
        const QRegularExpression rowId(QStringLiteral("^[LM]-\\d+$"));
        QStringList begun;
        int continuedPages = 0;
        for (int page = 0; page < layout->pageCount(); ++page) {
            const QStringList texts = pageTexts(*layout, page);
            const qsizetype firstRow = texts.indexOf(rowId);
            // Requiring firstRow > 0 also fails a page with no rows (-1) and a page whose first
            // text is a row (0).
            QVERIFY2(firstRow > 0, qPrintable(QStringLiteral("page %1").arg(page + 1)));
            QVERIFY2(texts.indexOf(heading) >= 0 && texts.indexOf(heading) < firstRow,
                     qPrintable(QStringLiteral("headings on page %1").arg(page + 1)));
            QString named;
            // Walks back from the first row to the nearest text that names a group, either plain
            // or marked continued.
            for (qsizetype i = firstRow - 1; i >= 0 && named.isEmpty(); --i) {
                for (const QString& group : groups) {
                    if (texts[i] == group || texts[i] == group + QStringLiteral(" (continued)"))
                        named = texts[i];
                }
            }
            QVERIFY2(!named.isEmpty(), qPrintable(QStringLiteral("no group named on page %1").arg(page + 1)));
            // Takes the first word, so "Weekly (continued)" gives "Weekly".
            const QString group = named.section(QLatin1Char(' '), 0, 0);
            // "(continued)" must appear exactly when the group was named on an earlier page. begun
            // is updated only after this check, so a group's own first header on this page still
            // counts as a start.
            QCOMPARE(named.endsWith(QStringLiteral(" (continued)")), begun.contains(group));
            if (begun.contains(group))
                ++continuedPages;
            // Only plain names go into begun. A continued name needs no entry, because its group
            // was added on the page where it began.
            for (const QString& text : texts) {
                if (groups.contains(text))
                    begun << text;
            }
        }
        QVERIFY(continuedPages >= 2);
        // The repeated headers count no rows: each group still totals its own.
        const QStringList texts = allTexts(*layout);
        // Two groups, each totalling 40 of the 80 records.
        QCOMPARE(texts.count(QStringLiteral("Total")), 2);
        QVERIFY(inOrder(texts, {"Total", "40", "Schedule:", groups[0], "Total", "40", "Schedule:", groups[1]}));
    }

    void invoiceTakesCustomerFromInvoiceAndBusinessFromProfile()
    {
        ReportFixture fixture;
        fixture.addOwner();
        // The account's name differs from the invoice's company, so the test can tell which source
        // the customer block reads.
        fixture.addAccount(QStringLiteral("L-1"), QStringLiteral("Renamed Since"), 30, 67.5, 37.5);
        // The invoice amount, 1267.50, is not 30 + 37.50, so the form must print the stored
        // InvoiceAmount rather than a sum of the two charges.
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
        // textBeside pairs each caption with the text printed next to it on the first page.
        for (const auto& [caption, value] : beside)
            QCOMPARE(textBeside(*layout, 0, caption), value);

        const QStringList texts = pageTexts(*layout, 0);
        // The business name is expected twice: once in the heading and once above the address
        // block further down.
        QVERIFY(inOrder(texts, {"Greene Lawn & Garden", "Invoice", "Payment is due within 10 business days from above date",
                                "Gate code 12", "Greene Lawn & Garden", "418 Meadow Lane", "Springfield, IL 62704",
                                "(217) 555-0142", "Sodwick  v1.0"}));
        QVERIFY(!texts.contains(QStringLiteral("Renamed Since")));
        QVERIFY(!texts.contains(QStringLiteral("6/12/2025"))); // the due date is not printed
    }

    // The Modern invoice on a Letter sheet folded in thirds, in a No. 10 window
    // envelope: the customer inside the window's reach with room round it, nothing
    // else that the window could show, the amounts adding up to the amount due, the
    // due date itself, and bold only for headings and the amount due.
    void modernInvoiceFitsAWindowEnvelope()
    {
        ReportFixture fixture;
        fixture.addOwner();
        // A short email and web address are used here; the widest ones are exercised by
        // addWidestRecords.
        fixture.db.exec(QStringLiteral("UPDATE tblOwner SET Email = 'walter@greene.example', "
                                       "WebAddress = 'www.greene.example'"));
        // The account balance, 145.50, differs from every invoice amount, so "Total account
        // balance" must come from the account row.
        fixture.addAccount(QStringLiteral("L-1"), QStringLiteral("Renamed Since"), 40, 145.5, 25.5);
        fixture.db.exec(QStringLiteral(
            "INSERT INTO tblInvoice (InvoiceID, Company, Address, City, State, Zip, CurrentCharge, PastDueAmount, "
            "InvoiceAmount, InvoiceDate, DueDate, RuroID, Notes) VALUES ('I-7', 'Lee Co', '9 Elm Drive', 'Fairview', "
            "'IL', '62701', 40, 25.5, 65.5, '6/2/2025', '6/12/2025 9:30:00 AM', 'L-1', 'Gate code 12')"));

        const auto layout = fixture.layout(ReportId::rptInvoiceModern, QStringLiteral("I-7"));
        QCOMPARE(layout->pageCount(), 1);
        // At 1440 twips to the inch, 12240 by 15840 is an 8.5 by 11 inch sheet, and 1080 is a 0.75
        // inch margin on each side.
        QCOMPARE(layout->sheetWidth(), 12240);
        QCOMPARE(layout->sheetHeight(), 15840);
        QCOMPARE(layout->leftMargin(), 1080);
        QCOMPARE(layout->rightMargin(), 1080);
        const std::vector<PlacedItem> items = layout->pageItems(0);

        // Where the window lies on the sheet: 7/8" to 4-3/8" across and 2.042" to 3.167"
        // down however the sheet lies across the envelope, resting on its bottom; it
        // reaches 5-3/8" across and 3-5/8" down at the most.
        const QRectF window(1260, 2940, 6300 - 1260, 4560 - 2940);
        const QRectF reach(1260, 2940, 7740 - 1260, 5220 - 2940);
        const QStringList billTo{"Lee Co", "9 Elm Drive", "Fairview, IL 62701"};
        for (const QString& line : billTo) {
            const PlacedItem* placed = findText(items, line);
            QVERIFY2(placed, qPrintable(line));
            const QRectF ink = onSheet(*layout, inkRect(*placed));
            // Each bill-to line's ink must sit at least 180 twips (1/8 inch) inside the window on
            // every side.
            QVERIFY2(window.adjusted(180, 180, -180, -180).contains(ink),
                     qPrintable(QStringLiteral("%1 at %2,%3 to %4,%5").arg(line).arg(ink.left()).arg(ink.top())
                                    .arg(ink.right()).arg(ink.bottom())));
        }
        for (const PlacedItem& placed : items) {
            // The bill-to lines are the only texts allowed within the reach, and empty texts print
            // no ink, so both are skipped.
            if (placed.item->kind == ItemKind::Text && (placed.text.isEmpty() || billTo.contains(placed.text)))
                continue;
            // Texts are judged by their ink, and rules and boxes by their whole rect.
            QRectF drawn = placed.item->kind == ItemKind::Text ? inkRect(placed) : QRectF(placed.rect);
            drawn.setSize(drawn.size().expandedTo(QSizeF(1, 1))); // a rule is a line, not nothing
            QVERIFY2(!onSheet(*layout, drawn).intersects(reach),
                     qPrintable(QStringLiteral("\"%1\" shows through the window").arg(placed.text)));
        }

        const QList<QPair<QString, QString>> beside{
            {"Invoice No.", "I-7"},           {"Invoice Date", "6/2/2025"}, {"Due Date", "6/12/2025"},
            {"Customer No.", "L-1"},          {"Current charges", "$40.00"}, {"Past due", "$25.50"},
            {"Amount due", "$65.50"},         {"Total account balance", "$145.50"},
        };
        for (const auto& [caption, value] : beside)
            QCOMPARE(textBeside(*layout, 0, caption), value);
        // 40.00 + 25.50 = 65.50; the printed amounts must add up, not merely match the stored
        // values.
        QCOMPARE(amountOf(textBeside(*layout, 0, QStringLiteral("Current charges")))
                     + amountOf(textBeside(*layout, 0, QStringLiteral("Past due"))),
                 amountOf(textBeside(*layout, 0, QStringLiteral("Amount due"))));
        // One column of amounts, each under the one before.
        const QStringList amounts{"$40.00", "$25.50", "$65.50", "$145.50"};
        for (qsizetype i = 1; i < amounts.size(); ++i) {
            const PlacedItem* above = findText(items, amounts[i - 1]);
            const PlacedItem* below = findText(items, amounts[i]);
            QCOMPARE(below->rect.right(), above->rect.right());
            QVERIFY(below->rect.top() > above->rect.top());
        }

        const QStringList texts = pageTexts(*layout, 0);
        QVERIFY2(inOrder(texts, {"Greene Lawn & Garden", "418 Meadow Lane", "Springfield, IL 62704", "(217) 555-0142",
                                 "walter@greene.example", "www.greene.example", "Invoice"}),
                 qPrintable(texts.join(QLatin1Char('|'))));
        // Unlike the classic invoice, this form prints the due date, inside a phrase and without
        // its time.
        QVERIFY(texts.contains(QStringLiteral("Due by 6/12/2025")));
        QVERIFY(texts.contains(QStringLiteral("as of 6/2/2025")));
        QVERIFY(texts.contains(QStringLiteral("Gate code 12")));
        QVERIFY(!texts.contains(QStringLiteral("Renamed Since")));
        // The form must not carry any sentence about business days.
        QVERIFY(texts.filter(QStringLiteral("business days")).isEmpty());

        QStringList bold;
        for (const PlacedItem& placed : items) {
            if (placed.item->kind == ItemKind::Text && !placed.text.isEmpty() && placed.item->font.bold)
                bold << placed.text;
        }
        // The comparison is exact and ordered, so it checks both which texts are bold and the
        // order in which they are placed.
        QCOMPARE(bold, (QStringList{"Greene Lawn & Garden", "Invoice", "Amount due", "$65.50", "Notes"}));
    }

    // The balance is the account's; an invoice whose account is gone still prints.
    void modernInvoiceOfADeletedAccountPrintsWithoutBalance()
    {
        ReportFixture fixture;
        fixture.addOwner();
        // No account row exists for L-9; the invoice row alone holds everything the form prints.
        fixture.db.exec(QStringLiteral("INSERT INTO tblInvoice (InvoiceID, Company, CurrentCharge, PastDueAmount, "
                                       "InvoiceAmount, RuroID) VALUES ('I-3', 'Gone Co', 40, 0, 40, 'L-9')"));

        const auto layout = fixture.layout(ReportId::rptInvoiceModern, QStringLiteral("I-3"));
        QCOMPARE(layout->pageCount(), 1);
        QCOMPARE(textBeside(*layout, 0, QStringLiteral("Amount due")), QStringLiteral("$40.00"));
        // With no account to read, the balance prints as an empty text rather than $0.00.
        QCOMPARE(textBeside(*layout, 0, QStringLiteral("Total account balance")), QString());
        QVERIFY(pageTexts(*layout, 0).contains(QStringLiteral("Gone Co")));
    }

    void pageFooterNumbersPagesOfTheWholeReport()
    {
        ReportFixture fixture;
        // The assertions below expect 18 rows a page, so 40 accounts take three pages of 18, 18
        // and 4.
        fixture.addAccounts(40);

        const auto layout = fixture.layout(ReportId::rptAccounts);
        QCOMPARE(layout->pageCount(), 3);
        for (int page = 0; page < 3; ++page) {
            // The text beside "of" is the page count, so even page 1 must print the final total of
            // 3.
            QCOMPARE(textBeside(*layout, page, QStringLiteral("Page")), QString::number(page + 1));
            QCOMPARE(textBeside(*layout, page, QStringLiteral("of")), QStringLiteral("3"));
            QVERIFY(pageTexts(*layout, page).contains(QStringLiteral("Acct ID"))); // headings on every page
        }
        QVERIFY(inOrder(pageTexts(*layout, 0), {"L-1", "L-18"}));
        // L-19 is the first row of page 2.
        QVERIFY(!pageTexts(*layout, 0).contains(QStringLiteral("L-19")));
        QVERIFY(inOrder(pageTexts(*layout, 2), {"L-37", "L-40", "Total Accounts", "40"}));
    }

    // Runs once for each of the seven reports.
    void bandsStayInsideThePrintableArea_data() { addAllReports(); }

    void bandsStayInsideThePrintableArea()
    {
        QFETCH(ReportId, report);
        ReportFixture fixture;
        fixture.addOwner();
        fixture.addAccounts(60);
        fixture.addEquipmentRecords(60);
        // An invoice row with only an id and an account gives the invoice reports something to
        // print.
        fixture.db.exec(QStringLiteral("INSERT INTO tblInvoice (InvoiceID, RuroID) VALUES ('I-1', 'L-1')"));

        const auto layout = fixture.layout(report, QStringLiteral("I-1"));
        const PageSetup& page = layout->definition().page;
        QVERIFY(layout->pageCount() >= 1);
        // The printable width plus both margins must fit across the sheet.
        QVERIFY(layout->leftMargin() + page.printableWidth + layout->rightMargin() <= layout->sheetWidth());
        for (int index = 0; index < layout->pageCount(); ++index) {
            for (const PlacedItem& placed : layout->pageItems(index)) {
                // Items are placed relative to the printable area, so none may start at a negative
                // offset, end below the body height or run past the printable width.
                QVERIFY(placed.rect.top() >= 0 && placed.rect.left() >= 0);
                QVERIFY(placed.rect.top() + placed.rect.height() <= layout->bodyHeight());
                QVERIFY(placed.rect.left() + placed.rect.width() <= page.printableWidth);
            }
        }
    }

    void marginsAreEqualLeftAndRightOfWhatPrints_data() { addAllReports(); }

    void marginsAreEqualLeftAndRightOfWhatPrints()
    {
        QFETCH(ReportId, report);
        ReportFixture fixture;
        // The widest records push the rightmost item as far right as the content can.
        addWidestRecords(fixture);

        const auto layout = fixture.layout(report, QStringLiteral("I-1"));
        int left = std::numeric_limits<int>::max();
        int right = std::numeric_limits<int>::min();
        for (int page = 0; page < layout->pageCount(); ++page) {
            for (const PlacedItem& placed : layout->pageItems(page)) {
                // left and right collect the extreme edges over every item on every page,
                // including rules and boxes.
                left = std::min(left, placed.rect.left());
                right = std::max(right, placed.rect.left() + placed.rect.width());
            }
        }
        const int paperLeft = layout->leftMargin() + left;
        // For example, a 12240-twip sheet with a 1080 margin and items spanning 0 to 10080 leaves
        // 1080 on each side. A difference of one twip still passes.
        const int paperRight = layout->sheetWidth() - layout->leftMargin() - right;
        QVERIFY2(std::abs(paperLeft - paperRight) <= 1,
                 qPrintable(QStringLiteral("%1 twips left, %2 right").arg(paperLeft).arg(paperRight)));
        // Printers and PDF files get the same margins.
        const QMarginsF margins = pageLayoutFor(*layout).margins(QPageLayout::Point);
        // Converting the point margins of the page layout back to twips must give the layout's own
        // margins exactly.
        QCOMPARE(margins.left() * TwipsPerPoint, double(layout->leftMargin()));
        QCOMPARE(margins.right() * TwipsPerPoint, double(layout->rightMargin()));
    }

    void textsPrintWholeInsideTheirBoxes_data() { addAllReports(); }

    // Never cut: every text prints at 6 pt or more, each of its lines within its box's
    // width, every character on some line, and no text over another.
    void textsPrintWholeInsideTheirBoxes()
    {
        QFETCH(ReportId, report);
        ReportFixture fixture;
        addWidestRecords(fixture);

        const auto layout = fixture.layout(report, QStringLiteral("I-1"));
        for (int page = 0; page < layout->pageCount(); ++page) {
            std::vector<QRectF> inked;
            for (const PlacedItem& placed : layout->pageItems(page)) {
                // Rules, boxes and empty texts print no glyphs, so they are skipped.
                if (placed.item->kind != ItemKind::Text || placed.text.isEmpty())
                    continue;
                const QString what = QStringLiteral("\"%1\" on page %2").arg(placed.text).arg(page + 1);
                // A text may shrink below its design size but never below SmallestPointSize, and
                // it may never grow.
                QVERIFY2(placed.pointSize >= SmallestPointSize && placed.pointSize <= placed.item->font.pointSize,
                         qPrintable(what));
                for (const QString& line : printedLines(placed))
                    QVERIFY2(printedWidth(placed, line) <= placed.rect.width() + 0.5, qPrintable(what));
                // The joined lines must equal the text once whitespace is removed, so wrapping may
                // break only at blanks and neither loses nor adds any other character.
                QCOMPARE(withoutBlanks(printedLines(placed).join(QString())), withoutBlanks(placed.text));
                const QRectF ink = inkRect(placed);
                QVERIFY2(ink.bottom() <= placed.rect.top() + placed.rect.height(), qPrintable(what));
                // inked holds the ink of the earlier texts on this page only, since it is rebuilt
                // for each page.
                for (const QRectF& other : inked)
                    QVERIFY2(!ink.intersects(other), qPrintable(what));
                inked.push_back(ink);
            }
        }
    }

    void moneyColumnsHoldTheLargestAmountAtTheirSize_data()
    {
        QTest::addColumn<ReportId>("report");
        QTest::addColumn<int>("amounts"); // money cells on the first page
        // Three accounts, each showing a fee and a balance.
        QTest::newRow("rptAccounts") << ReportId::rptAccounts << 6;
        QTest::newRow("rptPastDue") << ReportId::rptPastDue << 3;
        QTest::newRow("rptSchedule") << ReportId::rptSchedule << 3;
        QTest::newRow("rptMaintSchedule") << ReportId::rptMaintSchedule << 3;
        QTest::newRow("rptScheduleMaint") << ReportId::rptScheduleMaint << 3;
        QTest::newRow("rptInvoice") << ReportId::rptInvoice << 3;
        QTest::newRow("rptInvoiceModern") << ReportId::rptInvoiceModern << 4; // and the account's balance
    }

    void moneyColumnsHoldTheLargestAmountAtTheirSize()
    {
        QFETCH(ReportId, report);
        QFETCH(int, amounts);
        ReportFixture fixture;
        addWidestRecords(fixture);

        const auto layout = fixture.layout(report, QStringLiteral("I-1"));
        int found = 0;
        for (const PlacedItem& placed : layout->pageItems(0)) {
            if (placed.item->kind != ItemKind::Text || placed.text != LargestAmountText)
                continue;
            ++found;
            // The largest amount must print at its design size on a single line, neither shrunk
            // nor wrapped.
            QCOMPARE(placed.pointSize, placed.item->font.pointSize);
            QVERIFY(placed.lines.isEmpty());
        }
        // The count fails the test if any expected money field is missing from the first page.
        QCOMPARE(found, amounts);
    }

    void longCompanyShrinksThenWrapsInsideItsRow_data()
    {
        QTest::addColumn<QString>("company");
        QTest::addColumn<bool>("smaller");
        QTest::addColumn<int>("lines");
        // The rows go from a short name to two long names joined: the fitted size drops below the
        // design size from the second row on, and the line count rises from 1 to 3.
        QTest::newRow("fits") << "Oak Hill Gardens" << false << 1;
        QTest::newRow("shrinks") << "Wellington Grounds Maintenance & Landscaping" << true << 1;
        QTest::newRow("wraps at 6 pt") << LongCompany << true << 2;
        QTest::newRow("fills the row") << LongCompany + QLatin1Char(' ') + LongCompany << true << 3;
    }

    // A list's rows keep their height: a name that wraps is centred on its line and
    // stays between the row's rules.
    void longCompanyShrinksThenWrapsInsideItsRow()
    {
        QFETCH(QString, company);
        QFETCH(bool, smaller);
        QFETCH(int, lines);
        ReportFixture fixture;
        fixture.addAccount(QStringLiteral("L-1"), company, 25, 0, 0);
        fixture.addAccount(QStringLiteral("L-2"), QStringLiteral("Next Co"), 25, 0, 0);

        const auto layout = fixture.layout(ReportId::rptAccounts);
        const std::vector<PlacedItem> items = layout->pageItems(0);
        const PlacedItem* name = findText(items, company);
        const PlacedItem* first = findText(items, QStringLiteral("L-1"));
        const PlacedItem* next = findText(items, QStringLiteral("L-2"));
        QVERIFY(name && first && next);
        // smaller holds when the fitted size is below the item's design size.
        QCOMPARE(name->pointSize < name->item->font.pointSize, smaller);
        QCOMPARE(printedLines(*name).size(), lines);
        // Rows stay exactly one detail band apart, however many lines the name takes.
        QCOMPARE(next->rect.top() - first->rect.top(), layout->definition().detail.height);
        // Between the rule above the row and the one under it.
        const QRectF ink = inkRect(*name);
        int ruleAbove = std::numeric_limits<int>::min();
        int ruleBelow = std::numeric_limits<int>::max();
        for (const PlacedItem& placed : items) {
            // Only lines of zero height count as horizontal rules.
            if (placed.item->kind != ItemKind::Line || placed.rect.height() != 0)
                continue;
            // ruleAbove ends as the lowest rule at or above the row's top, and ruleBelow as the
            // highest rule below it.
            if (placed.rect.top() <= first->rect.top())
                ruleAbove = std::max(ruleAbove, placed.rect.top());
            else
                ruleBelow = std::min(ruleBelow, placed.rect.top());
        }
        QVERIFY2(ink.top() >= ruleAbove && ink.bottom() <= ruleBelow,
                 qPrintable(QStringLiteral("%1..%2 between %3 and %4").arg(ink.top()).arg(ink.bottom())
                                .arg(ruleAbove).arg(ruleBelow)));
    }

    // The invoice's customer name has no length limit: what does not fit around its
    // line pushes the rest of the invoice down, frames and all.
    void invoiceGrowsUnderAVeryLongCustomerName()
    {
        ReportFixture fixture;
        fixture.addOwner();
        // Ten copies of LongCompany joined by single spaces, 10 x 61 - 1 = 609 characters, enough
        // for at least six lines.
        const QString name = (LongCompany + QLatin1Char(' ')).repeated(10).trimmed();
        fixture.db.exec(QStringLiteral("INSERT INTO tblInvoice (InvoiceID, Company, Address, RuroID, Notes) VALUES "
                                       "('I-1', '%1', '9 Elm Drive', 'L-1', 'Gate code 12')")
                            .arg(name));
        fixture.db.exec(QStringLiteral("INSERT INTO tblInvoice (InvoiceID, Company, Address, RuroID, Notes) VALUES "
                                       "('I-2', 'Lee Co', '9 Elm Drive', 'L-1', 'Gate code 12')"));

        const auto grown = fixture.layout(ReportId::rptInvoice, QStringLiteral("I-1"));
        // The second invoice differs only in its company, so its layout is the baseline every
        // offset is measured from.
        const auto plain = fixture.layout(ReportId::rptInvoice, QStringLiteral("I-2"));
        QCOMPARE(grown->pageCount(), 1);
        const std::vector<PlacedItem> items = grown->pageItems(0);
        const std::vector<PlacedItem> plainItems = plain->pageItems(0);
        const PlacedItem* customer = findText(items, name);
        QVERIFY(customer && customer->lines.size() >= 6);
        const QRectF nameInk = inkRect(*customer);

        const PlacedItem* address = findText(items, QStringLiteral("Address"));
        // The Address caption must start below the last line of the name's ink.
        QVERIFY(address && address->rect.top() >= nameInk.bottom());
        const int pushed = address->rect.top() - findText(plainItems, QStringLiteral("Address"))->rect.top();
        QVERIFY(pushed > 0);
        // Everything below moved as far, the frames too; nothing left the page.
        for (const QString& below : {QStringLiteral("Invoice Amount"), QStringLiteral("Gate code 12"),
                                     QStringLiteral("(217) 555-0142")})
            QCOMPARE(findText(items, below)->rect.top() - findText(plainItems, below)->rect.top(), pushed);
        // Indexing both item lists with one index relies on the two layouts placing the same items
        // in the same order.
        for (size_t i = 0; i < items.size(); ++i) {
            QVERIFY(items[i].rect.top() + items[i].rect.height() <= grown->bodyHeight());
            if (items[i].item->kind == ItemKind::Box)
                QCOMPARE(items[i].rect.top() - plainItems[i].rect.top(), pushed);
        }
    }
};

// Creates the application object that Qt Test needs and runs every slot; the moc include supplies
// the meta-object code for the Q_OBJECT class declared in this file.
QTEST_MAIN(ReportLayoutsTest)
#include "tst_reportlayouts.moc"
