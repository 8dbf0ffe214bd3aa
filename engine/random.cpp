/*
 * Feeds a Mersenne Twister from the clock or from a given number and draws uniform integers from
 * it; the same given seed repeats the same draws.
 */
#include "engine/engine.h"

#include <chrono>

namespace pomurako {

namespace {

std::mt19937 SeededFromClock()
{
    const auto ticks = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    std::seed_seq seed{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
    return std::mt19937(seed);
}

}  // namespace

ClockRandomSource::ClockRandomSource() : generator_(SeededFromClock()) {}

ClockRandomSource::ClockRandomSource(std::uint32_t seed) : generator_(seed) {}

std::int32_t ClockRandomSource::Uniform(std::int32_t n)
{
    // With n of 0 the upper bound below would be -1, under the lower one.
    if (n <= 1) return 0;
    // libstdc++ maps a 32-bit engine without bias (multiply and reject).
    std::uniform_int_distribution<std::int32_t> pick(0, n - 1);
    return pick(generator_);
}

}  // namespace pomurako
