#include "MessageBox.h"

namespace ruro {
namespace {
MessageBoxHandler& installedHandler()
{
    static MessageBoxHandler handler;
    return handler;
}
}

void setMessageBoxHandler(MessageBoxHandler handler)
{
    installedHandler() = std::move(handler);
}

int messageBox(const QString& text, int style, const QString& title)
{
    if (const auto& handler = installedHandler())
        return handler(text, style, title);
    return style == MessageStyle::Question ? MessageAnswer::No : MessageAnswer::Ok;
}

} // namespace ruro
