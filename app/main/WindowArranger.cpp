#include "WindowArranger.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace WindowArranger {

namespace {

QList<QMdiSubWindow*> openWindows(QMdiArea* area)
{
    QList<QMdiSubWindow*> windows;
    const auto all = area->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow* window : all) {
        if (window->isVisible() && !window->isMinimized())
            windows.append(window);
    }
    return windows;
}

// Splits `length` into `parts` pieces whose sizes differ by at most one pixel.
int pieceStart(int length, int parts, int index)
{
    return int(qint64(length) * index / parts);
}

void tile(QMdiArea* area, Qt::Orientation direction)
{
    const QList<QMdiSubWindow*> windows = openWindows(area);
    if (windows.isEmpty())
        return;
    const QRect space = area->viewport()->rect();
    const int parts = int(windows.size());
    for (int i = 0; i < parts; ++i) {
        QMdiSubWindow* window = windows[i];
        if (window->isMaximized())
            window->showNormal();
        if (direction == Qt::Horizontal) {
            const int left = pieceStart(space.width(), parts, i);
            const int right = pieceStart(space.width(), parts, i + 1);
            window->setGeometry(left, 0, right - left, space.height());
        } else {
            const int top = pieceStart(space.height(), parts, i);
            const int bottom = pieceStart(space.height(), parts, i + 1);
            window->setGeometry(0, top, space.width(), bottom - top);
        }
    }
}

} // namespace

void tileSideBySide(QMdiArea* area)
{
    tile(area, Qt::Horizontal);
}

void tileStacked(QMdiArea* area)
{
    tile(area, Qt::Vertical);
}

void arrangeIcons(QMdiArea* area)
{
    const QRect space = area->viewport()->rect();
    int x = 0;
    int bottom = space.height();
    int rowHeight = 0;
    const auto windows = area->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow* window : windows) {
        if (!window->isMinimized())
            continue;
        const QSize size = window->size();
        if (x > 0 && x + size.width() > space.width()) {
            x = 0;
            bottom -= rowHeight;
            rowHeight = 0;
        }
        window->move(x, bottom - size.height());
        x += size.width();
        rowHeight = qMax(rowHeight, size.height());
    }
}

} // namespace WindowArranger
