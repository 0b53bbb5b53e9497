#pragma once

#include <QString>

namespace reports {

class ReportLayout;

// What a report's saved file is called by default, with its extension (".pdf"): the
// report's own name, "Account List.pdf", or for an invoice its number and customer,
// "Invoice I-12 Oak Hill.pdf", which tells one sent invoice from another.
QString reportFileName(const ReportLayout& layout, const QString& extension);

// The folder the last PDF was saved in, remembered in the program's settings; the
// Documents folder until then, or the home folder where there is none.
QString lastPdfFolder();
void setLastPdfFolder(const QString& folder);

} // namespace reports
