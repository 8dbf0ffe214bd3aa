#include "behaviour/local_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace pomurako {
namespace {

struct TextCase {
    std::int64_t utc;
    std::int64_t offset;
    const char* text;
};

class LocalTimes : public ::testing::TestWithParam<TextCase> {};

TEST_P(LocalTimes, WrittenWithTheOffsetInMinutes)
{
    EXPECT_EQ(LocalTimeText(GetParam().utc, GetParam().offset), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Offsets, LocalTimes,
    ::testing::Values(TextCase{1797379531, 9 * 3600, "2026-12-16T09:05:31+09:00"},
                      TextCase{1797379531, 0, "2026-12-16T00:05:31+00:00"},
                      // The day before in the west; the new year in the east.
                      TextCase{1797379531, -5 * 3600, "2026-12-15T19:05:31-05:00"},
                      TextCase{1798729200, 9 * 3600, "2027-01-01T00:00:00+09:00"},
                      TextCase{1798729200, 14 * 3600, "2027-01-01T05:00:00+14:00"},
                      TextCase{1797379531, 5 * 3600 + 45 * 60, "2026-12-16T05:50:31+05:45"},
                      TextCase{1797379531, -(3 * 3600 + 30 * 60), "2026-12-15T20:35:31-03:30"},
                      TextCase{1835461200, 9 * 3600, "2028-03-01T03:20:00+09:00"},
                      TextCase{1835461200, -5 * 3600, "2028-02-29T13:20:00-05:00"},
                      TextCase{-1, 0, "1969-12-31T23:59:59+00:00"},
                      // A local mean time of the past: the clock keeps its
                      // seconds, the offset is written in whole minutes.
                      TextCase{0, 9 * 3600 + 18 * 60 + 59, "1970-01-01T09:18:59+09:18"},
                      TextCase{0, -75, "1969-12-31T23:58:45-00:01"}));

// The device's zone, from TZ, at the instants its clocks change.
class DeviceZone : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
    }
    void TearDown() override
    {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    static std::string At(const char* tz, std::time_t utc)
    {
        setenv("TZ", tz, 1);
        tzset();
        return DeviceLocalTime(utc);
    }

private:
    std::optional<std::string> saved_;
};

TEST_F(DeviceZone, EachSideOfTheChangesOfTheClock)
{
    struct Case {
        const char* tz;
        std::time_t utc;
        const char* text;
    };
    const Case cases[] = {
        {"JST-9", 1797379531, "2026-12-16T09:05:31+09:00"},
        {"UTC0", 1797379531, "2026-12-16T00:05:31+00:00"},
        {"<+0545>-5:45", 1797379531, "2026-12-16T05:50:31+05:45"},
        // New York: the clock goes from 2:00 to 3:00 in March, back to 1:00 in November.
        {"EST5EDT,M3.2.0,M11.1.0", 1772953199, "2026-03-08T01:59:59-05:00"},
        {"EST5EDT,M3.2.0,M11.1.0", 1772953200, "2026-03-08T03:00:00-04:00"},
        {"EST5EDT,M3.2.0,M11.1.0", 1793512799, "2026-11-01T01:59:59-04:00"},
        {"EST5EDT,M3.2.0,M11.1.0", 1793512800, "2026-11-01T01:00:00-05:00"},
        // Half an hour off, in summer too.
        {"NST3:30NDT,M3.2.0,M11.1.0", 1772947799, "2026-03-08T01:59:59-03:30"},
        {"NST3:30NDT,M3.2.0,M11.1.0", 1772947800, "2026-03-08T03:00:00-02:30"},
        // The south: summer time ends in April, at 3:00 back to 2:00.
        {"AEST-10AEDT,M10.1.0,M4.1.0/3", 1775318399, "2026-04-05T02:59:59+11:00"},
        {"AEST-10AEDT,M10.1.0,M4.1.0/3", 1775318400, "2026-04-05T02:00:00+10:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(At(c.tz, c.utc), c.text) << c.tz << " at " << c.utc;
}

}  // namespace
}  // namespace pomurako
