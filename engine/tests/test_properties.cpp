// Many seeded problems of every kind, range and mode: what every posed
// problem must look like, whatever was drawn.
#include "engine/draw_rules.h"
#include "engine/engine.h"
#include "engine/tests/rows.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <tuple>

namespace pomurako {
namespace {

using testing::ShownValue;

// Places 1 to 3 are either a digit or part of a run of EMPTY_DIGIT that
// starts at the thousands; place 4 is always a digit.
::testing::AssertionResult Blanked(const PlaceRow& row)
{
    bool inRun = true;
    for (std::int32_t k = 1; k <= 4; ++k) {
        const std::int32_t v = row[k];
        if (v == EMPTY_DIGIT && inRun && k < 4) continue;
        inRun = false;
        if (v < 0 || v > 9) return ::testing::AssertionFailure() << "place " << k << " holds " << v;
    }
    return ::testing::AssertionSuccess();
}

// A blanked row never shows a leading 0 except a lone 0 in the ones.
::testing::AssertionResult NoLeadingZero(const PlaceRow& row)
{
    for (std::int32_t k = 1; k <= 3; ++k) {
        if (row[k] == EMPTY_DIGIT) continue;
        if (row[k] == 0) return ::testing::AssertionFailure() << "leading 0 in place " << k;
        break;
    }
    return ::testing::AssertionSuccess();
}

using Selection = std::tuple<std::int32_t, std::int32_t, std::int32_t>;  // kind, range, mode

class PosedProblem : public ::testing::TestWithParam<Selection> {};

TEST_P(PosedProblem, KeepsItsInvariants)
{
    const auto [kind, range, mode] = GetParam();
    ClockRandomSource random(static_cast<std::uint32_t>(kind * 100 + range * 10 + mode + 1));
    ExerciseState s;
    s.ResetForStartup();
    constexpr std::array<std::int32_t, 3> leftoverRounds{ROUND_POSED, ROUND_WRONG, ROUND_READY};

    for (std::int32_t i = 1; i <= 5000; ++i) {
        // Leftovers of the previous problem that the new one must clear.
        s.EnteredAnswer.Fill(7);
        s.EnteredCorrections.Fill(7);
        s.StrikeMarks.Fill(Strike::Struck);
        s.RoundState = leftoverRounds[static_cast<std::size_t>(i % 3)];

        NewProblem(s, random, KindAt(kind), range, mode);

        ASSERT_EQ(s.ProblemCount, i);
        ASSERT_EQ(s.RoundState, ROUND_POSED);
        ASSERT_EQ(s.Operation, kind == KIND_ADDITION ? Arithmetic::Addition : Arithmetic::Subtraction);
        ASSERT_EQ(s.EnteredAnswer, testing::Places(EMPTY_DIGIT, EMPTY_DIGIT, EMPTY_DIGIT, EMPTY_DIGIT));
        ASSERT_EQ(s.EnteredCorrections, testing::Marks(0, 0, 0));
        ASSERT_EQ(s.StrikeMarks, testing::Strikes(Strike::None, Strike::None, Strike::None));
        ASSERT_TRUE(Blanked(s.UpperNumber));
        ASSERT_TRUE(Blanked(s.LowerNumber));
        ASSERT_TRUE(Blanked(s.AnswerDigits));
        ASSERT_TRUE(NoLeadingZero(s.UpperNumber));
        ASSERT_TRUE(NoLeadingZero(s.LowerNumber));
        ASSERT_TRUE(NoLeadingZero(s.AnswerDigits));

        const std::int32_t a = ShownValue(s.UpperNumber);
        const std::int32_t b = ShownValue(s.LowerNumber);
        const std::int32_t answer = ShownValue(s.AnswerDigits);
        ASSERT_EQ(kind == KIND_ADDITION ? a + b : a - b, answer) << a << (kind == KIND_ADDITION ? " + " : " - ") << b;
        ASSERT_FALSE(kind == KIND_ADDITION ? draw::AdditionRejects(range, mode, a, b)
                                           : draw::SubtractionRejects(range, mode, a, b))
            << a << ", " << b;

        for (std::int32_t k = 1; k <= 3; ++k) {
            const std::int32_t m = s.CorrectionDigits[k];
            ASSERT_TRUE(m == EMPTY_DIGIT || (m >= 0 && m <= (kind == KIND_ADDITION ? 1 : 9)))
                << "mark " << k << " is " << m;
            // A kept mark stands over a column where an operand has a digit.
            if (m != EMPTY_DIGIT) {
                ASSERT_TRUE(s.UpperNumber[k] != EMPTY_DIGIT || s.LowerNumber[k] != EMPTY_DIGIT) << "mark " << k;
            }
        }
    }
}

std::string SelectionName(const ::testing::TestParamInfo<Selection>& info)
{
    const auto& [kind, range, mode] = info.param;
    return std::string(kind == KIND_ADDITION ? "add" : "sub") + "_r" + std::to_string(range) + "_m" +
           std::to_string(mode);
}

INSTANTIATE_TEST_SUITE_P(Engine, PosedProblem,
                         ::testing::Combine(::testing::Values(KIND_ADDITION, KIND_SUBTRACTION), ::testing::Range(0, 5),
                                            ::testing::Range(0, 3)),
                         SelectionName);

}  // namespace
}  // namespace pomurako
