#include "engine/review.h"

#include "engine/diagnosis.h"
#include "engine/diagnosis_procedures.h"
#include "engine/draw_rules.h"
#include "engine/engine.h"
#include "engine/tests/rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace pomurako {
namespace {

using diagnosis::Procedure;
using testing::PlainDigits;
using testing::ShownValue;

constexpr std::int32_t kDraws = 2000;

// Where a mistake stands in the diagnosis's precedence; a smaller rank wins.
std::size_t Rank(Mistake m)
{
    for (std::size_t i = 0; i < diagnosis::kProcedures.size(); ++i)
        if (diagnosis::NameOf(diagnosis::kProcedures[i]) == m) return i;
    return diagnosis::kProcedures.size();
}

// The buggy procedures a code stands for; empty for the codes of no procedure.
std::vector<Procedure> ProceduresOf(const std::string& code)
{
    if (code == "smaller-from-larger") return {Procedure::SmallerFromLarger};
    if (code == "borrow-no-decrement") return {Procedure::BorrowNoDecrement};
    if (code == "borrow-across-zero") return {Procedure::ZeroNotPassed, Procedure::ZeroSkipped};
    if (code == "zero-minus-digit-is-digit") return {Procedure::ZeroMinusDigit};
    if (code == "carry-dropped") return {Procedure::CarryDropped};
    return {};
}

// Where the procedure can finish (it may need to borrow past the thousands),
// it writes another answer than the right one, and the diagnosis of that
// answer names its mistake or one that precedes it. True when it finished.
bool ExpectShows(Procedure p, const ExerciseState& s, std::int32_t right, const std::string& where)
{
    const PlaceRow u = diagnosis::PlainDigitsOf(s.UpperNumber);
    const PlaceRow l = diagnosis::PlainDigitsOf(s.LowerNumber);
    const auto written = diagnosis::RunProcedure(p, u, l);
    if (!written) return false;
    EXPECT_NE(ShownValue(*written), right) << where;
    Attempt attempt;
    attempt.Operation = s.Operation;
    attempt.UpperNumber = s.UpperNumber;
    attempt.LowerNumber = s.LowerNumber;
    attempt.EnteredAnswer = *written;
    attempt.EnteredCorrections.Fill(EMPTY_DIGIT);
    attempt.StrikeMarks.Fill(Strike::None);
    const Mistake named = Diagnose(attempt).Code;
    EXPECT_LE(Rank(named), Rank(diagnosis::NameOf(p))) << where << " named " << MistakeCode(named);
    return true;
}

const std::string kCodes[] = {"smaller-from-larger", "borrow-no-decrement", "borrow-across-zero",
                              "zero-minus-digit-is-digit", "carry-dropped", "fact-slip", "marks-missing", "unknown"};

bool Possible(const std::string& code, std::int32_t range)
{
    const bool subtractionOnly = code != "carry-dropped" && !ProceduresOf(code).empty();
    if (subtractionOnly && range == 0) return false;
    return code != "borrow-across-zero" || range >= 2;
}

struct ReviewCase {
    std::string code;
    std::int32_t range;
    std::int32_t mode;  // carry item: 1 with, 2 mixed
};

class ReviewDraws : public ::testing::TestWithParam<ReviewCase> {};

TEST_P(ReviewDraws, ExerciseTheMistakeWithinTheRangeAndCarry)
{
    const auto& [code, range, mode] = GetParam();
    ClockRandomSource random(static_cast<std::uint32_t>(range * 97 + code.size()));
    ExerciseState s;
    s.ResetForStartup();
    if (!Possible(code, range)) {
        const ExerciseState before = s;
        EXPECT_FALSE(DrawReview(s, random, code, range, mode));
        EXPECT_EQ(s.UpperNumber, before.UpperNumber);
        EXPECT_EQ(s.LowerNumber, before.LowerNumber);
        EXPECT_EQ(s.AnswerDigits, before.AnswerDigits);
        return;
    }
    std::set<std::pair<std::int32_t, std::int32_t>> problems;
    for (std::int32_t i = 0; i < kDraws; ++i) {
        ASSERT_TRUE(DrawReview(s, random, code, range, mode));
        const bool subtraction = s.Operation == Arithmetic::Subtraction;
        const std::int32_t a = ShownValue(s.UpperNumber);
        const std::int32_t b = ShownValue(s.LowerNumber);
        const std::int32_t right = subtraction ? a - b : a + b;
        const std::string where = code + " " + std::to_string(a) + (subtraction ? " - " : " + ") + std::to_string(b);
        problems.insert({subtraction ? -a : a, b});
        // Posed as the draws of the range and carry pose theirs, worked out.
        const auto bounds = subtraction ? draw::SubtractionBounds(range, mode) : draw::AdditionBounds(range, mode);
        ASSERT_TRUE(bounds.has_value());
        EXPECT_GE(a, bounds->upperOffset) << where;
        EXPECT_LT(a, bounds->upperOffset + bounds->upperCount) << where;
        EXPECT_GE(b, bounds->lowerOffset) << where;
        EXPECT_LT(b, bounds->lowerOffset + bounds->lowerCount) << where;
        EXPECT_FALSE(subtraction ? draw::SubtractionRejects(range, mode, a, b)
                                 : draw::AdditionRejects(range, mode, a, b))
            << where;
        EXPECT_EQ(s.RoundState, ROUND_POSED) << where;
        EXPECT_EQ(ShownValue(s.AnswerDigits), right) << where;
        EXPECT_EQ(s.EnteredAnswer, [] { PlaceRow r; r.Fill(EMPTY_DIGIT); return r; }()) << where;

        std::vector<Procedure> procedures = ProceduresOf(code);
        if (procedures.empty())  // any kind, with a carry or a borrow
            procedures = {subtraction ? Procedure::BorrowNoDecrement : Procedure::CarryDropped};
        EXPECT_EQ(subtraction, diagnosis::ForSubtraction(procedures.front())) << where;
        std::int32_t finished = 0;
        for (const Procedure p : procedures) finished += ExpectShows(p, s, right, where) ? 1 : 0;
        EXPECT_GE(finished, 1) << where;
        if (::testing::Test::HasFailure()) return;
    }
    // Not one problem over and over; the small ranges hold few such problems
    // (up to 20, a zero on top over a digit is only 10 - n and 20 - n).
    std::size_t fewest = range == 0 ? 5 : range == 1 ? 30 : 100;
    if (range == 1 && code == "zero-minus-digit-is-digit") fewest = mode == 1 ? 9 : 18;
    if (range == 2 && code == "borrow-across-zero") fewest = 30;
    EXPECT_GE(problems.size(), fewest) << code << " range " << range;
}

std::vector<ReviewCase> AllCases()
{
    std::vector<ReviewCase> cases;
    for (const std::string& code : kCodes)
        for (std::int32_t range = 0; range <= 4; ++range)
            for (std::int32_t mode = 1; mode <= 2; ++mode) cases.push_back({code, range, mode});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(
    Engine, ReviewDraws, ::testing::ValuesIn(AllCases()),
    [](const ::testing::TestParamInfo<ReviewCase>& info) {
        std::string name = info.param.code + "_range" + std::to_string(info.param.range) +
                           (info.param.mode == 1 ? "_with" : "_mixed");
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

TEST(ReviewDraws, RefusesWhatIsNoMistakeKindOrNoRange)
{
    ClockRandomSource random(7);
    ExerciseState s;
    s.ResetForStartup();
    for (const auto& [code, range, mode] : std::vector<ReviewCase>{
             {"", 2, 2}, {"unanswered", 2, 2}, {"carry", 2, 2}, {"Carry-Dropped", 2, 2}, {"carry-dropped", -1, 2},
             {"carry-dropped", 5, 2}, {"fact-slip", 5, 2}, {"fact-slip", 2, 3}, {"fact-slip", 2, -1}}) {
        EXPECT_FALSE(DrawReview(s, random, code, range, mode)) << code << " " << range << " " << mode;
        EXPECT_EQ(s.RoundState, ROUND_READY);
    }
}

// Every kind needs a carry or a borrow: under "none" the ordinary draws go on.
TEST(ReviewDraws, PoseNothingWithoutCarries)
{
    ClockRandomSource random(5);
    ExerciseState s;
    s.ResetForStartup();
    for (const std::string& code : kCodes)
        for (std::int32_t range = 0; range <= 4; ++range) {
            EXPECT_FALSE(DrawReview(s, random, code, range, 0)) << code << " " << range;
            EXPECT_EQ(s.RoundState, ROUND_READY);
        }
}

TEST(ReviewDraws, CountsAProblemAsNewProblemDoes)
{
    ClockRandomSource random(11);
    ExerciseState s;
    s.ResetForStartup();
    s.ProblemCount = 4;
    s.CorrectCount = 3;
    ASSERT_TRUE(DrawReview(s, random, "borrow-across-zero", 4, 2));
    ExerciseState plain = s;
    plain.ProblemCount = 4;
    NewProblem(plain, random, Arithmetic::Subtraction, 4, 2);
    EXPECT_EQ(s.ProblemCount, plain.ProblemCount);
    EXPECT_EQ(s.CorrectCount, 3);
}

TEST(ReviewKinds, MostFrequentFirstWithoutTheEmptyAndUnanswered)
{
    const std::pair<std::vector<std::string>, std::vector<std::string>> cases[] = {
        {{}, {}},
        {{"", "", "unanswered"}, {}},
        {{"fact-slip", "carry-dropped", "carry-dropped", "", "unanswered", "unanswered", "unanswered"},
         {"carry-dropped", "fact-slip"}},
        // Ties keep the order first seen; a code the review does not know is left out.
        {{"borrow-across-zero", "marks-missing", "zero-minus-digit-is-digit", "marks-missing", "borrow-across-zero",
          "something-new"},
         {"borrow-across-zero", "marks-missing", "zero-minus-digit-is-digit"}},
    };
    for (const auto& [codes, kinds] : cases) EXPECT_EQ(ReviewKinds(codes), kinds);
}

}  // namespace
}  // namespace pomurako
