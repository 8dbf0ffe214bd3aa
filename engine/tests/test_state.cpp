// The three resets of the exercise state, each from a state where every
// field holds something else.
#include "engine/engine.h"
#include "engine/tests/rows.h"
#include "engine/tests/scripted_random.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace pomurako {
namespace {

using testing::Marks;
using testing::Places;
using testing::Strikes;

constexpr std::int32_t E = EMPTY_DIGIT;

// The starting point of every case. The values are chosen to stand out from what the resets store:
// a ProblemCount of 7 shows whether a reset cleared it to 0 or left it alone.
ExerciseState Scribbled()
{
    ExerciseState s;
    s.HeldTile = 3;
    s.Operation = Arithmetic::Subtraction;
    s.RoundState = ROUND_WRONG;
    s.ProblemCount = 7;
    s.CorrectCount = 2;
    s.CorrectionDigits = Marks(4, 5, 6);
    s.EnteredCorrections = Marks(1, 2, 3);
    s.StrikeMarks = Strikes(Strike::Struck, Strike::Struck, Strike::Struck);
    s.UpperNumber = Places(1, 2, 3, 4);
    s.LowerNumber = Places(5, 6, 7, 8);
    s.EnteredAnswer = Places(9, 9, 9, 9);
    s.AnswerDigits = Places(6, 6, 6, 6);
    return s;
}

// Builds an expected state from the same scribble the reset starts from, so change names just the
// fields the reset writes. A field left out of change is thereby expected to keep its scribbled
// value.
ExerciseState With(const std::function<void(ExerciseState&)>& change)
{
    ExerciseState s = Scribbled();
    change(s);
    return s;
}

struct ResetCase {
    std::string name;
    std::function<void(ExerciseState&)> reset;
    ExerciseState expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures. It has
// to stay in the namespace of ResetCase to be found.
void PrintTo(const ResetCase& c, std::ostream* os) { *os << c.name; }

class Reset : public ::testing::TestWithParam<ResetCase> {};

TEST_P(Reset, StoresItsValues)
{
    const ResetCase& c = GetParam();
    ExerciseState s = Scribbled();
    c.reset(s);
    const ExerciseState& e = c.expected;
    // Compared field by field, so a failure names the field that differs. A field added to
    // ExerciseState needs a line here and a value in Scribbled, or its resets go unchecked.
    EXPECT_EQ(s.HeldTile, e.HeldTile);
    EXPECT_EQ(s.Operation, e.Operation);
    EXPECT_EQ(s.RoundState, e.RoundState);
    EXPECT_EQ(s.ProblemCount, e.ProblemCount);
    EXPECT_EQ(s.CorrectCount, e.CorrectCount);
    EXPECT_EQ(s.CorrectionDigits, e.CorrectionDigits);
    EXPECT_EQ(s.EnteredCorrections, e.EnteredCorrections);
    EXPECT_EQ(s.StrikeMarks, e.StrikeMarks);
    EXPECT_EQ(s.UpperNumber, e.UpperNumber);
    EXPECT_EQ(s.LowerNumber, e.LowerNumber);
    EXPECT_EQ(s.EnteredAnswer, e.EnteredAnswer);
    EXPECT_EQ(s.AnswerDigits, e.AnswerDigits);
}

// Restart as the window does it: counters, then a new problem at once
// (7 + 12 from range 1).
void RestartAndPose(ExerciseState& s)
{
    // The script holds raw draws, upper operand first. Range 1 adds an offset of 1 to each, so 6
    // and 11 become 7 and 12.
    testing::ScriptedRandom random({6, 11});
    // The order matters: the count goes from 7 to 0 and then to 1 for the posed problem.
    // Restarting last would leave 0 and ROUND_READY over a problem already on show.
    s.RestartCounters();
    NewProblem(s, random, Arithmetic::Addition, 1, 2);
}

// The case names become part of the test names, so each must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Engine, Reset,
    ::testing::Values(
        ResetCase{"startup", [](ExerciseState& s) { s.ResetForStartup(); },
                  With([](ExerciseState& s) {
                      s.HeldTile = NO_TILE;
                      s.Operation = Arithmetic::Addition;
                      s.RoundState = ROUND_READY;
                      s.ProblemCount = 0;
                      s.CorrectCount = 0;
                      s.CorrectionDigits = Marks(E, E, E);
                      s.EnteredCorrections = Marks(0, 0, 0);
                      s.StrikeMarks = Strikes(Strike::None, Strike::None, Strike::None);
                      s.UpperNumber = Places(0, 0, 0, 0);
                      s.LowerNumber = Places(0, 0, 0, 0);
                      // At startup the entered answer is zeros, while the reset for a new problem
                      // stores EMPTY_DIGIT in the same row.
                      s.EnteredAnswer = Places(0, 0, 0, 0);
                      s.AnswerDigits = Places(0, 0, 0, 0);
                  })},
        ResetCase{"new_problem_keeps_tile_round_and_counters", [](ExerciseState& s) { s.ResetForNewProblem(); },
                  With([](ExerciseState& s) {
                      // The operation falls back to addition here, so code that wants a
                      // subtraction has to set it after this reset.
                      s.Operation = Arithmetic::Addition;
                      s.CorrectionDigits = Marks(E, E, E);
                      s.EnteredCorrections = Marks(0, 0, 0);
                      s.StrikeMarks = Strikes(Strike::None, Strike::None, Strike::None);
                      s.UpperNumber = Places(0, 0, 0, 0);
                      s.LowerNumber = Places(0, 0, 0, 0);
                      s.EnteredAnswer = Places(E, E, E, E);
                      s.AnswerDigits = Places(0, 0, 0, 0);
                  })},
        ResetCase{"restart_touches_only_the_counters", [](ExerciseState& s) { s.RestartCounters(); },
                  With([](ExerciseState& s) {
                      // The digits, marks and operation of the old problem stay in place; only the
                      // round and the two counts change.
                      s.RoundState = ROUND_READY;
                      s.ProblemCount = 0;
                      s.CorrectCount = 0;
                  })},
        ResetCase{"restart_then_new_problem_leaves_one_posed", RestartAndPose,
                  With([](ExerciseState& s) {
                      s.Operation = Arithmetic::Addition;
                      s.RoundState = ROUND_POSED;
                      s.ProblemCount = 1;
                      s.CorrectCount = 0;
                      // In 7 + 12 the ones give 9 and nothing is carried, so the raw marks are all
                      // 0 and all three are blanked.
                      s.CorrectionDigits = Marks(E, E, E);
                      s.EnteredCorrections = Marks(0, 0, 0);
                      s.StrikeMarks = Strikes(Strike::None, Strike::None, Strike::None);
                      s.UpperNumber = Places(E, E, E, 7);
                      s.LowerNumber = Places(E, E, 1, 2);
                      s.EnteredAnswer = Places(E, E, E, E);
                      s.AnswerDigits = Places(E, E, 1, 9);
                  })}),
    [](const ::testing::TestParamInfo<ResetCase>& info) { return info.param.name; });

}  // namespace
}  // namespace pomurako
