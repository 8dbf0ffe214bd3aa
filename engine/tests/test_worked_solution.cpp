// Posing a problem end to end: the column arithmetic, the blanked rows and
// marks, and the counting.
#include "engine/draw_rules.h"
#include "engine/engine.h"
#include "engine/tests/rows.h"
#include "engine/tests/scripted_random.h"
#include "engine/worked_solution.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace pomurako {
namespace {

using testing::Marks;
using testing::Places;
using testing::PlainDigits;
using testing::ScriptedRandom;

// One problem seen at two moments. The rows upper, lower and answer are as posed, with leading
// zeros blanked; the plain digits for the column test are computed from a and b. Operands must lie
// within what the range can draw, and a subtraction needs a >= b.
struct SolutionCase {
    std::string name;
    std::int32_t kind;  // any kind but the two draws nothing
    std::int32_t range;
    std::int32_t a;
    std::int32_t b;
    PlaceRow upper;
    PlaceRow lower;
    PlaceRow answer;
    // Straight after the column pass: 38 + 47 carries 1 out of the ones, giving 0, 0, 1, while 52
    // - 17 leaves 4 in the tens and EMPTY_DIGIT in the columns nothing was borrowed from.
    MarkRow marksWorkedOut;
    // After blanking, which runs from the thousands and stops at the first mark it keeps. For 950
    // + 50 the raw marks are 1, 1, 0: the first stands over no operand digit and goes, the second
    // stays, and the 0 behind it therefore stays too.
    MarkRow marksAtEnd;
};

void PrintTo(const SolutionCase& c, std::ostream* os) { *os << c.name; }

// The raw draws that make the chosen range yield a and b ("any" mode).
std::vector<std::int32_t> ScriptFor(const SolutionCase& c)
{
    // The 2 has to match the mode NewProblem is given below, since the offsets are looked up by
    // range and mode.
    const std::optional<draw::DrawBounds> bounds =
        c.kind == KIND_ADDITION      ? draw::AdditionBounds(c.range, 2)
        : c.kind == KIND_SUBTRACTION ? draw::SubtractionBounds(c.range, 2)
                                     : std::nullopt;
    // An unknown kind has no bounds and so an empty script, which makes the test below demand that
    // nothing is drawn.
    if (!bounds) return {};
    // The reverse of the draw, upper operand first: with an offset of 1, an operand of 7 needs a
    // raw draw of 6.
    return {c.a - bounds->upperOffset, c.b - bounds->lowerOffset};
}

class WorkedSolution : public ::testing::TestWithParam<SolutionCase> {};

TEST_P(WorkedSolution, ColumnsGiveTheRawMarks)
{
    const SolutionCase& c = GetParam();
    ExerciseState s;
    // Needed before the columns are worked out: a subtraction writes marks only for columns it
    // borrowed from, and the others must already hold EMPTY_DIGIT. It also sets the operation to
    // addition, so the real one is stored afterwards.
    s.ResetForNewProblem();
    s.Operation = c.kind == KIND_SUBTRACTION ? Arithmetic::Subtraction : Arithmetic::Addition;
    s.UpperNumber = PlainDigits(c.a);
    s.LowerNumber = PlainDigits(c.b);

    solution::WorkOutColumns(s);

    // For 305 - 8 the ones borrow through the zero in the tens: that 0 becomes 9 and the 3 becomes
    // 2, so the marks are EMPTY_DIGIT, 2, 9 and the answer is 297.
    EXPECT_EQ(s.CorrectionDigits, c.marksWorkedOut);
    EXPECT_EQ(s.AnswerDigits, PlainDigits(c.kind == KIND_SUBTRACTION ? c.a - c.b : c.a + c.b));
    // The operands must come through untouched. Borrowing works on a copy and finds the changed
    // columns by comparing it with the upper row.
    EXPECT_EQ(s.UpperNumber, PlainDigits(c.a));
    EXPECT_EQ(s.LowerNumber, PlainDigits(c.b));
}

TEST_P(WorkedSolution, NewProblemLeavesTheBlankedSolution)
{
    const SolutionCase& c = GetParam();
    ExerciseState s;
    s.ResetForStartup();
    // Counts other than zero tell adding one from starting over: 4 has to become 5, and the 2
    // correct answers have to survive.
    s.ProblemCount = 4;
    s.CorrectCount = 2;
    s.RoundState = ROUND_WRONG;
    ScriptedRandom random(ScriptFor(c));

    NewProblem(s, random, KindAt(c.kind), c.range, 2);

    // The number of requests must equal the script's length, two for a known kind and none
    // otherwise, and no scripted value may be left over.
    EXPECT_EQ(random.requests.size(), ScriptFor(c).size());
    EXPECT_EQ(random.Left(), 0u);
    EXPECT_EQ(s.Operation, c.kind == KIND_SUBTRACTION ? Arithmetic::Subtraction : Arithmetic::Addition);
    EXPECT_EQ(s.UpperNumber, c.upper);
    EXPECT_EQ(s.LowerNumber, c.lower);
    EXPECT_EQ(s.AnswerDigits, c.answer);
    // For 100 - 1 the raw marks are EMPTY_DIGIT, 0, 9. The 0 left in the hundreds is cleared as a
    // leading zero and the 9 over the tens is kept.
    EXPECT_EQ(s.CorrectionDigits, c.marksAtEnd);
    EXPECT_EQ(s.ProblemCount, 5);
    EXPECT_EQ(s.CorrectCount, 2);
    EXPECT_EQ(s.RoundState, ROUND_POSED);
}

constexpr std::int32_t E = EMPTY_DIGIT;

// The cases cover no carry, single carries, carries that run on, and borrows through one or two
// zeros. In 1505 + 1505 the marks 1, 0, 1 stay whole, because the first one is kept and the walk
// ends before the 0 between them.
INSTANTIATE_TEST_SUITE_P(
    Engine, WorkedSolution,
    ::testing::Values(
        SolutionCase{"23p45", KIND_ADDITION, 2, 23, 45, Places(E, E, 2, 3), Places(E, E, 4, 5), Places(E, E, 6, 8),
                     Marks(0, 0, 0), Marks(E, E, E)},
        SolutionCase{"38p47", KIND_ADDITION, 2, 38, 47, Places(E, E, 3, 8), Places(E, E, 4, 7), Places(E, E, 8, 5),
                     Marks(0, 0, 1), Marks(E, E, 1)},
        SolutionCase{"9p1", KIND_ADDITION, 0, 9, 1, Places(E, E, E, 9), Places(E, E, E, 1), Places(E, E, 1, 0),
                     Marks(0, 0, 1), Marks(E, E, E)},
        SolutionCase{"95p5", KIND_ADDITION, 2, 95, 5, Places(E, E, 9, 5), Places(E, E, E, 5), Places(E, 1, 0, 0),
                     Marks(0, 1, 1), Marks(E, E, 1)},
        // The lower operand alone has a digit under the kept carry.
        SolutionCase{"5p95", KIND_ADDITION, 2, 5, 95, Places(E, E, E, 5), Places(E, E, 9, 5), Places(E, 1, 0, 0),
                     Marks(0, 1, 1), Marks(E, E, 1)},
        SolutionCase{"999p1", KIND_ADDITION, 3, 999, 1, Places(E, 9, 9, 9), Places(E, E, E, 1), Places(1, 0, 0, 0),
                     Marks(1, 1, 1), Marks(E, 1, 1)},
        SolutionCase{"500p500", KIND_ADDITION, 3, 500, 500, Places(E, 5, 0, 0), Places(E, 5, 0, 0), Places(1, 0, 0, 0),
                     Marks(1, 0, 0), Marks(E, E, E)},
        SolutionCase{"950p50", KIND_ADDITION, 3, 950, 50, Places(E, 9, 5, 0), Places(E, E, 5, 0), Places(1, 0, 0, 0),
                     Marks(1, 1, 0), Marks(E, 1, 0)},
        SolutionCase{"1250p1750", KIND_ADDITION, 4, 1250, 1750, Places(1, 2, 5, 0), Places(1, 7, 5, 0),
                     Places(3, 0, 0, 0), Marks(1, 1, 0), Marks(1, 1, 0)},
        SolutionCase{"4567p2345", KIND_ADDITION, 4, 4567, 2345, Places(4, 5, 6, 7), Places(2, 3, 4, 5),
                     Places(6, 9, 1, 2), Marks(0, 1, 1), Marks(E, 1, 1)},
        SolutionCase{"1505p1505", KIND_ADDITION, 4, 1505, 1505, Places(1, 5, 0, 5), Places(1, 5, 0, 5),
                     Places(3, 0, 1, 0), Marks(1, 0, 1), Marks(1, 0, 1)},
        SolutionCase{"0p5", KIND_ADDITION, 2, 0, 5, Places(E, E, E, 0), Places(E, E, E, 5), Places(E, E, E, 5),
                     Marks(0, 0, 0), Marks(E, E, E)},
        SolutionCase{"7m7", KIND_SUBTRACTION, 0, 7, 7, Places(E, E, E, 7), Places(E, E, E, 7), Places(E, E, E, 0),
                     Marks(E, E, E), Marks(E, E, E)},
        SolutionCase{"52m17", KIND_SUBTRACTION, 2, 52, 17, Places(E, E, 5, 2), Places(E, E, 1, 7), Places(E, E, 3, 5),
                     Marks(E, E, 4), Marks(E, E, 4)},
        SolutionCase{"305m8", KIND_SUBTRACTION, 3, 305, 8, Places(E, 3, 0, 5), Places(E, E, E, 8), Places(E, 2, 9, 7),
                     Marks(E, 2, 9), Marks(E, 2, 9)},
        SolutionCase{"100m1", KIND_SUBTRACTION, 2, 100, 1, Places(E, 1, 0, 0), Places(E, E, E, 1), Places(E, E, 9, 9),
                     Marks(E, 0, 9), Marks(E, E, 9)},
        SolutionCase{"1000m1", KIND_SUBTRACTION, 3, 1000, 1, Places(1, 0, 0, 0), Places(E, E, E, 1), Places(E, 9, 9, 9),
                     Marks(0, 9, 9), Marks(E, 9, 9)},
        SolutionCase{"1052m60", KIND_SUBTRACTION, 4, 1052, 60, Places(1, 0, 5, 2), Places(E, E, 6, 0),
                     Places(E, 9, 9, 2), Marks(0, 9, E), Marks(E, 9, E)},
        SolutionCase{"110m11", KIND_SUBTRACTION, 3, 110, 11, Places(E, 1, 1, 0), Places(E, E, 1, 1), Places(E, E, 9, 9),
                     Marks(E, 0, 0), Marks(E, E, E)},
        SolutionCase{"215m7", KIND_SUBTRACTION, 3, 215, 7, Places(E, 2, 1, 5), Places(E, E, E, 7), Places(E, 2, 0, 8),
                     Marks(E, E, 0), Marks(E, E, 0)},
        SolutionCase{"1105m7", KIND_SUBTRACTION, 4, 1105, 7, Places(1, 1, 0, 5), Places(E, E, E, 7), Places(1, 0, 9, 8),
                     Marks(E, 0, 9), Marks(E, 0, 9)},
        SolutionCase{"4002m5", KIND_SUBTRACTION, 4, 4002, 5, Places(4, 0, 0, 2), Places(E, E, E, 5), Places(3, 9, 9, 7),
                     Marks(3, 9, 9), Marks(3, 9, 9)},
        // An unknown kind poses 0 + 0 without drawing.
        SolutionCase{"kind2_is_0p0", 2, 2, 0, 0, Places(E, E, E, 0), Places(E, E, E, 0), Places(E, E, E, 0),
                     Marks(0, 0, 0), Marks(E, E, E)}),
    [](const ::testing::TestParamInfo<SolutionCase>& info) { return info.param.name; });

}  // namespace
}  // namespace pomurako
