#pragma once

class QPainter;

namespace reports {

class ReportLayout;

// Paints one laid-out page with the painter's origin at the top-left of the printable
// area, at the resolution of the painter's device; the painter's own transformation
// (a preview's zoom) applies on top. Serves screen, printer and PDF alike.
void paintPage(const ReportLayout& layout, int page, QPainter& painter);

} // namespace reports
