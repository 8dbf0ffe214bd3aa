#include "behaviour/ports.h"

#include <chrono>
#include <ctime>
#include <string_view>

namespace pomurako {

std::string SystemClock::LocalTime() const
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // strftime's %z is +0900; the records want +09:00.
    char text[40];
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local);
    if (n < 5) return {};
    const std::string_view s(text, n);
    return std::string(s.substr(0, n - 2)) + ':' + std::string(s.substr(n - 2));
}

double SystemClock::Seconds() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace pomurako
