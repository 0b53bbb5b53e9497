#pragma once

#include <QFont>
#include <QStringList>

// The program's fonts by the names its windows were designed with, followed by the
// look-alikes a Debian desktop has, so that the nearest one shows.
namespace Fonts {

inline QFont named(const QString& family, int pointSize = -1, bool bold = false)
{
    QFont font;
    QStringList families{family};
    if (family == QLatin1String("Comic Sans MS"))
        families << QStringLiteral("URW Chancery L") << QStringLiteral("DejaVu Serif");
    families << QStringLiteral("DejaVu Sans") << QStringLiteral("Liberation Sans");
    font.setFamilies(families);
    if (pointSize > 0)
        font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

inline QFont verdana(int pointSize = -1, bool bold = false)
{
    return named(QStringLiteral("Verdana"), pointSize, bold);
}

inline QFont comicSans(int pointSize = -1, bool bold = false)
{
    return named(QStringLiteral("Comic Sans MS"), pointSize, bold);
}

inline QFont sansSerif(int pointSize = -1, bool bold = false)
{
    return named(QStringLiteral("MS Sans Serif"), pointSize, bold);
}

} // namespace Fonts
