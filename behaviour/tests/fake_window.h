// A window that records what the behaviour shows, for tests without a
// toolkit: texts, visibility, pictures, cursor, sounds, the model-answer
// window, the keyboard's focus and ring, and an ordered log of every effect.
#pragma once

#include "behaviour/answer.h"
#include "behaviour/glyphs.h"
#include "behaviour/layout.h"
#include "behaviour/tests/fake_ports.h"
#include "behaviour/practice.h"
#include "behaviour/window.h"
#include "engine/engine.h"
#include "engine/tests/scripted_random.h"

#include <array>
#include <set>
#include <string>
#include <vector>

namespace pomurako::testing {

class FakeWindow final : public Window {
public:
    FakeWindow()
    {
        for (const ControlLayout& s : Layout()) {
            visible[Index(s.id)] = !s.hiddenAtStart;
            if (s.kind != ControlKind::RadioGroup) text[Index(s.id)] = s.caption;
        }
    }

    void SetText(Control c, const std::string& t) override
    {
        text[Index(c)] = t;
        log.push_back("text " + LayoutOf(c).name + " " + t);
    }
    std::string Text(Control c) const override { return text[Index(c)]; }
    void SetVisible(Control c, bool v) override { visible[Index(c)] = v; }
    bool LoadPicture(Control c, const std::string& name) override
    {
        log.push_back("load " + LayoutOf(c).name + " " + name);
        if (unreadable.count(name)) {
            errors.push_back(name);
            return false;
        }
        picture[Index(c)] = name;
        return true;
    }
    void SetCursor(Cursor c) override { cursor = c; }
    void PlaySound(const std::string& name) override
    {
        sounds.push_back(name);
        log.push_back("sound " + name);
    }
    int ChoiceIndex(Choice c) const override { return choice[static_cast<int>(c)]; }
    void SetChoiceIndex(Choice c, int index) override { choice[static_cast<int>(c)] = index; }
    void SetChoiceEnabled(Choice c, bool enabled) override { choiceEnabled[static_cast<int>(c)] = enabled; }
    // One fake stands for both windows: only the model-answer window is
    // revealed and concealed, only the practice window closed.
    bool Reveal() override
    {
        ++modelAnswerRaised;
        const bool wasHidden = !visible[Index(Control::Form2)];
        visible[Index(Control::Form2)] = true;
        return wasHidden;
    }
    void Conceal() override { visible[Index(Control::Form2)] = false; }
    void Close() override { closed = true; }
    void MoveFocus(Control c) override { focus = c; }
    void SetFocusRing(Control c, bool shown) override
    {
        if (shown) ring.insert(c);
        else ring.erase(c);
    }
    void SetHintFrame(Control c, bool shown) override
    {
        if (shown) framed.insert(c);
        else framed.erase(c);
        log.push_back("frame " + LayoutOf(c).name + (shown ? " on" : " off"));
    }
    void SetHintSentence(const std::string& sentence) override
    {
        hint = sentence;
        log.push_back("hint " + sentence);
    }
    bool Reachable(Control c) const override
    {
        for (Choice choice : {Choice::Kind, Choice::Range, Choice::Mode})
            if (c == role::ChoiceGroup(choice) && !choiceEnabled[static_cast<int>(choice)]) return false;
        return visible[Index(c)];
    }

    void ShowInk(const std::vector<Stroke>& strokes) override
    {
        ink = strokes;
        ++inkShown;
    }
    void OfferDigits(Control square, int best, int other) override { offered = {Index(square), best, other}; }
    void WithdrawDigits() override { offered = {}; }

    bool Visible(Control c) const { return visible[Index(c)]; }
    // The picture shown, or "" when the image is hidden.
    std::string Shown(Control c) const { return visible[Index(c)] ? picture[Index(c)] : std::string(); }

    std::array<std::string, kControlCount> text{};
    std::array<bool, kControlCount> visible{};
    std::array<std::string, kControlCount> picture{};
    std::array<int, 3> choice{};  // kind, range, mode
    std::array<bool, 3> choiceEnabled{true, true, true};
    std::set<std::string> unreadable;
    std::vector<std::string> errors, sounds, log;
    Cursor cursor = Cursor::Default;
    Control focus = Control::Form1;  // the toolkit's focus; the window when no control has it
    std::set<Control> ring;          // the controls drawn with the focus ring
    std::set<Control> framed;        // the squares the hint frames
    std::string hint;                // the hint's sentence; "" when none is said
    int modelAnswerRaised = 0;
    bool closed = false;
    std::vector<Stroke> ink;     // the ink drawn over the window now
    int inkShown = 0;            // how often it was drawn
    std::vector<int> offered;    // the square's index and the two digits offered; empty: none
};

// Both behaviours over one fake window, as the program wires them.
struct Drill {
    Drill()
    {
        practice.SetModelAnswer(&answer);
        practice.FormCreate();
    }
    // A known problem: a + b or a - b with the widest range, either mode.
    void Pose(bool subtraction, int a, int b)
    {
        window.choice = {subtraction ? KIND_SUBTRACTION : KIND_ADDITION, 4, 2};
        if (subtraction)
            random.Script({a - 1, b - 1});  // R(9999) + 1 each
        else
            random.Script({a, b});  // R(10000) each
        practice.Click(Control::SpeedButton1);
    }
    void Carry(int tile, Control target)
    {
        practice.MouseDown(role::Tile(tile), MouseButton::Left);
        practice.MouseMove(target);
    }
    void EnterAnswer(const std::vector<int>& digits)
    {
        for (int k = 1; k <= static_cast<int>(digits.size()); ++k)
            if (digits[k - 1] >= 0) Carry(digits[k - 1], role::AnswerSquare(k));
    }
    void EnterMarks(const std::vector<int>& digits)
    {
        for (int k = 1; k <= static_cast<int>(digits.size()); ++k)
            if (digits[k - 1] >= 0) Carry(digits[k - 1], role::MarkSquare(k));
    }

    ExerciseState state;
    ScriptedRandom random;
    FakeWindow window;
    FixedSettings settings;
    RecordingRecords records;
    FakeClock clock;
    PracticeBehaviour practice{state, random, window, settings, records, clock};
    ModelAnswerBehaviour answer{state, window};
};

}  // namespace pomurako::testing
