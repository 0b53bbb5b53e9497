#include "HelpWindow.h"

#include "shell/ProgramTitle.h"

#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QVBoxLayout>

HelpWindow::HelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_browser(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("frmHelp"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(ProgramTitle::Title + QStringLiteral(" Help"));
    m_browser->setObjectName(QStringLiteral("helpBrowser"));
    m_browser->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    resize(640, 560);
}

HelpWindow* HelpWindow::showContents(const QString& helpFile)
{
    return showTopic(helpFile, QStringLiteral("contents"));
}

HelpWindow* HelpWindow::showTopic(const QString& helpFile, const QString& topic)
{
    static QPointer<HelpWindow> window;
    if (!QFileInfo(helpFile).isFile())
        return nullptr;
    if (!window)
        window = new HelpWindow;
    window->m_browser->setSource(QUrl::fromLocalFile(helpFile), QTextDocument::HtmlResource);
    window->show();
    window->raise();
    window->activateWindow();
    // Once shown, when the page is laid out at the window's width.
    window->m_browser->scrollToAnchor(topic.isEmpty() ? QStringLiteral("contents") : topic);
    return window;
}
