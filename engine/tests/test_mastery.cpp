// おまかせ's model: which step a problem exercises, the knowledge tracing
// against sequences worked by hand, mastery, and the pick from records.
#include "engine/draw_rules.h"
#include "engine/mastery.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace pomurako::mastery {
namespace {

constexpr auto kAdd = Arithmetic::Addition;
constexpr auto kSub = Arithmetic::Subtraction;

struct StepCase {
    Arithmetic kind;
    int upper, lower;
    std::optional<Step> step;
};

void PrintTo(const StepCase& c, std::ostream* out)
{
    *out << c.upper << (c.kind == kAdd ? " + " : " - ") << c.lower;
}

class StepOfProblem : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepOfProblem, IsTheHardestThingItNeeds)
{
    const StepCase& c = GetParam();
    EXPECT_EQ(StepOf(c.kind, c.upper, c.lower), c.step) << c.upper << (c.kind == kAdd ? " + " : " - ") << c.lower;
}

INSTANTIATE_TEST_SUITE_P(
    Table, StepOfProblem,
    ::testing::Values(
        StepCase{kAdd, 3, 4, Step::AddTo10}, StepCase{kAdd, 9, 1, Step::AddTo10},
        StepCase{kAdd, 12, 5, Step::AddTo20}, StepCase{kAdd, 0, 15, Step::AddTo20},
        StepCase{kAdd, 23, 45, Step::AddTo100}, StepCase{kAdd, 123, 456, Step::AddTo100},
        StepCase{kAdd, 8, 5, Step::AddCarryTo20}, StepCase{kAdd, 19, 1, Step::AddCarryTo20},
        StepCase{kAdd, 38, 47, Step::AddCarryTo100}, StepCase{kAdd, 55, 45, Step::AddCarryTo100},
        StepCase{kAdd, 278, 345, Step::AddCarryTo1000}, StepCase{kAdd, 999, 1, Step::AddCarryTo1000},
        StepCase{kAdd, 4567, 2345, Step::AddCarryTo9999}, StepCase{kAdd, 1905, 5, Step::AddCarryTo9999},
        StepCase{kAdd, 5000, 5000, std::nullopt}, StepCase{kAdd, -1, 2, std::nullopt},
        StepCase{kSub, 7, 3, Step::SubTo10}, StepCase{kSub, 9, 9, Step::SubTo10},
        StepCase{kSub, 17, 5, Step::SubTo20}, StepCase{kSub, 20, 10, Step::SubTo20},
        StepCase{kSub, 15, 12, Step::SubTo20}, StepCase{kSub, 58, 23, Step::SubTo100},
        StepCase{kSub, 978, 345, Step::SubTo100}, StepCase{kSub, 13, 8, Step::SubBorrowTo20},
        StepCase{kSub, 20, 3, Step::SubBorrowTo20}, StepCase{kSub, 52, 17, Step::SubBorrowTo100},
        StepCase{kSub, 143, 24, Step::SubBorrowTo1000}, StepCase{kSub, 310, 25, Step::SubBorrowTo1000},
        StepCase{kSub, 100, 19, Step::SubAcrossZero}, StepCase{kSub, 402, 16, Step::SubAcrossZero},
        StepCase{kSub, 1000, 441, Step::SubAcrossZero}, StepCase{kSub, 2003, 5, Step::SubBorrowTo9999},
        StepCase{kSub, 5432, 1234, Step::SubBorrowTo9999}, StepCase{kSub, 3, 5, std::nullopt},
        StepCase{kSub, 10000, 1, std::nullopt}));

// Every step is posed by the drill's own draw for its choices, and only
// problems of that step are: 300 draws each.
TEST(DrawStep, PosesOnlyItsStepWithinItsChoices)
{
    ClockRandomSource random(20261218u);
    for (const StepRow& row : Ladder()) {
        ExerciseState s;
        s.ResetForStartup();
        for (int i = 0; i < 300; ++i) {
            DrawStep(s, random, row.step);
            int a = 0, b = 0;
            for (int k = 1; k <= 4; ++k) {
                a = a * 10 + (IsBlank(s.UpperNumber[k]) ? 0 : s.UpperNumber[k]);
                b = b * 10 + (IsBlank(s.LowerNumber[k]) ? 0 : s.LowerNumber[k]);
            }
            ASSERT_EQ(s.Operation, row.kind);
            ASSERT_EQ(StepOf(row.kind, a, b), row.step) << static_cast<int>(row.step) << ": " << a << ", " << b;
            ASSERT_FALSE(row.kind == kAdd ? draw::AdditionRejects(row.range, row.mode, a, b)
                                          : draw::SubtractionRejects(row.range, row.mode, a, b));
        }
        EXPECT_EQ(s.ProblemCount, 300);
    }
}

