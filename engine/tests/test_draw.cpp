// The draws with a scripted random source: what they ask for, in which
// order, which places they write, and when they draw again.
#include "engine/draw_rules.h"
#include "engine/engine.h"
#include "engine/tests/rows.h"
#include "engine/tests/scripted_random.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace pomurako {
namespace {

using testing::Places;
using testing::ScriptedRandom;

// Marks the places a draw must leave alone.
constexpr std::int32_t K = 77;

// One scripted draw: the inputs, the values the random source hands out, and the requests and
// places expected back. An attempt takes two values, upper operand first, so a row with one
// rejected pair scripts four values and expects four requests.
struct DrawCase {
    // Also becomes the suffix of the test's name through the lambda at the end of the table, so it
    // must be unique and hold only letters, digits and underscores. That is why a negative
    // argument is spelled minus1.
    std::string name;
    std::int32_t kind;
    // Ranges 0 to 4 draw numbers. The rows with 5 and -1 expect no request and no written place.
    std::int32_t range;
    // Modes 0 to 2 choose which pairs pass in ranges 1 to 4, and the rows with 3 or -1 there draw
    // nothing. Range 0 addition does not look at it: mode 7 still draws 1 + 9.
    std::int32_t mode;
    std::vector<std::int32_t> script;
    // The n of each Uniform(n) call, in call order. The two operands can have different spans:
    // sub_r1_m1 asks for 10 and then 9, and its raw 2 and 4 become 12 and 5, so the upper operand
    // starts at 10 and the lower at 1.
    std::vector<std::int32_t> requests;
    // Places run from thousands to ones. K stands where the draw must not write, while a 0 is a
    // leading zero the draw must write: 7 in addition range 1 is K, K, 0, 7.
    PlaceRow upper;
    PlaceRow lower;
};

// GoogleTest finds this overload through the namespace of DrawCase, so it has to stay beside the
// struct. Without it a failure would show the parameter as raw bytes.
void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }

class Draw : public ::testing::TestWithParam<DrawCase> {};

// Runs one draw on a prepared state, then checks the operation, the conversation with the random
// source, and all the digit rows, including those the draw has no business with.
TEST_P(Draw, AsksTwicePerAttemptAndWritesItsPlaces)
{
    const DrawCase& c = GetParam();
    ExerciseState s;
    // The reset comes before the fills so that K is what the draw finds in both operands.
    s.ResetForNewProblem();
    s.Operation = c.kind == KIND_ADDITION ? Arithmetic::Subtraction : Arithmetic::Addition;  // the draw must set it either way
    // 77 is not a digit, so no drawn number can produce it and a place that still holds it was not
    // written.
    s.UpperNumber.Fill(K);
    s.LowerNumber.Fill(K);
    ScriptedRandom random(c.script);

    if (c.kind == KIND_ADDITION)
        DrawAddition(s, random, c.range, c.mode);
    else
        DrawSubtraction(s, random, c.range, c.mode);

    // Holds for the draws_nothing rows too: an unusable range or mode leaves the operands alone,
    // yet the operation is still set.
    EXPECT_EQ(s.Operation, c.kind == KIND_ADDITION ? Arithmetic::Addition : Arithmetic::Subtraction);
    // Comparing the whole list proves that a rejection redraws both operands. In sub_r1_m0 the
    // pair 20 - 1 is refused and the requests go 20, 10, 20, 10, although the second attempt gets
    // 20 for the upper operand again.
    EXPECT_EQ(random.requests, c.requests);
    // A leftover value means the draw stopped too early. With the script 4, 5, 4, 4 a draw that
    // accepted 5 + 6 would leave two values behind.
    EXPECT_EQ(random.Left(), 0u);
    // How many places are written follows from the range's largest operand, not from the number
    // drawn. Range 3 addition stops at 999 and leaves the thousands alone, while range 3
    // subtraction reaches 1000 and so writes 857 as 0, 8, 5, 7.
    EXPECT_EQ(s.UpperNumber, c.upper);
    EXPECT_EQ(s.LowerNumber, c.lower);
    // The draw may touch only the operation and the operands, so the answer must still be zeros
    // and the corrections still empty.
    EXPECT_EQ(s.AnswerDigits, Places(0, 0, 0, 0));
    EXPECT_EQ(s.CorrectionDigits, testing::Marks(EMPTY_DIGIT, EMPTY_DIGIT, EMPTY_DIGIT));
}

