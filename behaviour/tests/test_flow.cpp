// The life of a problem: posing, judging, the counters, restart, the model
// answer and quitting.
#include "fake_window.h"

#include <gtest/gtest.h>

namespace pomurako::testing {
namespace {

// Reads n neighbouring controls starting at first, so a row of four digits compares as one list,
// thousands first. An empty name is a place with no digit showing.
std::vector<std::string> Shown(const FakeWindow& w, Control first, int n)
{
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(w.Shown(Offset(first, i)));
    return out;
}

std::vector<std::string> Texts(const FakeWindow& w, std::initializer_list<Control> cs)
{
    std::vector<std::string> out;
    for (Control c : cs) out.push_back(w.Text(c));
    return out;
}

TEST(Startup, ShowsNoProblem)
{
    Drill d;
    // The nine pictures are the four upper digits, the sign and the four lower digits. The mascot
    // in Image10 is not part of a problem and is left out.
    for (int i = 0; i < 9; ++i) EXPECT_FALSE(d.window.Visible(Offset(Control::Image1, i)));
    for (int k = 1; k <= 4; ++k) EXPECT_FALSE(d.window.Visible(role::AnswerSquare(k)));
    // There are four answer squares but three mark squares, because nothing is carried into the
    // ones or borrowed from them.
    for (int k = 1; k <= 3; ++k) EXPECT_FALSE(d.window.Visible(role::MarkSquare(k)));
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(d.window.Text(role::TenHint(k)), "");
    EXPECT_EQ(d.window.Text(Control::SpeedButton1), "はじめる");
    EXPECT_EQ(Texts(d.window, {Control::Edit17, Control::Edit18}), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(d.state.RoundState, ROUND_READY);
    EXPECT_EQ(d.state.HeldTile, NO_TILE);
    EXPECT_FALSE(d.window.Visible(Control::Form2));
}

struct PoseCase {
    const char* name;
    bool subtraction;
    int a, b;
    // Picture names from the thousands to the ones. Leading places are empty, but a number that is
    // 0 still shows one zero in the ones, as 0plus5 checks.
    std::vector<std::string> upper, lower;
    std::string sign;
};

class Posing : public ::testing::TestWithParam<PoseCase> {};

TEST_P(Posing, ShowsTheProblem)
{
    const PoseCase& c = GetParam();
    Drill d;
    d.Pose(c.subtraction, c.a, c.b);
    EXPECT_TRUE(d.window.errors.empty());
    EXPECT_EQ(Shown(d.window, Control::Image1, 4), c.upper);
    EXPECT_EQ(Shown(d.window, Control::Image6, 4), c.lower);
    EXPECT_EQ(d.window.Shown(Control::Image5), c.sign);
    // Compares the loaded picture itself and so says nothing about whether Image10 is visible.
    EXPECT_EQ(d.window.picture[Index(Control::Image10)], "mascot.bmp");
    // The four answer squares and three mark squares show and start empty for every problem, even
    // 0 + 5, whose answer needs one square.
    for (Control s : {Control::Edit9, Control::Edit10, Control::Edit11, Control::Edit12, Control::Edit14,
                      Control::Edit15, Control::Edit16}) {
        EXPECT_TRUE(d.window.Visible(s));
        EXPECT_EQ(d.window.Text(s), "");
    }
    EXPECT_EQ(d.window.Text(Control::SpeedButton1), "はんてい");
    // A problem counts from the moment it is posed, not when it is judged.
    EXPECT_EQ(d.state.ProblemCount, 1);
    EXPECT_EQ(d.state.RoundState, ROUND_POSED);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Posing,
    ::testing::Values(
        PoseCase{"38plus47", false, 38, 47, {"", "", "n3.bmp", "n8.bmp"}, {"", "", "n4.bmp", "n7.bmp"}, "plus.bmp"},
        PoseCase{"0plus5", false, 0, 5, {"", "", "", "n0.bmp"}, {"", "", "", "n5.bmp"}, "plus.bmp"},
        PoseCase{"1000minus1", true, 1000, 1, {"n1.bmp", "n0.bmp", "n0.bmp", "n0.bmp"}, {"", "", "", "n1.bmp"},
                 "minus.bmp"},
        PoseCase{"4567plus2345", false, 4567, 2345, {"n4.bmp", "n5.bmp", "n6.bmp", "n7.bmp"},
                 {"n2.bmp", "n3.bmp", "n4.bmp", "n5.bmp"}, "plus.bmp"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Posing, OrderOfEffects)
{
    Drill d;
    d.Pose(false, 38, 47);
    // The failure tests rest on this order. The pictures come before the squares and the caption,
    // so a picture that cannot be read leaves the button with its old caption. The upper row loads
    // before the lower one, and unused places load nothing: 38 touches Image3 and Image4 but not
    // Image1 or Image2.
    const std::vector<std::string> expected = {
        "text Label4 ", "text Label5 ", "text Label6 ",
        "load Image10 mascot.bmp", "load Image5 plus.bmp", "load Image3 n3.bmp", "load Image4 n8.bmp",
        "load Image8 n4.bmp", "load Image9 n7.bmp",
        "text Edit8 ", "text Edit9 ", "text Edit10 ", "text Edit11 ", "text Edit12 ", "text Edit13 ",
        "text Edit14 ", "text Edit15 ", "text Edit16 ", "text SpeedButton1 はんてい"};
    // FormCreate wrote its own texts first.
    const std::vector<std::string> tail(d.window.log.end() - static_cast<long>(expected.size()), d.window.log.end());
    // Matches the end of the log exactly, so an effect added after the caption fails here as well
    // as one out of order.
    EXPECT_EQ(tail, expected);
}

struct JudgeCase {
    const char* name;
    bool subtraction;
    int a, b;
    // answer and marks start at the thousands, and -1 skips a square. struck is different: it
    // lists places, so {3} strikes the upper tens digit.
    std::vector<int> answer, marks, struck;
    // The index chosen in the addition or subtraction group when the button is pressed, which may
    // differ from the kind the problem was posed with.
    int kindAtJudging;
    std::string message, marksMessage, picture, sound;
    int roundState;
    std::vector<std::string> counters;
};

class Judging : public ::testing::TestWithParam<JudgeCase> {};

TEST_P(Judging, MessagesPictureSoundAndCounters)
{
    const JudgeCase& c = GetParam();
    Drill d;
    d.Pose(c.subtraction, c.a, c.b);
    d.EnterAnswer(c.answer);
    d.EnterMarks(c.marks);
    // The strikes are made with subtraction chosen, whatever the case wants at judging. Its own
    // choice goes in just before the press, so that is the one the verdict sees.
    d.window.choice[0] = KIND_SUBTRACTION;
    for (int k : c.struck) d.practice.Click(role::UpperDigit(k));
    d.window.choice[0] = c.kindAtJudging;
    d.practice.Click(Control::SpeedButton1);

    EXPECT_TRUE(d.window.errors.empty());
    EXPECT_EQ(d.window.Text(Control::Edit8), c.message);
    EXPECT_EQ(d.window.Text(Control::Edit13), c.marksMessage);
    EXPECT_EQ(d.window.picture[Index(Control::Image10)], c.picture);
    // A single entry: one press plays one sound.
    EXPECT_EQ(d.window.sounds, std::vector<std::string>{c.sound});
    EXPECT_EQ(d.state.RoundState, c.roundState);
    EXPECT_EQ(Texts(d.window, {Control::Edit17, Control::Edit18}), c.counters);
    // A right answer ends the problem and the button then offers the next one. After a wrong
    // answer the same problem stays open and the button judges again.
    EXPECT_EQ(d.window.Text(Control::SpeedButton1), c.roundState == ROUND_READY ? "つぎをやる" : "はんてい");
    EXPECT_EQ(d.state.CorrectCount, c.roundState == ROUND_READY ? 1 : 0);
}

// The verdict on the answer goes to Edit8 and the one on the marks to Edit13. They are
// independent, so both, either or neither fault can show.
const std::string kRight = "せいかい！", kWrong = "こたえがちがうよ。", kMarks = "上のなおしかたがちがうよ。";

// The answer alone decides the point; the marks change the message and the picture. carryMissing
// gets 85 right without the carry, so it has the marks message and hatena1.bmp but still the right
// sound and 100. In 52 - 17 the borrow turns the 5 into 4, so the marks are right with a 4 over
// the tens and the 5 struck. Without the strike they are wrong, unless addition is chosen at
// judging, where no strike is asked for. 23 + 45 has no carry, so empty marks are right there.
// Leading zeros are accepted: 0085 is 85.
INSTANTIATE_TEST_SUITE_P(
    Table, Judging,
    ::testing::Values(
        JudgeCase{"untouched", false, 38, 47, {}, {}, {}, 0, kWrong, kMarks, "batu1.bmp", "batu1.wav", ROUND_WRONG,
                  {"", ""}},
        JudgeCase{"answerAndCarryRight", false, 38, 47, {-1, -1, 8, 5}, {-1, -1, 1}, {}, 0, kRight, "",
                  "maru1.bmp", "maru1.wav", ROUND_READY, {"1", "100"}},
        JudgeCase{"carryMissing", false, 38, 47, {-1, -1, 8, 5}, {}, {}, 0, "", kMarks, "hatena1.bmp", "maru1.wav",
                  ROUND_READY, {"1", "100"}},
        JudgeCase{"answerWrongMarksRight", false, 23, 45, {-1, -1, 6, 9}, {}, {}, 0, kWrong, "", "batu1.bmp",
                  "batu1.wav", ROUND_WRONG, {"", ""}},
        JudgeCase{"borrowMarkedAndStruck", true, 52, 17, {-1, -1, 3, 5}, {-1, -1, 4}, {3}, 1, kRight, "",
                  "maru1.bmp", "maru1.wav", ROUND_READY, {"1", "100"}},
        JudgeCase{"borrowMarkedNotStruck", true, 52, 17, {-1, -1, 3, 5}, {-1, -1, 4}, {}, 1, "", kMarks,
                  "hatena1.bmp", "maru1.wav", ROUND_READY, {"1", "100"}},
        JudgeCase{"kindSwitchedToAddition", true, 52, 17, {-1, -1, 3, 5}, {-1, -1, 4}, {}, 0, kRight, "",
                  "maru1.bmp", "maru1.wav", ROUND_READY, {"1", "100"}},
        JudgeCase{"leadingZerosEntered", false, 38, 47, {0, 0, 8, 5}, {-1, -1, 1}, {}, 0, kRight, "", "maru1.bmp",
                  "maru1.wav", ROUND_READY, {"1", "100"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ZeroCase {
    const char* name;
    std::vector<int> answer;
    std::vector<std::string> texts;
};

class ZeroFill : public ::testing::TestWithParam<ZeroCase> {};

TEST_P(ZeroFill, FillsTextsOnly)
{
    const ZeroCase& c = GetParam();
    Drill d;
    d.Pose(false, 1000, 5);  // 1005: a zero inside the answer must be entered
    d.EnterAnswer(c.answer);
    // Taken before the press, to show that judging fills the squares on the screen without
    // touching the entered digits.
    const PlaceRow before = d.state.EnteredAnswer;
    d.practice.Click(Control::SpeedButton1);
    EXPECT_EQ(Texts(d.window, {Control::Edit9, Control::Edit10, Control::Edit11, Control::Edit12}), c.texts);
    EXPECT_EQ(d.state.EnteredAnswer, before);
    // The filled zeros are only texts: the same verdict again.
    d.practice.Click(Control::SpeedButton1);
    // Had the first press stored its zeros, oneGapGapFive would hold 1005 and the second press
    // would be judged right.
    EXPECT_EQ(d.window.sounds, (std::vector<std::string>{"batu1.wav", "batu1.wav"}));
}

// The fill starts after the first square with something in it, and the ones square gets a zero in
// any event. {1, -1, -1, 5} becomes 1005 on the screen, {-1, 2, -1, -1} becomes 200 with the
// thousands left empty, and an empty answer becomes a lone 0.
INSTANTIATE_TEST_SUITE_P(Table, ZeroFill,
                         ::testing::Values(ZeroCase{"oneGapGapFive", {1, -1, -1, 5}, {"１", "０", "０", "５"}},
                                           ZeroCase{"gapTwoGapGap", {-1, 2, -1, -1}, {"", "２", "０", "０"}},
                                           ZeroCase{"allEmpty", {}, {"", "", "", "０"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Judging, TypedTextCountsOnlyForTheZeroFill)
{
    Drill d;
    d.Pose(false, 1000, 5);
    // Writes to the square's text without passing through the drill, so the state does not learn
    // of the 3. The fill looks at the texts and puts zeros after it, while the verdict looks at
    // the state, where the thousands are still empty.
    d.window.text[Index(Control::Edit9)] = "3";  // typed
    d.practice.Click(Control::SpeedButton1);
    EXPECT_EQ(Texts(d.window, {Control::Edit9, Control::Edit10, Control::Edit11, Control::Edit12}),
              (std::vector<std::string>{"3", "０", "０", "０"}));
    EXPECT_EQ(d.state.EnteredAnswer[1], EMPTY_DIGIT);
    EXPECT_EQ(d.state.RoundState, ROUND_WRONG);
}

TEST(Judging, RightAfterWrongGivesNoPoint)
{
    Drill d;
    d.Pose(false, 38, 47);
    // Judging the empty answer uses up the first judgement. The right answer that follows ends the
    // problem with 0 right of 1.
    d.practice.Click(Control::SpeedButton1);
    d.EnterAnswer({-1, -1, 8, 5});
    d.EnterMarks({-1, -1, 1});
    d.practice.Click(Control::SpeedButton1);
    EXPECT_EQ(d.window.Text(Control::Edit8), "せいかい！");
    EXPECT_EQ(d.state.CorrectCount, 0);
    EXPECT_EQ(Texts(d.window, {Control::Edit17, Control::Edit18}), (std::vector<std::string>{"1", "0"}));
}

// Two right of three is 66.67 percent, shown as 66. The carry marks are left out on purpose of
// brevity only in effect: a right answer earns its point without them.
TEST(Score, RoundsDownOverARun)
{
    Drill d;
    d.Pose(false, 38, 47);  // right
    d.EnterAnswer({-1, -1, 8, 5});
    d.practice.Click(Control::SpeedButton1);
    d.Pose(false, 38, 47);  // right
    d.EnterAnswer({-1, -1, 8, 5});
    d.practice.Click(Control::SpeedButton1);
    d.Pose(false, 38, 47);  // ended by the model answer
    // Looking at the model answer ends an open problem without a point, so it adds to the total
    // but not to the right ones.
    d.practice.Click(Control::Button14);
    EXPECT_EQ(Texts(d.window, {Control::Edit17, Control::Edit18}), (std::vector<std::string>{"3", "66"}));
}

TEST(ModelAnswerButton, EndsTheProblemAndOpensTheWindow)
{
    Drill d;
    d.Pose(false, 38, 47);
    d.practice.Click(Control::Button14);
    EXPECT_EQ(d.state.RoundState, ROUND_READY);
    EXPECT_EQ(Texts(d.window, {Control::Edit17, Control::Edit18}), (std::vector<std::string>{"1", "0"}));
    EXPECT_EQ(d.window.Text(Control::SpeedButton1), "つぎをやる");
    EXPECT_TRUE(d.window.Visible(Control::Form2));
    EXPECT_EQ(d.window.Shown(Control::Form2Image4), "n8.bmp");
    // Asked again while open: raised, not refilled.
    const auto loads = d.window.log.size();
    d.practice.Click(Control::Button14);
    EXPECT_EQ(d.window.log.size(), loads + 3);  // the caption and the two counters only
    // Both presses raise the window, the first as it opens and the second over a window already
    // open.
    EXPECT_EQ(d.window.modelAnswerRaised, 2);
    // The next problem hides it.
    d.Pose(false, 12, 34);
    EXPECT_FALSE(d.window.Visible(Control::Form2));
}

TEST(ModelAnswerButton, BeforeAnyProblemOpensNothing)
{
    Drill d;
    d.practice.Click(Control::Button14);
    EXPECT_EQ(d.state.RoundState, ROUND_READY);
    // No problem has been posed, so the total is 0 and there is nothing to take a percentage of:
    // Edit18 stays empty. The caption changes all the same.
    EXPECT_EQ(d.window.Text(Control::Edit17), "0");
    EXPECT_EQ(d.window.Text(Control::Edit18), "");
    EXPECT_FALSE(d.window.Visible(Control::Form2));
    EXPECT_EQ(d.window.Text(Control::SpeedButton1), "つぎをやる");
}

TEST(Restart, ZeroesTheCountersAndPosesAFirstProblem)
{
    Drill d;
    d.Pose(false, 38, 47);
    d.practice.Click(Control::Button14);
    // Scripted before the press, because restart draws the numbers of its first problem at once.
    d.random.Script({12, 34});
    d.practice.Click(Control::Button12);
    EXPECT_FALSE(d.window.Visible(Control::Form2));
    // The new problem is the 1; the one ended by the model answer is gone from the count. The
    // counter texts stay empty until this problem ends.
    EXPECT_EQ(d.state.ProblemCount, 1);
    EXPECT_EQ(d.state.CorrectCount, 0);
    EXPECT_EQ(d.state.RoundState, ROUND_POSED);
    EXPECT_EQ(Texts(d.window, {Control::Edit17, Control::Edit18}), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(d.window.Text(Control::SpeedButton1), "はんてい");
}

TEST(Quit, ClosesThePracticeWindow)
{
    Drill d;
    d.practice.Click(Control::Button13);
    EXPECT_TRUE(d.window.closed);
}

// Each judgement and each look at the model answer goes to the records, in
// order, with what the child had entered at that moment.
TEST(Records, OnePerJudgementAndPerLook)
{
    Drill d;
    d.Pose(false, 38, 47);
    d.EnterAnswer({-1, -1, 7, 5});
    d.practice.Click(Control::SpeedButton1);  // wrong: the carry was dropped
    // The last -1 leaves the 5 entered before, so the answer is now 85.
    d.EnterAnswer({-1, -1, 8, -1});
    d.practice.Click(Control::SpeedButton1);  // right, the carry mark missing
    d.practice.Click(Control::Button14);      // looked at after the verdict
    d.Pose(true, 52, 17);
    d.practice.Click(Control::Button14);      // looked at before any judgement

    const auto& r = d.records.added;
    ASSERT_EQ(r.size(), 4u);
    const Outcome results[] = {Outcome::Wrong, Outcome::Right, Outcome::Shown, Outcome::Shown};
    // True for the first record of a problem, whether it is a judgement or a look. The third
    // record is a look after two judgements and so is false; the fourth belongs to a new problem
    // and is true again.
    const bool first[] = {true, false, false, true};
    for (std::size_t i = 0; i < r.size(); ++i) {
        EXPECT_EQ(r[i].Result, results[i]) << i;
        EXPECT_EQ(r[i].FirstJudgement, first[i]) << i;
    }
    EXPECT_EQ(r[0].Operation, Arithmetic::Addition);
    // The digit arrays are indexed by place from 1 at the thousands, so 3 is the tens and 4 the
    // ones.
    EXPECT_EQ(r[0].UpperNumber[3], 3);
    EXPECT_EQ(r[0].LowerNumber[4], 7);
    EXPECT_EQ(r[0].AnswerDigits[3], 8);
    EXPECT_EQ(r[0].EnteredAnswer[3], 7);
    EXPECT_EQ(r[1].EnteredAnswer[3], 8);
    EXPECT_FALSE(r[1].MarksRight);
    EXPECT_EQ(r[3].Operation, Arithmetic::Subtraction);
    // The new problem starts empty: the 5 entered for the last one must not reach this record.
    EXPECT_EQ(r[3].EnteredAnswer[4], EMPTY_DIGIT);
}

// The record is kept even when the verdict's picture cannot be shown.
TEST(Records, KeptWhenTheVerdictPictureFails)
{
    Drill d;
    // Posing does not load this picture, so it can be made unreadable before the problem is posed.
    d.window.unreadable.insert("batu1.bmp");
    d.Pose(false, 38, 47);
    d.practice.Click(Control::SpeedButton1);
    ASSERT_EQ(d.records.added.size(), 1u);
    EXPECT_EQ(d.records.added[0].Result, Outcome::Wrong);
    EXPECT_TRUE(d.window.sounds.empty());
}

TEST(Settings, MuteSilencesTheVerdictOnly)
{
    Drill d;
    d.settings.start.mute = true;
    // The window has already started up once with the default settings, so it is started again to
    // take up the mute.
    d.practice.FormCreate();
    d.Pose(false, 38, 47);
    d.EnterAnswer({-1, -1, 8, 5});
    d.EnterMarks({-1, -1, 1});
    d.practice.Click(Control::SpeedButton1);
    EXPECT_EQ(d.window.picture[Index(Control::Image10)], "maru1.bmp");
    EXPECT_TRUE(d.window.sounds.empty());
    EXPECT_EQ(d.state.CorrectCount, 1);
}

}  // namespace
}  // namespace pomurako::testing