// Each kind's ladder: to 10, then without carrying to 20 and 100, then
// with it to 20, 100, 1000, 9999; subtraction borrows through a zero as a
// step of its own, before four places.
TEST(Ladder, ClimbsEachKindInItsOrder)
{
    std::vector<std::pair<int, int>> add, sub;
    for (const StepRow& row : Ladder()) (row.kind == kAdd ? add : sub).emplace_back(row.range, row.mode);
    EXPECT_EQ(add, (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}));
    EXPECT_EQ(sub, (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}, {1, 1}, {2, 1}, {3, 1}, {3, 1}, {4, 1}}));
    for (std::size_t i = 0; i < kStepCount; ++i) EXPECT_EQ(static_cast<std::size_t>(Ladder()[i].step), i);
}

struct Sequence {
    const char* tries;  // R right, W wrong, from P(L0)
    double known;       // worked by hand
    bool mastered;
};

void PrintTo(const Sequence& c, std::ostream* out) { *out << '"' << c.tries << '"'; }

class Tracing : public ::testing::TestWithParam<Sequence> {};

// P(L0) 0.1, P(T) 0.1, P(G) 0.2, P(S) 0.1. One right: 0.09 / 0.27 = 1/3,
// then 1/3 + 2/3 * 0.1 = 0.4. One wrong: 0.01 / 0.73, then learning.
TEST_P(Tracing, FollowsTheHandWorkedSequence)
{
    const Sequence& c = GetParam();
    Model model;
    for (const char* t = c.tries; *t; ++t)
        model.Observe({.kind = kAdd, .upper = 3, .lower = 4, .firstTry = true, .right = *t == 'R'});
    const SkillState& s = model.State(Step::AddTo10);
    EXPECT_NEAR(s.known, c.known, 1e-6);
    EXPECT_EQ(Mastered(s), c.mastered);
    EXPECT_EQ(s.tries, static_cast<int>(std::string(c.tries).size()));
}

INSTANTIATE_TEST_SUITE_P(
    Table, Tracing,
    ::testing::Values(Sequence{"", 0.1, false}, Sequence{"R", 0.4, false}, Sequence{"RR", 0.775, false},
                      // three in a row, yet P(L) short of 0.95
                      Sequence{"RRR", 0.945455, false}, Sequence{"RRRR", 0.988608, true},
                      Sequence{"W", 0.112329, false}, Sequence{"RRRW", 0.715789, false},
                      Sequence{"RRRRW", 0.924033, false}, Sequence{"RRRRWR", 0.983852, false},
                      // P(L) is back over 0.95, the run is not yet
                      Sequence{"RRRRWRR", 0.996729, false}, Sequence{"RRRRWRRR", 0.999344, true},
                      Sequence{"WRRRR", 0.989735, true}));

TEST(Tracing, UpdatedMatchesTheFormula)
{
    EXPECT_NEAR(Updated(0.1, true), 0.4, 1e-12);
    EXPECT_NEAR(Updated(0.5, false, {.known0 = 0, .learn = 0, .guess = 0.25, .slip = 0.25}), 0.25, 1e-12);
    EXPECT_NEAR(Updated(0.5, true, {.known0 = 0, .learn = 0.5, .guess = 0.25, .slip = 0.25}), 0.875, 1e-12);
}

// Only first tries are evidence; a second try and a row no drill poses
// change nothing but the window of mistakes.
TEST(Tracing, OnlyFirstTriesCount)
{
    Model model;
    model.Observe({.kind = kAdd, .upper = 3, .lower = 4, .firstTry = false, .right = true});
    model.Observe({.kind = kAdd, .upper = 6000, .lower = 6000, .firstTry = true, .right = true});
    EXPECT_EQ(model.State(Step::AddTo10).tries, 0);
    EXPECT_DOUBLE_EQ(model.State(Step::AddTo10).known, kBkt.known0);
    EXPECT_EQ(model.Next().kind, kAdd);  // still no first try of any kind
}

// A record per problem; `right` problems first tried right.
void Feed(Model& m, Arithmetic kind, int a, int b, int right, int wrong = 0, const std::string& mistake = "")
{
    for (int i = 0; i < right; ++i) m.Observe({.kind = kind, .upper = a, .lower = b, .firstTry = true, .right = true});
    for (int i = 0; i < wrong; ++i)
        m.Observe({.kind = kind, .upper = a, .lower = b, .firstTry = true, .right = false, .mistake = mistake});
}

struct PickCase {
    const char* name;
    void (*records)(Model&);
    Step step;
    Arithmetic kind;
    int range, mode;
};

class PickFromRecords : public ::testing::TestWithParam<PickCase> {};

TEST_P(PickFromRecords, ClimbsFromWhatIsMastered)
{
    const PickCase& c = GetParam();
    Model m;
    c.records(m);
    const Pick p = m.Next();
    EXPECT_EQ(p.step, c.step);
    EXPECT_EQ(p.kind, c.kind);
    EXPECT_EQ(p.range, c.range);
    EXPECT_EQ(p.mode, c.mode);
    EXPECT_FALSE(p.review);
}

