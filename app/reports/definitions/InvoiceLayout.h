#pragma once

#include "ReportId.h"

#include <QString>
#include <QStringList>

namespace reports {

// The invoice layouts a company chooses between on its profile. Classic is the
// invoice the program always printed; Modern fits a window envelope and says when
// payment is due.
enum class InvoiceLayout { Classic, Modern };

// Their names as the profile offers and stores them, Classic first.
QStringList invoiceLayoutNames();
QString invoiceLayoutName(InvoiceLayout layout);
// A stored name; anything but Modern (in any case), empty included, is Classic.
InvoiceLayout invoiceLayoutNamed(const QString& name);

// The report that prints an invoice in the layout.
ReportId invoiceReport(InvoiceLayout layout);

} // namespace reports