// Script values are the raw results of Uniform(n); the operand adds the
// offset of its range. Every case that rejects shows the next attempt.
INSTANTIATE_TEST_SUITE_P(
    Engine, Draw,
    ::testing::Values(
        DrawCase{"add_r0_5p6_rejected_then_5p5", KIND_ADDITION, 0, 0, {4, 5, 4, 4}, {9, 9, 9, 9},
                 Places(K, K, K, 5), Places(K, K, K, 5)},
        DrawCase{"add_r0_ignores_any_mode", KIND_ADDITION, 0, 7, {0, 8}, {9, 9},
                 Places(K, K, K, 1), Places(K, K, K, 9)},
        DrawCase{"add_r1_m0_19p1_rejected_then_7p12", KIND_ADDITION, 1, 0, {18, 0, 6, 11}, {19, 19, 19, 19},
                 Places(K, K, 0, 7), Places(K, K, 1, 2)},
        DrawCase{"add_r1_m1_1p1_rejected_then_8p2", KIND_ADDITION, 1, 1, {0, 0, 7, 1}, {19, 19, 19, 19},
                 Places(K, K, 0, 8), Places(K, K, 0, 2)},
        DrawCase{"add_r2_m0_30p70", KIND_ADDITION, 2, 0, {30, 70}, {100, 100}, Places(K, K, 3, 0), Places(K, K, 7, 0)},
        DrawCase{"add_r2_m2_99p2_rejected_then_0p0", KIND_ADDITION, 2, 2, {99, 2, 0, 0}, {100, 100, 100, 100},
                 Places(K, K, 0, 0), Places(K, K, 0, 0)},
        DrawCase{"add_r3_m0_500p500_rejected_then_123p456", KIND_ADDITION, 3, 0, {500, 500, 123, 456},
                 {1000, 1000, 1000, 1000}, Places(K, 1, 2, 3), Places(K, 4, 5, 6)},
        DrawCase{"add_r3_m1_300p600_rejected_then_300p700", KIND_ADDITION, 3, 1, {300, 600, 300, 700},
                 {1000, 1000, 1000, 1000}, Places(K, 3, 0, 0), Places(K, 7, 0, 0)},
        DrawCase{"add_r4_m0_5000p5000_rejected_then_1234p4321", KIND_ADDITION, 4, 0, {5000, 5000, 1234, 4321},
                 {10000, 10000, 10000, 10000}, Places(1, 2, 3, 4), Places(4, 3, 2, 1)},
        DrawCase{"add_r4_m1_9990p9_rejected_then_9989p1", KIND_ADDITION, 4, 1, {9990, 9, 9989, 1},
                 {10000, 10000, 10000, 10000}, Places(9, 9, 8, 9), Places(0, 0, 0, 1)},
        DrawCase{"add_range_5_draws_nothing", KIND_ADDITION, 5, 0, {}, {}, Places(K, K, K, K), Places(K, K, K, K)},
        DrawCase{"add_range_minus1_draws_nothing", KIND_ADDITION, -1, 2, {}, {},
                 Places(K, K, K, K), Places(K, K, K, K)},
        DrawCase{"add_r2_mode_3_draws_nothing", KIND_ADDITION, 2, 3, {}, {}, Places(K, K, K, K), Places(K, K, K, K)},
        DrawCase{"add_r4_mode_minus1_draws_nothing", KIND_ADDITION, 4, -1, {}, {},
                 Places(K, K, K, K), Places(K, K, K, K)},
        DrawCase{"sub_r0_1m2_rejected_then_9m1", KIND_SUBTRACTION, 0, 0, {0, 1, 8, 0}, {9, 9, 9, 9},
                 Places(K, K, K, 9), Places(K, K, K, 1)},
        DrawCase{"sub_r0_m1_5m5", KIND_SUBTRACTION, 0, 1, {4, 4}, {9, 9}, Places(K, K, K, 5), Places(K, K, K, 5)},
        DrawCase{"sub_r1_m0_20m1_rejected_then_20m10", KIND_SUBTRACTION, 1, 0, {19, 0, 19, 9}, {20, 10, 20, 10},
                 Places(K, K, 2, 0), Places(K, K, 1, 0)},
        DrawCase{"sub_r1_m1_15m5_rejected_then_12m5", KIND_SUBTRACTION, 1, 1, {5, 4, 2, 4}, {10, 9, 10, 9},
                 Places(K, K, 1, 2), Places(K, K, 0, 5)},
        DrawCase{"sub_r1_m2_10m10", KIND_SUBTRACTION, 1, 2, {9, 9}, {20, 10}, Places(K, K, 1, 0), Places(K, K, 1, 0)},
        DrawCase{"sub_r2_m0_1m2_rejected_then_100m100", KIND_SUBTRACTION, 2, 0, {0, 1, 99, 99}, {100, 100, 100, 100},
                 Places(K, 1, 0, 0), Places(K, 1, 0, 0)},
        DrawCase{"sub_r2_m1_100m30", KIND_SUBTRACTION, 2, 1, {99, 29}, {100, 100},
                 Places(K, 1, 0, 0), Places(K, 0, 3, 0)},
        DrawCase{"sub_r3_m0_857m423", KIND_SUBTRACTION, 3, 0, {856, 422}, {1000, 1000},
                 Places(0, 8, 5, 7), Places(0, 4, 2, 3)},
        DrawCase{"sub_r3_m0_1000m1000", KIND_SUBTRACTION, 3, 0, {999, 999}, {1000, 1000}, Places(1, 0, 0, 0),
                 Places(1, 0, 0, 0)},
        DrawCase{"sub_r3_m1_1000m1000_rejected_then_1000m500", KIND_SUBTRACTION, 3, 1, {999, 999, 999, 499},
                 {1000, 1000, 1000, 1000}, Places(1, 0, 0, 0), Places(0, 5, 0, 0)},
        DrawCase{"sub_r4_m0_4002m5_rejected_then_4002m1", KIND_SUBTRACTION, 4, 0, {4001, 4, 4001, 0},
                 {9999, 9999, 9999, 9999}, Places(4, 0, 0, 2), Places(0, 0, 0, 1)},
        DrawCase{"sub_r4_m2_9999m1", KIND_SUBTRACTION, 4, 2, {9998, 0}, {9999, 9999},
                 Places(9, 9, 9, 9), Places(0, 0, 0, 1)},
        DrawCase{"sub_range_5_draws_nothing", KIND_SUBTRACTION, 5, 0, {}, {}, Places(K, K, K, K), Places(K, K, K, K)},
        DrawCase{"sub_r1_mode_3_draws_nothing", KIND_SUBTRACTION, 1, 3, {}, {}, Places(K, K, K, K), Places(K, K, K, K)},
        DrawCase{"sub_r3_mode_minus1_draws_nothing", KIND_SUBTRACTION, 3, -1, {}, {}, Places(K, K, K, K),
                 Places(K, K, K, K)}),
    [](const ::testing::TestParamInfo<DrawCase>& info) { return info.param.name; });

