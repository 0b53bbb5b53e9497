#pragma once

#include "RuroExport.h"

#include <QString>
#include <functional>

namespace ruro {

// Styles and answers of the system's message boxes.
namespace MessageStyle {
inline constexpr int OkOnly = 0;
inline constexpr int Critical = 16;
inline constexpr int Exclamation = 48;
inline constexpr int Information = 64;
inline constexpr int Question = 292; // Yes and No, No being the default
}

namespace MessageAnswer {
inline constexpr int Ok = 1;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
}

using MessageBoxHandler = std::function<int(const QString& text, int style, const QString& title)>;

// The store never shows a window itself: the program installs a handler that does,
// tests install one that answers from a script.
RURO_EXPORT void setMessageBoxHandler(MessageBoxHandler handler);

// Asks the installed handler. Without one, nothing blocks: a question is answered
// No and anything else OK.
RURO_EXPORT int messageBox(const QString& text, int style, const QString& title);

} // namespace ruro
