#include "ReportPageView.h"

#include "reports/engine/PagePainter.h"
#include "reports/engine/ReportLayout.h"

#include <QPainter>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace reports {

namespace {
constexpr int Gap = 16; // around and between pages, in pixels
constexpr double MinimumZoom = 0.1;
constexpr double MaximumZoom = 8.0;
}

ReportPageView::ReportPageView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
}

void ReportPageView::setReport(std::shared_ptr<const ReportLayout> layout)
{
    m_layout = std::move(layout);
    fitZoom();
    updateScrollBars();
    verticalScrollBar()->setValue(0);
    viewport()->update();
    m_lastReportedPage = 0;
    emit currentPageChanged(0);
}

void ReportPageView::setZoomMode(ZoomMode mode)
{
    const int page = shownPage();
    m_zoomMode = mode;
    fitZoom();
    updateScrollBars();
    goToPage(page);
    viewport()->update();
}

void ReportPageView::setZoom(double zoom)
{
    const int page = shownPage();
    m_zoomMode = ZoomMode::Fixed;
    m_zoom = std::clamp(zoom, MinimumZoom, MaximumZoom);
    updateScrollBars();
    goToPage(page);
    viewport()->update();
}

QSizeF ReportPageView::sheetSize() const
{
    if (!m_layout)
        return {};
    const double pixelsPerTwip = viewport()->logicalDpiX() / double(TwipsPerInch);
    return QSizeF(m_layout->sheetWidth() * pixelsPerTwip, m_layout->sheetHeight() * pixelsPerTwip);
}

double ReportPageView::scale() const
{
    return m_zoom * viewport()->logicalDpiX() / double(TwipsPerInch);
}

void ReportPageView::fitZoom()
{
    const QSizeF sheet = sheetSize();
    if (sheet.isEmpty() || m_zoomMode == ZoomMode::Fixed)
        return;
    const double byWidth = (viewport()->width() - 2 * Gap) / sheet.width();
    const double byHeight = (viewport()->height() - 2 * Gap) / sheet.height();
    const double fitted = m_zoomMode == ZoomMode::FitWidth ? byWidth : std::min(byWidth, byHeight);
    m_zoom = std::clamp(fitted, MinimumZoom, MaximumZoom);
}

int ReportPageView::pageStride() const
{
    return int(std::lround(sheetSize().height() * m_zoom)) + Gap;
}

QRect ReportPageView::pageRect(int page) const
{
    const QSizeF sheet = sheetSize() * m_zoom;
    const int width = int(std::lround(sheet.width()));
    const int height = int(std::lround(sheet.height()));
    const int left = std::max(Gap, (viewport()->width() - width) / 2) - horizontalScrollBar()->value();
    const int top = Gap + page * pageStride() - verticalScrollBar()->value();
    return QRect(left, top, width, height);
}

void ReportPageView::updateScrollBars()
{
    if (!m_layout) {
        verticalScrollBar()->setRange(0, 0);
        horizontalScrollBar()->setRange(0, 0);
        return;
    }
    const QSizeF sheet = sheetSize() * m_zoom;
    const int pageHeight = int(std::lround(sheet.height()));
    const int contentHeight = Gap + m_layout->pageCount() * (pageHeight + Gap);
    const int contentWidth = int(std::lround(sheet.width())) + 2 * Gap;
    verticalScrollBar()->setRange(0, std::max(0, contentHeight - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(std::max(1, pageHeight / 20));
    horizontalScrollBar()->setRange(0, std::max(0, contentWidth - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(std::max(1, contentWidth / 20));
}

int ReportPageView::currentPage() const
{
    if (!m_layout || m_layout->pageCount() == 0)
        return 0;
    const int stride = pageStride();
    // The page that holds the line a third of the way down the view.
    const int line = verticalScrollBar()->value() + viewport()->height() / 3 - Gap;
    return std::clamp(line / stride, 0, m_layout->pageCount() - 1);
}

int ReportPageView::shownPage() const
{
    return m_lastReportedPage >= 0 ? m_lastReportedPage : currentPage();
}

void ReportPageView::goToPage(int page)
{
    if (!m_layout)
        return;
    page = std::clamp(page, 0, m_layout->pageCount() - 1);
    verticalScrollBar()->setValue(page * pageStride());
    m_lastReportedPage = -1;
    scrollContentsBy(0, 0);
}

void ReportPageView::scrollContentsBy(int, int)
{
    viewport()->update();
    const int page = currentPage();
    if (page != m_lastReportedPage) {
        m_lastReportedPage = page;
        emit currentPageChanged(page);
    }
}

void ReportPageView::keyPressEvent(QKeyEvent* event)
{
    if (m_layout && event->key() == Qt::Key_Home)
        goToPage(0);
    else if (m_layout && event->key() == Qt::Key_End)
        goToPage(m_layout->pageCount() - 1);
    else
        QAbstractScrollArea::keyPressEvent(event);
}

void ReportPageView::resizeEvent(QResizeEvent* event)
{
    const int page = shownPage();
    QAbstractScrollArea::resizeEvent(event);
    fitZoom();
    updateScrollBars();
    if (m_zoomMode != ZoomMode::Fixed)
        goToPage(page);
}

void ReportPageView::paintEvent(QPaintEvent* event)
{
    if (!m_layout)
        return;
    QPainter painter(viewport());
    const double pixelsPerTwip = scale();
    const auto& page = m_layout->definition().page;
    const int firstInSight = std::max(0, (verticalScrollBar()->value() - Gap) / pageStride());
    for (int index = firstInSight; index < m_layout->pageCount(); ++index) {
        const QRect sheet = pageRect(index);
        if (sheet.top() > event->rect().bottom())
            break;
        if (sheet.bottom() < event->rect().top())
            continue;
        painter.fillRect(sheet.translated(3, 3), palette().color(QPalette::Shadow));
        painter.fillRect(sheet, Qt::white);
        painter.save();
        painter.setClipRect(sheet);
        painter.translate(sheet.left() + m_layout->leftMargin() * pixelsPerTwip,
                          sheet.top() + page.topMargin * pixelsPerTwip);
        painter.scale(m_zoom, m_zoom);
        paintPage(*m_layout, index, painter);
        painter.restore();
    }
}

} // namespace reports
