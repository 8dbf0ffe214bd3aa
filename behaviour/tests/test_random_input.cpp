// A million random events of every kind, mouse and touch, over every
// control of both windows, with real draws; after each, the invariants
// that hold whatever a child does.
#include "fake_window.h"

#include <gtest/gtest.h>

#include <random>

namespace pomurako::testing {
namespace {

std::int32_t& Entry(ExerciseState& s, Control square)
{
    const int i = Index(square);
    if (i <= Index(Control::Edit12)) return s.EnteredAnswer[i - Index(Control::Edit9) + 1];
    return s.EnteredCorrections[i - Index(Control::Edit14) + 1];
}

TEST(RandomInput, InvariantsHoldForAMillionEvents)
{
    ExerciseState state;
    ClockRandomSource draws(20261216);
    FakeWindow window;
    FixedSettings settings;
    RecordingRecords records;
    FakeClock clock;
    PracticeBehaviour practice(state, draws, window, settings, records, clock);
    ModelAnswerBehaviour answer(state, window);
    practice.SetModelAnswer(&answer);
    practice.FormCreate();

    std::mt19937 gen(7);
    const auto pick = [&gen](int n) { return std::uniform_int_distribution<int>(0, n - 1)(gen); };
    const MouseButton buttons[] = {MouseButton::Left, MouseButton::Left, MouseButton::Right, MouseButton::Middle};
    std::vector<Control> squares;
    for (int k = 1; k <= 4; ++k) squares.push_back(role::AnswerSquare(k));
    for (int k = 1; k <= 3; ++k) squares.push_back(role::MarkSquare(k));

    std::size_t recordsSeen = 0;
    int raisedBefore = 0;
    const int events = 1'000'000;
    int posed = 0, judged = 0;
    for (int i = 0; i < events;) {
        const auto c = static_cast<Control>(pick(kControlCount));
        if (c == Control::Button13) continue;  // quitting ends the run
        // A hidden control gets no events; the model answer's only while it is open.
        if (!window.Visible(c) && c != Control::Form1 && c != Control::Form2) continue;
        if (Index(c) > Index(Control::Form2) && !window.Visible(Control::Form2)) continue;
        ++i;
        if (pick(50) == 0) {
            const int group = pick(3);
            window.choice[group] = pick(group == 0 ? 2 : group == 1 ? 5 : 3);  // kind, range, mode
        }
        const ExerciseState before = state;
        switch (pick(8)) {
        case 0: case 1: practice.MouseMove(c); break;
        case 2: practice.MouseDown(c, buttons[pick(4)]); break;
        case 3: practice.Click(c); answer.Click(c); break;
        case 4: practice.TouchPress(c); break;
        case 5: practice.TouchTap(c); break;
        case 6: practice.TouchLongPress(c); break;
        case 7: practice.TouchLift(c); break;
        }
        if (state.ProblemCount != before.ProblemCount) ++posed;
        // Every verdict heard and every look at the model answer is one record.
        std::size_t verdicts = 0, shown = 0;
        for (; recordsSeen < records.added.size(); ++recordsSeen) {
            const JudgementRecord& r = records.added[recordsSeen];
            if (r.Result == Outcome::Shown) {
                ++shown;
                continue;
            }
            ASSERT_LT(verdicts, window.sounds.size()) << i;
            ASSERT_EQ(window.sounds[verdicts++], r.Result == Outcome::Right ? "maru1.wav" : "batu1.wav") << i;
        }
        ASSERT_EQ(verdicts, window.sounds.size()) << i;
        ASSERT_EQ(shown, static_cast<std::size_t>(window.modelAnswerRaised - raisedBefore)) << i;
        raisedBefore = window.modelAnswerRaised;
        if (!window.sounds.empty()) {
            judged += static_cast<int>(window.sounds.size());
            window.sounds.clear();
        }
        window.log.clear();

        ASSERT_LE(state.CorrectCount, state.ProblemCount) << i;
        ASSERT_TRUE(state.HeldTile >= NO_TILE && state.HeldTile <= 9) << i;
        ASSERT_EQ(window.cursor == Cursor::Drag, state.HeldTile != NO_TILE) << i;
        ASSERT_EQ(window.Text(Control::SpeedButton1) == "はんてい", state.RoundState <= ROUND_WRONG) << i;
        for (Control q : squares) {
            const std::int32_t e = Entry(state, q);
            ASSERT_TRUE(e >= EMPTY_DIGIT && e <= 9) << i;
            // Whatever set the square's text last, a drop or a step shows
            // its entry; only the zero fill and the slash on a mark differ.
            if (Entry(state, q) != Entry(const_cast<ExerciseState&>(before), q)) {
                ASSERT_TRUE(window.Text(q) == DigitGlyph(e) || (e == 0 && window.Text(q).empty())) << i;
            }
        }
        for (int k = 1; k <= 3; ++k) {
            ASSERT_TRUE(state.StrikeMarks[k] == Strike::None || state.StrikeMarks[k] == Strike::Struck) << i;
            if (state.StrikeMarks[k] == Strike::Struck && window.Visible(role::UpperDigit(k))) {
                ASSERT_EQ(window.picture[Index(role::UpperDigit(k))], StruckDigitPictureName(state.UpperNumber[k]));
            }
        }
    }
    EXPECT_GT(posed, 1000);  // the run went through many problems
    EXPECT_GT(judged, 1000);
    EXPECT_TRUE(window.errors.empty());
}

}  // namespace
}  // namespace pomurako::testing
