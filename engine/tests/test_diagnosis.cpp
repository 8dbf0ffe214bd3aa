// Naming a child's mistake: the classic buggy procedures, slips, missing
// marks, and that a wrong answer no procedure writes is never given a name.
#include "engine/diagnosis.h"
#include "engine/diagnosis_procedures.h"
#include "engine/engine.h"
#include "engine/places.h"
#include "engine/tests/rows.h"
#include "engine/worked_solution.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

namespace pomurako {
namespace {

using diagnosis::Procedure;
using testing::Marks;
using testing::Places;
using testing::PlainDigits;
using testing::Strikes;

// Short names keep the rows of both tables narrow: E an empty square, S a struck digit, N one left
// unstruck.
constexpr std::int32_t E = EMPTY_DIGIT;
constexpr Strike S = Strike::Struck;
constexpr Strike N = Strike::None;
constexpr Arithmetic ADD = Arithmetic::Addition;
constexpr Arithmetic SUB = Arithmetic::Subtraction;

// A number as the child writes it in the answer squares.
PlaceRow Shown(std::int32_t v)
{
    // v must lie in 0 to 9999, as PlainDigits does not cut the thousands down to one digit. 38
    // becomes 0 0 3 8, and the blanking then empties the two leading squares. For 0 the ones
    // square keeps its written 0, so the row still counts as an answer.
    PlaceRow row = PlainDigits(v);
    solution::BlankLeadingZeros(row);
    return row;
}

// The problem as the drill poses it.
ExerciseState Posed(Arithmetic op, std::int32_t upper, std::int32_t lower)
{
    // Both resets are needed: the first sets the tile, the round and the counters, which the
    // second leaves as they are, and the second empties the answer squares, which the first fills
    // with 0.
    ExerciseState s;
    s.ResetForStartup();
    s.ResetForNewProblem();
    // Set after the resets, since each of them puts addition back, and together with both numbers
    // before WorkOutSolution, which derives the right answer and marks from them.
    s.Operation = op;
    s.UpperNumber = PlainDigits(upper);
    s.LowerNumber = PlainDigits(lower);
    WorkOutSolution(s);
    return s;
}

// The worked solution's marks, written and struck as the judging wants them.
void WriteRightMarks(const ExerciseState& s, Attempt& a)
{
    // The small squares stand above the thousands, hundreds and tens, places 1 to 3; the ones has
    // none, as nothing is carried into it and it lends to no other column.
    for (std::int32_t k = 1; k <= 3; ++k) {
        const std::int32_t m = s.CorrectionDigits[k];
        // The worked solution holds a negative value where no mark belongs, while a child's
        // untouched square holds 0. A worked mark of 0 is entered as 0 as well, and then only the
        // strike below tells it from no mark.
        a.EnteredCorrections[k] = m < 0 ? 0 : m;
        // A subtraction strikes each digit that lent and writes the reduced one above it: 143 - 28
        // gets a 3 over a struck tens. An addition's carried 1, as in 38 + 47, goes with no
        // strike.
        a.StrikeMarks[k] = s.Operation == Arithmetic::Subtraction && m >= 0 ? Strike::Struck : Strike::None;
    }
}

// What the child left: the answer, and either no working at all or the
// right working.
Attempt AttemptOn(const ExerciseState& s, const PlaceRow& entered, bool rightMarks)
{
    Attempt a;
    a.Operation = s.Operation;
    a.UpperNumber = s.UpperNumber;
    a.LowerNumber = s.LowerNumber;
    a.EnteredAnswer = entered;
    a.EnteredCorrections.Fill(0);
    a.StrikeMarks.Fill(Strike::None);
    // Has to follow the two fills, which would otherwise wipe the marks again. With rightMarks
    // false the attempt is that of a child who carried or borrowed in the head.
    if (rightMarks) WriteRightMarks(s, a);
    return a;
}

// Lays the child's entries over a copy of the posed problem and lets the drill's own JudgeEntries
// rule on them, which gives the tests a verdict to hold Diagnose against. The worked answer and
// marks come from `posed`, so the attempt must belong to that same problem; its own numbers are
// not looked at.
Verdict Judge(const ExerciseState& posed, const Attempt& a)
{
    ExerciseState s = posed;
    s.EnteredAnswer = a.EnteredAnswer;
    s.EnteredCorrections = a.EnteredCorrections;
    s.StrikeMarks = a.StrikeMarks;
    return JudgeEntries(s, a.Operation);
}

// Whether the child's answer is what the procedure writes, by the judging's
// own reading of the squares.
bool ProcedureWrites(Procedure p, const ExerciseState& posed, const PlaceRow& entered)
{
    const auto plain = diagnosis::RunProcedure(p, diagnosis::PlainDigitsOf(posed.UpperNumber),
                                               diagnosis::PlainDigitsOf(posed.LowerNumber));
    // A procedure is bound to the operation the problem asks for, not the one it carries out:
    // adding in a subtraction belongs to the subtractions. An empty result means the procedure
    // gives no answer for these numbers.
    if (!plain || diagnosis::ForSubtraction(p) != (posed.Operation == Arithmetic::Subtraction)) return false;
    ExerciseState s = posed;
    // The procedure's answer takes the place of the right one, so AnswerRight now means that the
    // child wrote what the procedure writes. Comparing the two rows directly would be too strict:
    // for 60 + 40 with the carry lost, a child's 0 0 in the tens and ones must match the
    // procedure's single 0.
    s.AnswerDigits = *plain;
    solution::BlankLeadingZeros(s.AnswerDigits);
    s.EnteredAnswer = entered;
    // Just the verdict on the answer is read, so the operation passed here is the same for both
    // kinds of problem and the marks' verdict is dropped.
    return JudgeEntries(s, Arithmetic::Addition).AnswerRight;
}

// Whether the procedure writes the child's answer and the child's marks
// leave room for it.
bool ProcedureFits(Procedure p, const ExerciseState& posed, const Attempt& a)
{
    // The full trace is taken and not just the answer, because the marks and strikes the procedure
    // would leave are compared with the child's.
    const auto trace = diagnosis::RunTrace(p, diagnosis::PlainDigitsOf(posed.UpperNumber),
                                           diagnosis::PlainDigitsOf(posed.LowerNumber));
    // The trace is tested first, as it may be empty and is dereferenced last. A matching answer is
    // not enough: 52 - 17 answered 45 fits borrow-no-decrement while the squares are blank, but no
    // longer once the 5 is struck, since that says the tens did lend.
    return trace && ProcedureWrites(p, posed, a.EnteredAnswer) &&
           !diagnosis::Contradicts(*trace, a.EnteredCorrections, a.StrikeMarks);
}

// The procedure's own marks written and struck as the child's.
void WriteTraceMarks(const diagnosis::Trace& t, Attempt& a)
{
    // Strikes are copied from the trace and not worked out from the operation as in
    // WriteRightMarks: a child who subtracts in 52 + 17 leaves a 4 over a struck tens although the
    // problem is an addition.
    for (std::int32_t k = 1; k <= 3; ++k) {
        a.EnteredCorrections[k] = t.marks[k] < 0 ? 0 : t.marks[k];
        a.StrikeMarks[k] = t.strikes[k];
    }
}

// Labels a failed check, as in "143 - 28". Drawn problems have no case name, so this text is what
// identifies them.
std::string Problem(const ExerciseState& s)
{
    return std::to_string(testing::ShownValue(s.UpperNumber)) + (s.Operation == Arithmetic::Subtraction ? " - " : " + ") +
           std::to_string(testing::ShownValue(s.LowerNumber));
}

// ---------------------------------------------------------------------------
// The table. Precedence, first that applies: unanswered; none, then
// marks-missing (answer right); the procedures of diagnosis::kProcedures
// that write the answer and that the marks do not contradict, in its
// order; fact-slip; unknown.

struct DiagnoseCase {
    // Becomes the last part of the gtest name, so it must be unique within the table and made of
    // letters, digits and underscores.
    std::string name;
    Arithmetic op;
    // The numbers must lie in 0 to 9999, and the subtraction rows keep the upper one at least as
    // large as the lower.
    std::int32_t upper;
    std::int32_t lower;
    PlaceRow entered;
    bool rightMarks;                     // the worked marks and strikes, or nothing written
    // Replaces the whole row and not single squares: missing_reduced_digit passes 0 0 0 to take
    // away the 3 that rightMarks wrote for 143 - 28.
    std::optional<MarkRow> corrections;  // overrides the marks written
    // Independent of the marks above: missing_strike removes the strike from 143 - 28 and keeps
    // the reduced 3 written over the tens.
    std::optional<StrikeRow> strikes;      // overrides the strikes
    Mistake code;
    // Counted 1 for the thousands to 4 for the ones. For a wrong answer it is the place, coming
    // from the ones, where the answer first goes wrong; for marks-missing the place of the mark; 0
    // when the attempt is right or unanswered.
    std::int32_t column;
    std::string why;  // for the cases where more than one rule could apply
};

// gtest finds this overload through the argument's namespace when it prints a parameter. Without
// it a failure would show the raw bytes of the struct.
void PrintTo(const DiagnoseCase& c, std::ostream* os) { *os << c.name; }

class DiagnoseTable : public ::testing::TestWithParam<DiagnoseCase> {};

TEST_P(DiagnoseTable, NamesTheMistakeAndItsColumn)
{
    const DiagnoseCase& c = GetParam();
    const ExerciseState s = Posed(c.op, c.upper, c.lower);
    Attempt a = AttemptOn(s, c.entered, c.rightMarks);
    // The overrides come after AttemptOn, which fills both rows itself. Each one is applied on its
    // own, so a case can change the marks and keep the strikes, or the reverse.
    if (c.corrections) a.EnteredCorrections = *c.corrections;
    if (c.strikes) a.StrikeMarks = *c.strikes;

    const Diagnosis d = Diagnose(a);

    // Compared as text so that a failure reads "fact-slip" and not an enum value.
    // AreStableAndDistinct makes sure no two mistakes share a text, so this is as strict as
    // comparing the values.
    EXPECT_EQ(MistakeCode(d.Code), MistakeCode(c.code)) << c.why;
    EXPECT_EQ(d.Column, c.column) << c.why;
    // None exactly when the judging finds answer and marks right.
    const Verdict v = Judge(s, a);
    // Also checks the row itself: one that expects None for an entry the drill would mark wrong
    // fails here. An untouched answer must come out as not right, since unanswered is not None.
    EXPECT_EQ(d.Code == Mistake::None, v.AnswerRight && v.MarksRight);
}

// Two rows traced. 1300 - 522 is 778; with the tens' 0 made 9 and the hundreds left at 3, the
// columns give 10 - 2 = 8, 9 - 2 = 7 and 13 - 5 = 8, so 878, and the first wrong place from the
// ones is the hundreds, column 2. 38 + 47 with each column's sum written whole gives 15 and 7, so
// 715; the 5 is right and the 1 stands where 8 belongs, column 3. A new row whose answer suits
// several procedures should say in `why` which one wins.
INSTANTIATE_TEST_SUITE_P(
    Engine, DiagnoseTable,
    ::testing::Values(
        // The classic bugs.
        DiagnoseCase{"sfl_143m24_121", SUB, 143, 24, Shown(121), false, {}, {}, Mistake::SmallerFromLarger, 4, ""},
        DiagnoseCase{"bnd_143m28_125", SUB, 143, 28, Shown(125), false, {}, {}, Mistake::BorrowNoDecrement, 3,
                     "tie: smaller-from-larger writes 125 too (8 - 3 = 13 - 8); and one digit off, "
                     "a named procedure wins over fact-slip"},
        DiagnoseCase{"baz_1300m522_878_zero_made_9", SUB, 1300, 522, Shown(878), false, {}, {},
                     Mistake::BorrowAcrossZero, 2, ""},
        DiagnoseCase{"baz_305m8_397_zero_made_9", SUB, 305, 8, Shown(397), false, {}, {}, Mistake::BorrowAcrossZero,
                     2, "one digit off too: a named procedure wins over fact-slip"},
        DiagnoseCase{"baz_305m8_207_zero_skipped", SUB, 305, 8, Shown(207), false, {}, {}, Mistake::BorrowAcrossZero,
                     3, ""},
        DiagnoseCase{"baz_1000m1_1999_two_zeros_made_9", SUB, 1000, 1, Shown(1999), false, {}, {},
                     Mistake::BorrowAcrossZero, 1, ""},
        DiagnoseCase{"baz_1000m1_9_zeros_skipped", SUB, 1000, 1, Shown(9), false, {}, {}, Mistake::BorrowAcrossZero,
                     3, ""},
        DiagnoseCase{"cd_38p47_75", ADD, 38, 47, Shown(75), false, {}, {}, Mistake::CarryDropped, 3,
                     "one digit off too: a named procedure wins over fact-slip"},
        DiagnoseCase{"cd_with_the_carry_mark_written", ADD, 38, 47, Shown(75), true, {}, {}, Mistake::CarryDropped, 3,
                     "the marks right do not make it a fact-slip"},
        DiagnoseCase{"cd_60p40_carry_out_of_the_tens", ADD, 60, 40, Shown(0), false, {}, {}, Mistake::CarryDropped, 2,
                     ""},
        DiagnoseCase{"cd_60p40_with_a_written_leading_0", ADD, 60, 40, Places(E, E, 0, 0), false, {}, {},
                     Mistake::CarryDropped, 2, "a written 0 where nothing is expected reads as nothing"},
        DiagnoseCase{"cd_158p267_two_carries", ADD, 158, 267, Shown(315), false, {}, {}, Mistake::CarryDropped, 3,
                     ""},
        DiagnoseCase{"zmd_640m253_393", SUB, 640, 253, Shown(393), false, {}, {}, Mistake::ZeroMinusDigit, 4, ""},
        // The further bugs, each with the literature's example.
        DiagnoseCase{"sbz_402m16_396", SUB, 402, 16, Shown(396), false, {}, {}, Mistake::StopsBorrowAtZero, 3, ""},
        DiagnoseCase{"sbz_100m19_91", SUB, 100, 19, Shown(91), false, {}, {}, Mistake::StopsBorrowAtZero, 3, ""},
        DiagnoseCase{"sbz_402m16_396_its_marks", SUB, 402, 16, Shown(396), false, Marks(0, 3, 0), Strikes(N, S, N),
                     Mistake::StopsBorrowAtZero, 3, "the hundreds reduced for the tens' own borrow, the 0 left alone"},
        DiagnoseCase{"baz_1000m441_659_first_zero_made_9", SUB, 1000, 441, Shown(659), false, {}, {},
                     Mistake::BorrowAcrossZero, 2, "the first 0 made 9 and the borrow stopped there"},
        DiagnoseCase{"baz_2003m5_2098_first_zero_made_9", SUB, 2003, 5, Shown(2098), false, {}, {},
                     Mistake::BorrowAcrossZero, 2, ""},
        DiagnoseCase{"swap_52m17_69", SUB, 52, 17, Shown(69), false, {}, {}, Mistake::OperationSwapped, 4, ""},
        DiagnoseCase{"swap_52p17_35", ADD, 52, 17, Shown(35), false, {}, {}, Mistake::OperationSwapped, 4, ""},
        DiagnoseCase{"swap_52p17_35_with_its_marks", ADD, 52, 17, Shown(35), false, Marks(0, 0, 4), Strikes(N, N, S),
                     Mistake::OperationSwapped, 4, "a subtraction's borrow marks on an addition"},
        DiagnoseCase{"swap_17p52_not_clean", ADD, 17, 52, Shown(35), false, {}, {}, Mistake::Unknown, 4,
                     "52 - 17 is no column subtraction of 17 + 52"},
        DiagnoseCase{"zcz_57m20_30_n_minus_0", SUB, 57, 20, Shown(30), false, {}, {}, Mistake::ZeroColumnIsZero, 4,
                     "one digit off too: a named procedure wins over fact-slip"},
        DiagnoseCase{"zcz_140m21_120_0_minus_n", SUB, 140, 21, Shown(120), false, {}, {}, Mistake::ZeroColumnIsZero, 4,
                     ""},
        DiagnoseCase{"zcz_507m20_500_both", SUB, 507, 20, Shown(500), false, {}, {}, Mistake::ZeroColumnIsZero, 4,
                     "7 - 0 = 0 and 0 - 2 = 0 in one problem"},
        DiagnoseCase{"wcs_38p47_715", ADD, 38, 47, Shown(715), false, {}, {}, Mistake::WholeColumnSum, 3, ""},
        DiagnoseCase{"wdc_9p5_41", ADD, 9, 5, Shown(41), false, {}, {}, Mistake::WrongDigitCarried, 4, ""},
        DiagnoseCase{"wdc_9p5_41_the_4_written", ADD, 9, 5, Shown(41), false, Marks(0, 0, 4), {},
                     Mistake::WrongDigitCarried, 4, ""},
        DiagnoseCase{"wdc_9p5_41_a_1_written", ADD, 9, 5, Shown(41), false, Marks(0, 0, 1), {}, Mistake::Unknown, 4,
                     "the bug carries the 4: a written 1 contradicts it"},
        DiagnoseCase{"caa_23p14_47", ADD, 23, 14, Shown(47), false, {}, {}, Mistake::CarryAlwaysAdded, 3,
                     "one digit off too: a named procedure wins over fact-slip"},
        DiagnoseCase{"caa_23p14_47_the_1_written", ADD, 23, 14, Shown(47), false, Marks(0, 0, 1), {},
                     Mistake::CarryAlwaysAdded, 3, ""},
        // A carry written and not added.
        DiagnoseCase{"cd_69p63_122_the_1_written", ADD, 69, 63, Shown(122), false, Marks(0, 0, 1), {},
                     Mistake::CarryDropped, 3, "the top column's sum written whole"},
        DiagnoseCase{"cd_69p63_122", ADD, 69, 63, Shown(122), false, {}, {}, Mistake::CarryDropped, 3, ""},
        DiagnoseCase{"cd_69p63_22_every_carry_lost", ADD, 69, 63, Shown(22), false, {}, {}, Mistake::CarryDropped, 3,
                     ""},
        DiagnoseCase{"cd_78p47_115", ADD, 78, 47, Shown(115), false, {}, {}, Mistake::CarryDropped, 3, ""},
        DiagnoseCase{"cd_78p47_115_both_1s_written", ADD, 78, 47, Shown(115), false, Marks(0, 1, 1), {},
                     Mistake::CarryDropped, 3, "the 1 the top column carries written too"},
        DiagnoseCase{"cd_69p63_122_a_2_written", ADD, 69, 63, Shown(122), false, Marks(0, 0, 2), {}, Mistake::FactSlip,
                     3, "no carry procedure writes a 2 over the tens"},
        // The marks as evidence against a procedure.
        DiagnoseCase{"marks_52m17_45_the_5_struck_and_4_written", SUB, 52, 17, Shown(45), false, Marks(0, 0, 4),
                     Strikes(N, N, S), Mistake::FactSlip, 3, "the tens was reduced: not borrow-no-decrement"},
        DiagnoseCase{"marks_52m17_45_the_5_struck_only", SUB, 52, 17, Shown(45), false, {}, Strikes(N, N, S),
                     Mistake::FactSlip, 3, "a strike says the tens lent"},
        DiagnoseCase{"marks_52m17_45_blank", SUB, 52, 17, Shown(45), false, {}, {}, Mistake::BorrowNoDecrement, 3,
                     "blank squares are no evidence: a borrow in the head"},
        DiagnoseCase{"marks_143m24_121_right_marks", SUB, 143, 24, Shown(121), true, {}, {}, Mistake::Unknown, 4,
                     "the borrow marks are there: not smaller-from-larger"},
        DiagnoseCase{"marks_305m8_397_right_marks", SUB, 305, 8, Shown(397), true, {}, {}, Mistake::FactSlip, 2,
                     "the hundreds struck: the borrow passed the 0"},
        DiagnoseCase{"marks_305m8_397_the_zero_made_9", SUB, 305, 8, Shown(397), false, Marks(0, 0, 9),
                     Strikes(N, N, S), Mistake::BorrowAcrossZero, 2, "the 0 made 9 and struck, the hundreds not"},
        DiagnoseCase{"marks_38p47_75_a_strike", ADD, 38, 47, Shown(75), false, {}, Strikes(N, N, S), Mistake::FactSlip,
                     3, "no carry procedure strikes"},
        // Ties between procedures.
        DiagnoseCase{"tie_13m8_15_bnd_over_sfl", SUB, 13, 8, Shown(15), false, {}, {}, Mistake::BorrowNoDecrement,
                     3, "8 - 3 = 13 - 8: both write 15; borrow-no-decrement comes first"},
        DiagnoseCase{"tie_50m23_33_zmd_over_sfl", SUB, 50, 23, Shown(33), false, {}, {}, Mistake::ZeroMinusDigit, 4,
                     "the only borrow is under a 0: both write 33; the narrower zero-minus-digit comes first"},
        DiagnoseCase{"tie_305m8_307_sbz_over_bnd", SUB, 305, 8, Shown(307), false, {}, {},
                     Mistake::StopsBorrowAtZero, 3, "the only borrow is from a 0: both write 307; the narrower first"},
        DiagnoseCase{"sbz_405m7_408_the_zero_kept", SUB, 405, 7, Shown(408), false, {}, {},
                     Mistake::StopsBorrowAtZero, 3,
                     "borrow-no-decrement writes 408 too; the narrower stops-borrow-at-zero comes first"},
        // Slips: one written digit off, the working right.
        DiagnoseCase{"slip_38p47_86", ADD, 38, 47, Shown(86), true, {}, {}, Mistake::FactSlip, 4, ""},
        DiagnoseCase{"slip_143m28_105", SUB, 143, 28, Shown(105), true, {}, {}, Mistake::FactSlip, 3, ""},
        DiagnoseCase{"slip_1300m522_678", SUB, 1300, 522, Shown(678), true, {}, {}, Mistake::FactSlip, 2, ""},
        DiagnoseCase{"slip_without_the_marks", ADD, 38, 47, Shown(86), false, {}, {}, Mistake::FactSlip, 4,
                     "many children carry in their heads: a missing mark does not hide the slip"},
        DiagnoseCase{"slip_654m268_396_borrowed_in_the_head", SUB, 654, 268, Shown(396), false, {}, {},
                     Mistake::FactSlip, 3, "no procedure writes 396; the tens alone is off"},
        DiagnoseCase{"stray_leading_digit_is_no_slip", ADD, 38, 47, Places(E, 1, 8, 5), true, {}, {},
                     Mistake::Unknown, 2, "a digit where none belongs is not a wrong fact"},
        DiagnoseCase{"empty_inner_square_is_no_slip", ADD, 52, 53, Places(E, 1, E, 5), true, {}, {},
                     Mistake::Unknown, 3, "a square left empty is not a wrong fact"},
        // Wrong answers no procedure writes.
        DiagnoseCase{"two_digits_off", ADD, 38, 47, Shown(96), true, {}, {}, Mistake::Unknown, 4, ""},
        DiagnoseCase{"sfl_but_one_digit_more", SUB, 143, 24, Shown(131), false, {}, {}, Mistake::Unknown, 4,
                     "smaller-from-larger writes 121: every digit must match"},
        DiagnoseCase{"sfl_missing_its_hundreds", SUB, 143, 24, Places(E, E, 2, 1), false, {}, {}, Mistake::Unknown,
                     4, "a procedure is named only when every square matches"},
        DiagnoseCase{"all_zeros", ADD, 38, 47, Places(0, 0, 0, 0), false, {}, {}, Mistake::Unknown, 4, ""},
        // Right answers.
        DiagnoseCase{"right_38p47", ADD, 38, 47, Shown(85), true, {}, {}, Mistake::None, 0, ""},
        DiagnoseCase{"right_with_written_leading_zeros", ADD, 38, 47, Places(0, 0, 8, 5), true, {}, {}, Mistake::None,
                     0, "the judging reads a leading 0 as nothing"},
        DiagnoseCase{"right_1300m522", SUB, 1300, 522, Shown(778), true, {}, {}, Mistake::None, 0, ""},
        DiagnoseCase{"right_5m5", SUB, 5, 5, Shown(0), true, {}, {}, Mistake::None, 0, ""},
        DiagnoseCase{"missing_carry_mark", ADD, 38, 47, Shown(85), false, {}, {}, Mistake::MarksMissing, 3, ""},
        DiagnoseCase{"wrong_carry_mark", ADD, 38, 47, Shown(85), true, Marks(0, 0, 2), {}, Mistake::MarksMissing, 3,
                     ""},
        DiagnoseCase{"stray_mark", ADD, 38, 41, Shown(79), true, Marks(0, 1, 0), {}, Mistake::MarksMissing, 2, ""},
        DiagnoseCase{"missing_strike", SUB, 143, 28, Shown(115), true, {}, Strikes(N, N, N), Mistake::MarksMissing, 3,
                     ""},
        DiagnoseCase{"missing_strike_at_the_hundreds", SUB, 1300, 522, Shown(778), true, {}, Strikes(N, N, S),
                     Mistake::MarksMissing, 2, ""},
        DiagnoseCase{"missing_reduced_digit", SUB, 143, 28, Shown(115), true, Marks(0, 0, 0), {},
                     Mistake::MarksMissing, 3, ""},
        DiagnoseCase{"untouched", ADD, 38, 47, Places(E, E, E, E), true, {}, {}, Mistake::Unanswered, 0,
                     "marks without an answer are still unanswered"}),
    [](const ::testing::TestParamInfo<DiagnoseCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// Codes, column names and notes.

TEST(DiagnoseCodes, AreStableAndDistinct)
{
    // The texts are spelled out because recorded mistakes are looked up by them, as the review
    // does: a changed spelling would no longer match. A new mistake needs a row here and the array
    // size raised with it.
    const std::array<std::tuple<Mistake, std::string_view>, 16> codes{{
        {Mistake::None, ""},
        {Mistake::Unanswered, "unanswered"},
        {Mistake::SmallerFromLarger, "smaller-from-larger"},
        {Mistake::BorrowNoDecrement, "borrow-no-decrement"},
        {Mistake::BorrowAcrossZero, "borrow-across-zero"},
        {Mistake::CarryDropped, "carry-dropped"},
        {Mistake::FactSlip, "fact-slip"},
        {Mistake::MarksMissing, "marks-missing"},
        {Mistake::ZeroMinusDigit, "zero-minus-digit-is-digit"},
        {Mistake::StopsBorrowAtZero, "stops-borrow-at-zero"},
        {Mistake::ZeroColumnIsZero, "zero-column-is-zero"},
        {Mistake::OperationSwapped, "operation-swapped"},
        {Mistake::WholeColumnSum, "whole-column-sum"},
        {Mistake::WrongDigitCarried, "wrong-digit-carried"},
        {Mistake::CarryAlwaysAdded, "carry-always-added"},
        {Mistake::Unknown, "unknown"},
    }};
    std::set<std::string_view> seen;
    for (const auto& [m, code] : codes) {
        EXPECT_EQ(MistakeCode(m), code);
        // insert reports false for a text already in the set, so two mistakes with the same code
        // fail here and the message names the code.
        EXPECT_TRUE(seen.insert(MistakeCode(m)).second) << code;
    }
    // 0 is the column of an attempt that is right or unanswered, so it has to give an empty name
    // and not a place.
    EXPECT_EQ(ColumnName(0), "");
    EXPECT_EQ(ColumnName(1), "thousands");
    EXPECT_EQ(ColumnName(2), "hundreds");
    EXPECT_EQ(ColumnName(3), "tens");
    EXPECT_EQ(ColumnName(4), "ones");
}

// A place's code reads back as the place; anything else is none.
TEST(Places, CodesReadBackAndOthersAreNone)
{
    for (std::int32_t k = 1; k <= 4; ++k) EXPECT_EQ(PlaceOfCode(PlaceCode(k)), k);
    // The match is exact: a capital, a missing letter or a trailing space makes the text no code.
    // The 0 they give is outside the places 1 to 4 and so cannot be taken for one.
    for (const std::string_view other : {"", "Ones", "one", "tens ", "column"}) EXPECT_EQ(PlaceOfCode(other), 0) << other;
    EXPECT_EQ(PlaceKurai(1), "千のくらい");
    EXPECT_EQ(PlaceKurai(4), "一のくらい");
    // 5 is the first value past the ones; the range test has to catch it before it is used as an
    // index into the four names.
    EXPECT_EQ(PlaceKurai(5), "");
}

// Unlike DiagnoseCase it carries no expected mistake: the test words whatever Diagnose finds. The
// marks can be chosen just as all right or all blank, and only the strikes can be replaced.
struct NoteCase {
    std::string name;
    Arithmetic op;
    std::int32_t upper;
    std::int32_t lower;
    PlaceRow entered;
    bool rightMarks;
    std::optional<StrikeRow> strikes;
    // The whole text, compared character by character; a right answer has an empty one.
    std::string note;
};

void PrintTo(const NoteCase& c, std::ostream* os) { *os << c.name; }

class NoteTable : public ::testing::TestWithParam<NoteCase> {};

TEST_P(NoteTable, TellsAParentWhatHappened)
{
    const NoteCase& c = GetParam();
    const ExerciseState s = Posed(c.op, c.upper, c.lower);
    Attempt a = AttemptOn(s, c.entered, c.rightMarks);
    if (c.strikes) a.StrikeMarks = *c.strikes;
    // The note is made from the attempt as well as from the diagnosis, because one mistake is
    // worded differently depending on what the child wrote. A row therefore fails when either the
    // naming or the wording changes.
    EXPECT_EQ(MistakeNote(a, Diagnose(a)), c.note);
}

// Several rows share a mistake and differ in the note. 38 + 47 = 75 with blank squares is told as
// a carry not added; 69 + 63 = 122 with the marks right is told as a 1 written over the tens and
// then left out of 6 + 6. Likewise a slip gains a second sentence when its carry or borrow marks
// are absent: 654 - 268 = 396 asks for the 4 over the tens.
INSTANTIATE_TEST_SUITE_P(
    Engine, NoteTable,
    ::testing::Values(
        NoteCase{"right", ADD, 38, 47, Shown(85), true, {}, ""},
        NoteCase{"unanswered", ADD, 38, 47, Places(E, E, E, E), false, {}, "答えのマスに、まだ何も書かれていません。"},
        NoteCase{"sfl", SUB, 143, 24, Shown(121), false, {},
                 "一のくらいで、上の数字のほうが小さいので、くり下がりをしないで下の数字から上の数字を引いています。"},
        NoteCase{"bnd", SUB, 143, 28, Shown(125), false, {},
                 "一のくらいで十のくらいからかりたのに、十のくらいを1へらしていません。"},
        NoteCase{"baz_zero_made_9", SUB, 1300, 522, Shown(878), false, {},
                 "十のくらいの0を9にしたのに、百のくらいを1へらしていません。"},
        NoteCase{"baz_zero_skipped", SUB, 305, 8, Shown(207), false, {},
                 "十のくらいの0をとばして、その左のくらいからかりています。"},
        NoteCase{"cd", ADD, 38, 47, Shown(75), false, {}, "十のくらいで、一のくらいからくり上がった1をたしていません。"},
        NoteCase{"zmd", SUB, 640, 253, Shown(393), false, {},
                 "一のくらいで、0から3を引くのに、くり下がりをしないで答えを3にしています。"},
        NoteCase{"cd_the_1_written", ADD, 69, 63, Shown(122), true, {},
                 "十のくらいの上にくり上がりの1を書いたのに、十のくらいの計算で1をたしていません。"},
        NoteCase{"sbz", SUB, 402, 16, Shown(396), false, {},
                 "一のくらいで十のくらいの0からかりるときに、0を9にしないで、かりるのをやめています。"},
        NoteCase{"zcz_n_minus_0", SUB, 57, 20, Shown(30), false, {}, "一のくらいで、0を引いた答えを0にしています。"},
        NoteCase{"zcz_0_minus_n", SUB, 140, 21, Shown(120), false, {},
                 "一のくらいで、0から1を引くのに、くり下がりをしないで答えを0にしています。"},
        NoteCase{"swap_added", SUB, 52, 17, Shown(69), false, {},
                 "ひき算なのに、たし算をしています（一のくらいから答えがちがいます）。"},
        NoteCase{"swap_subtracted", ADD, 52, 17, Shown(35), false, {},
                 "たし算なのに、ひき算をしています（一のくらいから答えがちがいます）。"},
        NoteCase{"wcs", ADD, 38, 47, Shown(715), false, {},
                 "十のくらいから答えがちがいます。くり上がりをしないで、くらいごとのたし算の答えを2けたのまま書いています。"},
        NoteCase{"wdc", ADD, 9, 5, Shown(41), false, {},
                 "一のくらいから答えがちがいます。たした数が10以上のとき、答えの十のくらいの数字を書いて、"
                 "一のくらいの数字をくり上げています。"},
        NoteCase{"caa", ADD, 23, 14, Shown(47), false, {}, "十のくらいで、くり上がりがないのに、1をたしています。"},
        NoteCase{"slip", ADD, 38, 47, Shown(86), true, {},
                 "一のくらいの数字だけがちがっています。くり上がりはできているので、そのくらいの計算をいっしょにたしかめて"
                 "ください。"},
        NoteCase{"slip_without_the_carry_mark", ADD, 38, 47, Shown(86), false, {},
                 "一のくらいの数字だけがちがっています。また、十のくらいの上の小さなマスに、くり上がりの1が書けていません。"},
        NoteCase{"slip_without_the_borrow_marks", SUB, 654, 268, Shown(396), false, {},
                 "十のくらいの数字だけがちがっています。また、くり下がりで十のくらいの上の小さなマスに書く、のこりの数4が"
                 "書けていません。"},
        NoteCase{"slip_without_carry", SUB, 9, 4, Shown(0), true, {},
                 "一のくらいの数字だけがちがっています。そのくらいの計算をいっしょにたしかめてください。"},
        NoteCase{"missing_carry_mark", ADD, 38, 47, Shown(85), false, {},
                 "答えは正しいです。十のくらいの上の小さなマスに、くり上がりの1が書けていません。"},
        NoteCase{"missing_strike", SUB, 143, 28, Shown(115), true, Strikes(N, N, N),
                 "答えは正しいです。くり下がりでかりた十のくらいの数字に、ななめの線（／）が引けていません。"},
        NoteCase{"unknown", ADD, 38, 47, Shown(96), true, {},
                 "一のくらいから答えがちがっています。1つずつ、いっしょに見なおしてください。"}),
    [](const ::testing::TestParamInfo<NoteCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// Drawn problems of every kind, range and mode.

// The first place from the ones where two plain rows differ; 0 if none.
std::int32_t FirstDifference(const PlaceRow& a, const PlaceRow& b)
{
    // Columns are worked from the ones leftwards, so the first difference from that side is where
    // the mistake starts. For 125 against 115 the ones agree and the tens do not, which gives 3.
    for (std::int32_t k = 4; k >= 1; --k)
        if (a[k] != b[k]) return k;
    return 0;
}

// A note for every mistake, naming its column in Japanese.
::testing::AssertionResult NoteFits(const Attempt& a, const Diagnosis& d)
{
    // Slot 0 is a filler that lets a column number be used as the index directly. The names are
    // written out here instead of being taken from PlaceKurai, so a wrong name there is noticed.
    static constexpr std::array<std::string_view, 5> kurai{"", "千のくらい", "百のくらい", "十のくらい", "一のくらい"};
    const std::string note = MistakeNote(a, d);
    // Fails both ways: on a mistake without a note and on a note for a right answer.
    if ((d.Code == Mistake::None) != note.empty()) return ::testing::AssertionFailure() << "note: " << note;
    // Column 0 has no place name to look for, so an unanswered attempt needs no more than some
    // note.
    if (d.Column >= 1 && note.find(kurai[static_cast<std::size_t>(d.Column)]) == std::string::npos)
        return ::testing::AssertionFailure() << "column " << d.Column << " not named: " << note;
    return ::testing::AssertionSuccess();
}

using Selection = std::tuple<std::int32_t, std::int32_t, std::int32_t>;  // kind, range, mode

// Gives names such as add_r4_m2. Neither range nor mode is negative, so no minus sign gets into
// the name, which gtest would refuse.
std::string SelectionName(const ::testing::TestParamInfo<Selection>& info)
{
    const auto& [kind, range, mode] = info.param;
    return std::string(kind == KIND_ADDITION ? "add" : "sub") + "_r" + std::to_string(range) + "_m" +
           std::to_string(mode);
}

// Problems per selection. With 30 selections each drawn test runs through 45,000 of them, and the
// limits at the end of the random answers test are fractions of this number: more than 750 and
// fewer than 150.
constexpr std::int32_t kProblems = 1500;

class DrawnProblems : public ::testing::TestWithParam<Selection> {
protected:
    // Calls check(s) for kProblems problems posed with a fixed seed.
    template <typename Check>
    void ForEachProblem(std::uint32_t salt, Check check)
    {
        const auto [kind, range, mode] = GetParam();
        // The seed depends on nothing but the salt and the selection, so a failure repeats on the
        // next run. range * 10 + mode differs for each pair, up to 42 for range 4 and mode 2, and
        // each test passes its own salt to get its own problems.
        ClockRandomSource random(salt * 1000u + static_cast<std::uint32_t>(kind * 100 + range * 10 + mode + 1));
        ExerciseState s;
        // Done once: the same state is handed to NewProblem again and again, as in a running
        // drill, so anything a problem failed to clear would show up in the next one.
        s.ResetForStartup();
        for (std::int32_t i = 0; i < kProblems; ++i) {
            NewProblem(s, random, KindAt(kind), range, mode);
            check(s);
            // An ASSERT inside the check leaves just that lambda. Without this test the loop would
            // go on and could report the same failure for each of the problems that remain.
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
};

TEST_P(DrawnProblems, TheWorkedSolutionIsNoMistake)
{
    ForEachProblem(1, [](const ExerciseState& s) {
        const Attempt a = AttemptOn(s, s.AnswerDigits, true);
        const Verdict v = Judge(s, a);
        // Asserted before Diagnose is called, so that a worked solution the drill itself would
        // refuse is reported as such and not as a wrong diagnosis.
        ASSERT_TRUE(v.AnswerRight && v.MarksRight) << Problem(s);
        const Diagnosis d = Diagnose(a);
        ASSERT_EQ(d.Code, Mistake::None) << Problem(s) << ": " << MistakeCode(d.Code);
        ASSERT_EQ(d.Column, 0);
    });
}

// The right answer with the marks and strikes shaken: the diagnosis is
// none or marks-missing, as the judging of the marks says.
TEST_P(DrawnProblems, MarksAreJudgedAsTheDrillJudgesThem)
{
    // Separate from the source that poses the problems, so the shaking does not alter which
    // problems are drawn. The lambda holds it by reference, which lets its sequence run on from
    // one problem to the next.
    ClockRandomSource shake(77);
    ForEachProblem(2, [&shake](const ExerciseState& s) {
        Attempt a = AttemptOn(s, s.AnswerDigits, true);
        const std::int32_t k = shake.Uniform(3) + 1;
        // Exactly one square or one strike at place k is touched, which is why k is the column
        // expected below. Uniform(11) - 1 runs from -1 to 9 and so includes a negative, empty
        // square. The new value may happen to be the right one; hence the judging, not the fact of
        // the shake, decides which diagnosis is due.
        if (shake.Uniform(2) == 0)
            a.EnteredCorrections[k] = shake.Uniform(11) - 1;
        else
            a.StrikeMarks[k] = shake.Uniform(2) == 0 ? Strike::Struck : Strike::None;
        const Verdict v = Judge(s, a);
        const Diagnosis d = Diagnose(a);
        ASSERT_EQ(d.Code, v.MarksRight ? Mistake::None : Mistake::MarksMissing) << Problem(s);
        ASSERT_EQ(d.Column, v.MarksRight ? 0 : k) << Problem(s);
        ASSERT_TRUE(NoteFits(a, d)) << Problem(s);
    });
}

// Each procedure, where it changes the answer, is named, or beaten by a
// procedure ahead of it in the precedence list that writes the same answer,
// with the squares left blank and with the procedure's own marks.
TEST_P(DrawnProblems, EachProcedureIsNamedOrBeatenByAnEarlierOne)
{
    // Counts for each procedure the problems where its answer was wrong. Without the counts, a
    // procedure that is skipped on each problem would pass unnoticed.
    std::array<std::int32_t, diagnosis::kProcedures.size()> applied{};
    ForEachProblem(3, [&applied](const ExerciseState& s) {
        for (std::size_t i = 0; i < diagnosis::kProcedures.size(); ++i) {
            const Procedure p = diagnosis::kProcedures[i];
            if (diagnosis::ForSubtraction(p) != (s.Operation == Arithmetic::Subtraction)) continue;
            const auto trace = diagnosis::RunTrace(p, diagnosis::PlainDigitsOf(s.UpperNumber),
                                                   diagnosis::PlainDigitsOf(s.LowerNumber));
            if (!trace) continue;
            PlaceRow written = trace->answer;
            solution::BlankLeadingZeros(written);
            Attempt blank = AttemptOn(s, written, false);
            // A wrong procedure can still end at the right answer: smaller-from-larger on 57 - 20
            // gives 37, as no column needs a borrow. Then there is no mistake to name, and the
            // problem does not count as a trial.
            if (Judge(s, blank).AnswerRight) continue;
            ++applied[i];
            // Copied from the blank attempt, so the two differ in nothing but the marks. Both must
            // be named: blank squares are no evidence against the procedure, and its own marks
            // must not contradict it.
            Attempt marked = blank;
            WriteTraceMarks(*trace, marked);
            for (const Attempt& a : {blank, marked}) {
                const Diagnosis d = Diagnose(a);
                bool earlierFits = false;
                for (std::size_t j = 0; j < i; ++j) {
                    const Procedure q = diagnosis::kProcedures[j];
                    // An earlier procedure is accepted only if its name is the one Diagnose gave
                    // and it fits both answer and marks. For 13 - 8 = 15 smaller-from-larger gives
                    // way to borrow-no-decrement, which comes first and writes 15 too. Names are
                    // compared because several procedures can share one, such as the two ways of
                    // going wrong across a zero.
                    if (diagnosis::NameOf(q) == d.Code && ProcedureFits(q, s, a)) earlierFits = true;
                }
                ASSERT_TRUE(d.Code == diagnosis::NameOf(p) || earlierFits)
                    << Problem(s) << " procedure " << i << ": " << MistakeCode(d.Code);
                // Holds for whichever procedure won, since the answer is the same. Plain digits
                // are compared, not squares: in 60 + 40 with the carry lost the child writes a
                // single 0, the empty tens counts as the 0 that belongs there, and the first
                // difference is the hundreds, 0 against 1.
                ASSERT_EQ(d.Column, FirstDifference(trace->answer, diagnosis::PlainDigitsOf(s.AnswerDigits)))
                    << Problem(s);
                ASSERT_TRUE(NoteFits(a, d)) << Problem(s);
            }
        }
    });
    // Where every carry and borrow may be drawn, every procedure of the kind
    // must have been tried on some problem.
    const auto [kind, range, mode] = GetParam();
    for (std::size_t i = 0; i < applied.size(); ++i) {
        // Puts the counts into the test report for each selection, also where none is required.
        RecordProperty("applied_" + std::to_string(i), applied[i]);
        const bool ofKind = diagnosis::ForSubtraction(diagnosis::kProcedures[i]) == (kind == KIND_SUBTRACTION);
        // Elsewhere a count of 0 can be correct: up to 10, for example, no subtraction borrows, so
        // the borrowing procedures change nothing.
        if (range == 4 && mode == 2 && ofKind) {
            EXPECT_GT(applied[i], 0) << "procedure " << i;
        }
    }
}

// Random wrong answers with the squares blank, the right working, or marks
// and strikes at random: a bug's name only where one of its procedures
// writes the answer and the marks leave room for it (the first such in the
// precedence list), one written digit off is a slip, anything else unknown.
TEST_P(DrawnProblems, RandomWrongAnswersAreNamedOnlyAsABugWritesThem)
{
    ClockRandomSource guess(99);
    std::int32_t unknowns = 0;
    std::int32_t named = 0;
    ForEachProblem(4, [&guess, &unknowns, &named](const ExerciseState& s) {
        // Half of the guesses are spread over 0 to 9999 and half over 0 to 199, close to the
        // answers of the small ranges. Both stay within the four digits Shown can take.
        const PlaceRow entered = Shown(guess.Uniform(guess.Uniform(2) == 0 ? 10000 : 200));
        Attempt a = AttemptOn(s, entered, guess.Uniform(3) == 0);
        // Comes on top of the choice above: in a third of the attempts one place of the blank or
        // right working gets a random mark and strike. This is what brings in marks that
        // contradict a procedure which writes the answer.
        if (guess.Uniform(3) == 0) {
            const std::int32_t k = guess.Uniform(3) + 1;
            a.EnteredCorrections[k] = guess.Uniform(10);
            a.StrikeMarks[k] = guess.Uniform(2) == 0 ? Strike::Struck : Strike::None;
        }
        // A guess may hit the right answer, and then only the marks could be wrong, which is
        // checked by another test. The return ends this problem, not the loop.
        if (Judge(s, a).AnswerRight) return;
        std::optional<Mistake> bug;
        // The list is in order of precedence, so once a procedure fits the later ones must not
        // replace it.
        for (const Procedure p : diagnosis::kProcedures)
            if (!bug && ProcedureFits(p, s, a)) bug = diagnosis::NameOf(p);
        // Two counts, because a slip needs a wrong digit in a square where one belongs. For 38 +
        // 47 = 85, the answer 86 has one square off and it is a written digit; 185 also has one
        // square off, but nothing belongs in its hundreds, so the second count stays 0.
        std::int32_t off = 0;
        std::int32_t writtenDigitsOff = 0;
        for (std::int32_t k = 1; k <= 4; ++k) {
            // Uses the judging's rule for a single square, so a written 0 where nothing is
            // expected is not counted as off.
            if (SquarePasses(s.AnswerDigits[k], entered[k])) continue;
            ++off;
            if (s.AnswerDigits[k] >= 0 && entered[k] >= 0) ++writtenDigitsOff;
        }
        // A fitting procedure goes before the slip: 38 + 47 = 75 with blank squares is one digit
        // off and still carry-dropped. With no procedure, 86 is a fact-slip, while 96 with two
        // digits off and 185 with a stray one are unknown.
        const Mistake expected =
            bug ? *bug : off == 1 && writtenDigitsOff == 1 ? Mistake::FactSlip : Mistake::Unknown;
        const Diagnosis d = Diagnose(a);
        ASSERT_EQ(d.Code, expected) << Problem(s) << " answered " << testing::ShownValue(entered) << ": "
                                    << MistakeCode(d.Code);
        ASSERT_TRUE(NoteFits(a, d)) << Problem(s);
        if (expected == Mistake::Unknown) ++unknowns;
        if (bug) ++named;
    });
    // Both counts come from the expectation and not from Diagnose, so they check the guesses: most
    // must fit no rule and few may match a procedure, or the test would say little about answers
    // that deserve no name. Slips and right answers are in neither count.
    EXPECT_GT(unknowns, kProblems / 2);
    EXPECT_LT(named, kProblems / 10);
}

// 2 kinds, 5 ranges and 3 modes make 30 selections; the end of Range is not included, so ranges
// run 0 to 4 and modes 0 to 2. The order of the three generators must stay that of Selection, as
// the values are unpacked by position.
INSTANTIATE_TEST_SUITE_P(Engine, DrawnProblems,
                         ::testing::Combine(::testing::Values(KIND_ADDITION, KIND_SUBTRACTION), ::testing::Range(0, 5),
                                            ::testing::Range(0, 3)),
                         SelectionName);

}  // namespace
}  // namespace pomurako
