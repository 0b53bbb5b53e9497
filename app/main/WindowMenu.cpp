#include "WindowMenu.h"

#include <QActionGroup>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

WindowMenu::WindowMenu(QMenu* menu, QMdiArea* area)
    : QObject(menu)
    , m_menu(menu)
    , m_area(area)
    , m_windows(new QActionGroup(this))
{
    m_windows->setExclusive(true);
    connect(menu, &QMenu::aboutToShow, this, &WindowMenu::update);
}

void WindowMenu::update()
{
    const auto old = m_windows->actions();
    for (QAction* action : old) {
        m_menu->removeAction(action);
        delete action;
    }
    const QList<QMdiSubWindow*> windows = m_area->subWindowList(QMdiArea::CreationOrder);
    if (windows.isEmpty())
        return;
    QAction* separator = m_menu->addSeparator();
    m_windows->addAction(separator);
    for (qsizetype i = 0; i < windows.size(); ++i) {
        QMdiSubWindow* window = windows[i];
        const QString title = window->windowTitle().replace(QLatin1Char('&'), QStringLiteral("&&"));
        // Access keys 1 to 9; the windows after the ninth are numbered without one.
        const QString number = i < 9 ? QStringLiteral("&%1 ").arg(i + 1) : QStringLiteral("%1 ").arg(i + 1);
        QAction* action = m_menu->addAction(number + title);
        action->setObjectName(QStringLiteral("mnuWindowList_%1").arg(i + 1));
        action->setCheckable(true);
        action->setChecked(window == m_area->activeSubWindow());
        m_windows->addAction(action);
        connect(action, &QAction::triggered, window, [this, window] {
            if (window->isMinimized())
                window->showNormal();
            m_area->setActiveSubWindow(window);
        });
    }
}
