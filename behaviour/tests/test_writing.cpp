// Writing by hand over the squares, from raw pointer events through the one
// way in: which control a drawing belongs to, when it is finished, what its
// result does, and that taps, long presses, carried tiles and the mouse do
// what they did before. Strokes come from the stroke synthesiser; the
// recogniser is a fake that says what the test tells it.
#include "behaviour/input.h"
#include "behaviour/writing.h"
#include "fake_window.h"
#include "handwriting/tests/stroke_synth.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pomurako::testing {
namespace {

class FakeTimer final : public Timer {
public:
    void Start(int ms) override { running = ms; }
    void Stop() override { running = 0; }
    int running = 0;  // the time started, 0 when stopped
};

class FakeRecogniser final : public Recogniser {
public:
    std::vector<DigitScore> Digits(const Drawing& d) const override
    {
        read.push_back(d);
        return scores;
    }
    std::vector<DigitScore> scores{{7, 2.0f}, {1, 0.5f}};
    mutable std::vector<Drawing> read;
};

using handwriting::Hand;
using handwriting::Seeded;

struct Wired {
    Drill d;
    FakeTimer timer;
    FakeRecogniser recogniser;
    TouchGestures gestures{d.practice, timer};
    KeyboardFocus keys{d.practice, d.window};
    RawInput input{d.practice, gestures, keys};
    Writing writing{d.practice, d.window, recogniser, timer};
    explicit Wired(bool writes = true)
    {
        input.SetModelAnswer(&d.answer);
        if (writes) input.SetWriting(&writing);
    }

