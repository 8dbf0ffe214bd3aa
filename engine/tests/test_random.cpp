// The clock-seeded source: values within [0, n), every value reachable,
// and a fixed seed that repeats its sequence.
#include "engine/engine.h"

#include <gtest/gtest.h>

#include <vector>

namespace pomurako {
namespace {

class Uniform : public ::testing::TestWithParam<std::int32_t> {};

// The seed is fixed, so a pass or a failure repeats from run to run. Fifty draws per value leave
// an even source only about an e^-50 chance of missing a given one.
TEST_P(Uniform, StaysWithinAndReachesEveryValue)
{
    const std::int32_t n = GetParam();
    ClockRandomSource random(12345u);
    std::vector<int> seen(static_cast<std::size_t>(n), 0);
    const std::int32_t draws = n * 50;
    for (std::int32_t i = 0; i < draws; ++i) {
        const std::int32_t v = random.Uniform(n);
        // These two are assertions because v indexes seen next: a value outside [0, n) must end
        // the test before it writes past the vector.
        ASSERT_GE(v, 0);
        ASSERT_LT(v, n);
        ++seen[static_cast<std::size_t>(v)];
    }
    for (std::int32_t v = 0; v < n; ++v) EXPECT_GT(seen[static_cast<std::size_t>(v)], 0) << "value " << v;
}

INSTANTIATE_TEST_SUITE_P(Engine, Uniform, ::testing::Values(1, 2, 9, 10, 19, 20, 100, 1000, 9999, 10000));

TEST(ClockRandomSource, SameSeedSameSequence)
{
    ClockRandomSource first(2024u);
    ClockRandomSource second(2024u);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(first.Uniform(10000), second.Uniform(10000));
}

}  // namespace
}  // namespace pomurako
