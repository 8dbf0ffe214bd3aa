// The child's hint after a wrong verdict: which squares are framed and what
// is said, for each kind of mistake and column, and what takes them away.
#include "behaviour/kiroku.h"
#include "fake_window.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace pomurako::testing {
namespace {

struct HintDrill : Drill {
    explicit HintDrill(bool hint = true)
    {
        // The option goes into the settings first and FormCreate runs after it, so the form is set
        // up with the choice already made.
        settings.start.hint = hint;
        practice.FormCreate();
    }
    void Judge() { practice.Click(role::BigButton); }
    // Judges a + b or a - b answered with these digits and marks (-1: left empty).
    void Answer(bool subtraction, int a, int b, const std::vector<int>& answer, const std::vector<int>& marks = {})
    {
        // The order matters: the problem has to stand before digits and marks can be entered, and
        // the verdict reads all three. Both lists run from the thousands, so {-1, 1, 2, 5} is 125.
        // Marks end at the tens, and an empty list enters none.
        Pose(subtraction, a, b);
        EnterAnswer(answer);
        EnterMarks(marks);
        Judge();
    }
    bool HintCalls() const
    {
        // Reads the log of calls, not what the window shows in the end, so a frame set and taken
        // away again still counts.
        for (const std::string& line : window.log)
            if (line.starts_with("frame ") || line.starts_with("hint ")) return true;
        return false;
    }
};

// One answer and the hint expected for it. An empty framed set or sentence means that nothing is
// framed or said.
struct HintCase {
    const char* name;
    bool subtraction;
    int a, b;
    std::vector<int> answer, marks;
    std::set<Control> framed;
    std::string sentence;
};

class Hints : public ::testing::TestWithParam<HintCase> {};

TEST_P(Hints, FrameTheFirstWrongColumnAndSayWhatToLookAt)
{
    const HintCase& c = GetParam();
    HintDrill d;
    d.Answer(c.subtraction, c.a, c.b, c.answer, c.marks);
    EXPECT_EQ(d.window.framed, c.framed);
    EXPECT_EQ(d.window.hint, c.sentence);
    // The verdict itself as without the hint.
    HintDrill plain(false);
    // The same answer is judged a second time by a drill without the hint. Texts, pictures and
    // sounds have to match, so the hint may add to a verdict but not alter it.
    plain.Answer(c.subtraction, c.a, c.b, c.answer, c.marks);
    EXPECT_EQ(d.window.text, plain.window.text);
    EXPECT_EQ(d.window.picture, plain.window.picture);
    EXPECT_EQ(d.window.sounds, plain.window.sounds);
    EXPECT_FALSE(plain.HintCalls());
    EXPECT_TRUE(plain.window.framed.empty());
}

using enum Control;

// The column is the first wrong one counted from the ones. In 143 − 28 = 115 answered 125, the
// ones are right (13 − 8 = 5) but the tens are 4 − 2 instead of 3 − 2, so the tens answer and mark
// squares are framed. In 62 − 28 answered 46, the ones are 8 − 2 turned round. For 38 + 47
// answered 13 both digits are wrong and the ones win. The ones have no mark square, so Edit12 is
// framed alone.
INSTANTIATE_TEST_SUITE_P(
    Table, Hints,
    ::testing::Values(
        HintCase{"BorrowNotReducedInTheTens", true, 143, 28, {-1, 1, 2, 5}, {}, {Edit11, Edit16},
                 "十のくらいを見てごらん。かりたら、１へらすよ。"},
        HintCase{"CarryDroppedInTheTens", false, 38, 47, {-1, -1, 7, 5}, {}, {Edit11, Edit16},
                 "十のくらいを見てごらん。くり上がった１を、たすのをわすれないでね。"},
        HintCase{"SlipInTheOnesHasNoMarkSquare", false, 38, 47, {-1, -1, 8, 6}, {-1, -1, 1}, {Edit12},
                 "一のくらいを見てごらん。その計算を、もういちどやってみよう。"},
        HintCase{"SlipInTheHundreds", false, 345, 123, {-1, 5, 6, 8}, {}, {Edit10, Edit15},
                 "百のくらいを見てごらん。その計算を、もういちどやってみよう。"},
        HintCase{"MarksMissingWithTheAnswerRight", true, 143, 28, {-1, 1, 1, 5}, {}, {Edit11, Edit16},
                 "答えはあっているよ。十のくらいを見てごらん。かりたら、上の小さいマスにのこりの数を書いて、"
                 "ななめの線を引こう。"},
        HintCase{"SmallerFromLargerInTheOnes", true, 62, 28, {-1, -1, 4, 6}, {}, {Edit12},
                 "一のくらいを見てごらん。上の数字から下の数字がひけないときは、となりのくらいから１０をかりてくるよ。"},
        HintCase{"NoNamedMistake", false, 38, 47, {-1, -1, 1, 3}, {}, {Edit12},
                 "一のくらいを見てごらん。１つずつ、もういちど計算してみよう。"},
        HintCase{"NothingAnsweredFramesNothing", false, 38, 47, {}, {}, {}, "答えのマスに、数字を書いてみよう。"},
        HintCase{"RightSaysNothing", false, 38, 47, {-1, -1, 8, 5}, {-1, -1, 1}, {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers two verdicts and the change between them: 125 is wrong, then 115 is right with its marks
// still missing. Neither may reach the hint calls, and the last record carries no diagnosis.
TEST(Hint, WithoutTheOptionTheWindowIsNeverAsked)
{
    HintDrill d(false);
    d.Answer(true, 143, 28, {-1, 1, 2, 5});
    d.EnterAnswer({-1, 1, 1, 5});
    d.Judge();
    EXPECT_FALSE(d.HintCalls());
    EXPECT_FALSE(d.records.added.back().Diagnosed);
}

// After 143 − 28 answered 125: the tens squares framed, the sentence said.
struct AfterCase {
    const char* name;
    // Runs once the hint is up; framed and said tell what should be left of it afterwards.
    std::function<void(HintDrill&)> act;
    bool framed, said;
};

class After : public ::testing::TestWithParam<AfterCase> {};

TEST_P(After, TheFrameGoesWithItsColumnTheSentenceWithTheVerdict)
{
    const AfterCase& c = GetParam();
    HintDrill d;
    d.Answer(true, 143, 28, {-1, 1, 2, 5});
    // Stops the case here if the hint never appeared, since a missing frame would otherwise pass
    // for one taken away.
    ASSERT_EQ(d.window.framed, (std::set<Control>{Edit11, Edit16}));
    c.act(d);
    const std::set<Control> tens{Edit11, Edit16};
    // The frame is compared as a whole: both tens squares stay or both go, even when only one of
    // them was touched.
    EXPECT_EQ(d.window.framed, c.framed ? tens : std::set<Control>());
    EXPECT_EQ(d.window.hint.empty(), !c.said);
}

// Changing either tens square takes the frame but leaves the sentence. Changes in other columns, a
// strike or a tile merely picked up leave both. A right verdict, the model answer or a new start
// takes both. JudgedRight needs the full working of 115: the 4 struck and 3 written as its mark.
INSTANTIATE_TEST_SUITE_P(
    Table, After,
    ::testing::Values(
        AfterCase{"ATileOnTheTensAnswer", [](HintDrill& d) { d.Carry(1, Edit11); }, false, true},
        AfterCase{"ATileOnTheTensMark", [](HintDrill& d) { d.Carry(3, Edit16); }, false, true},
        AfterCase{"TheTensAnswerStepped", [](HintDrill& d) { d.practice.MouseDown(Edit11, MouseButton::Right); },
                  false, true},
        AfterCase{"TheTensMarkStepped", [](HintDrill& d) { d.practice.MouseDown(Edit16, MouseButton::Left); }, false,
                  true},
        AfterCase{"TheOnesAnswerChanged", [](HintDrill& d) { d.Carry(4, Edit12); }, true, true},
        AfterCase{"TheHundredsMarkChanged", [](HintDrill& d) { d.Carry(0, Edit15); }, true, true},
        AfterCase{"TheTensDigitStruck", [](HintDrill& d) { d.practice.Click(Image3); }, true, true},
        AfterCase{"ATileCarriedAndDroppedNowhere", [](HintDrill& d) { d.practice.MouseDown(Button5, MouseButton::Left); },
                  true, true},
        AfterCase{"JudgedRight", [](HintDrill& d) { d.EnterAnswer({-1, 1, 1, 5}), d.EnterMarks({-1, -1, 3}),
                                                    d.practice.Click(Image3), d.Judge(); }, false, false},
        AfterCase{"TheModelAnswer", [](HintDrill& d) { d.practice.Click(Button14); }, false, false},
        AfterCase{"StartedAgain", [](HintDrill& d) { d.random.Script({10, 5}), d.practice.Click(Button12); }, false,
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

// Judged wrong again: the new verdict's hint, the old frame gone first.
TEST(Hint, AnotherWrongVerdictMovesTheFrame)
{
    HintDrill d;
    d.Answer(false, 345, 123, {-1, 5, 6, 8});
    ASSERT_EQ(d.window.framed, (std::set<Control>{Edit10, Edit15}));
    // 469 against 468: the hundreds are now right and the ones one too high, so only Edit12 may be
    // framed.
    d.EnterAnswer({-1, 4, 6, 9});
    d.Judge();
    EXPECT_EQ(d.window.framed, (std::set<Control>{Edit12}));
    EXPECT_EQ(d.window.hint, "一のくらいを見てごらん。その計算を、もういちどやってみよう。");
}

// The record keeps the one diagnosis the hint was made from.
TEST(Hint, TheRecordKeepsTheHintsDiagnosis)
{
    HintDrill d;
    d.Answer(true, 143, 28, {-1, 1, 2, 5});
    const JudgementRecord& r = d.records.added.back();
    // Guards the two reads through the optional below.
    ASSERT_TRUE(r.Diagnosed);
    EXPECT_EQ(r.Diagnosed->Code, Mistake::BorrowNoDecrement);
    // Columns count from 1 at the thousands, so 3 is the tens.
    EXPECT_EQ(r.Diagnosed->Column, 3);
    // A copy differing only in the diagnosis has to give the same row, so the diagnosis stays out
    // of what MakeRow writes.
    JudgementRecord undiagnosed = r;
    undiagnosed.Diagnosed.reset();
    EXPECT_EQ(MakeRow(r), MakeRow(undiagnosed));
}

}  // namespace
}  // namespace pomurako::testing
