#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace reports {

// Told after each invoice: how many are on paper and how many in all.
using InvoicesPdfProgress = std::function<void(int written, int total)>;

// Writes the invoices into one PDF file, each from a new page, in the invoice layout
// the company profile chose, titled companyName as on screen. False when an invoice
// cannot be read or the file cannot be written.
bool writeInvoicesPdf(const QStringList& invoiceIds, const QString& path, const QString& companyName,
                      const InvoicesPdfProgress& progress = {});

} // namespace reports
