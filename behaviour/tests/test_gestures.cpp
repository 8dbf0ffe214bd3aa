// Raw touches made out as presses, taps, long presses and lifts, as both
// shells hand them in: one table of finger steps against what the window
// shows afterwards.
#include "behaviour/gestures.h"
#include "fake_window.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace pomurako::testing {
namespace {

// The long-press timer: running or not; the test says when time is up.
class FakeTimer final : public Timer {
public:
    // Keeps the request without any time passing; the wait step of Fingers::Run decides when the
    // press is due.
    void Start(int ms) override
    {
        running = true;
        interval = ms;
    }
    void Stop() override { running = false; }
    bool running = false;
    int interval = 0;
};

// Centre of a control in the window's layout pixels.
Point Centre(Control c)
{
    const Rect r = InWindow(c);
    // Divides by 2.0 so that an odd width keeps its half pixel.
    return {r.left + r.width / 2.0, r.top + r.height / 2.0};
}

Control ByName(const std::string& name)
{
    // Leaves out the controls of the model-answer window, so a name in a step means the control of
    // the practice window.
    for (const ControlLayout& s : Layout())
        if (s.name == name && !InRange(s.id, Control::Form2, Control::Form2Button1)) return s.id;
    ADD_FAILURE() << "no control " << name;
    // ADD_FAILURE does not end the test, so a control still has to be returned.
    return Control::Form1;
}

// One drill with its own timer and gesture reader. The gestures hold on to the practice window and
// the timer, so both are declared before them and are built first. State stays between calls of
// Run, so a touch may go down in one call and be lifted in the next.
struct Fingers {
    Drill d;
    FakeTimer timer;
    TouchGestures gestures{d.practice, timer};

