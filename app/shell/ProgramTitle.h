#pragma once

#include <QString>

// The program's title and version, shown in captions, message boxes and About.
namespace ProgramTitle {
inline const QString Title = QStringLiteral("Sodwick");
inline constexpr int Major = 2;
inline constexpr int Minor = 0;
}
