#pragma once

#include <QObject>

class QActionGroup;
class QMdiArea;
class QMenu;

// The open child windows listed at the end of the Window menu, as desktop programs
// with several documents list them: "&1 Edit Customer Account - Sodwick", numbered in
// the order they were opened, the active one checked; choosing one activates it.
// The list is made each time the menu opens.
class WindowMenu : public QObject
{
    Q_OBJECT

public:
    WindowMenu(QMenu* menu, QMdiArea* area);

    // Makes the list now, as the menu does when it opens.
    void update();

private:
    QMenu* m_menu;
    QMdiArea* m_area;
    QActionGroup* m_windows;
};
