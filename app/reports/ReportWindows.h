#pragma once

#include "reports/definitions/ReportId.h"

#include <QString>

class QMdiArea;
class QMdiSubWindow;

// What the Reports menu, the invoice form and shutdown call to show and drop reports.
namespace reports {

// The report's open preview window in the area, or nullptr.
QMdiSubWindow* reportWindow(QMdiArea& area, ReportId report);

// Replaces the report on screen with a fresh one: closes the command's record set
// and the report's window, executes the command (an invoice's with ID) and shows the
// preview, titled companyName, as a child window of the area, then cascades the
// child windows. When the command fails nothing is shown and nullptr comes back.
QMdiSubWindow* showReport(QMdiArea& area, ReportId report, const QString& companyName,
                          const QString& ID = QString());

// The invoice with this identifier in the layout the company profile chose (rptInvoice
// or rptInvoiceModern), replacing the invoice on screen in either layout: the invoice
// form's print step and the Invoices list's Open.
QMdiSubWindow* showInvoiceReport(QMdiArea& area, const QString& invoiceId, const QString& companyName);

// Shutdown's release of the report data environment: every command's record set and
// the report connection are closed.
void releaseReportData();

} // namespace reports
