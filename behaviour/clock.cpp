/*
 * Formats a UTC time as local text with its offset, and implements the system clock on top of
 * that. DeviceLocalTime asks the C library for the zone's offset and leaves the formatting to
 * LocalTimeText, which depends on its two arguments alone.
 */
#include "behaviour/local_time.h"
#include "behaviour/ports.h"

#include <chrono>
#include <cstdio>

namespace pomurako {

std::string LocalTimeText(std::int64_t utc, std::int64_t offset)
{
    using namespace std::chrono;
    // The offset is added first and the sum then split as if it were UTC: utc 0 with offset 32400
    // gives 1970-01-01T09:00:00+09:00.
    const sys_seconds local{seconds{utc + offset}};
    // floor, not a truncating cast: before 1970 a cast would round up to the next day and make the
    // time of day negative.
    const sys_days day = floor<days>(local);
    const year_month_day ymd{day};
    const hh_mm_ss hms{local - day};
    // The sign is printed apart, so the minutes must be positive: -12600 becomes 210, shown as
    // -03:30.
    const std::int64_t away = (offset < 0 ? -offset : offset) / 60;
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d%c%02d:%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                  static_cast<int>(hms.seconds().count()), offset < 0 ? '-' : '+', static_cast<int>(away / 60),
                  static_cast<int>(away % 60));
    return text;
}

std::string DeviceLocalTime(std::time_t utc)
{
    std::tm local{};
    if (localtime_r(&utc, &local) == nullptr) return {};
    return LocalTimeText(static_cast<std::int64_t>(utc), local.tm_gmtoff);
}

std::string SystemClock::LocalTime() const { return DeviceLocalTime(std::time(nullptr)); }

// Steady, so setting the device's clock does not disturb it; only differences between two readings
// mean anything.
double SystemClock::Seconds() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace pomurako
