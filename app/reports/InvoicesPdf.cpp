#include "InvoicesPdf.h"

#include "reports/data/DataReport.h"
#include "reports/definitions/InvoiceLayout.h"
#include "reports/engine/PagePainter.h"
#include "reports/engine/ReportLayout.h"
#include "reports/engine/ReportOutput.h"

#include "shell/ProgramTitle.h"

#include <QDate>
#include <QPainter>
#include <QPdfWriter>

namespace reports {

bool writeInvoicesPdf(const QStringList& invoiceIds, const QString& path, const QString& companyName,
                      const InvoicesPdfProgress& progress)
{
    if (invoiceIds.isEmpty())
        return false;
    try {
        DataReport& data = dataReport();
        const ReportId report = invoiceReport(invoiceLayoutNamed(data.storedInvoiceLayout()));
        const ReportCommand command = boundCommand(report);
        const auto definition = reportDefinition(report);
        const QDate today = QDate::currentDate();

        QPdfWriter writer(path);
        QPainter painter;
        for (qsizetype i = 0; i < invoiceIds.size(); ++i) {
            data.execute(command, invoiceIds[i]);
            const ReportLayout layout(definition, data.recordSet(command), companyName, today);
            data.close(command);
            if (i == 0) {
                writer.setPageLayout(pageLayoutFor(layout));
                writer.setTitle(QStringLiteral("Invoices %1 to %2").arg(invoiceIds.first(), invoiceIds.last()));
                writer.setCreator(ProgramTitle::Title);
                if (!painter.begin(&writer))
                    return false;
            }
            for (int page = 0; page < layout.pageCount(); ++page) {
                if ((i > 0 || page > 0) && !writer.newPage())
                    return false;
                paintPage(layout, page, painter);
            }
            if (progress)
                progress(int(i + 1), int(invoiceIds.size()));
        }
        return painter.end();
    } catch (const ruro::Error&) {
        return false;
    }
}

} // namespace reports
