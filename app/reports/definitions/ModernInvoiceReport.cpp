#include "ReportBuilders.h"
#include "ReportParts.h"

namespace reports::builders {

using namespace reports::parts;

namespace {

// A Letter sheet with three-quarter-inch margins all round. The invoice is one
// detail band that starts at the top margin and spans the width between the side
// margins (its rule under the letterhead does), so a band position is the position
// on the sheet less 1080 twips either way.
constexpr Twips Margin = 1080;
constexpr Twips Width = 12240 - 2 * Margin;

// The customer's name and address show through the window of a US No. 10 window
// envelope (4-1/8" by 9-1/2"), whose standard window is 4-1/2" wide and 1-1/8" high,
// 7/8" from the envelope's left edge and 1/2" from its bottom edge. The sheet is
// folded in thirds, so its top panel is 3-2/3" high; resting on the envelope's
// bottom, its top edge lies 0.458" below the envelope's, and the window spans
// 2.042" to 3.167" down the sheet. Across, the 8-1/2" sheet may lie anywhere in the
// inch the envelope leaves it: the window spans 7/8" to 5-3/8" of the sheet when it
// lies against the left edge, -1/8" to 4-3/8" against the right one. The block below
// keeps to 1" to 4-1/4" across and 2-1/4" to 3" down, the 1/8" of clear window round
// an address that mail sorting asks for.
constexpr Twips BillToLeft = 1440 - Margin;   // 1" from the sheet's left edge
constexpr Twips BillToWidth = 4680;           // to 4-1/4"
constexpr Twips BillToTop = 3240 - Margin;    // 2-1/4" from the sheet's top edge
constexpr Twips BillToBottom = 4320 - Margin; // 3"
constexpr Twips BillToLine = 264;             // 11 pt and a little leading

// Nothing else may show through the window wherever the sheet lies: the letterhead
// ends above the window's highest reach (2.042"), and the rest starts below its
// lowest (3.625", with the sheet risen to the envelope's top) and below the first fold.
constexpr Twips LetterheadRule = 2820 - Margin; // 1.96" down
constexpr Twips BodyTop = 5400 - Margin;        // 3-3/4" down

// Regular weight throughout, but for the headings and the amount due.
const FontSpec Text = regular(10);
const FontSpec Small = regular(8);
const FontSpec Address = regular(11);
const FontSpec Heading = bold(11);

ReportItem worded(ReportItem item, const QString& pattern)
{
    item.pattern = pattern;
    return item;
}

} // namespace

ReportDefinition rptInvoiceModern()
{
    static_assert(BillToTop + 3 * BillToLine <= BillToBottom, "the bill-to block fits the window");

    ReportDefinition report;
    report.name = QStringLiteral("rptInvoiceModern");
    report.captionSuffix = QStringLiteral("  -  Invoice");
    report.page = PageSetup{QPageLayout::Portrait, Width, Margin, Margin};

    Band& detail = report.detail;
    detail.height = 7200;
    auto add = [&detail](ReportItem item) { detail.items.push_back(std::move(item)); };

    // The letterhead: the business at the left, the invoice's own particulars at the
    // right; the business's lines reach as far as the particulars leave them room.
    constexpr Twips TitleLeft = 8280;
    constexpr Twips CaptionLeft = 6480;
    add(field(QStringLiteral("tblOwner.Company"), 0, 0, TitleLeft - 240, bold(14)));
    const char* const contacts[] = {"tblOwner.Address", "CompanyAddress", "Phone", "Email", "WebAddress"};
    Twips top = 400;
    for (const char* column : contacts) {
        add(field(QString::fromLatin1(column), 0, top, CaptionLeft - 240, Text));
        top += 240;
    }

    add(label(QStringLiteral("Invoice"), TitleLeft, 0, Width - TitleLeft, bold(20), Align::Right));
    constexpr Twips ValueLeft = 7920;
    struct Particular
    {
        const char* caption;
        const char* column;
        ValueFormat format;
    };
    const Particular particulars[] = {
        {"Invoice No.", "InvoiceID", ValueFormat::Plain},
        {"Invoice Date", "InvoiceDate", ValueFormat::ShortDate},
        {"Due Date", "DueDate", ValueFormat::ShortDate},
        {"Customer No.", "RuroID", ValueFormat::Plain},
    };
    top = 640;
    for (const Particular& line : particulars) {
        add(label(QString::fromLatin1(line.caption), CaptionLeft, top, ValueLeft - CaptionLeft, Text));
        add(field(QString::fromLatin1(line.column), ValueLeft, top, Width - ValueLeft, Text, Align::Right,
                  line.format));
        top += 240;
    }
    add(horizontalRule(0, LetterheadRule, Width));

    // The customer has no length limit on the name: one too long for its line grows
    // the band rather than print over the address.
    ReportItem customer = field(QStringLiteral("tblInvoice.Company"), BillToLeft, BillToTop, BillToWidth, Address);
    customer.canGrow = true;
    add(customer);
    add(field(QStringLiteral("tblInvoice.Address"), BillToLeft, BillToTop + BillToLine, BillToWidth, Address));
    add(field(QStringLiteral("CustomerAddress"), BillToLeft, BillToTop + 2 * BillToLine, BillToWidth, Address));

    // The amounts at the right: what this invoice asks for, when, and what the whole
    // account owes, which is more than the amount due while an earlier invoice is
    // not due yet. The amount due is the invoice's amount as the operator made it.
    constexpr Twips AmountsLeft = 5400;
    constexpr Twips AmountLeft = 7920;
    const auto amountLine = [&](const char* caption, const char* column, Twips lineTop, const FontSpec& font) {
        add(label(QString::fromLatin1(caption), AmountsLeft, lineTop, AmountLeft - AmountsLeft, font));
        add(field(QString::fromLatin1(column), AmountLeft, lineTop, Width - AmountLeft, font, Align::Right,
                  ValueFormat::Money));
    };
    amountLine("Current charges", "CurrentCharge", BodyTop, Address);
    amountLine("Past due", "PastDueAmount", BodyTop + 300, Address);
    add(horizontalRule(AmountsLeft, BodyTop + 640, Width - AmountsLeft));
    amountLine("Amount due", "InvoiceAmount", BodyTop + 720, bold(12));
    add(worded(field(QStringLiteral("DueDate"), AmountsLeft, BodyTop + 1060, Width - AmountsLeft, Address,
                     Align::Right, ValueFormat::ShortDate),
               QStringLiteral("Due by %1")));
    amountLine("Total account balance", "AcctBalance", BodyTop + 1520, Text);
    add(worded(computed(ItemSource::CurrentDate, AmountsLeft, BodyTop + 1760, AmountLeft - AmountsLeft, Small),
               QStringLiteral("as of %1")));

    // The notes at the left, beside the amounts.
    constexpr Twips NotesWidth = BillToLeft + BillToWidth;
    static_assert(NotesWidth < AmountsLeft, "the notes keep apart from the amounts");
    add(label(QStringLiteral("Notes"), 0, BodyTop, NotesWidth, Heading));
    add(ruledBox(0, BodyTop + 300, NotesWidth, 1980));
    ReportItem notes = field(QStringLiteral("Notes"), 120, BodyTop + 420, NotesWidth - 240, Text);
    notes.height = 1740;
    notes.wrap = true;
    notes.canGrow = true;
    add(notes);
    return report;
}

} // namespace reports::builders