void NoCarryMastered(Model& m)
{
    Feed(m, kAdd, 3, 4, 4);
    Feed(m, kAdd, 12, 5, 4);
    Feed(m, kAdd, 23, 45, 4);
    Feed(m, kSub, 7, 3, 1);  // the latest a subtraction: addition's turn
}

INSTANTIATE_TEST_SUITE_P(
    Table, PickFromRecords,
    ::testing::Values(
        PickCase{"none", [](Model&) {}, Step::AddTo10, kAdd, 0, 0},
        PickCase{"kindsTakeTurns", [](Model& m) { Feed(m, kAdd, 3, 4, 1); }, Step::SubTo10, kSub, 0, 0},
        PickCase{"noCarryMastered", NoCarryMastered, Step::AddCarryTo20, kAdd, 1, 1},
        // the run counts: three right after a slip leave P(L) over 0.95 with a run of two
        PickCase{"runBroken",
                 [](Model& m) {
                     Feed(m, kAdd, 3, 4, 4, 1);
                     Feed(m, kAdd, 3, 4, 2);
                     Feed(m, kSub, 7, 3, 1);
                 },
                 Step::AddTo10, kAdd, 0, 0},
        // a slip on a step below brings the ladder back to it
        PickCase{"slipBelow",
                 [](Model& m) {
                     NoCarryMastered(m);
                     Feed(m, kAdd, 12, 5, 0, 1);
                     Feed(m, kSub, 7, 3, 1);
                 },
                 Step::AddTo20, kAdd, 1, 0},
        // problems of the step drawn under other choices count as well
        PickCase{"subtractionLadder",
                 [](Model& m) {
                     Feed(m, kSub, 7, 3, 4);
                     Feed(m, kSub, 17, 5, 4);
                     Feed(m, kSub, 58, 23, 4);
                     Feed(m, kSub, 13, 8, 4);
                     Feed(m, kSub, 52, 17, 4);
                     Feed(m, kSub, 143, 24, 4);
                     Feed(m, kAdd, 3, 4, 1);
                 },
                 Step::SubAcrossZero, kSub, 3, 1},
        PickCase{"allMasteredStaysAtTheTop",
                 [](Model& m) {
                     for (const auto& [a, b] : std::vector<std::pair<int, int>>{
                              {3, 4}, {12, 5}, {23, 45}, {8, 5}, {38, 47}, {278, 345}, {4567, 2345}})
                         Feed(m, kAdd, a, b, 4);
                     Feed(m, kSub, 7, 3, 1);
                 },
                 Step::AddCarryTo9999, kAdd, 4, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Every third problem revisits the mistake kinds of the latest records, in
// turn, at the pick's own step; a step without carrying or borrowing has
// none to revisit.
TEST(PickFromRecords, ReviewEveryThirdProblemAtTheStep)
{
    Model m;
    NoCarryMastered(m);  // 13 problems
    Feed(m, kAdd, 8, 5, 0, 2, "carry-dropped");
    Feed(m, kSub, 52, 17, 0, 1, "borrow-no-decrement");  // 16 problems, the latest a subtraction
    Feed(m, kSub, 7, 3, 1);  // 17: the 18th problem revisits
    Pick p = m.Next();
    EXPECT_EQ(p.kind, kAdd);
    EXPECT_EQ(p.step, Step::AddCarryTo20);
    EXPECT_TRUE(p.review);
    // 17 / 3 = 5th turn over two codes: the second first
    EXPECT_EQ(p.codes, (std::vector<std::string>{"borrow-no-decrement", "carry-dropped"}));

    Feed(m, kAdd, 8, 5, 1);  // the 19th problem: no review
    EXPECT_FALSE(m.Next().review);

    // Subtraction's turn at a step without borrowing: nothing to revisit.
    Model fresh;
    Feed(fresh, kAdd, 8, 5, 0, 2, "carry-dropped");
    ASSERT_EQ(fresh.Next().step, Step::SubTo10);
    EXPECT_FALSE(fresh.Next().review);
}

// A mistake leaves the review once kReviewWindow records came after it.
Pick AfterRecords(std::size_t later)
{
    Model m;
    NoCarryMastered(m);
    Feed(m, kAdd, 8, 5, 0, 1, "carry-dropped");
    Feed(m, kSub, 7, 3, 1);
    Feed(m, kAdd, 8, 5, 0, 1);
    for (std::size_t i = 3; i < later; ++i) m.Observe({.kind = kAdd, .upper = 8, .lower = 5});  // second tries
    Feed(m, kSub, 7, 3, 1);  // the 17th problem
    return m.Next();
}

TEST(PickFromRecords, OldMistakesAreNotRevisited)
{
    const Pick within = AfterRecords(kReviewWindow - 1);
    EXPECT_TRUE(within.review);
    EXPECT_EQ(within.codes, (std::vector<std::string>{"carry-dropped"}));
    EXPECT_FALSE(AfterRecords(kReviewWindow).review);
}

}  // namespace
}  // namespace pomurako::mastery
