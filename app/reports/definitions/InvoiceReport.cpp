#include "ReportBuilders.h"
#include "ReportParts.h"

namespace reports::builders {

using namespace reports::parts;

ReportDefinition rptInvoice()
{
    ReportDefinition report;
    report.name = QStringLiteral("rptInvoice");
    report.captionSuffix = QStringLiteral("  -  Invoice");
    report.page = portrait();
    const Twips fullWidth = report.page.printableWidth;
    const FontSpec text = bold(12);

    report.pageHeader.height = 1440;
    report.pageHeader.items = {
        computed(ItemSource::Title, 330, 144, 10515, TitleFont, Align::Center),
        label(QStringLiteral("Invoice"), 3495, 864, 4185, ReportNameFont, Align::Center),
        horizontalRule(0, 1440, fullWidth),
    };

    Band& detail = report.detail;
    detail.height = 11808;

    struct CustomerLine
    {
        Twips top;
        const char* caption;
        const char* column;
        Twips width;
        bool canGrow; // the customer's name has no length limit
    };
    const CustomerLine customer[] = {
        {144, "Invoice No.", "InvoiceID", 4035, false},
        {576, "Customer No.", "RuroID", 4035, false},
        {1008, "Customer", "tblInvoice.Company", 6195, true},
        {1440, "Address", "tblInvoice.Address", 6195, false},
        {1872, "City", "tblInvoice.City", 4320, false},
        {2304, "State / Prov", "tblInvoice.State", 2880, false},
        {2736, "Postal Code", "tblInvoice.Zip", 1875, false},
    };
    for (const CustomerLine& line : customer) {
        detail.items.push_back(label(QString::fromLatin1(line.caption), 432, line.top, 1728, text));
        ReportItem value = field(QString::fromLatin1(line.column), 2160, line.top, line.width, text);
        value.canGrow = line.canGrow;
        detail.items.push_back(value);
    }

    detail.items.push_back(label(QStringLiteral("Invoice Date"), 7776, 144, 1584, text));
    detail.items.push_back(
        field(QStringLiteral("InvoiceDate"), 9360, 144, 1581, text, Align::Right, ValueFormat::ShortDate));

    struct AmountLine
    {
        Twips top;
        const char* caption;
        const char* column;
    };
    const AmountLine amounts[] = {
        {3456, "Current Charge", "CurrentCharge"},
        {3888, "Past Due Amount", "PastDueAmount"},
        {4320, "Invoice Amount", "InvoiceAmount"},
    };
    // The amounts' boxes hold $99,999,999.99; they widen to the right, where the
    // captions leave the line empty.
    for (const AmountLine& line : amounts) {
        detail.items.push_back(label(QString::fromLatin1(line.caption), 432, line.top, 2160, text));
        detail.items.push_back(
            field(QString::fromLatin1(line.column), 2592, line.top, 1872, text, Align::Right, ValueFormat::Money));
    }

    detail.items.push_back(label(QStringLiteral("Payment is due within 10 business days from above date"), 2008,
                                 4896, 7158, text, Align::Center));
    detail.items.push_back(horizontalRule(0, 5328, fullWidth));

    detail.items.push_back(ruledBox(144, 5472, 10800, 3456));
    ReportItem notes = field(QStringLiteral("Notes"), 288, 5616, 10509, text);
    notes.height = 3180;
    notes.wrap = true;
    notes.canGrow = true;
    detail.items.push_back(notes);

    detail.items.push_back(ruledBox(144, 9360, 10800, 2448));
    detail.items.push_back(field(QStringLiteral("tblOwner.Company"), 330, 9504, 10515, bold(18), Align::Center));
    detail.items.push_back(field(QStringLiteral("tblOwner.Address"), 330, 10080, 10515, bold(14.25), Align::Center));
    detail.items.push_back(field(QStringLiteral("CompanyAddress"), 330, 10512, 10515, bold(14.25), Align::Center));
    detail.items.push_back(field(QStringLiteral("Phone"), 4781, 11232, 1613, text));

    report.pageFooter.height = 147;
    report.pageFooter.items = {
        label(QStringLiteral("Sodwick  v1.0"), 4222, 0, 2730, regular(6), Align::Center),
    };
    return report;
}

} // namespace reports::builders
