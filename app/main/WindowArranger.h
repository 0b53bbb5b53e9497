#pragma once

class QMdiArea;

// The Window menu's arrangements that QMdiArea does not offer itself.
namespace WindowArranger {

// "Tile Vertically": the open child windows side by side, each as high as the area.
void tileSideBySide(QMdiArea* area);

// "Tile Horizontally": the open child windows one above the other, each as wide as
// the area.
void tileStacked(QMdiArea* area);

// "Arrange Icons": the minimised child windows lined up from the bottom left corner.
void arrangeIcons(QMdiArea* area);

} // namespace WindowArranger
