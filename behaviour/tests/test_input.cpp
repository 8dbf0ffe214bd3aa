// Tiles, squares and strike marks, by mouse and by finger.
#include "fake_window.h"

#include <gtest/gtest.h>

namespace pomurako::testing {
namespace {

constexpr MouseButton L = MouseButton::Left, R = MouseButton::Right, M = MouseButton::Middle;

// Finds the number the state holds for an answer or mark square. Both arrays are used from slot 1:
// Edit11 reads EnteredAnswer[3] and Edit16 reads EnteredCorrections[3]. Pass only Edit9 to Edit12
// or Edit14 to Edit16; another control would give a wrong slot or one out of range.
std::int32_t Entry(const ExerciseState& s, Control square)
{
    const int i = Index(square);
    if (i <= Index(Control::Edit12)) return s.EnteredAnswer[i - Index(Control::Edit9) + 1];
    return s.EnteredCorrections[i - Index(Control::Edit14) + 1];
}

// Text and entry are both given because blank text doesn't settle the entry: an answer square is
// blank at -1, a mark square at -1 and at 0.
struct StepCase {
    const char* name;
    Control square;
    std::vector<MouseButton> presses;
    std::string text;
    int entry;
};

class Stepping : public ::testing::TestWithParam<StepCase> {};

TEST_P(Stepping, CyclesTheEntry)
{
    const StepCase& c = GetParam();
    Drill d;
    d.Pose(false, 38, 47);
    // The presses build on each other, so a row tests the whole path through the cycle and not
    // just one step.
    for (MouseButton b : c.presses) d.practice.MouseDown(c.square, b);
    EXPECT_EQ(d.window.Text(c.square), c.text);
    EXPECT_EQ(Entry(d.state, c.square), c.entry);
}

// Left steps up; right and middle step down. An answer square starts at -1, so one left gives 0,
// one right wraps to 9, and eleven lefts pass 0 to 9 and come back to empty. A mark square starts
// at 0, shown blank: one left gives 1, one right gives -1, still blank, and a second right gives
// 9. Ten lefts go from 1 to 9 and then to -1.
INSTANTIATE_TEST_SUITE_P(
    Table, Stepping,
    ::testing::Values(StepCase{"answerLeft", Control::Edit12, {L}, "０", 0},
                      StepCase{"answerRight", Control::Edit12, {R}, "９", 9},
                      StepCase{"answerMiddle", Control::Edit9, {M}, "９", 9},
                      StepCase{"answerElevenLefts", Control::Edit10, std::vector<MouseButton>(11, L), "", -1},
                      StepCase{"answerLeftThenRight", Control::Edit11, {L, L, R}, "０", 0},
                      StepCase{"markLeft", Control::Edit14, {L}, "１", 1},
                      StepCase{"markRight", Control::Edit15, {R}, "", -1},
                      StepCase{"markRightTwice", Control::Edit16, {R, R}, "９", 9},
                      StepCase{"markTenLefts", Control::Edit14, std::vector<MouseButton>(10, L), "", -1}),
    [](const auto& info) { return std::string(info.param.name); });

// The tile is its digit or SLASH_TILE; text and entry are what the square holds after the drop.
struct CarryCase {
    const char* name;
    int tile;
    Control square;
    std::string text;
    int entry;
};

class Carrying : public ::testing::TestWithParam<CarryCase> {};

TEST_P(Carrying, DropsAtTheFirstMovementOverASquare)
{
    const CarryCase& c = GetParam();
    Drill d;
    d.Pose(false, 38, 47);
    d.practice.MouseDown(role::Tile(c.tile), R);  // any button picks up
    EXPECT_EQ(d.window.cursor, Cursor::Drag);
    // No button release is sent: the movement alone drops the tile and ends the carry.
    d.practice.MouseMove(c.square);
    EXPECT_EQ(d.window.Text(c.square), c.text);
    EXPECT_EQ(Entry(d.state, c.square), c.entry);
    EXPECT_EQ(d.state.HeldTile, NO_TILE);
    EXPECT_EQ(d.window.cursor, Cursor::Default);
    // Moving on over another square changes nothing.
    d.practice.MouseMove(Control::Edit12);
    // When the tile was dropped on Edit12 itself, this second movement meets the filled square,
    // and its text must stand. In the other rows Edit12 must still be empty.
    EXPECT_EQ(d.window.Text(Control::Edit12), c.square == Control::Edit12 ? c.text : "");
}

// The slash tile is used up over a square without writing anything. The square keeps its starting
// entry, which is why the answer square expects -1 and the mark square 0.
INSTANTIATE_TEST_SUITE_P(Table, Carrying,
                         ::testing::Values(CarryCase{"sevenOntoTheTens", 7, Control::Edit11, "７", 7},
                                           CarryCase{"zeroOntoTheOnes", 0, Control::Edit12, "０", 0},
                                           CarryCase{"slashOntoAnAnswerSquare", SLASH_TILE, Control::Edit12, "", -1},
                                           CarryCase{"threeOntoAMarkSquare", 3, Control::Edit14, "３", 3},
                                           CarryCase{"slashOntoAMarkSquare", SLASH_TILE, Control::Edit15, "", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

class Cancelling : public ::testing::TestWithParam<Control> {};

// The four-digit upper number puts a digit in each of Image1 to Image3, so those rows pass over
// real digits.
TEST_P(Cancelling, AMovementOverABackgroundOrUpperDigitEndsTheCarry)
{
    Drill d;
    d.Pose(true, 4321, 1234);
    d.practice.MouseDown(Control::Button7, L);
    d.practice.MouseMove(GetParam());
    EXPECT_EQ(d.state.HeldTile, NO_TILE);
    EXPECT_EQ(d.window.cursor, Cursor::Default);
    // Tries an answer square after the carry has ended; if the 7 were still held, it would be
    // dropped here.
    d.practice.MouseMove(Control::Edit9);
    EXPECT_EQ(d.window.Text(Control::Edit9), "");
    EXPECT_EQ(d.state.StrikeMarks[1], Strike::None);  // a digit tile strikes nothing
}

// The form, two panels and the upper digits from thousands to tens. The upper ones digit is not
// among them: Image4 keeps the carry, as the next test shows.
INSTANTIATE_TEST_SUITE_P(Table, Cancelling,
                         ::testing::Values(Control::Form1, Control::Panel1, Control::Panel2, Control::Image1,
                                           Control::Image2, Control::Image3));

TEST(Carrying, OtherControlsKeepTheCarry)
{
    Drill d;
    d.Pose(false, 38, 47);
    d.practice.MouseDown(Control::Button4, L);
    for (Control c : {Control::Image4, Control::Image5, Control::Image9, Control::Image10, Control::Label3,
                      Control::Panel3, Control::Panel4, Control::Edit8, Control::Edit17, Control::Button12,
                      Control::SpeedButton1, Control::RadioGroup1, Control::Shape1, Control::Form2Panel1})
        d.practice.MouseMove(c);
    // Checked once after the whole sweep. Had one of the controls ended the carry, nothing would
    // be held by now.
    EXPECT_EQ(d.state.HeldTile, 4);
    d.practice.MouseDown(Control::Button9, L);  // a second tile replaces the first
    d.practice.MouseMove(Control::Edit10);
    EXPECT_EQ(d.window.Text(Control::Edit10), "９");
}

// The steps are played in order on the upper tens digit. Mark, picture and label are checked
// separately because the slash tile changes the first two without the third.
struct StrikeCase {
    const char* name;
    int kind;
    std::string steps;  // c: click, s: slash tile carried over the digit
    Strike mark;
    std::string picture, label;
};

class Striking : public ::testing::TestWithParam<StrikeCase> {};

TEST_P(Striking, ClickAndSlashDiffer)
{
    const StrikeCase& c = GetParam();
    Drill d;
    d.Pose(true, 4000, 1);  // upper tens digit 0
    // Set after posing, so each row has the same 4000 − 1 on show and differs only in the kind
    // chosen. That choice decides whether a click strikes.
    d.window.choice[0] = c.kind;
    for (char step : c.steps) {
        if (step == 'c')
            d.practice.Click(Control::Image3);
        else
            d.Carry(SLASH_TILE, Control::Image3);
    }
    EXPECT_EQ(d.state.StrikeMarks[3], c.mark);
    EXPECT_EQ(d.window.Shown(Control::Image3), c.picture);
    EXPECT_EQ(d.window.Text(Control::Label6), c.label);
}

// A click strikes only when subtraction is chosen, and it sets or clears the "10" along with the
// strike. The slash tile toggles the strike under either kind but never touches the label. So
// clickThenSlash leaves "10" beside an unstruck digit, while in slashThenClick the click takes the
// strike off and the label stays empty.
INSTANTIATE_TEST_SUITE_P(
    Table, Striking,
    ::testing::Values(StrikeCase{"additionClick", KIND_ADDITION, "c", Strike::None, "n0.bmp", ""},
                      StrikeCase{"additionSlash", KIND_ADDITION, "s", Strike::Struck, "b0.bmp", ""},
                      StrikeCase{"subtractionClick", KIND_SUBTRACTION, "c", Strike::Struck, "b0.bmp", "10"},
                      StrikeCase{"subtractionTwoClicks", KIND_SUBTRACTION, "cc", Strike::None, "n0.bmp", ""},
                      StrikeCase{"clickThenSlash", KIND_SUBTRACTION, "cs", Strike::None, "n0.bmp", "10"},
                      StrikeCase{"slashThenClick", KIND_SUBTRACTION, "sc", Strike::None, "n0.bmp", ""},
                      StrikeCase{"slashTwice", KIND_ADDITION, "ss", Strike::None, "n0.bmp", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Striking, ANewProblemClearsStrikesAndLabels)
{
    Drill d;
    d.Pose(true, 4321, 1234);
    d.practice.Click(Control::Image2);
    ASSERT_EQ(d.window.Text(Control::Label5), "10");
    d.practice.Click(Control::Button14);  // ends the problem
    // The same numbers again, so the plain n3.bmp and the empty label can come only from the
    // clearing and not from another digit.
    d.Pose(true, 4321, 1234);
    EXPECT_EQ(d.state.StrikeMarks[2], Strike::None);
    EXPECT_EQ(d.window.Text(Control::Label5), "");
    EXPECT_EQ(d.window.Shown(Control::Image2), "n3.bmp");
}

// Finger gestures: what the squares, marks and strikes hold after each.
struct Gesture {
    enum Kind { Press, Tap, LongPress, Lift } kind;
    Control at;
};

// The fields after the gestures are all checked at the end of the row, so one that a gesture
// should leave alone is given its untouched value: empty text, NO_TILE or Strike::None.
struct TouchCase {
    const char* name;
    std::vector<Gesture> gestures;
    std::vector<std::string> answerTexts;  // Edit9..Edit12
    std::string markText;                  // Edit15
    int heldTile;
    Strike strikeTens;
    std::string tensLabel;
};

class Touch : public ::testing::TestWithParam<TouchCase> {};

TEST_P(Touch, FingerGestures)
{
    const TouchCase& c = GetParam();
    Drill d;
    d.Pose(true, 4321, 1234);
    // The gestures go in as already told apart. A drag is a Press on the tile and a Lift where the
    // finger leaves; a tap on a tile is a Press and a Tap on the same button.
    for (const Gesture& g : c.gestures) {
        switch (g.kind) {
        case Gesture::Press: d.practice.TouchPress(g.at); break;
        case Gesture::Tap: d.practice.TouchTap(g.at); break;
        case Gesture::LongPress: d.practice.TouchLongPress(g.at); break;
        case Gesture::Lift: d.practice.TouchLift(g.at); break;
        }
    }
    std::vector<std::string> answer;
    // Columns 1 to 4 are Edit9 to Edit12. Collecting them first lets a single comparison show all
    // four when a row fails.
    for (int k = 1; k <= 4; ++k) answer.push_back(d.window.Text(role::AnswerSquare(k)));
    EXPECT_EQ(answer, c.answerTexts);
    EXPECT_EQ(d.window.Text(Control::Edit15), c.markText);
    EXPECT_EQ(d.state.HeldTile, c.heldTile);
    EXPECT_EQ(d.state.StrikeMarks[3], c.strikeTens);
    EXPECT_EQ(d.window.Text(Control::Label6), c.tensLabel);
}

using G = Gesture;
// A tile that is tapped stays carried until the next tap, while a dragged one is finished by the
// Lift wherever it lands. In dragTileLiftElsewhere the later tap gives ０, a plain step up, which
// proves the 7 was gone. With a digit tile carried, a tap on an upper digit only ends the carry
// and strikes nothing. The long press on Edit15 steps its 0 down to -1, so the text stays blank.
// Only a direct tap on the upper digit brings the "10"; the slash tile strikes without it.
INSTANTIATE_TEST_SUITE_P(
    Table, Touch,
    ::testing::Values(
        TouchCase{"dragTileLiftOverSquare", {{G::Press, Control::Button7}, {G::Lift, Control::Edit11}},
                  {"", "", "７", ""}, "", NO_TILE, Strike::None, ""},
        TouchCase{"dragTileLiftOverMarkSquare", {{G::Press, Control::Button2}, {G::Lift, Control::Edit15}},
                  {"", "", "", ""}, "２", NO_TILE, Strike::None, ""},
        TouchCase{"dragTileLiftElsewhere", {{G::Press, Control::Button7}, {G::Lift, Control::Panel1},
                                            {G::Tap, Control::Edit12}},
                  {"", "", "", "０"}, "", NO_TILE, Strike::None, ""},
        TouchCase{"dragTileLiftOverAnotherTile", {{G::Press, Control::Button7}, {G::Lift, Control::Button8}},
                  {"", "", "", ""}, "", NO_TILE, Strike::None, ""},
        TouchCase{"tapTileThenTapSquare", {{G::Press, Control::Button5}, {G::Tap, Control::Button5},
                                           {G::Tap, Control::Edit12}},
                  {"", "", "", "５"}, "", NO_TILE, Strike::None, ""},
        TouchCase{"tapSquareWithNothingCarried", {{G::Tap, Control::Edit9}, {G::Tap, Control::Edit9}},
                  {"１", "", "", ""}, "", NO_TILE, Strike::None, ""},
        TouchCase{"longPressStepsDown", {{G::LongPress, Control::Edit10}, {G::LongPress, Control::Edit15}},
                  {"", "９", "", ""}, "", NO_TILE, Strike::None, ""},
        TouchCase{"slashDraggedOntoUpperTens", {{G::Press, Control::Button11}, {G::Lift, Control::Image3}},
                  {"", "", "", ""}, "", NO_TILE, Strike::Struck, ""},
        TouchCase{"tapOnUpperTensStrikes", {{G::Tap, Control::Image3}}, {"", "", "", ""}, "", NO_TILE, Strike::Struck,
                  "10"},
        TouchCase{"tapTileTapUpperDigitEndsCarry", {{G::Press, Control::Button3}, {G::Tap, Control::Button3},
                                                    {G::Tap, Control::Image3}, {G::Tap, Control::Edit12}},
                  {"", "", "", "０"}, "", NO_TILE, Strike::None, ""},
        TouchCase{"tapSlashTileTapUpperDigit", {{G::Press, Control::Button11}, {G::Tap, Control::Button11},
                                                {G::Tap, Control::Image3}},
                  {"", "", "", ""}, "", NO_TILE, Strike::Struck, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Touch, ATapOnAButtonClicksIt)
{
    Drill d;
    // Choices and random numbers are laid down before the tap, because the new problem is made
    // while the tap is handled.
    d.window.choice = {KIND_ADDITION, 4, 2};
    d.random.Script({38, 47});
    d.practice.TouchTap(Control::SpeedButton1);
    // No problem was posed beforehand, so this state can come only from the tap working as a
    // click.
    EXPECT_EQ(d.state.RoundState, ROUND_POSED);
}

}  // namespace
}  // namespace pomurako::testing
