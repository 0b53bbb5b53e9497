#pragma once

#include <QWidget>
#include <memory>

class QComboBox;
class QSpinBox;

namespace reports {

class ReportLayout;
class ReportPageView;

// A report's preview window: the pages, page navigation, zoom, printing on the
// system's printers and saving as PDF. Its object name is the report's name and its
// caption the report's caption followed by the program title. Ctrl+P prints, Ctrl+Shift+S
// saves a PDF, Ctrl+E exports CSV, while the focus is in the preview.
class ReportPreview : public QWidget
{
    Q_OBJECT

public:
    explicit ReportPreview(std::shared_ptr<const ReportLayout> layout, QWidget* parent = nullptr);

    const ReportLayout& report() const { return *m_layout; }
    ReportPageView* pageView() const { return m_view; }

    // Room for a page across at a readable size; cascading gives child windows this.
    QSize sizeHint() const override { return {980, 700}; }

    // False, after telling the user, when the file cannot be written. Once written, the
    // folder is the one Save as PDF offers next, and the main window's status bar
    // says where the file went.
    bool saveAsPdf(const QString& path);
    // The report's rows as a CSV file; false, after telling the user, when the file
    // cannot be written.
    bool exportCsv(const QString& path);

public slots:
    void print();
    // Asks where, offering the report's file name in the folder of the last PDF.
    void saveAs();
    void exportRows();

private:
    QWidget* createToolBar();
    void showCurrentPage(int page);
    void applyZoomChoice(int index);

    std::shared_ptr<const ReportLayout> m_layout;
    ReportPageView* m_view;
    QSpinBox* m_pageBox = nullptr;
    QComboBox* m_zoomBox = nullptr;
};

} // namespace reports
