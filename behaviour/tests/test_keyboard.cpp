// The keyboard's way through the practice window, as both shells hand keys
// in: tables of keys against where the focus and the ring end up, and what
// Enter and Space do on each kind of control.
#include "behaviour/keyboard.h"
#include "fake_window.h"

#include <gtest/gtest.h>

#include <sstream>

namespace pomurako::testing {
namespace {

Control ByName(const std::string& name)
{
    for (const ControlLayout& s : Layout())
        if (s.name == name && !InRange(s.id, Control::Form2, Control::Form2Button1)) return s.id;
    if (name == "Form2Button1") return Control::Form2Button1;
    ADD_FAILURE() << "no control " << name;
    return Control::Form1;
}

Key KeyNamed(const std::string& name)
{
    const std::pair<const char*, Key> keys[] = {
        {"Tab", Key::Tab},     {"ShiftTab", Key::ShiftTab}, {"Left", Key::Left},   {"Right", Key::Right},
        {"Up", Key::Up},       {"Down", Key::Down},         {"Enter", Key::Enter}, {"Space", Key::Space},
        {"Escape", Key::Escape}};
    for (const auto& [n, k] : keys)
        if (name == n) return k;
    ADD_FAILURE() << "no key " << name;
    return Key::Tab;
}

struct Keyboard {
    Keyboard() { keys.SetModelAnswer(&d.answer); }

    // A shell gives the focus to a control (a click, or a test).
    void FocusOn(const std::string& name)
    {
        d.window.focus = ByName(name);
        keys.Focused(d.window.focus);
    }
    bool Press(const std::string& key, bool repeat = false)
    {
        return keys.Press(KeyNamed(key), d.window.focus, repeat);
    }
    // Presses keys in turn; returns where the focus is after each one.
    std::string Walk(const std::string& steps)
    {
        std::istringstream in(steps);
        std::string seen;
        for (std::string key; in >> key;) {
            Press(key);
            seen += (seen.empty() ? "" : " ") + LayoutOf(d.window.focus).name;
        }
        return seen;
    }
    std::string Ring() const
    {
        std::string names;
        for (Control c : d.window.ring) names += (names.empty() ? "" : " ") + LayoutOf(c).name;
        return names;
    }

