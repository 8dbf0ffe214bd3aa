#include "platform/services.h"

#include <exception>

namespace pomurako::platform {

void RunGuarded(ErrorReporter& errors, const std::function<void()>& handler) noexcept
{
    QString text;
    try {
        if (handler) handler();
        return;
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

}  // namespace pomurako::platform
