#include "WindowArranger.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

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

// The window's contents never squeezed below their layout's minimum.
QSize keepMinimum(QMdiSubWindow* window)
{
    const QSize minimum = window->minimumSizeHint().expandedTo(window->minimumSize());
    window->setMinimumSize(minimum);
    return minimum;
}

// The area's client size as it is with no scroll bars: where arranged windows go.
QSize space(QMdiArea* area)
{
    return area->maximumViewportSize();
}

int titleStep(QMdiSubWindow* window)
{
    return window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window) + 4;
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
    const QSize room = space(area);
    const int parts = int(windows.size());
    const bool across = direction == Qt::Horizontal;
    const int length = across ? room.width() : room.height();
    // A window wider (or higher) than its share pushes the next one on: the row runs
    // past the area, which then scrolls, and no two windows overlap.
    QList<int> pieces;
    int edge = 0;
    for (int i = 0; i < parts; ++i) {
        QMdiSubWindow* window = windows[i];
        if (window->isMaximized())
            window->showNormal();
        const QSize minimum = keepMinimum(window);
        const int piece = qMax(pieceStart(length, parts, i + 1) - edge, across ? minimum.width() : minimum.height());
        pieces.append(piece);
        edge += piece;
    }
    // Room for the scroll bar that a row running past the area brings.
    const int scrollBar = edge > length ? area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area) : 0;
    const int breadth = (across ? room.height() : room.width()) - scrollBar;
    edge = 0;
    for (int i = 0; i < parts; ++i) {
        QMdiSubWindow* window = windows[i];
        const QSize minimum = window->minimumSize();
        if (across)
            window->setGeometry(edge, 0, pieces[i], qMax(breadth, minimum.height()));
        else
            window->setGeometry(0, edge, qMax(breadth, minimum.width()), pieces[i]);
        edge += pieces[i];
    }
}

// Where the cascade's `index`-th window goes and how large it is.
QRect cascadePlace(QMdiArea* area, QMdiSubWindow* window, int index)
{
    const QSize room = space(area);
    const QSize minimum = keepMinimum(window);
    const QSize wanted = window->sizeHint().expandedTo(minimum);
    const int step = titleStep(window);
    // Steps that still leave the window's minimum inside the area.
    const int stepsDown = qMax(1, (room.height() - minimum.height()) / step + 1);
    const int stepsAcross = qMax(1, (room.width() - minimum.width()) / step + 1);
    const int steps = qMin(stepsDown, stepsAcross);
    const QPoint corner(step * (index % steps), step * (index % steps));
    const QSize fits(qMax(minimum.width(), qMin(wanted.width(), room.width() - corner.x())),
                     qMax(minimum.height(), qMin(wanted.height(), room.height() - corner.y())));
    return QRect(corner, fits);
}

} // namespace

void cascade(QMdiArea* area)
{
    const QList<QMdiSubWindow*> windows = openWindows(area);
    for (int i = 0; i < windows.size(); ++i) {
        QMdiSubWindow* window = windows[i];
        if (window->isMaximized())
            window->showNormal();
        window->setGeometry(cascadePlace(area, window, i));
        window->raise();
    }
    if (QMdiSubWindow* active = area->activeSubWindow())
        active->raise();
}

void tileSideBySide(QMdiArea* area)
{
    tile(area, Qt::Horizontal);
}

void tileStacked(QMdiArea* area)
{
    tile(area, Qt::Vertical);
}

void placeNew(QMdiArea* area, QMdiSubWindow* window)
{
    const QList<QMdiSubWindow*> windows = openWindows(area);
    const qsizetype before = windows.contains(window) ? windows.indexOf(window) : windows.size();
    // In the area's visible part, wherever it is scrolled to.
    window->setGeometry(cascadePlace(area, window, int(before)));
}

void arrangeIcons(QMdiArea* area)
{
    const QRect room(QPoint(0, 0), space(area));
    int x = 0;
    int bottom = room.height();
    int rowHeight = 0;
    const auto windows = area->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow* window : windows) {
        if (!window->isMinimized())
            continue;
        const QSize size = window->size();
        if (x > 0 && x + size.width() > room.width()) {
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
