#pragma once

#include "ReportDefinition.h"

#include <QPageLayout>
#include <functional>
#include <memory>

class QPagedPaintDevice;

namespace reports {

class ReportLayout;

// The sheet and margins of a laid-out report, for printers and PDF writers.
QPageLayout pageLayoutFor(const ReportLayout& layout);

// Paints pages first..last (zero-based, inclusive) one after another onto a device
// whose page layout is already set. False when the device cannot be painted on.
bool paintPages(const ReportLayout& layout, QPagedPaintDevice& device, int first, int last);

// Writes the whole report as a PDF file. False when the file cannot be written.
bool writePdf(const ReportLayout& layout, const QString& path, const QString& documentTitle);

// Writes count reports one after another as one PDF file, each starting on a page of
// its own. layoutAt(i) makes the i-th report when its turn comes, so that only one is
// held at a time. False when the file cannot be written.
using LayoutMaker = std::function<std::shared_ptr<const ReportLayout>(int index)>;
bool writePdf(int count, const LayoutMaker& layoutAt, const QString& path, const QString& documentTitle);

} // namespace reports