    Drill d;
    KeyboardFocus keys{d.practice, d.window};
};

struct WalkCase {
    const char* name;
    int subtractFrom;  // a subtraction of 17 from it is posed first; 0: no problem yet
    bool locked;       // the choices are locked by the start options
    const char* from;  // the control focused first; "" for none
    const char* keys;
    const char* focus;  // the focus after each key
};

class Walks : public ::testing::TestWithParam<WalkCase> {};

TEST_P(Walks, FocusGoesWhereTheOrderOrTheArrowSays)
{
    const WalkCase& c = GetParam();
    Keyboard k;
    if (c.subtractFrom) k.d.Pose(true, c.subtractFrom, 17);
    if (c.locked) k.d.window.choiceEnabled = {false, false, false};
    if (*c.from) k.FocusOn(c.from);
    EXPECT_EQ(k.Walk(c.keys), c.focus);
    EXPECT_EQ(k.Ring(), LayoutOf(k.d.window.focus).name) << "the ring follows the focus";
}

const WalkCase kWalks[] = {
    {"from nothing Tab starts at the big button", 0, false, "", "Tab", "SpeedButton1"},
    {"from nothing Shift+Tab too", 0, false, "", "ShiftTab", "SpeedButton1"},
    {"before a problem: the tiles, counters, buttons, choices, round to the big button", 0, false, "SpeedButton1",
     "Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab",
     "Button1 Button2 Button3 Button4 Button5 Button6 Button7 Button8 Button9 Button10 Button11 Edit17 "
     "Button13 Button12 Edit18 RadioGroup1 RadioGroup2 RadioGroup3 Button14"},
    {"Shift+Tab goes back round the window", 0, false, "SpeedButton1", "ShiftTab ShiftTab ShiftTab",
     "Button14 RadioGroup3 RadioGroup2"},
    {"locked choices are skipped", 0, true, "Edit18", "Tab ShiftTab", "Button14 Edit18"},
    {"a three-digit problem: answer from the ones, marks from the tens, the digits that can be struck", 352,
     false, "RadioGroup3", "Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab",
     "Edit12 Edit11 Edit10 Edit9 Edit16 Edit15 Edit14 Image3 Image2 Button14 SpeedButton1 Button1"},
    {"a tile up to the answer square above it, on up the column", 4052, false, "Button3", "Tab Up Up Up",
     "Button4 Edit9 Image1 Edit14"},
    {"the ones square right to the big button, up to the answer button", 4052, false, "Edit12", "Tab ShiftTab Right Up",
     "Edit11 Edit12 SpeedButton1 Button14"},
    {"along the tiles and to their ends; nothing further stays", 0, false, "Button9", "Tab ShiftTab Right Right Left",
     "Button10 Button9 Button11 Button11 Button9"},
    {"０ stands left of １", 0, false, "Button1", "ShiftTab Tab Left Left Down", "SpeedButton1 Button1 Button10 Button10 Edit17"},
};

INSTANTIATE_TEST_SUITE_P(Keyboard, Walks, ::testing::ValuesIn(kWalks),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// The arrows go by where the controls stand in the arrangement shown.
TEST(Keyboard, ArrowsFollowTheArrangementShown)
{
    struct Case {
        Arrangement arrangement;
        const char* from;
        const char* keys;
        const char* focus;
    };
    const Case cases[] = {
        {Arrangement::Window, "SpeedButton1", "Tab ShiftTab Down Left Down",
         "Button1 SpeedButton1 Button9 Button8 Button13"},
        // Upright the tiles stand in two rows under the problem.
        {Arrangement::PhonePortrait, "SpeedButton1", "Tab ShiftTab Down Left Down",
         "Button1 SpeedButton1 Button5 Button4 Button11"},
        {Arrangement::Window, "Button14", "Tab ShiftTab Right", "SpeedButton1 Button14 Button11"},
        // On its side the counters stand right of the problem.
        {Arrangement::PhoneLandscape, "Button14", "Tab ShiftTab Right", "SpeedButton1 Button14 Edit17"},
    };
    struct Restore {
        ~Restore() { Arrange(Arrangement::Window); }
    } restore;
    for (const Case& c : cases) {
        Arrange(c.arrangement);
        Keyboard k;
        k.FocusOn(c.from);
        EXPECT_EQ(k.Walk(c.keys), c.focus) << static_cast<int>(c.arrangement) << " from " << c.from;
    }
}

TEST(Keyboard, NoRingUntilAKeyMovesTheFocusAndNoneAfterAPointer)
{
    Keyboard k;
    k.FocusOn("Button3");  // a mouse press focused it
    EXPECT_EQ(k.Ring(), "");
    // Without the ring, Enter and Space and the arrows are the toolkit's.
    for (const char* key : {"Enter", "Space", "Right", "Up"}) EXPECT_FALSE(k.Press(key)) << key;
    EXPECT_EQ(k.d.state.HeldTile, NO_TILE);
    EXPECT_EQ(k.Ring(), "");

    EXPECT_TRUE(k.Press("Tab"));
    EXPECT_EQ(k.Ring(), "Button4");
    k.FocusOn("Button7");  // the toolkit moved the focus on its own
    EXPECT_EQ(k.Ring(), "Button7");
    k.keys.Pointer();
    EXPECT_EQ(k.Ring(), "");
    k.FocusOn("Button8");
    EXPECT_EQ(k.Ring(), "");
    EXPECT_FALSE(k.Press("Space"));
    EXPECT_EQ(k.d.state.HeldTile, NO_TILE);
}

struct ActCase {
    const char* name;
    bool subtraction;
    int carried;         // a tile picked up before the key; NO_TILE for none
    const char* on;      // the control the key is pressed on
    const char* key;
    bool taken;
    int held;            // HeldTile afterwards
    const char* square;  // the square whose text is checked, "" for none
    const char* text;
    Strike struck;        // StrikeMarks[3] afterwards
    const char* hint;    // Label6 afterwards
};

class Acts : public ::testing::TestWithParam<ActCase> {};

// Each key on a control does what a tap on it does.
TEST_P(Acts, EnterOrSpaceDoesWhatATapDoes)
{
    const ActCase& c = GetParam();
    Keyboard k;
    k.d.Pose(c.subtraction, 52, 17);
    if (c.carried != NO_TILE) k.d.practice.MouseDown(role::Tile(c.carried), MouseButton::Left);
    k.FocusOn(c.on);
    k.Press("Tab");
    k.Press("ShiftTab");  // the ring is on, back on the control
    ASSERT_EQ(LayoutOf(k.d.window.focus).name, c.on);

    EXPECT_EQ(k.Press(c.key), c.taken);
    EXPECT_EQ(k.d.state.HeldTile, c.held);
    EXPECT_EQ(k.d.window.cursor, c.held == NO_TILE ? Cursor::Default : Cursor::Drag);
    if (*c.square) {
        EXPECT_EQ(k.d.window.Text(ByName(c.square)), c.text);
    }
    EXPECT_EQ(k.d.state.StrikeMarks[3], c.struck);
    EXPECT_EQ(k.d.window.Text(role::TenHint(3)), c.hint);
}

const ActCase kActs[] = {
    {"Enter on a tile picks it up", false, NO_TILE, "Button7", "Enter", true, 7, "", "", Strike::None, ""},
    {"Space on the slash tile picks it up", false, NO_TILE, "Button11", "Space", true, SLASH_TILE, "", "", Strike::None, ""},
    {"another tile replaces the one carried", false, 4, "Button10", "Space", true, 0, "", "", Strike::None, ""},
    {"on an answer square the tile carried drops", false, 6, "Edit11", "Enter", true, NO_TILE, "Edit11", "６",
     Strike::None, ""},
    {"on a mark square too", true, 4, "Edit16", "Space", true, NO_TILE, "Edit16", "４", Strike::None, ""},
    {"with nothing carried a square steps up", false, NO_TILE, "Edit12", "Enter", true, NO_TILE, "Edit12", "０",
     Strike::None, ""},
    {"in a subtraction an upper digit is struck, with the hint", true, NO_TILE, "Image3", "Enter", true, NO_TILE, "",
     "", Strike::Struck, "10"},
    {"in an addition it is not", false, NO_TILE, "Image3", "Space", true, NO_TILE, "", "", Strike::None, ""},
    {"the slash tile carried strikes it without the hint", false, SLASH_TILE, "Image3", "Enter", true, NO_TILE, "", "",
     Strike::Struck, ""},
    {"a digit tile carried onto it is put back", true, 3, "Image3", "Enter", true, NO_TILE, "", "", Strike::None, ""},
    {"the count box takes the key and does nothing", false, 5, "Edit17", "Enter", true, 5, "", "", Strike::None, ""},
    {"a choice keeps its keys", false, NO_TILE, "RadioGroup3", "Space", false, NO_TILE, "", "", Strike::None, ""},
};

INSTANTIATE_TEST_SUITE_P(Keyboard, Acts, ::testing::ValuesIn(kActs),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(Keyboard, AKeyHeldDownActsOnce)
{
    Keyboard k;
    k.d.Pose(false, 38, 47);
    k.FocusOn("Edit12");
    k.Press("Tab");
    k.Press("ShiftTab");
    k.Press("Enter");
    EXPECT_TRUE(k.Press("Enter", true));
    EXPECT_TRUE(k.Press("Enter", true));
    EXPECT_EQ(k.d.state.EnteredAnswer[4], 0);
}

// The whole of one subtraction with a borrow, by keys alone: 52 - 17 = 35,
// the tens struck and ４ written over them.
TEST(Keyboard, ASubtractionWithABorrowPlayedByKeysIsRight)
{
    Keyboard k;
    k.d.window.choice = {KIND_SUBTRACTION, 4, 2};
    k.d.random.Script({51, 16});
    EXPECT_EQ(k.Walk("Tab Enter"), "SpeedButton1 SpeedButton1");
    ASSERT_EQ(k.d.state.RoundState, ROUND_POSED);
    ASSERT_EQ(k.d.state.UpperNumber[3], 5);
    ASSERT_EQ(k.d.state.LowerNumber[3], 1);

    EXPECT_EQ(k.Walk("ShiftTab ShiftTab Enter"), "Button14 Image3 Image3");
    EXPECT_EQ(k.Walk("Tab Tab Tab Tab Tab Tab Space"), "Button14 SpeedButton1 Button1 Button2 Button3 Button4 Button4");
    EXPECT_EQ(k.Walk("Up Right Right Up Up Enter"), "Edit9 Edit10 Edit11 Image3 Edit16 Edit16");
    EXPECT_EQ(k.Walk("Down Down Down Left Space"), "Image3 Edit11 Button6 Button5 Button5");
    EXPECT_EQ(k.Walk("Up Right Right Enter"), "Edit10 Edit11 Edit12 Edit12");
    EXPECT_EQ(k.Walk("Down Left Left Left Left Space"), "Button7 Button6 Button5 Button4 Button3 Button3");
    EXPECT_EQ(k.Walk("Up Right Right Enter"), "Edit9 Edit10 Edit11 Edit11");
    EXPECT_EQ(k.Walk("Right Right Enter"), "Edit12 SpeedButton1 SpeedButton1");

    EXPECT_EQ(k.d.window.Text(role::AnswerMessage), "せいかい！");
    EXPECT_EQ(k.d.window.Text(role::MarksMessage), "");
    EXPECT_EQ(k.d.state.CorrectCount, 1);
    EXPECT_EQ(k.d.window.Text(role::BigButton), "つぎをやる");
}

TEST(Keyboard, EscapePutsTheModelAnswerAwayAndTheFocusComesBack)
{
    Keyboard k;
    k.d.Pose(false, 38, 47);
    k.FocusOn("SpeedButton1");
    EXPECT_FALSE(k.Press("Escape")) << "nothing to put away";
    EXPECT_EQ(k.Walk("ShiftTab Enter"), "Button14 Button14");
    ASSERT_TRUE(k.d.window.Visible(Control::Form2));
    k.FocusOn("Form2Button1");  // the model answer takes the focus as it opens
    EXPECT_EQ(k.Ring(), "");
    EXPECT_FALSE(k.Press("Tab")) << "its own button is the toolkit's";
    EXPECT_TRUE(k.Press("Escape"));
    EXPECT_FALSE(k.d.window.Visible(Control::Form2));
    EXPECT_EQ(k.d.window.focus, Control::Button14);
    EXPECT_EQ(k.Ring(), "Button14");
}

}  // namespace
}  // namespace pomurako::testing
