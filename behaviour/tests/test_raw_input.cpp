// The one way in for raw pointer input: which clicks of a quick run reach
// the handlers, which presses keep the pointer, which touches are the
// drill's, for every kind of control, by mouse and by finger; then whole
// runs of raw events as a shell reports them.
#include "behaviour/input.h"
#include "fake_window.h"

#include <gtest/gtest.h>

#include <sstream>

namespace pomurako::testing {
namespace {

class FakeTimer final : public Timer {
public:
    void Start(int) override { running = true; }
    void Stop() override { running = false; }
    bool running = false;
};

struct Wired {
    Drill d;
    FakeTimer timer;
    TouchGestures gestures{d.practice, timer};
    KeyboardFocus keys{d.practice, d.window};
    RawInput input{d.practice, gestures, keys};
    Wired() { input.SetModelAnswer(&d.answer); }

    PointerReply Send(PointerPhase phase, Pointing by, Control on, int clicks = 1)
    {
        PointerEvent e;
        e.phase = phase;
        e.by = by;
        e.on = e.over = on;
        e.clicks = clicks;
        const Rect r = InWindow(on);
        e.at = {r.left + r.width / 2.0, r.top + r.height / 2.0};
        return input.Pointer(e);
    }
};

struct KindCase {
    const char* name;
    Control control;
    const char* mouseClicks;  // for click counts 1, 2, 3: 'y' reaches the handlers
    bool touchClicks;         // a finger's click (the toolkit's own tap) reaches them
    bool keepsPointer;        // a mouse press keeps the pointer until the release
};

class EveryKind : public ::testing::TestWithParam<KindCase> {};

TEST_P(EveryKind, ClicksPressesAndTouches)
{
    const KindCase& c = GetParam();
    for (int clicks = 1; clicks <= 3; ++clicks)
        EXPECT_EQ(Clicks(c.control, Pointing::Mouse, clicks), c.mouseClicks[clicks - 1] == 'y') << clicks;
    for (int clicks = 0; clicks <= 3; ++clicks)
        EXPECT_EQ(Clicks(c.control, Pointing::Touch, clicks), c.touchClicks) << clicks;

    Wired w;
    EXPECT_EQ(w.Send(PointerPhase::Down, Pointing::Mouse, c.control).keepsPointer, c.keepsPointer);
    w.Send(PointerPhase::Up, Pointing::Mouse, c.control);
    // A finger never keeps the pointer by the drill's say (the toolkit keeps
    // it for a finger anyway); its touch is the drill's exactly when its
    // click is not.
    const PointerReply touch = w.Send(PointerPhase::Down, Pointing::Touch, c.control);
    EXPECT_FALSE(touch.keepsPointer);
    EXPECT_EQ(touch.taken, !c.touchClicks);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EveryKind,
    ::testing::Values(KindCase{"bigButton", Control::SpeedButton1, "yyy", true, false},
                      KindCase{"pushButton", Control::Button12, "yyy", true, false},
                      KindCase{"digitTile", Control::Button4, "yyy", false, true},
                      KindCase{"slashTile", Control::Button11, "yyy", false, true},
                      KindCase{"answerSquare", Control::Edit9, "yyy", false, true},
                      KindCase{"markSquare", Control::Edit16, "yyy", false, true},
                      KindCase{"upperDigit", Control::Image2, "yny", false, false},
                      KindCase{"otherPicture", Control::Image10, "yyy", false, false},
                      KindCase{"background", Control::Panel1, "yyy", false, false},
                      KindCase{"window", Control::Form1, "yyy", false, false},
                      KindCase{"choices", Control::RadioGroup2, "yyy", true, false},
                      KindCase{"backButton", Control::Form2Button1, "yyy", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EveryKind, AClickMadeByAKeyIsNoPictureClick)
{
    EXPECT_FALSE(Clicks(Control::Image1, Pointing::Mouse, 0));
    EXPECT_TRUE(Clicks(Control::SpeedButton1, Pointing::Mouse, 0));
}

// Runs of raw events on a subtraction problem, 52 - 38, as a shell reports
// them: "click:N:Name" a mouse click of count N, "tclick:Name" a finger's
// click, "down:Name" / "move:Name" / "up:Name" a mouse, "tdown:Name" /
// "tup:Name" a finger.
struct RunCase {
    const char* name;
    const char* steps;
    Strike tensMark;        // StrikeMarks[3], the upper tens digit
    std::string answerOnes;
    int posed;  // problems posed: the big button's clicks that counted
};

class Runs : public ::testing::TestWithParam<RunCase> {};

Control Named(const std::string& name)
{
    for (const ControlLayout& s : Layout())
        if (s.name == name && !InRange(s.id, Control::Form2, Control::Form2Button1)) return s.id;
    if (name == "Back") return Control::Form2Button1;
    ADD_FAILURE() << "no control " << name;
    return Control::Form1;
}

TEST_P(Runs, ReachTheHandlersOnce)
{
    const RunCase& c = GetParam();
    Wired w;
    w.d.Pose(true, 52, 38);
    std::istringstream in(c.steps);
    for (std::string step; in >> step;) {
        const auto colon = step.find(':');
        const std::string verb = step.substr(0, colon);
        std::string rest = step.substr(colon + 1);
        int clicks = 1;
        if (verb == "click") {
            clicks = rest[0] - '0';
            rest = rest.substr(2);
        }
        const Control on = Named(rest);
        if (verb == "click") w.Send(PointerPhase::Click, Pointing::Mouse, on, clicks);
        else if (verb == "tclick") w.Send(PointerPhase::Click, Pointing::Touch, on, 0);
        else if (verb == "down") w.Send(PointerPhase::Down, Pointing::Mouse, on);
        else if (verb == "move") w.Send(PointerPhase::Move, Pointing::Mouse, on);
        else if (verb == "up") w.Send(PointerPhase::Up, Pointing::Mouse, on);
        else if (verb == "tdown") w.Send(PointerPhase::Down, Pointing::Touch, on);
        else if (verb == "tup") w.Send(PointerPhase::Up, Pointing::Touch, on);
        else ADD_FAILURE() << step;
    }
    EXPECT_EQ(w.d.state.StrikeMarks[3], c.tensMark);
    EXPECT_EQ(w.d.window.Text(Control::Edit12), c.answerOnes);
    EXPECT_EQ(w.d.state.ProblemCount, c.posed);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Runs,
    ::testing::Values(
        RunCase{"pictureClick", "click:1:Image3", Strike::Struck, "", 1},
        RunCase{"pictureDoubleClick", "click:1:Image3 click:2:Image3", Strike::Struck, "", 1},
        RunCase{"pictureTripleClick", "click:1:Image3 click:2:Image3 click:3:Image3", Strike::None, "", 1},
        // The tap struck it; the click the toolkit makes of the same tap is not a second one.
        RunCase{"pictureTapAndItsClick", "tdown:Image3 tup:Image3 tclick:Image3", Strike::Struck, "", 1},
        // Every press of a double click on a square steps it.
        RunCase{"squareDoubleClick", "down:Edit12 up:Edit12 click:1:Edit12 down:Edit12 up:Edit12 click:2:Edit12",
                Strike::None, "１", 1},
        RunCase{"tileCarriedByMouse", "down:Button4 move:Button4 move:Edit12 up:Edit12", Strike::None, "４", 1},
        RunCase{"tileTappedThenSquare", "tdown:Button4 tup:Button4 tclick:Button4 tdown:Edit12 tup:Edit12",
                Strike::None, "４", 1},
        // A finger's tap on the big button is the toolkit's click: it judges
        // (a blank square is read as 0) and poses nothing.
        RunCase{"bigButtonFingerTap", "tdown:SpeedButton1 tup:SpeedButton1 tclick:SpeedButton1", Strike::None, "０",
                1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Runs, TheBackButtonsClickPutsTheModelAnswerAway)
{
    Wired w;
    w.d.Pose(false, 12, 34);
    w.Send(PointerPhase::Click, Pointing::Mouse, Control::Button14);
    ASSERT_TRUE(w.d.window.Visible(Control::Form2));
    w.Send(PointerPhase::Click, Pointing::Touch, Control::Form2Button1, 0);
    EXPECT_FALSE(w.d.window.Visible(Control::Form2));
}

TEST(Runs, ALongPressDueThroughTheTimerStepsBack)
{
    Wired w;
    w.d.Pose(false, 12, 34);
    w.Send(PointerPhase::Down, Pointing::Touch, Control::Edit12);
    ASSERT_TRUE(w.timer.running);
    w.input.TimerDue();
    w.Send(PointerPhase::Up, Pointing::Touch, Control::Edit12);
    EXPECT_EQ(w.d.window.Text(Control::Edit12), "９");
}

}  // namespace
}  // namespace pomurako::testing
