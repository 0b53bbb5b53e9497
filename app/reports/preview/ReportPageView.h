#pragma once

#include <QAbstractScrollArea>
#include <memory>

namespace reports {

class ReportLayout;

// The pages of a report one under another, as on paper. Only the pages in sight are
// painted, each straight from the layout when it comes into view, so a report of
// thousands of pages opens at once and costs no memory per page.
class ReportPageView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    enum class ZoomMode { FitWidth, FitPage, Fixed };

    explicit ReportPageView(QWidget* parent = nullptr);

    void setReport(std::shared_ptr<const ReportLayout> layout);

    ZoomMode zoomMode() const { return m_zoomMode; }
    double zoom() const { return m_zoom; }
    void setZoomMode(ZoomMode mode);
    // A fixed zoom: 1.0 shows the page at its printed size.
    void setZoom(double zoom);

    // Zero-based; the page at the top of the view.
    int currentPage() const;

public slots:
    void goToPage(int page);

signals:
    void currentPageChanged(int page);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QSizeF sheetSize() const; // in pixels at zoom 1
    double scale() const;     // pixels of the view per twip
    int pageStride() const;   // pixels from one page's top to the next
    QRect pageRect(int page) const;
    // The page last announced: what the user sees, kept while the view is resized
    // or zoomed, when the line that picks the current page moves.
    int shownPage() const;
    void fitZoom();
    void updateScrollBars();

    std::shared_ptr<const ReportLayout> m_layout;
    ZoomMode m_zoomMode = ZoomMode::FitWidth;
    double m_zoom = 1.0;
    int m_lastReportedPage = -1;
};

} // namespace reports