    // Steps, space-separated: "down:F:Name[+dx]", "move:F:Name[+dx]",
    // "up:F:Name[+dx]" (lifted over Name), "cancel:F", "wait" (the long
    // press falls due if its timer runs). +dx shifts right by dx pixels.
    void Run(const std::string& steps)
    {
        std::istringstream in(steps);
        for (std::string step; in >> step;) {
            if (step == "wait") {
                // A stopped timer makes the wait do nothing, which is how a case shows that a
                // slide has called off the long press. The flag is cleared first, since a timer
                // that has fired no longer runs.
                if (timer.running) {
                    timer.running = false;
                    gestures.LongPressDue();
                }
                continue;
            }
            const auto colon = step.find(':');
            const std::string verb = step.substr(0, colon);
            // The finger is a single digit. In "down:0:Edit9" the first colon is at 4, the finger
            // at 5 and the name starts at 7, which is the colon plus 3.
            const int finger = step[colon + 1] - '0';
            if (verb == "cancel") {
                gestures.Cancel(finger);
                continue;
            }
            std::string target = step.substr(colon + 3);
            double dx = 0;
            // "Edit12+6" is split into Edit12 and a shift of 6 pixels to the right of its centre.
            if (const auto plus = target.find('+'); plus != std::string::npos) {
                dx = std::stod(target.substr(plus + 1));
                target.resize(plus);
            }
            const Control c = ByName(target);
            Point at = Centre(c);
            at.x += dx;
            if (verb == "down") taken.push_back(gestures.Down(finger, c, at));
            // A finger's moves and lift come to the control it went down on.
            if (verb == "move") gestures.Move(finger, pressed_[finger], at);
            // A lift hands over two controls: the one the finger went down on and the one it is
            // over now. A drag needs both, the tile and the square it lands on.
            if (verb == "up") gestures.Up(finger, pressed_[finger], at, c);
            // Kept after a cancel too, so that cancelledTouchDoesNothing can hand in a late lift
            // for the same control.
            if (verb == "down") pressed_[finger] = c;
        }
    }
    std::vector<bool> taken;

private:
    std::map<int, Control> pressed_;
};

struct GestureCase {
    const char* name;
    std::string steps;
    std::vector<std::string> answer;  // Edit9..Edit12
    std::string mark;                 // Edit15
    Strike tensStrike;
    int held;
};

class Gestures : public ::testing::TestWithParam<GestureCase> {};

TEST_P(Gestures, BecomeTheDrillsEvents)
{
    const GestureCase& c = GetParam();
    Fingers f;
    // Both numbers have four digits, so every digit picture is there to touch. It is a
    // subtraction, and Image3 is the 2 in the tens of 4321.
    f.d.Pose(true, 4321, 1234);
    f.Run(c.steps);
    const FakeWindow& w = f.d.window;
    EXPECT_EQ((std::vector<std::string>{w.Text(Control::Edit9), w.Text(Control::Edit10), w.Text(Control::Edit11),
                                        w.Text(Control::Edit12)}),
              c.answer);
    EXPECT_EQ(w.Text(Control::Edit15), c.mark);
    EXPECT_EQ(f.d.state.StrikeMarks[3], c.tensStrike);
    EXPECT_EQ(f.d.state.HeldTile, c.held);
    // The drag cursor must show exactly while a tile is held, so a carry that ends without
    // restoring the cursor fails in the same table.
    EXPECT_EQ(w.cursor == Cursor::Drag, c.held != NO_TILE);
}

const std::vector<std::string> kNone{"", "", "", ""};

// Tapping an empty square steps it up to 0 and then to 1, while a long press steps it down to 9.
// That tells a tap from a drop: in liftedElsewhereEndsCarry the 7 is let go over Panel1, so the
// tap on Edit12 gives 0 and not 7. A tile that is tapped stays held until the next square is
// tapped. A finger 6 pixels off still taps and one 10 pixels off has slid.
// liftedFarWithoutMovesSlid has no move step, so the lift itself must be measured against where
// the finger went down.
INSTANTIATE_TEST_SUITE_P(
    Table, Gestures,
    ::testing::Values(
        GestureCase{"dragTileLiftOverSquare", "down:0:Button7 move:0:Edit11 up:0:Edit11", {"", "", "７", ""}, "",
                    Strike::None, NO_TILE},
        GestureCase{"dragTileOntoMark", "down:0:Button2 move:0:Edit15 up:0:Edit15", kNone, "２", Strike::None, NO_TILE},
        GestureCase{"liftedElsewhereEndsCarry", "down:0:Button7 move:0:Panel1 up:0:Panel1 down:0:Edit12 up:0:Edit12",
                    {"", "", "", "０"}, "", Strike::None, NO_TILE},
        GestureCase{"tapTileThenSquare", "down:0:Button5 up:0:Button5 down:0:Edit12 up:0:Edit12",
                    {"", "", "", "５"}, "", Strike::None, NO_TILE},
        GestureCase{"tapSquareTwice", "down:0:Edit9 up:0:Edit9 down:0:Edit9 up:0:Edit9", {"１", "", "", ""}, "",
                    Strike::None, NO_TILE},
        GestureCase{"longPressStepsDown", "down:0:Edit10 wait up:0:Edit10", {"", "９", "", ""}, "", Strike::None,
                    NO_TILE},
        GestureCase{"tapDigitStrikes", "down:0:Image3 up:0:Image3", kNone, "", Strike::Struck, NO_TILE},
        GestureCase{"heldDigitStillStrikes", "down:0:Image3 wait up:0:Image3", kNone, "", Strike::Struck, NO_TILE},
        GestureCase{"slashDraggedOntoDigit", "down:0:Button11 move:0:Image3 up:0:Image3", kNone, "", Strike::Struck, NO_TILE},
        GestureCase{"tappedTileStaysCarried", "down:0:Button3 up:0:Button3", kNone, "", Strike::None, 3},
        // The slide measure: under ten layout pixels a finger still taps.
        GestureCase{"smallWobbleIsATap", "down:0:Edit12 move:0:Edit12+6 up:0:Edit12+6", {"", "", "", "０"}, "",
                    Strike::None, NO_TILE},
        GestureCase{"tenPixelsSlide", "down:0:Edit12 move:0:Edit12+10 up:0:Edit12+10", kNone, "", Strike::None,
                    NO_TILE},
        GestureCase{"liftedFarWithoutMovesSlid", "down:0:Button4 up:0:Edit12", {"", "", "", "４"}, "", Strike::None,
                    NO_TILE},
        GestureCase{"slideStopsLongPress", "down:0:Edit10 move:0:Edit10+20 wait up:0:Edit10+20", kNone, "",
                    Strike::None, NO_TILE},
        GestureCase{"secondFingerIgnored", "down:0:Button6 down:1:Edit9 up:1:Edit9 move:0:Edit12 up:0:Edit12",
                    {"", "", "", "６"}, "", Strike::None, NO_TILE},
        GestureCase{"cancelledTouchDoesNothing", "down:0:Edit9 cancel:0 up:0:Edit9", kNone, "", Strike::None,
                    NO_TILE}),
    [](const auto& info) { return std::string(info.param.name); });

// Push buttons, the big button, radio items and the model-answer window keep
// the toolkit's own tap; tiles, squares, pictures and backgrounds are taken.
TEST(Gestures, TakeTouchesOnlyWhereTheDrillHasFingerRules)
{
    struct Case {
        Control c;
        bool taken;
    };
    for (const Case& c : {Case{Control::Button3, true}, Case{Control::Button11, true}, Case{Control::Edit9, true},
                          Case{Control::Edit16, true}, Case{Control::Image2, true}, Case{Control::Panel1, true},
                          Case{Control::Form1, true}, Case{Control::Button12, false}, Case{Control::Button14, false},
                          Case{Control::SpeedButton1, false}, Case{Control::RadioGroup2, false},
                          Case{Control::Form2Button1, false}, Case{Control::Form2Edit4, false}}) {
        // A fresh set for each control, so that a finger still down from the last case cannot make
        // the next touch a second finger.
        Fingers f;
        f.d.Pose(false, 38, 47);
        EXPECT_EQ(f.gestures.Down(0, c.c, Centre(c.c)), c.taken) << LayoutOf(c.c).name;
        // TakesTouch answers the same question without a touch, and the two answers must agree.
        EXPECT_EQ(TakesTouch(c.c), c.taken) << LayoutOf(c.c).name;
    }
}

TEST(Gestures, LongPressTimerRunsOnlyWhileAFingerRestsOnAControl)
{
    Fingers f;
    f.d.Pose(false, 38, 47);
    // The finger is left resting here, and the next call of Run lifts it.
    f.Run("down:0:Edit9");
    EXPECT_TRUE(f.timer.running);
    EXPECT_EQ(f.timer.interval, kLongPressMs);
    f.Run("up:0:Edit9");
    EXPECT_FALSE(f.timer.running);
    // A cancelled touch has no lift to stop the timer, so the cancel has to do it.
    f.Run("down:0:Edit9 cancel:0");
    EXPECT_FALSE(f.timer.running);
}

}  // namespace
}  // namespace pomurako::testing
