#pragma once

#include <QString>

// The program's title and version, shown in captions, message boxes and About.
namespace ProgramTitle {
inline const QString Title = QStringLiteral("Sodwick");
inline constexpr int Major = 2;
inline constexpr int Minor = 0;

// The maker's web address (splash, report footers) and the product page that
// "Check For Updates" opens.
inline const QString MakerWebAddress = QStringLiteral("www.marshden.example");
inline const QString ProductPage = QStringLiteral("https://www.marshden.example/sodwick/");

// "2.0"
inline QString versionText()
{
    return QString::number(Major) + QLatin1Char('.') + QString::number(Minor);
}

// The main window's caption: "Sodwick  -  2.0".
inline QString mainCaption()
{
    return Title + QStringLiteral("  -  ") + versionText();
}

// A child window's caption: its heading, then the program, so that tiled and minimised
// windows can be told apart: "Edit Customer Account - Sodwick".
inline QString childCaption(const QString& heading)
{
    return heading + QStringLiteral(" - ") + Title;
}
}
