#pragma once

class QMdiArea;
class QMdiSubWindow;

// The Window menu's arrangements. Each keeps every child window at least at its
// minimum size, so that no form is squashed until its controls overlap; what does not
// fit in the area is reached through the area's scroll bars.
namespace WindowArranger {

// "Cascade": each window a title bar's height below and right of the one before,
// as large as it wants to be but no larger than what the area has left; back to the
// top left corner when the next would start too far down.
void cascade(QMdiArea* area);

// "Tile Vertically": the open child windows side by side, each as high as the area.
void tileSideBySide(QMdiArea* area);

// "Tile Horizontally": the open child windows one above the other, each as wide as
// the area.
void tileStacked(QMdiArea* area);

// "Arrange Icons": the minimised child windows lined up from the bottom left corner.
void arrangeIcons(QMdiArea* area);

// A new child window: never smaller than its contents' minimum, at its wanted size
// where the area has room, and inside the visible area, after the windows already
// open as a cascade would place it.
void placeNew(QMdiArea* area, QMdiSubWindow* window);

} // namespace WindowArranger
