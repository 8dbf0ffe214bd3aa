// Walks every pair a draw can produce through the rejection test the draw
// itself calls, and checks how many pass and what the passing pairs span.
#include "engine/draw_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>

namespace pomurako {
namespace {

// An inclusive range that grows to cover what Add feeds it. It starts inverted, with min above
// max, so a span that never took a value matches no expected span in the tables.
struct Span {
    std::int32_t min = std::numeric_limits<std::int32_t>::max();
    std::int32_t max = std::numeric_limits<std::int32_t>::min();
    // Both ends are updated on each call, since the first value has to replace both starting
    // limits: after Add(5) alone the span is 5 to 5.
    void Add(std::int32_t v)
    {
        min = std::min(min, v);
        max = std::max(max, v);
    }
    bool operator==(const Span&) const = default;
};

// Lets a failed EXPECT_EQ show a span as, say, 1 to 9.
std::ostream& operator<<(std::ostream& os, const Span& s) { return os << s.min << " to " << s.max; }

// Here pairs covers everything the bounds can produce, while passing and the three spans cover
// accepted pairs alone.
struct Tally {
    std::int64_t passing = 0;
    std::int64_t pairs = 0;
    Span upper;
    Span lower;
    Span result;
};

// Rows are filled by position, so reordering the fields means reordering the tables. The first
// three fields choose the rule; the rest is what Walk must find.
struct DomainCase {
    std::int32_t kind;
    std::int32_t range;
    std::int32_t mode;
    std::int64_t passing;
    std::int64_t pairs;
    Span upper;
    Span lower;
    Span result;
};

// gtest picks this up for failure messages, for example addition range 2 mode 1. Every kind but
// KIND_ADDITION prints as subtraction.
void PrintTo(const DomainCase& c, std::ostream* os)
{
    *os << (c.kind == KIND_ADDITION ? "addition" : "subtraction") << " range " << c.range << " mode " << c.mode;
}

// Goes through the raw draws, which start at 0, and shifts them by the offsets into operands.
// Addition range 0 has 9 by 9 draws with offset 1, so raw 0 to 8 become 1 to 9. The sign is +1 for
// sums and -1 for differences.
template <class Rejects>
Tally Walk(const draw::DrawBounds& d, std::int32_t sign, Rejects rejects)
{
    Tally t;
    // One factor is widened first so that the product is worked out in 64 bits; the largest case
    // has 10000 * 10000 pairs.
    t.pairs = std::int64_t{d.upperCount} * d.lowerCount;
    for (std::int32_t ra = 0; ra < d.upperCount; ++ra) {
        const std::int32_t a = ra + d.upperOffset;
        for (std::int32_t rb = 0; rb < d.lowerCount; ++rb) {
            const std::int32_t b = rb + d.lowerOffset;
            if (rejects(a, b)) continue;
            ++t.passing;
            t.upper.Add(a);
            t.lower.Add(b);
            t.result.Add(a + sign * b);
        }
    }
    return t;
}

// Uses EXPECT rather than ASSERT, so one run reports every difference. A wrong pairs points at the
// bounds; a wrong passing with pairs right points at the rejection or the offsets.
void ExpectTally(const Tally& t, const DomainCase& c)
{
    EXPECT_EQ(t.pairs, c.pairs);
    EXPECT_EQ(t.passing, c.passing);
    EXPECT_EQ(t.upper, c.upper);
    EXPECT_EQ(t.lower, c.lower);
    EXPECT_EQ(t.result, c.result);
}

class AdditionDomain : public ::testing::TestWithParam<DomainCase> {};

TEST_P(AdditionDomain, PassingPairsMatchTheYield)
{
    const DomainCase& c = GetParam();
    const std::optional<draw::DrawBounds> bounds = draw::AdditionBounds(c.range, c.mode);
    // Must stop the test here, since dereferencing an empty optional below is undefined.
    ASSERT_TRUE(bounds.has_value());
    const Tally t = Walk(*bounds, +1, [&c](std::int32_t a, std::int32_t b) {
        return draw::AdditionRejects(c.range, c.mode, a, b);
    });
    ExpectTally(t, c);
}

// Sums are results within 1..4; spans are those of the passing pairs.
INSTANTIATE_TEST_SUITE_P(
    Engine, AdditionDomain,
    ::testing::Values(DomainCase{KIND_ADDITION, 0, 0, 45, 81, {1, 9}, {1, 9}, {2, 10}},
                      DomainCase{KIND_ADDITION, 0, 1, 45, 81, {1, 9}, {1, 9}, {2, 10}},
                      DomainCase{KIND_ADDITION, 0, 2, 45, 81, {1, 9}, {1, 9}, {2, 10}},
                      DomainCase{KIND_ADDITION, 1, 0, 127, 361, {1, 18}, {1, 18}, {2, 20}},
                      DomainCase{KIND_ADDITION, 1, 1, 63, 361, {1, 19}, {1, 19}, {10, 20}},
                      DomainCase{KIND_ADDITION, 1, 2, 190, 361, {1, 19}, {1, 19}, {2, 20}},
                      DomainCase{KIND_ADDITION, 2, 0, 3034, 10000, {0, 99}, {0, 99}, {0, 100}},
                      DomainCase{KIND_ADDITION, 2, 1, 2115, 10000, {1, 99}, {1, 99}, {10, 100}},
                      DomainCase{KIND_ADDITION, 2, 2, 5149, 10000, {0, 99}, {0, 99}, {0, 100}},
                      DomainCase{KIND_ADDITION, 3, 0, 166375, 1000000, {0, 999}, {0, 999}, {0, 999}},
                      DomainCase{KIND_ADDITION, 3, 1, 335124, 1000000, {1, 999}, {1, 999}, {10, 1000}},
                      DomainCase{KIND_ADDITION, 3, 2, 501499, 1000000, {0, 999}, {0, 999}, {0, 1000}},
                      DomainCase{KIND_ADDITION, 4, 0, 9150625, 100000000, {0, 9999}, {0, 9999}, {0, 9999}},
                      DomainCase{KIND_ADDITION, 4, 1, 40854375, 100000000, {1, 9989}, {1, 9989}, {10, 9998}},
                      DomainCase{KIND_ADDITION, 4, 2, 50005000, 100000000, {0, 9999}, {0, 9999}, {0, 9999}}));

class SubtractionDomain : public ::testing::TestWithParam<DomainCase> {};

TEST_P(SubtractionDomain, PassingPairsMatchTheYield)
{
    const DomainCase& c = GetParam();
    const std::optional<draw::DrawBounds> bounds = draw::SubtractionBounds(c.range, c.mode);
    ASSERT_TRUE(bounds.has_value());
    // With the sign at -1 the result span holds upper minus lower; a min of 0 or more shows that
    // no passing pair goes negative.
    const Tally t = Walk(*bounds, -1, [&c](std::int32_t a, std::int32_t b) {
        return draw::SubtractionRejects(c.range, c.mode, a, b);
    });
    ExpectTally(t, c);
}

// The counts can be checked by hand. Range 1 mode 2 draws 20 by 10 pairs: uppers 1 to 10 allow as
// many lowers as their own value, 55 in all, and uppers 11 to 20 allow all 10, another 100, giving
// 155. Range 2 mode 2 is the sum of 1 to 100, 5050, which is also 2926 + 2124 from modes 0 and 1.
INSTANTIATE_TEST_SUITE_P(
    Engine, SubtractionDomain,
    ::testing::Values(DomainCase{KIND_SUBTRACTION, 0, 0, 45, 81, {1, 9}, {1, 9}, {0, 8}},
                      DomainCase{KIND_SUBTRACTION, 0, 1, 45, 81, {1, 9}, {1, 9}, {0, 8}},
                      DomainCase{KIND_SUBTRACTION, 0, 2, 45, 81, {1, 9}, {1, 9}, {0, 8}},
                      DomainCase{KIND_SUBTRACTION, 1, 0, 101, 200, {1, 20}, {1, 10}, {0, 18}},
                      DomainCase{KIND_SUBTRACTION, 1, 1, 45, 90, {10, 18}, {1, 9}, {1, 9}},
                      DomainCase{KIND_SUBTRACTION, 1, 2, 155, 200, {1, 20}, {1, 10}, {0, 19}},
                      DomainCase{KIND_SUBTRACTION, 2, 0, 2926, 10000, {1, 100}, {1, 100}, {0, 98}},
                      DomainCase{KIND_SUBTRACTION, 2, 1, 2124, 10000, {10, 100}, {1, 99}, {1, 99}},
                      DomainCase{KIND_SUBTRACTION, 2, 2, 5050, 10000, {1, 100}, {1, 100}, {0, 99}},
                      DomainCase{KIND_SUBTRACTION, 3, 0, 165376, 1000000, {1, 1000}, {1, 1000}, {0, 998}},
                      DomainCase{KIND_SUBTRACTION, 3, 1, 335124, 1000000, {10, 1000}, {1, 999}, {1, 999}},
                      DomainCase{KIND_SUBTRACTION, 3, 2, 500500, 1000000, {1, 1000}, {1, 1000}, {0, 999}},
                      DomainCase{KIND_SUBTRACTION, 4, 0, 9140625, 99980001, {1, 9999}, {1, 9999}, {0, 9998}},
                      DomainCase{KIND_SUBTRACTION, 4, 1, 40854375, 99980001, {10, 9998}, {1, 9989}, {1, 9989}},
                      DomainCase{KIND_SUBTRACTION, 4, 2, 49995000, 99980001, {1, 9999}, {1, 9999}, {0, 9998}}));

}  // namespace
}  // namespace pomurako
