// The layout table: one entry per control, parents before children, a tab
// chain without gaps, and the places the windows are built for.
#include "behaviour/layout.h"

#include "engine/diagnosis.h"
#include "engine/hint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

namespace pomurako {
namespace {

// Each id goes into the set before its parent is looked up, so an entry that names itself as
// parent passes. The first entry can only pass that way, since nothing else has been seen yet.
TEST(Layout, EveryControlOnceAndParentsFirst)
{
    std::set<int> seen;
    for (const ControlLayout& s : Layout()) {
        EXPECT_TRUE(seen.insert(Index(s.id)).second) << s.name;
        EXPECT_TRUE(seen.count(Index(s.parent))) << s.name << " comes before its parent";
        // Compares addresses, not contents: the lookup has to hand out the table's own entry and
        // not a copy.
        EXPECT_EQ(&LayoutOf(s.id), &s);
    }
    // Ids were unique above, so a set of full size means no control is missing from the table.
    EXPECT_EQ(static_cast<int>(seen.size()), kControlCount);
}

TEST(Layout, EachWindowHasATabChainWithoutGaps)
{
    // Controls of both windows go into this one list, so the numbers must be unique and gapless
    // over the whole table. A negative order keeps a control out of the chain.
    std::vector<int> order;
    for (const ControlLayout& s : Layout())
        if (s.tabOrder >= 0) order.push_back(s.tabOrder);
    std::sort(order.begin(), order.end());
    // After sorting, each number must equal its position. A duplicate such as 0, 1, 1, 2 fails at
    // position 2, and a gap such as 0, 1, 3 fails there too.
    for (int i = 0; i < static_cast<int>(order.size()); ++i) EXPECT_EQ(order[i], i);
    // Squares first from the ones, then the marks from the tens.
    EXPECT_EQ(LayoutOf(Control::Edit12).tabOrder, 0);
    EXPECT_EQ(LayoutOf(Control::Edit9).tabOrder, 3);
    EXPECT_EQ(LayoutOf(Control::Edit16).tabOrder, 4);
    EXPECT_EQ(LayoutOf(Control::Edit8).tabOrder, -1);
    EXPECT_FALSE(LayoutOf(Control::Edit13).focusable);
}

TEST(Layout, PracticeWindowHasFiftyOneControls)
{
    int count = 0;
    for (const ControlLayout& s : Layout()) {
        // Climbs from the parent until it meets a window. This ends because parent chains lead up
        // to a window entry; the window entries themselves are kept out of the count by the kind
        // check below.
        Control window = s.parent;
        while (LayoutOf(window).kind != ControlKind::Window) window = LayoutOf(window).parent;
        if (window == Control::Form1 && s.kind != ControlKind::Window) ++count;
    }
    EXPECT_EQ(count, 51);
}

TEST(Layout, ColumnsLineUp)
{
    // Thousands to ones of the answer row and the upper digits share columns.
    EXPECT_EQ(LayoutOf(role::AnswerSquare(1)).left, LayoutOf(role::UpperDigit(1)).left);
    EXPECT_EQ(LayoutOf(role::AnswerSquare(2)).left, LayoutOf(role::UpperDigit(2)).left);
    // Positions in the table are relative to the parent, so equal numbers mean a shared column or
    // row only among controls of the same parent.
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(LayoutOf(role::ModelAnswer(k)).left, LayoutOf(role::ModelUpper(k)).left);
        EXPECT_EQ(LayoutOf(role::ModelLower(k)).top, LayoutOf(role::ModelSign).top);
    }
    EXPECT_EQ(LayoutOf(Control::Form1).width, 707);
    EXPECT_EQ(LayoutOf(Control::Form1).height, 582);
    EXPECT_EQ(LayoutOf(Control::Form2).width, 440);
}

TEST(Layout, EverySquareAndPictureHasAnAccessibleName)
{
    for (const ControlLayout& s : Layout()) {
        if (s.kind == ControlKind::EditBox || s.kind == ControlKind::Image) {
            EXPECT_FALSE(s.accessibleName.empty()) << s.name;
        }
    }
    EXPECT_EQ(LayoutOf(role::AnswerSquare(1)).accessibleName, "こたえ　千のくらい");
    EXPECT_EQ(LayoutOf(role::AnswerSquare(4)).accessibleName, "こたえ　一のくらい");
    EXPECT_TRUE(LayoutOf(role::AnswerMessage).announces);
    EXPECT_TRUE(LayoutOf(role::MarksMessage).announces);
}

// Both shells place the radio items from these: the Qt window with its
// font's height, the page with the height it gives the caption.
TEST(Layout, RadioItemsShareTheSpareHeight)
{
    // The expected places follow one sum. In the first case 110 less the text's 15 less 5 leaves
    // 90, which gives three items of 30, the first at 15 + 1 = 16. Widths are the group's less 10,
    // stopping at 0, so 167 gives 157 and 6 gives 0.
    struct Case {
        int width, height, textHeight, count;
        std::vector<Rect> places;
    };
    const Case cases[] = {
        {167, 110, 15, 3, {{8, 16, 157, 30}, {8, 46, 157, 30}, {8, 76, 157, 30}}},
        // 31 spare pixels for four items of 7: the 3 left over split, 1 above.
        {100, 50, 14, 4, {{8, 16, 90, 7}, {8, 23, 90, 7}, {8, 30, 90, 7}, {8, 37, 90, 7}}},
        // Too small a group: items of no height, never negative.
        {6, 10, 14, 2, {{8, 15, 0, 0}, {8, 15, 0, 0}}},
        {100, 50, 14, 0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RadioItemPlaces(c.width, c.height, c.textHeight, c.count), c.places)
            << c.width << "x" << c.height << " text " << c.textHeight << " items " << c.count;
}

}  // namespace
}  // namespace pomurako

