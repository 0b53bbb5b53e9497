#include "ReportPreview.h"

#include "ReportFiles.h"
#include "ReportPageView.h"
#include "reports/engine/ReportLayout.h"
#include "reports/engine/ReportOutput.h"
#include "reports/export/CsvExport.h"

#include "Error.h"
#include "MessageBox.h"
#include "shell/FileDialogs.h"
#include "shell/PrintDialogs.h"
#include "shell/ProgramTitle.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QPrinter>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace reports {

namespace {

// The theme's printer icon, or a drawn one where the desktop has no icon theme, so
// that Print is always the printer icon at the upper left of the window.
QIcon printerIcon()
{
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(60, 60, 60), 1.5));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(7, 3, 10, 7));    // paper going in
    painter.setBrush(QColor(150, 150, 150));
    painter.drawRoundedRect(QRectF(3, 9, 18, 9), 2, 2); // the printer
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(7, 15, 10, 6));   // paper coming out
    painter.end();
    return QIcon::fromTheme(QStringLiteral("document-print"), QIcon(pixmap));
}

// Zoom choices: a fit, or a fixed zoom in percent.
struct ZoomChoice
{
    const char* text;
    ReportPageView::ZoomMode mode;
    double zoom;
};
constexpr ZoomChoice ZoomChoices[] = {
    {"Fit Width", ReportPageView::ZoomMode::FitWidth, 0},
    {"Whole Page", ReportPageView::ZoomMode::FitPage, 0},
    {"50%", ReportPageView::ZoomMode::Fixed, 0.5},
    {"75%", ReportPageView::ZoomMode::Fixed, 0.75},
    {"100%", ReportPageView::ZoomMode::Fixed, 1.0},
    {"125%", ReportPageView::ZoomMode::Fixed, 1.25},
    {"150%", ReportPageView::ZoomMode::Fixed, 1.5},
    {"200%", ReportPageView::ZoomMode::Fixed, 2.0},
};

class WaitPointer
{
public:
    WaitPointer() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitPointer() { QGuiApplication::restoreOverrideCursor(); }
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;
};

} // namespace

ReportPreview::ReportPreview(std::shared_ptr<const ReportLayout> layout, QWidget* parent)
    : QWidget(parent)
    , m_layout(std::move(layout))
    , m_view(new ReportPageView(this))
{
    setObjectName(m_layout->definition().name);
    setWindowTitle(ProgramTitle::childCaption(m_layout->definition().captionSuffix.section(QStringLiteral("  -  "), 1)));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(createToolBar());
    column->addWidget(m_view, 1);

    connect(m_view, &ReportPageView::currentPageChanged, this, &ReportPreview::showCurrentPage);
    m_view->setReport(m_layout);
}

QWidget* ReportPreview::createToolBar()
{
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("tbPreview"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    QAction* printAction = bar->addAction(printerIcon(), tr("Print..."), this, &ReportPreview::print);
    printAction->setObjectName(QStringLiteral("actPrint"));
    printAction->setShortcut(QKeySequence::Print);
    // Several previews may be open: each answers the keys only while it has the focus.
    printAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(printAction);
    printAction->setToolTip(tr("Print the report (Ctrl+P)"));
    QAction* saveAction = bar->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton), tr("Save as PDF..."),
                                         this, &ReportPreview::saveAs);
    saveAction->setObjectName(QStringLiteral("actSavePdf"));
    saveAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    saveAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    saveAction->setToolTip(tr("Save the report as a PDF file (Ctrl+Shift+S)"));
    addAction(saveAction);
    QAction* exportAction = bar->addAction(tr("Export CSV..."), this, &ReportPreview::exportRows);
    exportAction->setObjectName(QStringLiteral("actExportCsv"));
    exportAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    exportAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    exportAction->setToolTip(tr("Save the report's rows as a CSV file for a spreadsheet (Ctrl+E)"));
    addAction(exportAction);
    bar->addSeparator();

    const auto navigate = [this, bar](QStyle::StandardPixmap icon, const QString& text, auto target) {
        QAction* action = bar->addAction(style()->standardIcon(icon), text, this, [this, target] {
            m_view->goToPage(target(m_view->currentPage(), m_layout->pageCount()));
        });
        action->setToolTip(text);
        bar->widgetForAction(action)->setProperty("toolButtonStyle", int(Qt::ToolButtonIconOnly));
        return action;
    };
    navigate(QStyle::SP_MediaSkipBackward, tr("First Page"), [](int, int) { return 0; });
    navigate(QStyle::SP_MediaSeekBackward, tr("Previous Page"), [](int page, int) { return page - 1; });

    m_pageBox = new QSpinBox(bar);
    m_pageBox->setRange(1, std::max(1, m_layout->pageCount()));
    m_pageBox->setAccelerated(true);
    m_pageBox->setToolTip(tr("Page"));
    bar->addWidget(new QLabel(tr(" Page "), bar));
    bar->addWidget(m_pageBox);
    bar->addWidget(new QLabel(tr(" of %1 ").arg(m_layout->pageCount()), bar));
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int page) {
        if (page - 1 != m_view->currentPage())
            m_view->goToPage(page - 1);
    });

    navigate(QStyle::SP_MediaSeekForward, tr("Next Page"), [](int page, int) { return page + 1; });
    navigate(QStyle::SP_MediaSkipForward, tr("Last Page"), [](int, int count) { return count - 1; });
    bar->addSeparator();

    bar->addWidget(new QLabel(tr(" Zoom "), bar));
    m_zoomBox = new QComboBox(bar);
    for (const ZoomChoice& choice : ZoomChoices)
        m_zoomBox->addItem(tr(choice.text));
    bar->addWidget(m_zoomBox);
    connect(m_zoomBox, &QComboBox::currentIndexChanged, this, &ReportPreview::applyZoomChoice);
    return bar;
}