// One pair put straight to the rejection rule, without a state or a random source.
struct RejectCase {
    std::string name;
    std::int32_t kind;
    std::int32_t range;
    std::int32_t mode;
    // The operands themselves, with the offset already added: 5 + 5 is written 5, 5 here, but 4, 4
    // in a DrawCase script.
    std::int32_t a;
    std::int32_t b;
    bool rejected;
};

void PrintTo(const RejectCase& c, std::ostream* os) { *os << c.name; }

class Rejection : public ::testing::TestWithParam<RejectCase> {};

TEST_P(Rejection, DecidesTheBoundaryPairs)
{
    const RejectCase& c = GetParam();
    // The order of a and b matters for subtraction, where a is the upper number: 9 - 10 is
    // rejected in range 1 because the result would be negative.
    const bool rejected = c.kind == KIND_ADDITION ? draw::AdditionRejects(c.range, c.mode, c.a, c.b)
                                                  : draw::SubtractionRejects(c.range, c.mode, c.a, c.b);
    EXPECT_EQ(rejected, c.rejected);
}

// The pairs sit on both sides of each limit. Sums may reach 10, 20, 100, 1000 and 9999 in ranges 0
// to 4. Above range 0, mode 0 takes pairs without a carry or borrow, mode 1 takes pairs with one,
// and mode 2 takes both. What counts as a carry depends on the range: 30 + 70 passes mode 0 in
// range 2, since only the ones are looked at, while 300 + 700 fails mode 0 in range 3 and passes
// mode 1.
INSTANTIATE_TEST_SUITE_P(
    Engine, Rejection,
    ::testing::Values(
        // Range 0 has one test for every mode: a carry into the tens passes.
        RejectCase{"add_r0_m0_5p5", KIND_ADDITION, 0, 0, 5, 5, false},
        RejectCase{"add_r0_m0_1p9", KIND_ADDITION, 0, 0, 1, 9, false},
        RejectCase{"add_r0_m1_1p1", KIND_ADDITION, 0, 1, 1, 1, false},
        RejectCase{"add_r0_m2_6p5", KIND_ADDITION, 0, 2, 6, 5, true},
        RejectCase{"add_r1_m0_18p1", KIND_ADDITION, 1, 0, 18, 1, false},
        RejectCase{"add_r1_m0_1p18", KIND_ADDITION, 1, 0, 1, 18, false},
        RejectCase{"add_r1_m0_19p1", KIND_ADDITION, 1, 0, 19, 1, true},
        RejectCase{"add_r1_m1_19p1", KIND_ADDITION, 1, 1, 19, 1, false},
        RejectCase{"add_r1_m1_10p10", KIND_ADDITION, 1, 1, 10, 10, true},
        RejectCase{"add_r1_m2_11p10", KIND_ADDITION, 1, 2, 11, 10, true},
        RejectCase{"add_r2_m0_30p70", KIND_ADDITION, 2, 0, 30, 70, false},
        RejectCase{"add_r2_m0_0p0", KIND_ADDITION, 2, 0, 0, 0, false},
        RejectCase{"add_r2_m0_45p55", KIND_ADDITION, 2, 0, 45, 55, true},
        RejectCase{"add_r2_m1_45p55", KIND_ADDITION, 2, 1, 45, 55, false},
        RejectCase{"add_r2_m1_0p0", KIND_ADDITION, 2, 1, 0, 0, true},
        RejectCase{"add_r2_m2_51p50", KIND_ADDITION, 2, 2, 51, 50, true},
        RejectCase{"add_r3_m0_300p700", KIND_ADDITION, 3, 0, 300, 700, true},
        RejectCase{"add_r3_m0_500p499", KIND_ADDITION, 3, 0, 500, 499, false},
        RejectCase{"add_r3_m1_300p700", KIND_ADDITION, 3, 1, 300, 700, false},
        RejectCase{"add_r3_m1_300p600", KIND_ADDITION, 3, 1, 300, 600, true},
        RejectCase{"add_r3_m1_999p1", KIND_ADDITION, 3, 1, 999, 1, false},
        RejectCase{"add_r3_m1_501p500", KIND_ADDITION, 3, 1, 501, 500, true},
        RejectCase{"add_r3_m2_500p500", KIND_ADDITION, 3, 2, 500, 500, false},
        RejectCase{"add_r4_m0_5000p4999", KIND_ADDITION, 4, 0, 5000, 4999, false},
        RejectCase{"add_r4_m0_1000p9000", KIND_ADDITION, 4, 0, 1000, 9000, true},
        RejectCase{"add_r4_m0_0p0", KIND_ADDITION, 4, 0, 0, 0, false},
        RejectCase{"add_r4_m1_9989p1", KIND_ADDITION, 4, 1, 9989, 1, false},
        RejectCase{"add_r4_m1_9990p9", KIND_ADDITION, 4, 1, 9990, 9, true},
        RejectCase{"add_r4_m1_5000p5000", KIND_ADDITION, 4, 1, 5000, 5000, true},
        RejectCase{"add_r4_m1_550p450", KIND_ADDITION, 4, 1, 550, 450, false},
        RejectCase{"add_r4_m2_9999p0", KIND_ADDITION, 4, 2, 9999, 0, false},
        RejectCase{"add_r4_m2_9999p1", KIND_ADDITION, 4, 2, 9999, 1, true},
        // Range 0 never borrows and never rejects an equal pair.
        RejectCase{"sub_r0_m1_5m5", KIND_SUBTRACTION, 0, 1, 5, 5, false},
        RejectCase{"sub_r0_m0_9m1", KIND_SUBTRACTION, 0, 0, 9, 1, false},
        RejectCase{"sub_r0_m2_1m2", KIND_SUBTRACTION, 0, 2, 1, 2, true},
        RejectCase{"sub_r1_m0_20m10", KIND_SUBTRACTION, 1, 0, 20, 10, false},
        RejectCase{"sub_r1_m0_10m10", KIND_SUBTRACTION, 1, 0, 10, 10, false},
        RejectCase{"sub_r1_m0_20m1", KIND_SUBTRACTION, 1, 0, 20, 1, true},
        RejectCase{"sub_r1_m0_9m10", KIND_SUBTRACTION, 1, 0, 9, 10, true},
        RejectCase{"sub_r1_m1_12m5", KIND_SUBTRACTION, 1, 1, 12, 5, false},
        RejectCase{"sub_r1_m1_15m5", KIND_SUBTRACTION, 1, 1, 15, 5, true},
        RejectCase{"sub_r1_m2_20m1", KIND_SUBTRACTION, 1, 2, 20, 1, false},
        RejectCase{"sub_r2_m0_100m100", KIND_SUBTRACTION, 2, 0, 100, 100, false},
        RejectCase{"sub_r2_m0_100m1", KIND_SUBTRACTION, 2, 0, 100, 1, true},
        RejectCase{"sub_r2_m1_100m30", KIND_SUBTRACTION, 2, 1, 100, 30, false},
        RejectCase{"sub_r2_m1_100m100", KIND_SUBTRACTION, 2, 1, 100, 100, true},
        RejectCase{"sub_r2_m1_55m11", KIND_SUBTRACTION, 2, 1, 55, 11, true},
        RejectCase{"sub_r3_m0_857m423", KIND_SUBTRACTION, 3, 0, 857, 423, false},
        RejectCase{"sub_r3_m0_1000m1000", KIND_SUBTRACTION, 3, 0, 1000, 1000, false},
        RejectCase{"sub_r3_m0_1000m1", KIND_SUBTRACTION, 3, 0, 1000, 1, true},
        RejectCase{"sub_r3_m1_1000m500", KIND_SUBTRACTION, 3, 1, 1000, 500, false},
        RejectCase{"sub_r3_m1_1000m1000", KIND_SUBTRACTION, 3, 1, 1000, 1000, true},
        RejectCase{"sub_r3_m1_857m423", KIND_SUBTRACTION, 3, 1, 857, 423, true},
        RejectCase{"sub_r4_m0_9999m9999", KIND_SUBTRACTION, 4, 0, 9999, 9999, false},
        RejectCase{"sub_r4_m0_4002m5", KIND_SUBTRACTION, 4, 0, 4002, 5, true},
        RejectCase{"sub_r4_m1_4002m5", KIND_SUBTRACTION, 4, 1, 4002, 5, false},
        // A borrow from the thousands alone is not a borrow here.
        RejectCase{"sub_r4_m1_5000m4000", KIND_SUBTRACTION, 4, 1, 5000, 4000, true},
        RejectCase{"sub_r4_m1_5000m900", KIND_SUBTRACTION, 4, 1, 5000, 900, false},
        RejectCase{"sub_r4_m2_1m2", KIND_SUBTRACTION, 4, 2, 1, 2, true}),
    [](const ::testing::TestParamInfo<RejectCase>& info) { return info.param.name; });