namespace pomurako {
namespace {

// The limits come from the window's 707 by 582: four fifths are 565.6 and 465.6, so 566 by 466 is
// the smallest whole size that still gets the window. Below that, a viewport wider than it is high
// is landscape and the others portrait. A size of zero or less counts as unknown and keeps the
// window.
TEST(Arrangement, TheWindowWhereverItFitsAtFourFifthsElseThePhones)
{
    struct Case {
        int width, height;
        Arrangement want;
    };
    const Case cases[] = {
        {707, 582, Arrangement::Window},          // the window's own size
        {1024, 768, Arrangement::Window},         // a tablet on its side
        {768, 1024, Arrangement::Window},         // and upright
        {566, 466, Arrangement::Window},          // 0.8 just reached both ways
        {565, 900, Arrangement::PhonePortrait},   // too narrow by a pixel
        {900, 465, Arrangement::PhoneLandscape},  // too low by a pixel
        {390, 844, Arrangement::PhonePortrait},
        {844, 390, Arrangement::PhoneLandscape},
        {360, 640, Arrangement::PhonePortrait},
        {500, 500, Arrangement::PhonePortrait},   // square and too small: upright
        {0, 0, Arrangement::Window},              // not known (a hidden frame)
        {-1, 844, Arrangement::Window},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ArrangementFor(c.width, c.height), c.want) << c.width << "x" << c.height;
}

// Width of a caption in pixels: ASCII half an em and a bit, the rest one em.
double TextWidth(const std::string& text, int px)
{
    // Summed in ems and multiplied only at the end, so a px of 1 returns the width in ems, which
    // the hint bubble test uses to count characters.
    double em = 0;
    for (std::size_t i = 0; i < text.size();) {
        // Plain char may be signed, and then the bytes of Japanese text would be negative and pass
        // for ASCII in the comparisons below.
        const auto b = static_cast<unsigned char>(text[i]);
        em += b < 0x80 ? 0.6 : 1.0;
        // The first byte of a UTF-8 character tells its length, so the index stays on first bytes
        // as long as the text is well formed. One ASCII letter and one kana at 10 pixels come to
        // (0.6 + 1.0) * 10 = 16.
        i += b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    }
    return em * px;
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: one from 0 to
// 10 and one starting at 10 are apart. Both must be given relative to the same origin.
bool Overlap(const Rect& a, const Rect& b)
{
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

// A radio group falls to the default because its items are the targets, and the size test measures
// those one by one.
bool TakesAFinger(const ControlLayout& s)
{
    switch (s.kind) {
    case ControlKind::PushButton:
    case ControlKind::SpeedButton: return true;
    case ControlKind::EditBox: return !s.readOnly;
    case ControlKind::Image: return s.tabOrder >= 0;  // a digit that can be struck
    default: return false;
    }
}

bool ShowsText(ControlKind k)
{
    return k == ControlKind::Window || k == ControlKind::Label || k == ControlKind::EditBox ||
           k == ControlKind::PushButton || k == ControlKind::SpeedButton || k == ControlKind::RadioGroup;
}

// The smallest target and text a phone's finger and eye get, in CSS pixels.
constexpr double kSmallestTarget = 24, kSmallestText = 12;
// The radio button beside each choice's text, and the page's title bar over
// the model answer, on a phone.
constexpr int kRadioRoom = 26, kTitleBar = 32;

// A viewport in CSS pixels and the arrangement it is expected to get; the target size test checks
// that the two belong together.
struct Phone {
    Arrangement arrangement;
    int width, height;
};

class PhoneLayouts : public ::testing::TestWithParam<Phone> {};

TEST_P(PhoneLayouts, TheWindowsControlsOnlyMoved)
{
    const auto& window = Layout();
    const auto& phone = Layout(GetParam().arrangement);
    // Has to stop the test on failure, because the loop uses one index for both tables.
    ASSERT_EQ(phone.size(), window.size());
    for (std::size_t i = 0; i < window.size(); ++i) {
        const ControlLayout &w = window[i], &p = phone[i];
        EXPECT_EQ(&LayoutOf(p.id, GetParam().arrangement), &p);
        // Everything compared here must be the same in each arrangement. Position, size, wrapping
        // and the font's pixel size are left out, since those may differ on a phone.
        EXPECT_EQ(std::tie(p.id, p.name, p.kind, p.parent, p.caption, p.items, p.tabOrder, p.hint, p.accessibleName),
                  std::tie(w.id, w.name, w.kind, w.parent, w.caption, w.items, w.tabOrder, w.hint, w.accessibleName))
            << w.name;
        EXPECT_EQ(std::tie(p.autoSize, p.readOnly, p.focusable, p.hiddenAtStart, p.announces, p.color),
                  std::tie(w.autoSize, w.readOnly, w.focusable, w.hiddenAtStart, w.announces, w.color))
            << w.name;
        EXPECT_EQ(std::tie(p.font.face, p.font.bold), std::tie(w.font.face, w.font.bold)) << w.name;
    }
}

TEST_P(PhoneLayouts, EveryControlInsideItsParentAndNoneOverAnother)
{
    const Arrangement a = GetParam().arrangement;
    const auto& table = Layout(a);
    for (const ControlLayout& s : table) {
        if (s.kind == ControlKind::Window) continue;
        const ControlLayout& parent = LayoutOf(s.parent, a);
        EXPECT_TRUE(s.left >= 0 && s.top >= 0 && s.left + s.width <= parent.width &&
                    s.top + s.height <= parent.height)
            << s.name << " outside " << parent.name;
        // A control of no size would pass the bounds check above, so it is caught here.
        EXPECT_GT(s.width * s.height, 0) << s.name;
        // Comparing addresses within the one table takes each pair once and never a control with
        // itself. Only children of the same parent are compared, as their positions share an
        // origin.
        for (const ControlLayout& t : table)
            if (&t < &s && t.parent == s.parent && t.kind != ControlKind::Window) {
                EXPECT_FALSE(Overlap({s.left, s.top, s.width, s.height}, {t.left, t.top, t.width, t.height}))
                    << s.name << " over " << t.name;
            }
    }
}

TEST_P(PhoneLayouts, TargetsAFingerHitsAndTextAChildReads)
{
    const Phone& phone = GetParam();
    const Arrangement a = phone.arrangement;
    EXPECT_EQ(ArrangementFor(phone.width, phone.height), a);
    // Scaled as the page scales it: whole, keeping its shape.
    const ControlLayout& form1 = LayoutOf(Control::Form1, a);
    // The smaller ratio wins so that both sides fit. A form of 400 by 800 on 390 by 844 would get
    // min(0.975, 1.055) = 0.975, and a target would then need 25 layout pixels to reach 24 on the
    // screen.
    const double scale = std::min(double(phone.width) / form1.width, double(phone.height) / form1.height);
    const ControlLayout& form2 = LayoutOf(Control::Form2, a);
    // The model answer is scaled by the practice window's factor, not by one of its own, so it has
    // to fit at that factor.
    EXPECT_LE((form2.width + 2) * scale, phone.width) << "the model answer within the viewport";
    EXPECT_LE((form2.height + kTitleBar + 2) * scale, phone.height) << "the model answer within the viewport";
    for (const ControlLayout& s : Layout(a)) {
        if (TakesAFinger(s)) {
            EXPECT_GE(s.width * scale, kSmallestTarget) << s.name;
            EXPECT_GE(s.height * scale, kSmallestTarget) << s.name;
        }
        if (ShowsText(s.kind)) {
            EXPECT_GE(s.font.pixelSize * scale, kSmallestText) << s.name;
        }
        if (s.kind == ControlKind::PushButton) {
            // Not scaled: text and button shrink by the same factor, so layout pixels can be
            // compared directly.
            EXPECT_LE(TextWidth(s.caption, s.font.pixelSize), s.width) << s.name;
        }
        if (s.kind == ControlKind::Label && !s.caption.empty()) {
            const double width = TextWidth(s.caption, s.font.pixelSize);
            // A text 250 wide in a label of 100 takes three lines. For a wrapping label the width
            // check below holds by itself, and it is the height check that can fail.
            const int lines = s.wraps ? static_cast<int>(std::ceil(width / s.width)) : 1;
            EXPECT_LE(s.wraps ? s.width : width, s.width) << s.name;
            EXPECT_LE(lines * (s.wraps ? CaptionHeight(s.font) : s.font.pixelSize), s.height) << s.name;
        }
        if (s.kind != ControlKind::RadioGroup) continue;
        // The places are worked out in the group's layout pixels, so heights are scaled before
        // they are held against the finger's limit, while text and item width are compared
        // unscaled.
        const auto items = RadioItemPlaces(s.width, s.height, CaptionHeight(s.font), static_cast<int>(s.items.size()));
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_GE(items[i].height * scale, kSmallestTarget) << s.name << " " << s.items[i];
            EXPECT_LE(TextWidth(s.items[i], s.font.pixelSize) + kRadioRoom, items[i].width) << s.items[i];
        }
    }
}

// The names go by position in the list, so portrait must stay first. A third phone would need a
// name of its own, as GoogleTest does not accept duplicates.
INSTANTIATE_TEST_SUITE_P(Phones, PhoneLayouts,
                         ::testing::Values(Phone{Arrangement::PhonePortrait, 390, 844},
                                           Phone{Arrangement::PhoneLandscape, 844, 390}),
                         [](const auto& info) { return info.index ? "Landscape" : "Portrait"; });

// Every sentence a hint can say, for either kind and every column.
std::vector<std::string> EveryHint()
{
    std::vector<std::string> out;
    // Tries every number from 0 to 63 and keeps those that have a code text, so a new mistake
    // within that range is picked up without a change here.
    for (int code = 0; code < 64; ++code) {
        const auto m = static_cast<Mistake>(code);
        if (MistakeCode(m).empty()) continue;
        for (const Arithmetic kind : {Arithmetic::Addition, Arithmetic::Subtraction})
            for (std::int32_t column = 0; column <= 4; ++column) {
                // Only the operation is set; the other fields keep their defaults. Each mistake
                // adds 2 kinds times 5 columns, ten sentences.
                Attempt attempt;
                attempt.Operation = kind;
                out.push_back(ChildHint(attempt, {m, column}));
            }
    }
    return out;
}

TEST(HintBubble, EverySentenceFitsBesideTheMascotOverOnlyTheMessages)
{
    const std::vector<std::string> sentences = EveryHint();
    // At least eight mistakes of ten sentences each. Without this, an empty list would let the
    // fitting check below pass unnoticed.
    ASSERT_GE(sentences.size(), 8U * 10U);
    for (const Arrangement a : {Arrangement::Window, Arrangement::PhonePortrait, Arrangement::PhoneLandscape}) {
        const HintBubblePlace b = HintBubble(a);
        const ControlLayout& panel = LayoutOf(b.in, a);
        EXPECT_TRUE(b.body.left >= 0 && b.body.top >= 0 && b.body.left + b.body.width <= panel.width &&
                    b.body.top + b.body.height <= panel.height);
        for (const ControlLayout& s : Layout(a)) {
            // The body is placed relative to its panel, so only that panel's children are
            // compared. The two messages are excused because the bubble is meant to cover them.
            if (s.parent != b.in || s.id == role::AnswerMessage || s.id == role::MarksMessage) continue;
            if (InRange(s.id, role::TenHint(1), role::TenHint(3))) continue;  // drawn over it
            EXPECT_FALSE(Overlap(b.body, {s.left, s.top, s.width, s.height})) << s.name;
        }
        EXPECT_LE(b.leastHeight, b.body.height);
        for (const Control message : {role::AnswerMessage, role::MarksMessage}) {
            // Measured against the least height, not the full one, so that the messages are
            // covered even when a short sentence makes the bubble small.
            const ControlLayout& m = LayoutOf(message, a);
            EXPECT_TRUE(m.left >= b.body.left && m.left + m.width <= b.body.left + b.body.width &&
                        m.top >= b.body.top && m.top + m.height <= b.body.top + b.leastHeight)
                << m.name << " uncovered";
        }
        // The tail points at the mascot from outside the body.
        const ControlLayout& mascot = LayoutOf(role::VerdictPicture, a);
        // Grown by a pixel on each side, because a tip right beside the picture only shares an
        // edge with it and would not count as overlapping.
        const Rect near{mascot.left - 1, mascot.top - 1, mascot.width + 2, mascot.height + 2};
        EXPECT_TRUE(Overlap(near, {b.tip.x, b.tip.y, 1, 1}));
        EXPECT_FALSE(Overlap(b.body, {b.tip.x, b.tip.y, 1, 1}));
        // Lines of whole characters, one lost at each break to the rules
        // that keep a full stop off a line's start.
        const int perLine = (b.body.width - 2 * b.padding) / b.font.pixelSize - 1;
        EXPECT_GE(b.font.pixelSize, a == Arrangement::Window ? 16 : 13);
        for (const std::string& sentence : sentences) {
            // At size 1 the width is the sentence's length in ems, that is in full-width
            // characters. With 10 to a line, 23 of them take three lines.
            const int lines = static_cast<int>(std::ceil(TextWidth(sentence, 1) / perLine));
            EXPECT_LE(lines * b.lineHeight + 2 * b.padding, b.body.height) << sentence;
        }
    }
}

TEST(Arrangement, ThePlaceInTheWindowFollowsTheActiveOne)
{
    // The active arrangement is shared by the whole program, so this also fails if an earlier test
    // left another one set.
    EXPECT_EQ(ActiveArrangement(), Arrangement::Window);
    const Rect onWindow = InWindow(Control::SpeedButton1);
    // Written as sums because the table holds offsets within a parent: 199 + 352 puts the button
    // 551 pixels from the window's left edge, and 8 + 280 puts it 288 from the top.
    EXPECT_EQ(onWindow, (Rect{199 + 352, 8 + 280, 97, 79}));
    Arrange(Arrangement::PhonePortrait);
    const Rect onPhone = InWindow(Control::SpeedButton1);
    // Put back before anything is compared, so later tests start from the window again.
    Arrange(Arrangement::Window);
    EXPECT_EQ(onPhone, InWindow(Control::SpeedButton1, Arrangement::PhonePortrait));
    EXPECT_EQ(onPhone, (Rect{1 + 296, 2 + 280, 90, 79}));
    EXPECT_EQ(InWindow(Control::SpeedButton1), onWindow);
}

}  // namespace
}  // namespace pomurako

namespace pomurako {
namespace {

// What a finger pressing `p` of arrangement `a` touches: the innermost
// control shown at start, and of a choice its item.
std::pair<Control, int> Touched(Arrangement a, Pixel p)
{
    // The bare window is the answer when nothing else is hit, and -1 stands for no item.
    std::pair<Control, int> touched{Control::Form1, -1};
    for (const ControlLayout& s : Layout(a)) {
        // Relies on the table listing the practice window's controls before the model answer's
        // window.
        if (s.id == Control::Form2) break;
        if (s.kind == ControlKind::Window || s.hiddenAtStart) continue;
        const Rect r = InWindow(s.id, a);
        if (p.x < r.left || p.y < r.top || p.x >= r.left + r.width || p.y >= r.top + r.height) continue;
        // Does not stop at the first hit: parents come before children in the table, so the last
        // hit is the innermost control.
        touched = {s.id, -1};
        if (s.kind != ControlKind::RadioGroup) continue;
        // Items are placed relative to the group, hence the group's top is taken off the tap. They
        // are stacked, so height alone decides, and a tap on the group's caption leaves -1.
        const auto items = RadioItemPlaces(r.width, r.height, CaptionHeight(s.font), static_cast<int>(s.items.size()));
        for (std::size_t i = 0; i < items.size(); ++i)
            if (p.y - r.top >= items[i].top && p.y - r.top < items[i].top + items[i].height) touched.second = static_cast<int>(i);
    }
    return touched;
}

Pixel Middle(Control c)
{
    const Rect r = InWindow(c, Arrangement::Window);
    return {r.left + r.width / 2, r.top + r.height / 2};
}

// A tap on the start screen's picture (the window's arrangement) lands on
// the same control, and on a choice the same item, in every arrangement.
TEST(SamePlace, ATapOnThePictureTouchesTheSameControlInEveryArrangement)
{
    const Rect range = InWindow(Control::RadioGroup1, Arrangement::Window);
    const auto items = RadioItemPlaces(range.width, range.height, CaptionHeight(LayoutOf(Control::RadioGroup1).font), 5);
    // Item places count from the group's corner, so the group's own position is added to get a
    // point in the window.
    const Pixel thirdRange{range.left + 30, range.top + items[2].top + items[2].height / 2};
    const Pixel taps[] = {Middle(Control::SpeedButton1), Middle(Control::Button3), Middle(Control::Edit12),
                          Middle(Control::Button13), Middle(Control::RadioGroup2), thirdRange,
                          {InWindow(Control::Button14, Arrangement::Window).left + 1,
                           InWindow(Control::Button14, Arrangement::Window).top + 1}};
    for (Arrangement to : {Arrangement::Window, Arrangement::PhonePortrait, Arrangement::PhoneLandscape}) {
        for (const Pixel& p : taps) {
            const auto there = SamePlace(Arrangement::Window, to, p);
            // Stops the test here, since the result is dereferenced below.
            ASSERT_TRUE(there) << p.x << "," << p.y;
            const auto before = Touched(Arrangement::Window, p);
            // A tap that hit only the bare window would prove nothing about the controls, so the
            // chosen points must each land on one.
            EXPECT_NE(before.first, Control::Form1) << p.x << "," << p.y;
            EXPECT_EQ(Touched(to, *there), before) << static_cast<int>(to) << " from " << p.x << "," << p.y;
        }
    }
    EXPECT_EQ(SamePlace(Arrangement::Window, Arrangement::Window, Middle(Control::Button3)), Middle(Control::Button3));
}

TEST(SamePlace, OutsideTheWindowIsNowhere)
{
    const ControlLayout& w = LayoutOf(Control::Form1, Arrangement::Window);
    // The right and bottom edges are already outside: with a width of 707, the last column inside
    // is 706.
    for (const Pixel p : {Pixel{-1, 10}, Pixel{10, -1}, Pixel{w.width, 10}, Pixel{10, w.height}})
        EXPECT_FALSE(SamePlace(Arrangement::Window, Arrangement::PhonePortrait, p)) << p.x << "," << p.y;
}

}  // namespace
}  // namespace pomurako