    PointerReply Send(PointerPhase phase, Pointing by, Control on, Point at, int finger = 1)
    {
        PointerEvent e;
        e.phase = phase;
        e.by = by;
        e.on = e.over = on;
        e.at = at;
        e.finger = finger;
        return input.Pointer(e);
    }
    // One stroke in window pixels: down on `on`, moves and the lift all
    // reported to it (the toolkit keeps the pointer with the pressed control).
    void Stroke(Control on, const pomurako::Stroke& points, Pointing by = Pointing::Touch, int finger = 1)
    {
        Send(PointerPhase::Down, by, on, {points.front().x, points.front().y}, finger);
        for (std::size_t i = 1; i < points.size(); ++i)
            Send(PointerPhase::Move, by, on, {points[i].x, points[i].y}, finger);
        Send(PointerPhase::Up, by, on, {points.back().x, points.back().y}, finger);
    }
    // A drawing's strokes, each starting on `on`, then the pause runs out.
    void Write(Control on, const Drawing& drawing, Pointing by = Pointing::Touch)
    {
        for (const pomurako::Stroke& s : drawing.strokes) Stroke(on, s, by);
        if (timer.running) input.TimerDue();
    }
    void Tap(Control on, int finger = 1)
    {
        const Rect r = InWindow(on);
        const Point mid{r.left + r.width / 2.0, r.top + r.height / 2.0};
        Send(PointerPhase::Down, Pointing::Touch, on, mid, finger);
        Send(PointerPhase::Up, Pointing::Touch, on, mid, finger);
    }
};

// A synthesised digit over a control, in window pixels.
Drawing DigitOver(Control c, int digit, const std::string& style, std::uint64_t seed = 3)
{
    const Rect r = InWindow(c);
    Seeded random(seed);
    Drawing d = handwriting::Synthesise(digit, style, Hand::Neat, std::min(r.width, r.height), random).drawing;
    for (pomurako::Stroke& s : d.strokes)
        for (InkPoint& p : s) p = {p.x + r.left, p.y + r.top};
    return d;
}

// A slash across a control, corner to corner, in window pixels.
Drawing SlashOver(Control c)
{
    const Rect r = InWindow(c);
    pomurako::Stroke s;
    for (int i = 0; i <= 10; ++i)
        s.push_back({r.left + r.width * (0.8 - 0.06 * i), r.top + r.height * (0.1 + 0.08 * i)});
    return {0, 0, {s}};
}

struct StrokeCase {
    const char* name;
    Control on;
    const char* what;  // "digit" (a neat 7), "slash", or "beside" (a 7 drawn off every square)
    Pointing by;
    Control shows;     // the control whose text or picture changes; Form1: none
    const char* text;  // its text after
    Strike tens;       // the upper tens digit's mark after
    std::size_t reads; // drawings the recogniser was asked to read
};

class Strokes : public ::testing::TestWithParam<StrokeCase> {};

// On 52 - 38: each kind of place a stroke can start, by a finger, a pen
// and a mouse. What a mouse does is what it did with no writing wired.
TEST_P(Strokes, StartWhereTheyBelong)
{
    const StrokeCase& c = GetParam();
    Wired w;
    w.d.Pose(true, 52, 38);
    Drawing drawing = c.what == std::string("slash") ? SlashOver(c.on) : DigitOver(c.on, 7, "plain");
    if (c.what == std::string("beside"))
        for (pomurako::Stroke& s : drawing.strokes)
            for (InkPoint& p : s) p.y += 500;  // below the window's controls
    w.Write(c.on, drawing, c.by);

    EXPECT_EQ(w.recogniser.read.size(), c.reads);
    EXPECT_EQ(w.d.state.StrikeMarks[3], c.tens);
    if (c.shows != Control::Form1) {
        EXPECT_EQ(w.d.window.Text(c.shows), c.text);
    }
    EXPECT_TRUE(w.d.window.ink.empty()) << "the ink goes when the drawing is done";
    EXPECT_EQ(w.d.state.HeldTile, NO_TILE);
    if (c.by == Pointing::Mouse) {
        EXPECT_EQ(w.d.window.inkShown, 0);
        Wired plain(false);
        plain.d.Pose(true, 52, 38);
        plain.Write(c.on, drawing, c.by);
        EXPECT_EQ(plain.d.window.text, w.d.window.text);
        EXPECT_EQ(plain.d.state.EnteredAnswer, w.d.state.EnteredAnswer);
        EXPECT_EQ(plain.d.state.StrikeMarks, w.d.state.StrikeMarks);
    }
    if (c.reads == 1) {
        // Read in the square's own coordinates.
        const Drawing& read = w.recogniser.read.front();
        const Rect r = InWindow(c.on);
        EXPECT_EQ(read.width, r.width);
        EXPECT_EQ(read.strokes.size(), drawing.strokes.size());
        const InkPoint first = read.strokes.front().front();
        EXPECT_NEAR(first.x, drawing.strokes.front().front().x - r.left, 1e-9);
        EXPECT_GE(first.y, -1);
        EXPECT_LE(first.y, r.height + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Strokes,
    ::testing::Values(
        StrokeCase{"answerSquare", Control::Edit12, "digit", Pointing::Touch, Control::Edit12, "７", Strike::None, 1},
        StrokeCase{"answerSquareByPen", Control::Edit9, "digit", Pointing::Pen, Control::Edit9, "７", Strike::None, 1},
        StrokeCase{"markSquare", Control::Edit15, "digit", Pointing::Touch, Control::Edit15, "７", Strike::None, 1},
        StrokeCase{"slashOnUpperDigit", Control::Image3, "slash", Pointing::Touch, Control::Form1, "", Strike::Struck, 0},
        // A digit drawn on an upper digit is no slash, and no digit is read there.
        StrokeCase{"digitOnUpperDigit", Control::Image3, "digit", Pointing::Touch, Control::Form1, "", Strike::None, 0},
        // A slash on a square is not read as a slash: a 1 is one straight stroke.
        StrokeCase{"slashOnSquare", Control::Edit12, "slash", Pointing::Touch, Control::Edit12, "７", Strike::None, 1},
        StrokeCase{"outsideEverySquare", Control::Panel1, "beside", Pointing::Touch, Control::Edit12, "", Strike::None, 0},
        StrokeCase{"notOnALowerDigit", Control::Image8, "digit", Pointing::Touch, Control::Edit11, "", Strike::None, 0},
        // A mouse press steps the square, as it always did; the drag adds nothing.
        StrokeCase{"mouseDragOnSquare", Control::Edit12, "digit", Pointing::Mouse, Control::Edit12, "０", Strike::None, 0},
        StrokeCase{"mouseDragOnUpperDigit", Control::Image3, "slash", Pointing::Mouse, Control::Form1, "", Strike::None, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Writing, InkFollowsTheFingerAndStaysUntilThePauseEnds)
{
    Wired w;
    w.d.Pose(false, 12, 34);
    const Drawing four = DigitOver(Control::Edit12, 4, "open");
    ASSERT_EQ(four.strokes.size(), 2u);
    w.Stroke(Control::Edit12, four.strokes[0]);
    EXPECT_EQ(w.timer.running, kWritePauseMs);
    ASSERT_EQ(w.d.window.ink.size(), 1u);
    EXPECT_EQ(w.d.window.ink[0].size(), four.strokes[0].size());
    EXPECT_EQ(w.d.window.Text(Control::Edit12), "") << "no tap, no digit yet";
    // The second stroke comes back within the pause, starting beside the
    // square on the panel: the same drawing.
    pomurako::Stroke second = four.strokes[1];
    second.front().y = InWindow(Control::Edit12).top - 5;
    w.Stroke(Control::Panel1, second);
    EXPECT_EQ(w.d.window.ink.size(), 2u);
    EXPECT_TRUE(w.recogniser.read.empty());
    w.input.TimerDue();
    ASSERT_EQ(w.recogniser.read.size(), 1u);
    EXPECT_EQ(w.recogniser.read[0].strokes.size(), 2u);
    EXPECT_EQ(w.d.window.Text(Control::Edit12), "７");
    EXPECT_TRUE(w.d.window.ink.empty());
}

TEST(Writing, TheNextDrawingElsewhereFinishesTheFirstAtOnce)
{
    Wired w;
    w.d.Pose(false, 12, 34);
    w.Stroke(Control::Edit12, DigitOver(Control::Edit12, 7, "plain").strokes[0]);
    w.recogniser.scores = {{6, 3.0f}};
    const Drawing one = DigitOver(Control::Edit11, 1, "stem");
    // The 7 is read as the finger goes down on the tens square.
    w.Send(PointerPhase::Down, Pointing::Touch, Control::Edit11, {one.strokes[0][0].x, one.strokes[0][0].y});
    EXPECT_EQ(w.d.window.Text(Control::Edit12), "６");
    w.recogniser.scores = {{1, 3.0f}};
    for (const InkPoint& p : one.strokes[0]) w.Send(PointerPhase::Move, Pointing::Touch, Control::Edit11, {p.x, p.y});
    w.Send(PointerPhase::Up, Pointing::Touch, Control::Edit11, {one.strokes[0].back().x, one.strokes[0].back().y});
    w.input.TimerDue();
    EXPECT_EQ(w.d.window.Text(Control::Edit11), "１");
    EXPECT_EQ(w.d.state.EnteredAnswer[3], 1);
    EXPECT_EQ(w.d.state.EnteredAnswer[4], 6);
    EXPECT_EQ(w.recogniser.read.size(), 2u);
}

// A tile tapped and carried: a slide from a square drops it where the
// finger lifts, as before; nothing is written or read.
TEST(Writing, AStrokeWhileATileIsCarriedDropsTheTile)
{
    Wired w;
    w.d.Pose(false, 12, 34);
    w.Tap(Control::Button4);
    ASSERT_EQ(w.d.state.HeldTile, 4);
    w.Write(Control::Edit12, DigitOver(Control::Edit12, 7, "plain"));
    EXPECT_EQ(w.d.window.Text(Control::Edit12), "４");
    EXPECT_TRUE(w.recogniser.read.empty());
    EXPECT_EQ(w.d.window.inkShown, 0);
}

// With the model answer shown a tap still steps a square; writing writes.
TEST(Writing, WhileTheModelAnswerIsOpenASquareTakesTheDigit)
{
    Wired w;
    w.d.Pose(false, 12, 34);
    w.Send(PointerPhase::Click, Pointing::Mouse, Control::Button14, {});
    ASSERT_TRUE(w.d.window.Visible(Control::Form2));
    w.Write(Control::Edit12, DigitOver(Control::Edit12, 7, "plain"));
    EXPECT_EQ(w.d.window.Text(Control::Edit12), "７");
    EXPECT_EQ(w.d.state.EnteredAnswer[4], 7);
}

TEST(Writing, UnsureOffersTheTwoBestAndATapPlacesOne)
{
    Wired w;
    w.d.Pose(false, 12, 34);
    w.recogniser.scores = {{1, 1.0f}, {7, 0.9f}, {4, 0.1f}};
    w.Write(Control::Edit12, DigitOver(Control::Edit12, 7, "plain"));
    EXPECT_EQ(w.d.window.offered, (std::vector<int>{Index(Control::Edit12), 1, 7}));
    EXPECT_EQ(w.d.window.Text(Control::Edit12), "");
    EXPECT_FALSE(w.d.window.ink.empty()) << "the drawing stays beside the choice";
    w.input.PickDigit(4);  // not offered
    EXPECT_EQ(w.d.window.Text(Control::Edit12), "");
    w.input.PickDigit(7);
    EXPECT_EQ(w.d.window.Text(Control::Edit12), "７");
    EXPECT_EQ(w.d.state.EnteredAnswer[4], 7);
    EXPECT_TRUE(w.d.window.offered.empty());
    EXPECT_TRUE(w.d.window.ink.empty());
    w.input.PickDigit(1);  // gone: a second tap places nothing
    EXPECT_EQ(w.d.window.Text(Control::Edit12), "７");
}

TEST(Writing, AnOfferGoesAtTheNextPressAnywhere)
{
    Wired w;
    w.d.Pose(false, 12, 34);
    w.recogniser.scores = {{1, 1.0f}, {7, 0.9f}};
    w.Write(Control::Edit12, DigitOver(Control::Edit12, 7, "plain"));
    ASSERT_FALSE(w.d.window.offered.empty());
    w.Tap(Control::Edit11);
    EXPECT_TRUE(w.d.window.offered.empty());
    EXPECT_TRUE(w.d.window.ink.empty());
    EXPECT_EQ(w.d.window.Text(Control::Edit11), "０") << "the tap is still a tap";
    w.input.PickDigit(7);
    EXPECT_EQ(w.d.window.Text(Control::Edit12), "");

    // A mouse's press anywhere too (the big button's reports no press of its own).
    w.Write(Control::Edit12, DigitOver(Control::Edit12, 7, "plain"));
    ASSERT_FALSE(w.d.window.offered.empty());
    w.input.PointerWentDown();
    EXPECT_TRUE(w.d.window.offered.empty());
}

// With writing wired, a tap steps up, a long press steps down, a tile
// carries; and with write=off a slide writes nothing.
TEST(Writing, TapsLongPressesAndTilesAreUnchanged)
{
    Wired w;
    w.d.Pose(false, 12, 34);
    w.Tap(Control::Edit12);
    EXPECT_EQ(w.d.window.Text(Control::Edit12), "０");
    const Rect r = InWindow(Control::Edit11);
    const Point mid{r.left + 10.0, r.top + 10.0};
    w.Send(PointerPhase::Down, Pointing::Touch, Control::Edit11, mid);
    ASSERT_EQ(w.timer.running, kLongPressMs);
    w.input.TimerDue();
    // A wobble after the long press went off is no drawing.
    w.Send(PointerPhase::Move, Pointing::Touch, Control::Edit11, {mid.x + 15, mid.y});
    w.Send(PointerPhase::Up, Pointing::Touch, Control::Edit11, {mid.x + 15, mid.y});
    EXPECT_EQ(w.d.window.Text(Control::Edit11), "９");
    EXPECT_EQ(w.timer.running, 0);
    w.Tap(Control::Button3);
    w.Tap(Control::Edit10);
    EXPECT_EQ(w.d.window.Text(Control::Edit10), "３");
    EXPECT_TRUE(w.recogniser.read.empty());
    EXPECT_EQ(w.d.window.inkShown, 0);

    Wired off;
    off.d.settings.start.write = false;
    off.d.practice.FormCreate();
    off.d.Pose(false, 12, 34);
    off.Write(Control::Edit12, DigitOver(Control::Edit12, 7, "plain"));
    EXPECT_EQ(off.d.window.Text(Control::Edit12), "");
    EXPECT_TRUE(off.recogniser.read.empty());
    EXPECT_EQ(off.d.window.inkShown, 0);
}

TEST(Writing, ASecondFingerWhileWritingIsIgnoredAndACancelDropsTheDrawing)
{
    Wired w;
    w.d.Pose(false, 12, 34);
    const pomurako::Stroke s = DigitOver(Control::Edit12, 7, "plain").strokes[0];
    w.Send(PointerPhase::Down, Pointing::Touch, Control::Edit12, {s[0].x, s[0].y});
    for (std::size_t i = 1; i < s.size(); ++i) {
        w.Send(PointerPhase::Move, Pointing::Touch, Control::Edit12, {s[i].x, s[i].y});
        if (i == 2) w.Tap(Control::Edit11, 2);  // the other hand
    }
    EXPECT_EQ(w.d.window.Text(Control::Edit11), "");
    w.Send(PointerPhase::Cancel, Pointing::Touch, Control::Edit12, {});
    EXPECT_TRUE(w.d.window.ink.empty());
    EXPECT_EQ(w.timer.running, 0);
    w.input.TimerDue();
    EXPECT_TRUE(w.recogniser.read.empty());
    EXPECT_EQ(w.d.window.Text(Control::Edit12), "");
}

// The two offered digits, both shells alike: next to the square, inside
// the window, and leaving the problem and the judging button in sight, for
// every square in every arrangement.
TEST(Writing, OfferedDigitsStandNearTheSquareAndLeaveTheProblemInSight)
{
    std::vector<Control> kept{role::Sign, role::BigButton};
    for (int k = 1; k <= 4; ++k)
        for (Control c : {role::UpperDigit(k), role::LowerDigit(k), role::AnswerSquare(k)}) kept.push_back(c);
    for (int row = 1; row <= 3; ++row) kept.push_back(role::MarkSquare(row));
    auto overlap = [](const Rect& a, const Rect& b) {
        return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
               b.top < a.top + a.height;
    };
    std::vector<Control> squares;
    for (int k = 1; k <= 4; ++k) squares.push_back(role::AnswerSquare(k));
    for (int row = 1; row <= 3; ++row) squares.push_back(role::MarkSquare(row));
    for (Arrangement a : {Arrangement::Window, Arrangement::PhonePortrait, Arrangement::PhoneLandscape}) {
        const ControlLayout& window = LayoutOf(Control::Form1, a);
        for (Control square : squares) {
            SCOPED_TRACE(::testing::Message() << "arrangement " << int(a) << ", control " << Index(square));
            const auto b = OfferButtons(square, a);
            const Rect s = InWindow(square, a);
            EXPECT_FALSE(overlap(b[0], b[1]));
            for (const Rect& r : b) {
                EXPECT_GE(r.width, 48);
                EXPECT_GE(r.height, 48);
                EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.left + r.width <= window.width &&
                            r.top + r.height <= window.height);
                for (Control c : kept) EXPECT_FALSE(overlap(r, InWindow(c, a))) << "covers control " << Index(c);
            }
            // Next to it, a gap away; on a phone on its side the answer
            // squares are hemmed in by the problem, and the nearest free
            // place may be the problem's width away.
            if (a == Arrangement::PhoneLandscape) continue;
            const int reach = kOfferGap;
            const Rect around{s.left - reach - 1, s.top - reach - 1, s.width + 2 * reach + 2, s.height + 2 * reach + 2};
            EXPECT_TRUE(overlap(b[0], around) || overlap(b[1], around))
                << b[0].left << "," << b[0].top << " " << b[1].left << "," << b[1].top << " square " << s.left << ","
                << s.top;
        }
    }
    // In the window: under an answer square, over a mark square.
    const Rect ones = InWindow(role::AnswerSquare(4), Arrangement::Window);
    EXPECT_EQ(OfferButtons(role::AnswerSquare(4), Arrangement::Window)[0].top, ones.top + ones.height + kOfferGap);
    const Rect mark = InWindow(role::MarkSquare(3), Arrangement::Window);
    EXPECT_EQ(OfferButtons(role::MarkSquare(3), Arrangement::Window)[0].top, mark.top - kOfferGap - kOfferSide);
}

}  // namespace
}  // namespace pomurako::testing
