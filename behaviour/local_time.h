// The time of a record as both shells write it: local time with its offset
// from UTC, to the second, 2026-12-16T09:05:31+09:00.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace pomurako {

// utc: whole seconds since the epoch; offset: seconds the local clock is
// ahead of UTC at that moment (negative west of Greenwich). The offset is
// written in whole minutes, any seconds of it dropped.
std::string LocalTimeText(std::int64_t utc, std::int64_t offset);

// The moment in the device's own time zone (TZ, or the system's).
std::string DeviceLocalTime(std::time_t utc);

}  // namespace pomurako