// The kind choice's item index, read once: 0 and 1 are the two kinds; any
// other index poses 0 + 0 as an addition and asks the source nothing.
struct KindIndexCase {
    std::int32_t index;
    // Empty when the index names no kind. The problem posed is then still an addition, which is
    // why posed is a separate field.
    std::optional<Arithmetic> kind;
    Arithmetic posed;
    // Two for a real kind, as the script is accepted at the first attempt, and none otherwise.
    std::size_t requests;
};

class KindIndex : public ::testing::TestWithParam<KindIndexCase> {};

// Checks the lookup by itself first, then passes its result to NewProblem and looks at what was
// posed.
TEST_P(KindIndex, PosesTheKindItNames)
{
    const KindIndexCase& c = GetParam();
    EXPECT_EQ(KindAt(c.index), c.kind);
    ExerciseState s;
    s.ResetForStartup();
    // In range 0 these become 4 and 3, which pass as 4 + 3 and as 4 - 3, so one script serves both
    // kinds. With the values swapped, 3 - 4 would be rejected and the draw would ask for more than
    // the script holds.
    ScriptedRandom random({3, 2});
    NewProblem(s, random, KindAt(c.index), 0, 0);
    EXPECT_EQ(s.Operation, c.posed);
    EXPECT_EQ(random.requests.size(), c.requests);
    // The fixed 0 + 0 has its unused places emptied, unlike a draw, which leaves them as they
    // were. For a real kind the digits are already covered by the Draw tests.
    if (!c.kind) {
        EXPECT_EQ(s.UpperNumber, Places(EMPTY_DIGIT, EMPTY_DIGIT, EMPTY_DIGIT, 0));
        EXPECT_EQ(s.LowerNumber, Places(EMPTY_DIGIT, EMPTY_DIGIT, EMPTY_DIGIT, 0));
    }
}

