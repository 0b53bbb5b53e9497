#include "ReportOutput.h"

#include "PagePainter.h"
#include "ReportLayout.h"

#include "shell/ProgramTitle.h"

#include <QPainter>
#include <QPdfWriter>

namespace reports {

QPageLayout pageLayoutFor(const ReportLayout& layout)
{
    const PageSetup& page = layout.definition().page;
    const auto points = [](Twips twips) { return twips / double(TwipsPerPoint); };
    return QPageLayout(QPageSize(QPageSize::Letter), page.orientation,
                       QMarginsF(points(layout.leftMargin()), points(page.topMargin), points(layout.rightMargin()),
                                 points(page.bottomMargin)),
                       QPageLayout::Point);
}

bool paintPages(const ReportLayout& layout, QPagedPaintDevice& device, int first, int last)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (int page = first; page <= last; ++page) {
        if (page != first && !device.newPage())
            return false;
        paintPage(layout, page, painter);
    }
    return painter.end();
}

bool writePdf(const ReportLayout& layout, const QString& path, const QString& documentTitle)
{
    QPdfWriter writer(path);
    writer.setPageLayout(pageLayoutFor(layout));
    writer.setTitle(documentTitle);
    writer.setCreator(ProgramTitle::Title);
    return paintPages(layout, writer, 0, layout.pageCount() - 1);
}

bool writePdf(int count, const LayoutMaker& layoutAt, const QString& path, const QString& documentTitle)
{
    QPdfWriter writer(path);
    writer.setTitle(documentTitle);
    writer.setCreator(ProgramTitle::Title);
    QPainter painter;
    for (int index = 0; index < count; ++index) {
        const std::shared_ptr<const ReportLayout> layout = layoutAt(index);
        // Each report's sheet and margins apply from its first page on.
        writer.setPageLayout(pageLayoutFor(*layout));
        if (index == 0 ? !painter.begin(&writer) : !writer.newPage())
            return false;
        for (int page = 0; page < layout->pageCount(); ++page) {
            if (page > 0 && !writer.newPage())
                return false;
            paintPage(*layout, page, painter);
        }
    }
    return painter.isActive() ? painter.end() : false;
}

} // namespace reports
