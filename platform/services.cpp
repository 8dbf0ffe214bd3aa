#include "platform/services.h"

#include "platform/picture.h"

#include <exception>
#include <utility>

namespace pomurako::platform {

void RunGuarded(ErrorReporter& errors, const std::function<void()>& handler) noexcept
{
    QString text;
    try {
        if (handler) handler();
        return;
    } catch (const PictureError& e) {
        text = e.Text();
    } catch (const std::exception& e) {
        text = QString::fromUtf8(e.what());
    } catch (...) {
        text = QStringLiteral("思いがけないエラーが起きました。");
    }
    // Shown outside the handlers above, so that the box's own event loop
    // does not run with an exception in flight.
    try {
        errors.ShowError(text);
    } catch (...) {
        // Nothing may reach Qt's event loop, not even from the reporter.
    }
}

std::function<void()> Guard(ErrorReporter& errors, std::function<void()> handler)
{
    if (!handler) return {};
    return [&errors, handler = std::move(handler)] { RunGuarded(errors, handler); };
}

std::function<void(MouseButton)> Guard(ErrorReporter& errors, std::function<void(MouseButton)> handler)
{
    if (!handler) return {};
    return [&errors, handler = std::move(handler)](MouseButton button) {
        RunGuarded(errors, [&handler, button] { handler(button); });
    };
}

}  // namespace pomurako::platform
