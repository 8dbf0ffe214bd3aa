// A picture that cannot be read ends its handler at that step, with two
// exceptions that keep state and screen in agreement: a problem that
// cannot be shown whole is withdrawn, and a verdict counts whether or not
// its picture could be shown.
#include "fake_window.h"

#include <gtest/gtest.h>

#include <functional>

namespace pomurako::testing {
namespace {

// Gives the full right answer to 38 + 47, so that problem must be on the screen: 8 and 5 are the
// tens and ones of 85, and the 1 is the carry over the tens. A -1 skips its square and leaves
// whatever is in it.
void JudgeRight(Drill& d)
{
    d.EnterAnswer({-1, -1, 8, 5});
    d.EnterMarks({-1, -1, 1});
    d.practice.Click(Control::SpeedButton1);
}

struct FailureCase {
    const char* name;
    std::string unreadable;
    std::function<void(Drill&)> act;  // the file turns unreadable before this
    int problemCount, correctCount, roundState;
    std::string caption;
    std::vector<std::string> sounds;
    bool problemShown;  // squares, sign and digits visible
    std::vector<std::string> counters;
};

class FailedLoad : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FailedLoad, LeavesStateThatMatchesTheScreen)
{
    const FailureCase& c = GetParam();
    Drill d;
    // Set once the window has started up and before act runs; an act that needs earlier steps to
    // succeed clears it and puts it back.
    d.window.unreadable = {c.unreadable};
    c.act(d);
    // Exactly one report means that the handler stopped at the failing file and that the steps
    // before it in act went through.
    EXPECT_EQ(d.window.errors, std::vector<std::string>{c.unreadable});
    EXPECT_EQ(d.state.ProblemCount, c.problemCount);
    EXPECT_EQ(d.state.CorrectCount, c.correctCount);
    EXPECT_EQ(d.state.RoundState, c.roundState);
    EXPECT_EQ(d.window.Text(Control::SpeedButton1), c.caption);
    EXPECT_EQ(d.window.sounds, c.sounds);
    // One control stands for each group: the ones answer square, the sign, and the ones digits of
    // the upper and lower number. They must show or hide together, never half a problem.
    EXPECT_EQ(d.window.Visible(Control::Edit12), c.problemShown);
    EXPECT_EQ(d.window.Visible(Control::Image5), c.problemShown);
    EXPECT_EQ(d.window.Visible(Control::Image4), c.problemShown);
    EXPECT_EQ(d.window.Visible(Control::Image9), c.problemShown);
    EXPECT_EQ(d.window.Text(Control::Edit17), c.counters[0]);
    EXPECT_EQ(d.window.Text(Control::Edit18), c.counters[1]);
}

const auto kFirstPose = [](Drill& d) { d.Pose(false, 38, 47); };
// n7.bmp is also the 7 of 47, so it has to be readable while the first problem is posed and
// judged. In 2428 + 4257 the 7 is the last picture to load, after the mascot, the sign and seven
// other digits, so nearly a whole problem has to be withdrawn.
const auto kPoseAfterARightAnswer = [](Drill& d) {
    auto unreadable = d.window.unreadable;
    d.window.unreadable.clear();
    d.Pose(false, 38, 47);
    JudgeRight(d);
    d.window.unreadable = unreadable;
    d.Pose(false, 2428, 4257);
};

// A failed pose does not count. In lowerDigitAfterARightAnswer the second pose fails, so
// ProblemCount stays 1 and the counters keep 1 and 100 from the problem before, as does the
// caption.
INSTANTIATE_TEST_SUITE_P(
    Table, FailedLoad,
    ::testing::Values(
        FailureCase{"mascotAtTheFirstPose", "mascot.bmp", kFirstPose, 0, 0, ROUND_READY, "はじめる", {}, false,
                    {"", ""}},
        FailureCase{"signAtTheFirstPose", "plus.bmp", kFirstPose, 0, 0, ROUND_READY, "はじめる", {}, false, {"", ""}},
        FailureCase{"lowerDigitAfterARightAnswer", "n7.bmp", kPoseAfterARightAnswer, 1, 1, ROUND_READY, "つぎをやる",
                    {"maru1.wav"}, false, {"1", "100"}},
        FailureCase{"restartWithTheMascotMissing", "mascot.bmp",
                    [](Drill& d) {
                        d.window.unreadable.clear();
                        d.Pose(false, 38, 47);
                        JudgeRight(d);
                        d.window.unreadable = {"mascot.bmp"};
                        // Restart poses at once, so its two numbers are scripted before the press.
                        // The counts stay 0 and the counter texts empty; the maru1.wav in the list
                        // comes from the round before.
                        d.random.Script({12, 34});
                        d.practice.Click(Control::Button12);
                    },
                    0, 0, ROUND_READY, "はじめる", {"maru1.wav"}, false, {"", ""}},
        FailureCase{"crossAtAWrongJudgement", "batu1.bmp",
                    [](Drill& d) {
                        d.window.unreadable.clear();
                        d.Pose(false, 38, 47);
                        d.window.unreadable = {"batu1.bmp"};
                        // Nothing is entered, so this is judged wrong. The picture fails before
                        // the sound is played, hence no batu1.wav, but the round has had its first
                        // judgement and the right answer that follows earns no point.
                        d.practice.Click(Control::SpeedButton1);
                        JudgeRight(d);  // right now, but not at the first judgement
                    },
                    1, 0, ROUND_READY, "つぎをやる", {"maru1.wav"}, true, {"1", "0"}},
        FailureCase{"circleAtARightJudgement", "maru1.bmp",
                    [](Drill& d) {
                        d.window.unreadable.clear();
                        d.Pose(false, 38, 47);
                        d.window.unreadable = {"maru1.bmp"};
                        // The missing circle also cuts off maru1.wav, yet the point is given: 1
                        // right of 1 shows as 100.
                        JudgeRight(d);
                    },
                    1, 1, ROUND_READY, "つぎをやる", {}, true, {"1", "100"}},
        FailureCase{"questionMarkAtARightAnswer", "hatena1.bmp",
                    [](Drill& d) {
                        d.window.unreadable.clear();
                        d.Pose(false, 38, 47);
                        d.window.unreadable = {"hatena1.bmp"};
                        // The carry mark is left out, which makes the verdict right with a
                        // question mark instead of a circle. The point still counts.
                        d.EnterAnswer({-1, -1, 8, 5});
                        d.practice.Click(Control::SpeedButton1);
                    },
                    1, 1, ROUND_READY, "つぎをやる", {}, true, {"1", "100"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FailedPose, TheNextPressPosesAgainNotJudges)
{
    Drill d;
    d.window.unreadable = {"n7.bmp"};
    d.Pose(false, 2428, 4257);
    EXPECT_EQ(d.window.errors.size(), 1u);
    EXPECT_FALSE(d.window.Visible(Control::Image1));
    d.window.unreadable.clear();
    d.Pose(false, 2428, 4257);
    EXPECT_EQ(d.window.errors.size(), 1u);
    EXPECT_EQ(d.window.Shown(Control::Image9), "n7.bmp");
    // The failed pose is not in the count, so two tries give 1 and not 2.
    EXPECT_EQ(d.state.ProblemCount, 1);
    EXPECT_EQ(d.state.RoundState, ROUND_POSED);
    EXPECT_EQ(d.window.sounds, std::vector<std::string>{});
}

TEST(FailedPose, StopsAtTheFirstPictureThatCannotBeRead)
{
    Drill d;
    d.window.unreadable = {"mascot.bmp"};
    d.Pose(false, 38, 47);
    // Posing loads the mascot before the sign, so a load of Image5 in the log would mean that the
    // handler went on after the failure.
    for (const std::string& line : d.window.log) EXPECT_EQ(line.find("load Image5"), std::string::npos) << line;
}

struct StrikeFailureCase {
    const char* name;
    bool bySlash;
};

class FailedStrike : public ::testing::TestWithParam<StrikeFailureCase> {};

TEST_P(FailedStrike, KeepsTheMarkAndTheLabel)
{
    Drill d;
    d.Pose(true, 52, 17);
    // Set after posing, so that the plain 5 of 52 is already on Image3 and the struck 5 is the
    // picture that fails.
    d.window.unreadable = {"b5.bmp"};
    if (GetParam().bySlash)
        d.Carry(SLASH_TILE, Control::Image3);
    else
        d.practice.Click(Control::Image3);
    EXPECT_EQ(d.window.errors, std::vector<std::string>{"b5.bmp"});
    // Places count from 1 at the thousands, so 3 is the tens. A mark set without its picture would
    // let judging see a strike that the child cannot.
    EXPECT_EQ(d.state.StrikeMarks[3], Strike::None);
    EXPECT_EQ(d.window.Text(Control::Label6), "");
    EXPECT_EQ(d.window.Shown(Control::Image3), "n5.bmp");
}

INSTANTIATE_TEST_SUITE_P(Table, FailedStrike,
                         ::testing::Values(StrikeFailureCase{"byClick", false}, StrikeFailureCase{"bySlash", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FailedModelAnswer, StopsFillingAtThePicture)
{
    Drill d;
    d.Pose(false, 38, 47);
    // The practice window has already loaded its own 3 of 38, so the failure falls in the
    // model-answer window.
    d.window.unreadable = {"n3.bmp"};
    d.practice.Click(Control::Button14);
    EXPECT_EQ(d.window.errors, std::vector<std::string>{"n3.bmp"});
    EXPECT_TRUE(d.window.Visible(Control::Form2));
    // The sign loads before the digits and stays; the failing tens digit stops the fill before the
    // lower ones digit in Form2Image9.
    EXPECT_EQ(d.window.Shown(Control::Form2Image5), "plus.bmp");
    EXPECT_FALSE(d.window.Visible(Control::Form2Image3));
    EXPECT_FALSE(d.window.Visible(Control::Form2Image9));
    EXPECT_EQ(d.window.Text(Control::Form2Edit7), "５");  // the boxes come before the pictures
}

}  // namespace
}  // namespace pomurako::testing