void ReportPreview::applyZoomChoice(int index)
{
    if (index < 0 || index >= int(std::size(ZoomChoices)))
        return;
    const ZoomChoice& choice = ZoomChoices[index];
    if (choice.mode == ReportPageView::ZoomMode::Fixed)
        m_view->setZoom(choice.zoom);
    else
        m_view->setZoomMode(choice.mode);
}

void ReportPreview::showCurrentPage(int page)
{
    const QSignalBlocker quiet(m_pageBox);
    m_pageBox->setValue(page + 1);
}

void ReportPreview::print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(pageLayoutFor(*m_layout));
    printer.setDocName(windowTitle());
    printer.setFromTo(1, m_layout->pageCount());

    if (!PrintDialogs::choosePrinter(printer, this, 1, m_layout->pageCount()))
        return;

    int first = 0;
    int last = m_layout->pageCount() - 1;
    if (printer.printRange() == QPrinter::PageRange) {
        first = std::max(printer.fromPage(), 1) - 1;
        last = std::min(printer.toPage(), m_layout->pageCount()) - 1;
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        first = last = m_view->currentPage();
    }
    const WaitPointer wait;
    paintPages(*m_layout, printer, first, last);
}

void ReportPreview::saveAs()
{
    const QString suggested = QDir(lastPdfFolder()).filePath(reportFileName(*m_layout, QStringLiteral(".pdf")));
    const QString path = FileDialogs::saveFileName(this, tr("Save as PDF"), suggested, tr("PDF files (*.pdf)"));
    if (!path.isEmpty())
        saveAsPdf(path);
}

bool ReportPreview::saveAsPdf(const QString& path)
{
    bool written;
    {
        const WaitPointer wait;
        written = writePdf(*m_layout, path, windowTitle());
    }
    if (!written) {
        ruro::messageBox(QStringLiteral("The report could not be saved as %1. ").arg(QDir::toNativeSeparators(path)),
                         ruro::MessageStyle::Critical, ProgramTitle::Title);
        return false;
    }
    const QFileInfo saved(path);
    setLastPdfFolder(saved.absolutePath());
    // The main window's status bar tells where the file went, once the dialog is gone.
    if (auto* main = qobject_cast<QMainWindow*>(window())) {
        main->statusBar()->show();
        main->statusBar()->showMessage(tr("Saved %1").arg(QDir::toNativeSeparators(saved.absoluteFilePath())));
    }
    return true;
}

void ReportPreview::exportRows()
{
    const QString suggested = QDir::home().filePath(reportFileName(*m_layout, QStringLiteral(".csv")));
    const QString path = FileDialogs::saveFileName(this, tr("Export CSV"), suggested, tr("CSV files (*.csv)"));
    if (!path.isEmpty())
        exportCsv(path);
}

bool ReportPreview::exportCsv(const QString& path)
{
    try {
        const WaitPointer wait;
        writeCsv(m_layout->rows(), path);
        return true;
    } catch (const ruro::Error& error) {
        ruro::messageBox(error.description(), ruro::MessageStyle::Critical, ProgramTitle::Title);
        return false;
    }
}

} // namespace reports
