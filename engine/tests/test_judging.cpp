// Judging the child's entries, recording the verdict, and the score.
#include "engine/engine.h"
#include "engine/tests/rows.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace pomurako {
namespace {

using testing::Marks;
using testing::Places;
using testing::Strikes;

// Short names keep the rows of the Judge table readable: E is a blank square, S a struck digit, N
// one left alone.
constexpr std::int32_t E = EMPTY_DIGIT;
constexpr Strike S = Strike::Struck;
constexpr Strike N = Strike::None;

// A worked-out solution, what the child entered for it, and both verdicts expected. Rows are
// filled by position. Answers read thousands, hundreds, tens, ones; marks and strikes have three
// squares, for thousands, hundreds and tens, so Marks(E, E, 1) is a 1 above the tens.
struct JudgeCase {
    // Also becomes part of the gtest name, so it must be unique and hold only letters, digits and
    // underscores.
    std::string name;
    PlaceRow answer;        // as worked out
    // E means that no mark belongs there, which is not the same as an expected 0.
    MarkRow marks;          // as worked out
    PlaceRow entered;       // EnteredAnswer
    // An untouched square holds 0 and an emptied one E; some rows turn on that difference.
    MarkRow corrections;    // EnteredCorrections
    StrikeRow strikes;      // StrikeMarks
    // Chosen apart from the problem, so a row can judge a subtraction under the addition rule.
    std::int32_t kind;      // selected at the moment of judging
    bool answerRight;
    bool marksRight;
};

void PrintTo(const JudgeCase& c, std::ostream* os) { *os << c.name; }

class Judge : public ::testing::TestWithParam<JudgeCase> {};

// JudgeEntries only returns a verdict; storing it is left to RecordVerdict. The test therefore
// compares the state after judging with a copy taken just before.
TEST_P(Judge, GivesBothVerdictsAndChangesNothing)
{
    const JudgeCase& c = GetParam();
    ExerciseState s;
    // The reset has to come first, or it could undo the values set below.
    s.ResetForStartup();
    s.RoundState = ROUND_POSED;
    s.ProblemCount = 3;
    // One right out of three leaves a change in either direction visible.
    s.CorrectCount = 1;
    s.AnswerDigits = c.answer;
    s.CorrectionDigits = c.marks;
    s.EnteredAnswer = c.entered;
    s.EnteredCorrections = c.corrections;
    s.StrikeMarks = c.strikes;
    const ExerciseState before = s;

    // KindAt turns the table's number into the kind. The last row passes 2, for which neither the
    // addition nor the subtraction rule for marks applies.
    const Verdict v = JudgeEntries(s, KindAt(c.kind));

    EXPECT_EQ(v.AnswerRight, c.answerRight);
    EXPECT_EQ(v.MarksRight, c.marksRight);
    EXPECT_EQ(s.RoundState, before.RoundState);
    EXPECT_EQ(s.CorrectCount, before.CorrectCount);
    EXPECT_EQ(s.EnteredAnswer, before.EnteredAnswer);
    EXPECT_EQ(s.EnteredCorrections, before.EnteredCorrections);
}

// An expected blank before the first digit accepts blank or 0 but not 1, while the inner 0 of 105
// has to be written. Under addition an expected blank mark also accepts 0 or blank; for 950 + 50
// the expected 0 above the tens passes untouched but not emptied. Under subtraction each expected
// mark also needs its strike: 52 - 17 wants a 4 above the tens and the 5 struck. Strikes where no
// mark is expected are not looked at.
INSTANTIATE_TEST_SUITE_P(
    Engine, Judge,
    ::testing::Values(
        // Answer verdict.
        JudgeCase{"untouched_85_is_wrong", Places(E, E, 8, 5), Marks(E, E, 1), Places(E, E, E, E),
                  Marks(0, 0, 0), Strikes(N, N, N), KIND_ADDITION, false, false},
        JudgeCase{"85_with_written_leading_zeros", Places(E, E, 8, 5), Marks(E, E, 1), Places(0, 0, 8, 5),
                  Marks(0, 0, 1), Strikes(N, N, N), KIND_ADDITION, true, true},
        JudgeCase{"85_with_empty_leading_squares", Places(E, E, 8, 5), Marks(E, E, 1), Places(E, E, 8, 5),
                  Marks(0, 0, 1), Strikes(N, N, N), KIND_ADDITION, true, true},
        JudgeCase{"85_with_a_wrong_digit", Places(E, E, 8, 5), Marks(E, E, 1), Places(E, E, 8, 6),
                  Marks(0, 0, 1), Strikes(N, N, N), KIND_ADDITION, false, true},
        JudgeCase{"85_with_a_stray_leading_digit", Places(E, E, 8, 5), Marks(E, E, 1), Places(E, 1, 8, 5),
                  Marks(0, 0, 1), Strikes(N, N, N), KIND_ADDITION, false, true},
        JudgeCase{"105_needs_its_inner_zero", Places(E, 1, 0, 5), Marks(E, E, E), Places(E, 1, E, 5),
                  Marks(0, 0, 0), Strikes(N, N, N), KIND_ADDITION, false, true},
        JudgeCase{"105_with_its_inner_zero", Places(E, 1, 0, 5), Marks(E, E, E), Places(E, 1, 0, 5),
                  Marks(0, 0, 0), Strikes(N, N, N), KIND_ADDITION, true, true},
        JudgeCase{"9p1_answer_10", Places(E, E, 1, 0), Marks(E, E, E), Places(E, E, 1, 0), Marks(0, 0, 0),
                  Strikes(N, N, N), KIND_ADDITION, true, true},
        JudgeCase{"answer_judged_alike_under_subtraction", Places(E, E, 8, 5), Marks(E, E, 1),
                  Places(E, E, 8, 5), Marks(0, 0, 1), Strikes(N, N, N), KIND_SUBTRACTION, true, false},
        // Marks under the addition rule.
        JudgeCase{"38p47_mark_untouched", Places(E, E, 8, 5), Marks(E, E, 1), Places(E, E, 8, 5),
                  Marks(0, 0, 0), Strikes(N, N, N), KIND_ADDITION, true, false},
        JudgeCase{"9p1_one_above_tens_is_wrong", Places(E, E, 1, 0), Marks(E, E, E), Places(E, E, 1, 0),
                  Marks(0, 0, 1), Strikes(N, N, N), KIND_ADDITION, true, false},
        JudgeCase{"9p1_zeros_and_emptied_squares_pass", Places(E, E, 1, 0), Marks(E, E, E), Places(E, E, 1, 0),
                  Marks(0, E, 0), Strikes(N, N, N), KIND_ADDITION, true, true},
        JudgeCase{"950p50_expected_zero_untouched", Places(1, 0, 0, 0), Marks(E, 1, 0), Places(1, 0, 0, 0),
                  Marks(0, 1, 0), Strikes(N, N, N), KIND_ADDITION, true, true},
        JudgeCase{"950p50_expected_zero_emptied", Places(1, 0, 0, 0), Marks(E, 1, 0), Places(1, 0, 0, 0),
                  Marks(0, 1, E), Strikes(N, N, N), KIND_ADDITION, true, false},
        JudgeCase{"addition_rule_ignores_strikes", Places(E, E, 8, 5), Marks(E, E, 1), Places(E, E, 8, 5),
                  Marks(0, 0, 1), Strikes(S, S, N), KIND_ADDITION, true, true},
        // Marks under the subtraction rule.
        JudgeCase{"52m17_four_and_strike", Places(E, E, 3, 5), Marks(E, E, 4), Places(E, E, 3, 5),
                  Marks(0, 0, 4), Strikes(N, N, S), KIND_SUBTRACTION, true, true},
        JudgeCase{"52m17_four_without_strike", Places(E, E, 3, 5), Marks(E, E, 4), Places(E, E, 3, 5),
                  Marks(0, 0, 4), Strikes(N, N, N), KIND_SUBTRACTION, true, false},
        JudgeCase{"52m17_strike_without_four", Places(E, E, 3, 5), Marks(E, E, 4), Places(E, E, 3, 5),
                  Marks(0, 0, 0), Strikes(N, N, S), KIND_SUBTRACTION, true, false},
        JudgeCase{"52m17_unneeded_strike_not_looked_at", Places(E, E, 3, 5), Marks(E, E, 4),
                  Places(E, E, 3, 5), Marks(0, 0, 4), Strikes(S, S, S), KIND_SUBTRACTION, true, true},
        JudgeCase{"1000m1_nines_struck", Places(E, 9, 9, 9), Marks(E, 9, 9), Places(E, 9, 9, 9), Marks(0, 9, 9),
                  Strikes(N, S, S), KIND_SUBTRACTION, true, true},
        JudgeCase{"1000m1_leading_one_struck_too", Places(E, 9, 9, 9), Marks(E, 9, 9), Places(0, 9, 9, 9),
                  Marks(0, 9, 9), Strikes(S, S, S), KIND_SUBTRACTION, true, true},
        JudgeCase{"1000m1_tens_not_struck", Places(E, 9, 9, 9), Marks(E, 9, 9), Places(E, 9, 9, 9),
                  Marks(0, 9, 9), Strikes(N, S, N), KIND_SUBTRACTION, true, false},
        JudgeCase{"215m7_zero_untouched_and_struck", Places(E, 2, 0, 8), Marks(E, E, 0), Places(E, 2, 0, 8),
                  Marks(0, 0, 0), Strikes(N, N, S), KIND_SUBTRACTION, true, true},
        JudgeCase{"215m7_zero_not_struck", Places(E, 2, 0, 8), Marks(E, E, 0), Places(E, 2, 0, 8),
                  Marks(0, 0, 0), Strikes(N, N, N), KIND_SUBTRACTION, true, false},
        JudgeCase{"215m7_zero_emptied", Places(E, 2, 0, 8), Marks(E, E, 0), Places(E, 2, 0, 8),
                  Marks(0, 0, E), Strikes(N, N, S), KIND_SUBTRACTION, true, false},
        // The rule follows the kind selected when judging.
        JudgeCase{"52m17_judged_as_addition_needs_no_strike", Places(E, E, 3, 5), Marks(E, E, 4),
                  Places(E, E, 3, 5), Marks(0, 0, 4), Strikes(N, N, N), KIND_ADDITION, true, true},
        JudgeCase{"38p47_judged_as_subtraction_needs_strike", Places(E, E, 8, 5), Marks(E, E, 1),
                  Places(E, E, 8, 5), Marks(0, 0, 1), Strikes(N, N, N), KIND_SUBTRACTION, true, false},
        JudgeCase{"38p47_judged_as_subtraction_with_strike", Places(E, E, 8, 5), Marks(E, E, 1),
                  Places(E, E, 8, 5), Marks(0, 0, 1), Strikes(N, N, S), KIND_SUBTRACTION, true, true},
        JudgeCase{"other_kind_accepts_any_marks", Places(E, E, 8, 5), Marks(E, E, 1), Places(E, E, 8, 5),
                  Marks(7, 7, 7), Strikes(N, N, N), 2, true, true}),
    [](const ::testing::TestParamInfo<JudgeCase>& info) { return info.param.name; });

// One call of RecordVerdict: the round it starts from, the verdict passed in, and the count and
// round it must leave.
struct RecordCase {
    std::string name;
    std::int32_t roundBefore;
    Verdict verdict;
    std::int32_t correctAfter;  // from 2
    std::int32_t roundAfter;
};

void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

class Record : public ::testing::TestWithParam<RecordCase> {};

// Only a right answer given while the round is still ROUND_POSED earns a point. After a mistake
// the round is ROUND_WRONG, and a right answer then moves it to ROUND_READY without counting.
TEST_P(Record, CountsOnlyAFirstRightAnswer)
{
    const RecordCase& c = GetParam();
    ExerciseState s;
    s.ResetForStartup();
    s.ProblemCount = 5;
    // Starts above 0, so that both a wrongly added point and a count put back to 0 would show.
    s.CorrectCount = 2;
    s.RoundState = c.roundBefore;

    RecordVerdict(s, c.verdict);

    EXPECT_EQ(s.CorrectCount, c.correctAfter);
    EXPECT_EQ(s.RoundState, c.roundAfter);
    // Recording must leave the number of problems alone; posing a problem is what raises it, as
    // the DrawStep test shows with its 300 draws.
    EXPECT_EQ(s.ProblemCount, 5);
}

// The second row has wrong marks and still scores: the count goes from 2 to 3 and the round to
// ROUND_READY, since the answer alone decides here. The third has right marks and a wrong answer,
// and earns nothing.
INSTANTIATE_TEST_SUITE_P(
    Engine, Record,
    ::testing::Values(RecordCase{"first_right", ROUND_POSED, {true, true}, 3, ROUND_READY},
                      RecordCase{"first_right_with_wrong_marks", ROUND_POSED, {true, false}, 3, ROUND_READY},
                      RecordCase{"first_wrong", ROUND_POSED, {false, true}, 2, ROUND_WRONG},
                      RecordCase{"right_after_wrong", ROUND_WRONG, {true, true}, 2, ROUND_READY},
                      RecordCase{"wrong_again", ROUND_WRONG, {false, false}, 2, ROUND_WRONG}),
    [](const ::testing::TestParamInfo<RecordCase>& info) { return info.param.name; });

// Unlike the Record table, which sets each starting round by hand, this runs both calls on one
// state, so the second has to work from the round the first left behind.
TEST(RecordSequence, WrongThenRightAddsNothing)
{
    ExerciseState s;
    s.ResetForStartup();
    s.ProblemCount = 1;
    s.RoundState = ROUND_POSED;
    RecordVerdict(s, {false, true});
    EXPECT_EQ(s.RoundState, ROUND_WRONG);
    RecordVerdict(s, {true, true});
    EXPECT_EQ(s.RoundState, ROUND_READY);
    // Had the first try been right, this would be 1; the mistake before it used up the point for
    // this problem.
    EXPECT_EQ(s.CorrectCount, 0);
}

// The percentage is a whole number with the fraction cut off: 2 of 3 is 66.67 and gives 66, 5 of 6
// is 83.33 and gives 83.
struct ScoreCase {
    std::int32_t correct;
    std::int32_t problems;
    std::int32_t percent;
};

void PrintTo(const ScoreCase& c, std::ostream* os) { *os << c.correct << " of " << c.problems; }

class Score : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(Score, RoundsThePercentageDown)
{
    const ScoreCase& c = GetParam();
    ExerciseState s;
    s.ResetForStartup();
    // The two counts are set directly, without playing any rounds, so even 0 of 0 can be tried.
    s.CorrectCount = c.correct;
    s.ProblemCount = c.problems;
    EXPECT_EQ(ScorePercent(s), c.percent);
}

// No problem posed yet: the score is 0 rather than a division by zero.
INSTANTIATE_TEST_SUITE_P(Engine, Score,
                         ::testing::Values(ScoreCase{0, 1, 0}, ScoreCase{1, 3, 33}, ScoreCase{2, 3, 66},
                                           ScoreCase{1, 6, 16}, ScoreCase{5, 6, 83}, ScoreCase{3, 3, 100},
                                           ScoreCase{0, 0, 0}));

}  // namespace
}  // namespace pomurako
