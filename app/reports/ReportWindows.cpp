/*
 * Finds, replaces and releases report preview windows in the MDI area. showReport always drops the
 * report's earlier record set and window first, so a failed command leaves nothing of that report
 * on screen. On success it builds a layout over the command's rows and wraps it in a preview child
 * window. showInvoiceReport picks the layout from the stored profile and also drops the other
 * layout's invoice, so the previous invoice goes whichever layout it used.
 */
#include "ReportWindows.h"

#include "reports/data/DataReport.h"
#include "reports/definitions/InvoiceLayout.h"
#include "reports/engine/ReportLayout.h"
#include "reports/preview/ReportPageView.h"
#include "reports/preview/ReportPreview.h"
#include "shell/WindowArranger.h"

#include <QDate>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace reports {

QMdiSubWindow* reportWindow(QMdiArea& area, ReportId report)
{
    const QString name = reportDefinition(report)->name;
    for (QMdiSubWindow* window : area.subWindowList()) {
        // A window matches when its widget's object name equals the report definition's name; the
        // first match wins.
        if (window->widget() && window->widget()->objectName() == name)
            return window;
    }
    return nullptr;
}

namespace {
// Closes the report's command record set and its window.
void dropReport(QMdiArea& area, ReportId report)
{
    DataReport& data = dataReport();
    const ReportCommand command = boundCommand(report);
    if (data.isOpen(command))
        data.close(command);
    if (QMdiSubWindow* open = reportWindow(area, report)) {
        area.removeSubWindow(open);
        open->deleteLater();
    }
}
} // namespace

QMdiSubWindow* showReport(QMdiArea& area, ReportId report, const QString& companyName, const QString& ID)
{
    dropReport(area, report);
    DataReport& data = dataReport();
    const ReportCommand command = boundCommand(report);
    // The old report is already gone at this point, so on failure the caller gets nullptr and no
    // window for this report.
    try {
        data.execute(command, ID);
    } catch (const ruro::Error&) {
        return nullptr;
    }
    auto layout = std::make_shared<const ReportLayout>(reportDefinition(report), data.recordSet(command), companyName,
                                                       QDate::currentDate());
    auto* preview = new ReportPreview(std::move(layout));
    QMdiSubWindow* window = area.addSubWindow(preview);
    // Closing the window deletes it together with the preview it holds.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    WindowArranger::cascade(&area);
    // The report just asked for takes the keys: Ctrl+P and Ctrl+Shift+S work at once.
    preview->pageView()->setFocus();
    return window;
}

QMdiSubWindow* showInvoiceReport(QMdiArea& area, const QString& invoiceId, const QString& companyName)
{
    InvoiceLayout layout = InvoiceLayout::Classic;
    try {
        layout = invoiceLayoutNamed(dataReport().storedInvoiceLayout());
    } catch (const ruro::Error&) {
        return nullptr;
    }
    // One invoice on screen, the one asked for last, whichever layout showed the one before.
    dropReport(area, invoiceReport(layout == InvoiceLayout::Modern ? InvoiceLayout::Classic : InvoiceLayout::Modern));
    QMdiSubWindow* window = showReport(area, invoiceReport(layout), companyName, invoiceId);
    // The help topic is set only on a window that was actually shown.
    if (window)
        window->widget()->setProperty("helpTopic", QStringLiteral("invoicelayouts"));
    return window;
}

void releaseReportData()
{
    dataReport().release();
}

} // namespace reports
