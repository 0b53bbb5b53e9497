#pragma once

#include <QSize>
#include <QWidget>

// The forms were laid out in twips, 1440 to the inch; these give the pixels of the
// screen a widget is on.
namespace Twips {

inline int toPixels(const QWidget* widget, int twips)
{
    return twips * widget->logicalDpiX() / 1440;
}

inline QSize toPixels(const QWidget* widget, QSize twips)
{
    return {twips.width() * widget->logicalDpiX() / 1440, twips.height() * widget->logicalDpiY() / 1440};
}

} // namespace Twips