// -1 and 2 are the nearest indexes outside the two kinds. No name generator is given, so
// GoogleTest numbers these tests by their position in the list.
INSTANTIATE_TEST_SUITE_P(Table, KindIndex,
                         ::testing::Values(KindIndexCase{KIND_ADDITION, Arithmetic::Addition, Arithmetic::Addition, 2},
                                           KindIndexCase{KIND_SUBTRACTION, Arithmetic::Subtraction,
                                                         Arithmetic::Subtraction, 2},
                                           KindIndexCase{-1, std::nullopt, Arithmetic::Addition, 0},
                                           KindIndexCase{2, std::nullopt, Arithmetic::Addition, 0}));

// The smallest range whose draws pose the pair; the boundaries of each range.
TEST(RangeOfProblem, IsTheSmallestRangeThatPosesThePair)
{
    constexpr auto A = Arithmetic::Addition;
    constexpr auto S = Arithmetic::Subtraction;
    // Neighbouring rows step over one limit at a time. For sums, 12 + 8 = 20 fits range 1 and 12 +
    // 9 = 21 needs range 2. For differences the operands decide: 20 - 11 needs range 2 because the
    // lower number of range 1 stops at 10. 0 + 0 belongs to range 2, since the operands of ranges
    // 0 and 1 start at 1.
    const struct {
        Arithmetic kind;
        std::int32_t upper, lower;
        // Empty when no range can pose the pair: 9999 + 1 exceeds the largest sum, 3 - 4 is
        // negative, and 0 - 0 cannot occur because subtraction operands start at 1.
        std::optional<std::int32_t> range;
    } cases[] = {
        {A, 3, 4, 0},     {A, 5, 5, 0},      {A, 9, 2, 1},     {A, 12, 8, 1},    {A, 12, 9, 2},
        {A, 58, 42, 2},   {A, 58, 43, 3},    {A, 999, 1, 3},   {A, 999, 2, 4},   {A, 9998, 1, 4},
        {A, 9999, 1, std::nullopt},          {A, 0, 0, 2},     {S, 9, 1, 0},     {S, 10, 3, 1},
        {S, 20, 10, 1},   {S, 20, 11, 2},    {S, 100, 19, 2},  {S, 101, 5, 3},   {S, 1000, 441, 3},
        {S, 1001, 2, 4},  {S, 3, 4, std::nullopt},             {S, 0, 0, std::nullopt},
    };
    // All rows share one test, so the message spells out the pair to show which row failed.
    for (const auto& c : cases)
        EXPECT_EQ(RangeOfProblem(c.kind, c.upper, c.lower), c.range)
            << c.upper << (c.kind == A ? " + " : " - ") << c.lower;
}

}  // namespace
}  // namespace pomurako
