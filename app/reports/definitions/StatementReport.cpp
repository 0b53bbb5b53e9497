#include "ReportBuilders.h"
#include "ReportParts.h"

#include "Formats.h"
#include "reports/engine/ValueFormats.h"

namespace reports::builders {

using namespace reports::parts;

namespace {

const Grid StatementGrid{{
                             {144, 1296, QStringLiteral("Date"), QStringLiteral("EntryDate"), Align::Center,
                              ValueFormat::ShortDate},
                             {1440, 3168, QStringLiteral("Item"), QStringLiteral("Item"), Align::Left},
                             {4608, 2448, QStringLiteral("Reference"), QStringLiteral("Reference"), Align::Left},
                             {7056, 1344, QStringLiteral("Charges"), QStringLiteral("Charge"), Align::Right,
                              ValueFormat::Money},
                             {8400, 1344, QStringLiteral("Payments"), QStringLiteral("Payment"), Align::Right,
                              ValueFormat::Money},
                             {9744, 1344, QStringLiteral("Balance"), QStringLiteral("Balance"), Align::Right,
                              ValueFormat::Money},
                         },
                         11088};

QString periodText(const ruro::statements::Statement& statement)
{
    return ruro::shortDateText(statement.from) + QStringLiteral(" to ") + ruro::shortDateText(statement.to);
}

QString cityLine(const ruro::statements::Account& account)
{
    const QString stateAndZip = QStringList{account.state, account.zip}.join(QLatin1Char(' ')).trimmed();
    if (account.city.isEmpty() || stateAndZip.isEmpty())
        return account.city + stateAndZip;
    return account.city + QStringLiteral(", ") + stateAndZip;
}

// The aging on the period's last day, in boxes across the page: Current to Over 90
// days and the balance, the earlier balance counting as the oldest.
void addAgingLine(Band& footer, const ruro::statements::Statement& statement, Twips top)
{
    using ruro::receivables::Age;
    const ruro::receivables::Aging& aging = statement.aging;
    const struct
    {
        const char* caption;
        double amount;
    } boxes[] = {
        {"Current", aging.inColumn(Age::Current)},       {"1\u201330 days", aging.inColumn(Age::Days1To30)},
        {"31\u201360 days", aging.inColumn(Age::Days31To60)}, {"61\u201390 days", aging.inColumn(Age::Days61To90)},
        {"Over 90 days", aging.inColumn(Age::Over90)},   {"Balance due", statement.closing},
    };
    constexpr Twips Left = 144;
    constexpr Twips Width = (11088 - Left) / 6;
    const FontSpec heading = bold(8.25);
    for (int i = 0; i < 6; ++i) {
        const Column cell{Left + i * Width, Width, {}, {}};
        footer.items.push_back(ruledBox(cell.left, top, cell.width, 576));
        footer.items.push_back(
            inColumn(label(QString::fromUtf8(boxes[i].caption), 0, top + 72, 0, heading, Align::Center), cell));
        footer.items.push_back(
            inColumn(label(formatMoney(boxes[i].amount), 0, top + 324, 0, {}, Align::Center), cell));
    }
}

} // namespace

ReportDefinition rptStatement(const ruro::statements::CustomerStatement& customer)
{
    const ruro::statements::Account& account = customer.account;
    const ruro::statements::Statement& statement = customer.statement;

    ReportDefinition report;
    report.name = QStringLiteral("rptStatement");
    report.captionSuffix = QStringLiteral("  -  Statement ") + account.ruroId;
    report.page = portrait();

    const FontSpec customerName = bold(10);
    const FontSpec text = regular(10);
    const FontSpec caption = bold(10);
    report.pageHeader.height = 3024;
    report.pageHeader.items = {
        computed(ItemSource::Title, 144, 0, 10944, TitleFont, Align::Center),
        label(QStringLiteral("Statement of Account"), 2880, 720, 5472, ReportNameFont, Align::Center),
        label(account.company, 144, 1440, 6480, customerName),
        label(account.address, 144, 1704, 6480, text),
        label(cityLine(account), 144, 1968, 6480, text),
        label(QStringLiteral("Account"), 7200, 1440, 1440, caption),
        label(account.ruroId, 8640, 1440, 2448, text, Align::Right),
        label(QStringLiteral("Period"), 7200, 1704, 1440, caption),
        label(periodText(statement), 8640, 1704, 2448, text, Align::Right),
        label(QStringLiteral("Printed"), 7200, 1968, 1440, caption),
        computed(ItemSource::CurrentDate, 8640, 1968, 2448, text, Align::Right),
    };
    addHeadingRow(report.pageHeader, StatementGrid, 2592, 2736, 3024);

    report.detail.height = 435;
    addDetailRow(report.detail, StatementGrid);
    // A void entry stays on the statement, struck through, its balance column saying when.
    for (ReportItem& item : report.detail.items) {
        if (item.kind == ItemKind::Text && item.text != QLatin1String("Balance"))
            item.strikeOutWhen = QStringLiteral("VoidNote");
    }
    report.detail.items.push_back(
        inColumn(field(QStringLiteral("VoidNote"), 0, 144, 0, {}, Align::Right), StatementGrid.columns.back()));

    const FontSpec totals = bold(9.75);
    report.reportFooter.height = 1584;
    report.reportFooter.items = {
        inColumn(label(QStringLiteral("Closing balance"), 0, 144, 0, totals, Align::Right),
                 Column{7056, 2688, {}, {}}),
        inColumn(label(formatMoney(statement.closing), 0, 144, 0, totals, Align::Right), StatementGrid.columns.back()),
    };
    addAgingLine(report.reportFooter, statement, 720);
    if (statement.aging.earlierBalance != 0) {
        report.reportFooter.items.push_back(
            label(QStringLiteral("Over 90 days includes %1 owed from before the invoices on record.")
                      .arg(formatMoney(statement.aging.earlierBalance)),
                  144, 1332, 10944, regular(8.25)));
    } else if (statement.closing < 0) {
        report.reportFooter.items.push_back(label(
            QStringLiteral("The account is in credit by %1.").arg(formatMoney(-statement.closing)), 144, 1332, 10944,
            regular(8.25)));
    }

    report.pageFooter = listPageFooter(4215, 2745, StatementGrid.right);
    return report;
}

} // namespace reports::builders
