#include "InvoiceLayout.h"

namespace reports {

namespace {
const QString Classic = QStringLiteral("Classic");
const QString Modern = QStringLiteral("Modern");
}

QStringList invoiceLayoutNames()
{
    return {Classic, Modern};
}

QString invoiceLayoutName(InvoiceLayout layout)
{
    return layout == InvoiceLayout::Modern ? Modern : Classic;
}

InvoiceLayout invoiceLayoutNamed(const QString& name)
{
    return name.trimmed().compare(Modern, Qt::CaseInsensitive) == 0 ? InvoiceLayout::Modern : InvoiceLayout::Classic;
}

ReportId invoiceReport(InvoiceLayout layout)
{
    return layout == InvoiceLayout::Modern ? ReportId::rptInvoiceModern : ReportId::rptInvoice;
}

} // namespace reports
