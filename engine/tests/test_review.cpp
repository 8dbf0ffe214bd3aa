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

// The buggy procedures a code stands for; empty for the codes of no procedure.
std::vector<Procedure> ProceduresOf(const std::string& code)
{
    std::vector<Procedure> procedures;
    for (const Procedure p : diagnosis::kProcedures)
        if (MistakeCode(diagnosis::NameOf(p)) == code) procedures.push_back(p);
    return procedures;
}

Attempt BlankAttempt(const ExerciseState& s, const PlaceRow& answer)
{
    Attempt attempt;
    attempt.Operation = s.Operation;
    attempt.UpperNumber = s.UpperNumber;
    attempt.LowerNumber = s.LowerNumber;
    attempt.EnteredAnswer = answer;
    attempt.EnteredCorrections.Fill(EMPTY_DIGIT);
    attempt.StrikeMarks.Fill(Strike::None);
    return attempt;
}

// Where the procedure applies to the problem and changes its answer, the
// diagnosis of that answer names the procedure's mistake, or a mistake
// ahead of it in the precedence list one of whose procedures writes the
// same answer. True when it changed the answer.
bool ExpectShows(Procedure p, const ExerciseState& s, std::int32_t right, const std::string& where)
{
    if (diagnosis::ForSubtraction(p) != (s.Operation == Arithmetic::Subtraction)) return false;
    const PlaceRow u = diagnosis::PlainDigitsOf(s.UpperNumber);
    const PlaceRow l = diagnosis::PlainDigitsOf(s.LowerNumber);
    const auto written = diagnosis::RunProcedure(p, u, l);
    if (!written || ShownValue(*written) == right) return false;
    const Mistake named = Diagnose(BlankAttempt(s, *written)).Code;
    if (named == diagnosis::NameOf(p)) return true;
    bool tie = false;
    for (const Procedure q : diagnosis::kProcedures) {
        if (q == p) break;
        const auto other = diagnosis::RunProcedure(q, u, l);
        tie = tie || (diagnosis::NameOf(q) == named && other && *other == *written &&
                      diagnosis::ForSubtraction(q) == diagnosis::ForSubtraction(p));
    }
    EXPECT_TRUE(tie) << where << " named " << MistakeCode(named);
    return true;
}

const std::string kCodes[] = {"smaller-from-larger", "borrow-no-decrement", "borrow-across-zero",
                              "zero-minus-digit-is-digit", "carry-dropped", "stops-borrow-at-zero",
                              "zero-column-is-zero", "operation-swapped", "whole-column-sum",
                              "wrong-digit-carried", "carry-always-added", "fact-slip", "marks-missing", "unknown"};

// Where each code can be posed, as review.h states it.
bool Possible(const std::string& code, std::int32_t range, std::int32_t mode)
{
    if (code == "operation-swapped") return true;
    if (code == "zero-column-is-zero") return range >= 1;
    if (code == "carry-always-added") return range >= 1 && !(mode == 1 && range <= 2);
    if (mode == 0) return false;
    if (code == "borrow-across-zero" || code == "stops-borrow-at-zero") return range >= 2;
    if (code == "smaller-from-larger" || code == "borrow-no-decrement" || code == "zero-minus-digit-is-digit" ||
        code == "whole-column-sum")
        return range >= 1;
    return true;
}

struct ReviewCase {
    std::string code;
    std::int32_t range;
    std::int32_t mode;  // carry item: 0 none, 1 with, 2 mixed
};

class ReviewDraws : public ::testing::TestWithParam<ReviewCase> {};

TEST_P(ReviewDraws, ExerciseTheMistakeWithinTheRangeAndCarry)
{
    const auto& [code, range, mode] = GetParam();
    ClockRandomSource random(static_cast<std::uint32_t>(range * 97 + code.size()));
    ExerciseState s;
    s.ResetForStartup();
    if (!Possible(code, range, mode)) {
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
        std::int32_t changed = 0;
        for (const Procedure p : procedures) changed += ExpectShows(p, s, right, where) ? 1 : 0;
        EXPECT_GE(changed, 1) << where;
        if (::testing::Test::HasFailure()) return;
    }
    // Not one problem over and over; the small ranges hold few such problems
    // (up to 20, a zero on top over a digit is only 10 - n and 20 - n, a 0
    // written under a digit only 1x - 10, and a carry out of the ones with a
    // tens column only a sum of 20).
    std::size_t fewest = range == 0 ? 5 : range == 1 ? 30 : 100;
    if (range == 1 && code == "zero-minus-digit-is-digit") fewest = mode == 1 ? 9 : 18;
    if (range == 1 && code == "zero-column-is-zero") fewest = mode == 2 ? 27 : 9;
    if (range == 1 && code == "whole-column-sum") fewest = 18;
    if (range == 2 && (code == "borrow-across-zero" || code == "stops-borrow-at-zero")) fewest = 30;
    EXPECT_GE(problems.size(), fewest) << code << " range " << range;
}

std::vector<ReviewCase> AllCases()
{
    std::vector<ReviewCase> cases;
    for (const std::string& code : kCodes)
        for (std::int32_t range = 0; range <= 4; ++range)
            for (std::int32_t mode = 0; mode <= 2; ++mode) cases.push_back({code, range, mode});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(
    Engine, ReviewDraws, ::testing::ValuesIn(AllCases()),
    [](const ::testing::TestParamInfo<ReviewCase>& info) {
        std::string name = info.param.code + "_range" + std::to_string(info.param.range) +
                           (info.param.mode == 0 ? "_none" : info.param.mode == 1 ? "_with" : "_mixed");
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

// The kinds that need a carry or a borrow: under "none" the ordinary draws go on.
TEST(ReviewDraws, PoseNothingWithoutCarries)
{
    ClockRandomSource random(5);
    ExerciseState s;
    s.ResetForStartup();
    for (const std::string& code : kCodes)
        for (std::int32_t range = 0; range <= 4; ++range) {
            if (Possible(code, range, 0)) continue;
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
