/*
 * Builds one table of controls for the practice and model-answer windows, derives two phone tables
 * from it, and answers where things stand in each. MakeLayout fills the window's table on the
 * first call of Layout(); each phone table is a copy with a list of Place entries written over it
 * by Arranged. Copying keeps the order, so LayoutOf finds a control in each table by one index
 * taken from the window's. InWindow, SamePlace and HintBubble compute their answers from these
 * tables. Only `active` changes once the tables exist: Arrange sets it, and the InWindow and
 * HintBubble overloads without an arrangement read it.
 */
#include "behaviour/layout.h"

#include "engine/places.h"
#include "pomurako_version.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace pomurako {

namespace {

using Id = Control;
using Kind = ControlKind;

constexpr FontStyle Gothic(int px) { return {FontFace::Proportional, px, false}; }
constexpr FontStyle MonoGothic(int px, bool bold = false) { return {FontFace::Monospaced, px, bold}; }

// Joins the row's name and the name of place k with a full-width space, so that squares alike in
// all but their column get different accessible names.
std::string PlaceName(const std::string& row, int k) { return row + "　" + std::string(PlaceKurai(k)); }

using Table = std::vector<ControlLayout>;

// Takes the entry by value and moves it in, so callers can pass a braced list with named fields.
// The reference returned holds only until the next Add, which may move the whole table.
ControlLayout& Add(Table& t, ControlLayout s) { return t.emplace_back(std::move(s)); }

// The practice window and its panels.
void AddPracticeWindow(Table& t)
{
    // A window names itself as parent; the walk up in InWindow stops at the first parent of kind
    // Window. The caption is joined from adjacent literals, so POMURAKO_CAPTION_VERSION has to
    // expand to a string literal.
    Add(t, {.id = Id::Form1, .name = "Form1", .kind = Kind::Window, .parent = Id::Form1, .width = 707, .height = 582,
         .font = Gothic(12), .caption = "ぽむらこ　Ver." POMURAKO_CAPTION_VERSION});
    Add(t, {.id = Id::Label3, .name = "Label3", .kind = Kind::Label, .parent = Id::Form1, .left = 269, .top = 399,
         .width = 268, .height = 13, .font = Gothic(13), .caption = "↑ぼうの下のこたえは０をいれなくてもいいです↑",
         .autoSize = true});
    Add(t, {.id = Id::Panel1, .name = "Panel1", .kind = Kind::Panel, .parent = Id::Form1, .left = 199, .top = 8,
         .width = 473, .height = 385, .accessibleName = "もんだい"});
    Add(t, {.id = Id::Panel2, .name = "Panel2", .kind = Kind::Panel, .parent = Id::Form1, .left = 8, .top = 416,
         .width = 691, .height = 78, .accessibleName = "かずのカード"});
    Add(t, {.id = Id::Panel3, .name = "Panel3", .kind = Kind::Panel, .parent = Id::Form1, .left = 31, .top = 509,
         .width = 649, .height = 65, .accessibleName = "てんすう"});
    Add(t, {.id = Id::Panel4, .name = "Panel4", .kind = Kind::Panel, .parent = Id::Form1, .left = 6, .top = 6,
         .width = 187, .height = 387, .accessibleName = "えらぶ"});
}

// The problem: digits, squares, hints and the verdict.
void AddProblemArea(Table& t)
{
    // This message box and the next can't take the focus and have no tab stop, so `announces` is
    // what brings their new text to a screen reader.
    Add(t, {.id = Id::Edit8, .name = "Edit8", .kind = Kind::EditBox, .parent = Id::Panel1, .left = 0, .top = 4,
         .width = 145, .height = 37, .font = Gothic(16), .readOnly = true, .focusable = false,
         .accessibleName = "こたえのメッセージ", .announces = true});
    Add(t, {.id = Id::Edit13, .name = "Edit13", .kind = Kind::EditBox, .parent = Id::Panel1, .left = 151, .top = 4,
         .width = 203, .height = 37, .font = Gothic(16), .readOnly = true, .focusable = false,
         .accessibleName = "なおしかたのメッセージ", .announces = true});
    Add(t, {.id = Id::Image10, .name = "Image10", .kind = Kind::Image, .parent = Id::Panel1, .left = 360, .top = 8,
         .width = 81, .height = 81, .accessibleName = "けっか"});
    // Hint k stands over column k + 1 and is named after it: hint 1 at left 151 is over the second
    // column, which starts at 135. No width or height is given here, so in the window's table both
    // stay 0, and PlaceProblem has to supply a box for the phone.
    const int hintLeft[] = {151, 214, 272}, hintTop[] = {47, 46, 47};
    for (int k = 1; k <= 3; ++k)
        Add(t, {.id = role::TenHint(k), .name = "Label" + std::to_string(3 + k), .kind = Kind::Label,
             .parent = Id::Panel1, .left = hintLeft[k - 1], .top = hintTop[k - 1], .font = Gothic(24), .autoSize = true,
             .accessibleName = PlaceName("かりた１０", k + 1)});
    // Tab numbers run against k, from the rightmost column to the left: the answer squares take 0
    // to 3, these mark squares 4 to 6 (k = 3 gets 7 - 3 = 4) and the upper digits 7 to 9. A stop
    // added here means renumbering what follows, since the practice window's chain runs without a
    // gap up to 29.
    const int markLeft[] = {70, 135, 199}, markWidth[] = {59, 58, 59};
    for (int k = 1; k <= 3; ++k)
        Add(t, {.id = role::MarkSquare(k), .name = "Edit" + std::to_string(13 + k), .kind = Kind::EditBox,
             .parent = Id::Panel1, .left = markLeft[k - 1], .top = 74, .width = markWidth[k - 1], .height = 61,
             .font = MonoGothic(61, true), .color = kBlue, .tabOrder = 7 - k, .hiddenAtStart = true,
             .accessibleName = PlaceName("上のなおし", k)});
    const int upperLeft[] = {70, 135, 197, 262};
    for (int k = 1; k <= 4; ++k) {
        // The two right-hand upper digits have a fixed 59 × 61 box; the two left-hand ones start
        // at 41 × 35 and fit their picture. In the lower row only the fourth is fixed.
        const bool fixed = k >= 3;
        // The digits that can be struck are stops too, from the tens.
        Add(t, {.id = role::UpperDigit(k), .name = "Image" + std::to_string(k), .kind = Kind::Image,
             .parent = Id::Panel1, .left = upperLeft[k - 1], .top = 157, .width = fixed ? 59 : 41,
             .height = fixed ? 61 : 35, .tabOrder = k <= 3 ? 10 - k : -1, .autoSize = !fixed, .hiddenAtStart = true,
             .accessibleName = PlaceName("上のかず", k)});
    }
    Add(t, {.id = Id::Button14, .name = "Button14", .kind = Kind::PushButton, .parent = Id::Panel1, .left = 352,
         .top = 167, .width = 97, .height = 51, .font = Gothic(12), .caption = "せいかいを見る", .tabOrder = 10});
    Add(t, {.id = Id::Image5, .name = "Image5", .kind = Kind::Image, .parent = Id::Panel1, .left = 0, .top = 222,
         .width = 41, .height = 35, .autoSize = true, .hiddenAtStart = true, .accessibleName = "きごう"});
    // The first lower digit stands two pixels higher than the other three, hence a list of tops
    // and not one number.
    const int lowerLeft[] = {70, 135, 198, 262}, lowerTop[] = {222, 224, 224, 224};
    for (int k = 1; k <= 4; ++k) {
        const bool fixed = k == 4;
        Add(t, {.id = role::LowerDigit(k), .name = "Image" + std::to_string(5 + k), .kind = Kind::Image,
             .parent = Id::Panel1, .left = lowerLeft[k - 1], .top = lowerTop[k - 1], .width = fixed ? 59 : 41,
             .height = fixed ? 61 : 35, .autoSize = !fixed, .hiddenAtStart = true,
             .accessibleName = PlaceName("下のかず", k)});
    }
    Add(t, {.id = Id::SpeedButton1, .name = "SpeedButton1", .kind = Kind::SpeedButton, .parent = Id::Panel1,
         .left = 352, .top = 280, .width = 97, .height = 79, .font = MonoGothic(17), .tabOrder = 11});
    Add(t, {.id = Id::Shape1, .name = "Shape1", .kind = Kind::Bar, .parent = Id::Panel1, .left = 16, .top = 291,
         .width = 320, .height = 4, .focusable = false, .accessibleName = "ぼう"});
    // Each answer square has its own left and width, matched to its column. PlaceProblem reads
    // them back through OnWindow, so a change here moves the phone's squares too.
    const int answerLeft[] = {70, 135, 199, 264}, answerWidth[] = {59, 58, 59, 57};
    for (int k = 1; k <= 4; ++k)
        Add(t, {.id = role::AnswerSquare(k), .name = "Edit" + std::to_string(8 + k), .kind = Kind::EditBox,
             .parent = Id::Panel1, .left = answerLeft[k - 1], .top = 308, .width = answerWidth[k - 1],
             .height = 61, .font = MonoGothic(61, true), .tabOrder = 4 - k, .hiddenAtStart = true,
             .accessibleName = PlaceName("こたえ", k)});
}

// The tiles to carry.
void AddTiles(Table& t)
{
    // Tiles: "０" first on the row, then "１" to "９", then "／".
    const int tileLeft[] = {8, 70, 134, 199, 261, 325, 387, 444, 502, 559},
              tileWidth[] = {49, 51, 51, 51, 49, 50, 51, 52, 51, 50};
    // Indexed by the digit itself; one entry serves as both the caption and the end of the
    // accessible name.
    const char* const fullWidth[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
    // The tile for 0 is first on the row but is named Button10 and comes after the 9 in the tab
    // chain: 1 to 9 take 12 to 20, 0 takes 21, and the stroke tile below takes 22.
    for (int v = 0; v <= 9; ++v)
        Add(t, {.id = role::Tile(v), .name = "Button" + std::to_string(v == 0 ? 10 : v), .kind = Kind::PushButton,
             .parent = Id::Panel2, .left = tileLeft[v], .top = 6, .width = tileWidth[v], .height = 51,
             .font = MonoGothic(29, true), .caption = fullWidth[v], .tabOrder = v == 0 ? 21 : 11 + v,
             .accessibleName = std::string("かずのカード　") + fullWidth[v]});
    Add(t, {.id = Id::Button11, .name = "Button11", .kind = Kind::PushButton, .parent = Id::Panel2, .left = 623,
         .top = 6, .width = 49, .height = 51, .font = MonoGothic(16, true), .color = kOlive, .caption = "／",
         .tabOrder = 22, .accessibleName = "けすせんのカード　／"});
    Add(t, {.id = Id::Label7, .name = "Label7", .kind = Kind::Label, .parent = Id::Panel2, .left = 127, .top = 63,
         .width = 392, .height = 12, .font = Gothic(12),
         .caption = "こたえは、このかずをドラッグするか、こたえのマスをじかにクリックしてください",
         .autoSize = true});
}

// Counters and run buttons.
void AddCountersAndButtons(Table& t)
{
    // Both counters are read-only yet keep a tab stop, so the keyboard can reach them. The chain
    // doesn't follow the row here: this box is 23, then come Button13, Button12 and last Edit18
    // with 26.
    Add(t, {.id = Id::Edit17, .name = "Edit17", .kind = Kind::EditBox, .parent = Id::Panel3, .left = 16, .top = 16,
         .width = 65, .height = 33, .font = MonoGothic(17, true), .tabOrder = 23, .readOnly = true,
         .accessibleName = "もんだいのかず"});
    Add(t, {.id = Id::Edit18, .name = "Edit18", .kind = Kind::EditBox, .parent = Id::Panel3, .left = 176, .top = 16,
         .width = 49, .height = 33, .font = MonoGothic(17, true), .color = kRed, .tabOrder = 26, .readOnly = true,
         .accessibleName = "てんすう"});
    Add(t, {.id = Id::Label1, .name = "Label1", .kind = Kind::Label, .parent = Id::Panel3, .left = 87, .top = 32,
         .width = 22, .height = 12, .font = Gothic(12), .caption = "もん"});
    Add(t, {.id = Id::Label2, .name = "Label2", .kind = Kind::Label, .parent = Id::Panel3, .left = 231, .top = 32,
         .width = 23, .height = 12, .font = Gothic(12), .caption = "てん"});
    Add(t, {.id = Id::Button12, .name = "Button12", .kind = Kind::PushButton, .parent = Id::Panel3, .left = 327,
         .top = 8, .width = 115, .height = 49, .font = Gothic(16), .caption = "はじめから", .tabOrder = 25,
         .hint = "１もんめにします"});
    Add(t, {.id = Id::Button13, .name = "Button13", .kind = Kind::PushButton, .parent = Id::Panel3, .left = 528,
         .top = 8, .width = 89, .height = 52, .font = Gothic(16), .caption = "おしまい", .tabOrder = 24});
}

// The three choices.
void AddChoices(Table& t)
{
    // The number of items decides the height of each row, since RadioItemPlaces divides the
    // group's height by it. Another choice makes the rows thinner in every arrangement unless the
    // heights here and in PlaceChoices grow with it.
    Add(t, {.id = Id::RadioGroup1, .name = "RadioGroup1", .kind = Kind::RadioGroup, .parent = Id::Panel4, .left = 10,
         .top = 6, .width = 167, .height = 163, .font = Gothic(12), .caption = "はんい",
         .items = {"１０までつかう", "２０までつかう", "１００までつかう", "１０００までつかう", "９９９９までつかう"},
         .tabOrder = 27});
    Add(t, {.id = Id::RadioGroup2, .name = "RadioGroup2", .kind = Kind::RadioGroup, .parent = Id::Panel4, .left = 10,
         .top = 175, .width = 167, .height = 104, .font = Gothic(12), .caption = "くりあがり",
         .items = {"くりあがり（さがり）なし", "くりあがり（さがり）あり", "いろいろ"}, .tabOrder = 28});
    Add(t, {.id = Id::RadioGroup3, .name = "RadioGroup3", .kind = Kind::RadioGroup, .parent = Id::Panel4, .left = 10,
         .top = 293, .width = 175, .height = 86, .font = Gothic(12), .caption = "しゅるい",
         .items = {"たしざん", "ひきざん"}, .tabOrder = 29});
}

// The model-answer window.
void AddModelAnswerWindow(Table& t)
{
    // Only the window itself is marked hidden at the start; the controls in it are not. Code that
    // asks what is visible on the start screen therefore can't go by each control's own flag and
    // has to leave this window out as a whole, as SamePlace does.
    Add(t, {.id = Id::Form2, .name = "Form2", .kind = Kind::Window, .parent = Id::Form2, .width = 440, .height = 405,
         .font = Gothic(15), .caption = "おてほん", .hiddenAtStart = true});
    // Names such as Panel1, Edit1 and Image1 occur in both windows, so a name is unique only
    // within its window. The id is what tells the two controls apart.
    Add(t, {.id = Id::Form2Panel1, .name = "Panel1", .kind = Kind::Panel, .parent = Id::Form2, .left = 8, .top = 20,
         .width = 424, .height = 377, .font = Gothic(15),
         .accessibleName = "おてほん"});
    // One set of columns serves the marks, both rows of digits and the answers, which keeps them
    // lined up. The marks use only the first three.
    const int column[] = {86, 155, 226, 295}, boxWidth[] = {63, 65, 63, 65};
    for (int k = 1; k <= 3; ++k)
        Add(t, {.id = role::ModelMark(k), .name = "Edit" + std::to_string(k), .kind = Kind::EditBox,
             .parent = Id::Form2Panel1, .left = column[k - 1], .top = 5, .width = boxWidth[k - 1], .height = 64,
             .font = MonoGothic(61, true), .color = kBlue, .readOnly = true, .focusable = false,
             .accessibleName = PlaceName("おてほん　上のなおし", k)});
    for (int k = 1; k <= 4; ++k)
        Add(t, {.id = role::ModelUpper(k), .name = "Image" + std::to_string(k), .kind = Kind::Image,
             .parent = Id::Form2Panel1, .left = column[k - 1], .top = 75, .width = 41, .height = 35,
             .autoSize = true, .accessibleName = PlaceName("おてほん　上のかず", k)});
    Add(t, {.id = Id::Form2Image5, .name = "Image5", .kind = Kind::Image, .parent = Id::Form2Panel1, .left = 14,
         .top = 152, .width = 41, .height = 35, .autoSize = true, .accessibleName = "おてほん　きごう"});
    for (int k = 1; k <= 4; ++k)
        Add(t, {.id = role::ModelLower(k), .name = "Image" + std::to_string(5 + k), .kind = Kind::Image,
             .parent = Id::Form2Panel1, .left = column[k - 1], .top = 152, .width = 41, .height = 35,
             .autoSize = true, .accessibleName = PlaceName("おてほん　下のかず", k)});
    Add(t, {.id = Id::Form2Shape1, .name = "Shape1", .kind = Kind::Bar, .parent = Id::Form2Panel1, .left = 0,
         .top = 216, .width = 377, .height = 4, .focusable = false,
         .accessibleName = "おてほん　ぼう"});
    for (int k = 1; k <= 4; ++k)
        Add(t, {.id = role::ModelAnswer(k), .name = "Edit" + std::to_string(3 + k), .kind = Kind::EditBox,
             .parent = Id::Form2Panel1, .left = column[k - 1], .top = 233, .width = boxWidth[k - 1],
             .height = 57, .font = MonoGothic(61, true), .readOnly = true, .focusable = false,
             .accessibleName = PlaceName("おてほん　こたえ", k)});
    Add(t, {.id = Id::Form2Button1, .name = "Button1", .kind = Kind::PushButton, .parent = Id::Form2Panel1,
         .left = 157, .top = 296, .width = 116, .height = 49, .font = Gothic(15), .caption = "もどる"});
}

// The order of these calls is part of the result. The practice window has to be first, because
// ArrangementFor takes its size from the front of the table. Panels have to precede what they
// hold, and everything of the practice window has to precede Form2, because SamePlace lets later
// entries win and stops at Form2.
Table MakeLayout()
{
    Table t;
    AddPracticeWindow(t);
    AddProblemArea(t);
    AddTiles(t);
    AddCountersAndButtons(t);
    AddChoices(t);
    AddModelAnswerWindow(t);
    return t;
}

// --- the phone's arrangements: the window's table with each control moved.

struct Place {
    // The id picks the entry to change; the four numbers replace its place and size and, as in the
    // table, count from the control's parent, not from the window.
    Control id;
    int left, top, width, height;
    int pixelSize = 0;  // 0: the window's font size
};

using Places = std::vector<Place>;

// A control's place in the window's table, in its parent.
Rect OnWindow(Control c)
{
    // Asks for the window's arrangement whatever is active. These calls run while a phone table is
    // being built, and asking for that same table here would enter its static initialisation a
    // second time.
    const ControlLayout& s = LayoutOf(c);
    return {s.left, s.top, s.width, s.height};
}

// The problem as on the window, its columns moved left so that the big
// button, the answer button and the verdict stand in a column beside it.
// The same in both orientations.
void PlaceProblem(Places& p)
{
    // Moves the sum's columns left by 28. The last answer square then ends at 264 - 28 + 57 = 293,
    // just clear of the column of buttons that starts at 296.
    constexpr int dx = -28;
    p.push_back({Id::Edit8, 0, 4, 150, 37});
    p.push_back({Id::Edit13, 154, 4, 232, 37});
    p.push_back({Id::Image10, 302, 46, 81, 81});
    // The same numbers as in AddProblemArea, written out again because these boxes need a size
    // that the window's table doesn't give. A hint moved there has to be moved here as well.
    const int hintLeft[] = {151, 214, 272}, hintTop[] = {47, 46, 47};
    // "10" at 24 px, in a box it fits.
    for (int k = 1; k <= 3; ++k) p.push_back({role::TenHint(k), hintLeft[k - 1] + dx, hintTop[k - 1], 30, 26});
    for (int k = 1; k <= 3; ++k) {
        const Rect r = OnWindow(role::MarkSquare(k));
        p.push_back({role::MarkSquare(k), r.left + dx, r.top, r.width, r.height});
    }
    for (int k = 1; k <= 4; ++k) {
        const Rect r = OnWindow(role::UpperDigit(k));
        p.push_back({role::UpperDigit(k), r.left + dx, r.top, r.width, r.height});
        const Rect q = OnWindow(role::LowerDigit(k));
        p.push_back({role::LowerDigit(k), q.left + dx, q.top, q.width, q.height});
        const Rect a = OnWindow(role::AnswerSquare(k));
        p.push_back({role::AnswerSquare(k), a.left + dx, a.top, a.width, a.height});
    }
    p.push_back({Id::Image5, 0, 222, 41, 35});
    p.push_back({Id::Shape1, 0, 291, 292, 4});
    p.push_back({Id::Button14, 296, 167, 90, 51});
    p.push_back({Id::SpeedButton1, 296, 280, 90, 79});
}

// The tiles in rows of `perRow`, ０ first, each `width` × 50, then the
// line under them, wrapped.
void PlaceTiles(Places& p, int perRow, int width, int gap, int textWidth)
{
    // Column and row come from the remainder and the quotient of i. With six to a row, i = 8 is
    // column 2 of row 1: left 6 + 2 × (56 + 8) = 134, top 4 + 56 = 60. The eleventh cell, i = 10,
    // has no digit and is asked for as -1.
    for (int i = 0; i <= 10; ++i) {
        const int value = i == 10 ? -1 : i;
        p.push_back({role::Tile(value), 6 + (i % perRow) * (width + gap), 4 + (i / perRow) * 56, width, 50});
    }
    // Eleven tiles divided by perRow, rounded up: six to a row gives 16 / 6 = 2 rows, eleven to a
    // row gives 21 / 11 = 1. The line of text then starts at 116 or 60, and its 30 pixels end
    // within panels 148 and 90 high.
    const int rows = (10 + perRow) / perRow;
    p.push_back({Id::Label7, 6, 4 + rows * 56, textWidth, 30});
}

// The counters and the two buttons in one row, the buttons from `buttonsLeft`.
void PlaceCounters(Places& p, int buttonsLeft, int quitWidth)
{
    // The counters stand at the same place in both orientations; only the buttons shift. The
    // callers must leave room in the panel: upright the second button ends at 198 + 106 + 78 = 382
    // of 388.
    p.push_back({Id::Edit17, 10, 12, 60, 33});
    p.push_back({Id::Label1, 74, 26, 30, 14, 14});
    p.push_back({Id::Edit18, 110, 12, 49, 33});
    p.push_back({Id::Label2, 163, 26, 30, 14, 14});
    p.push_back({Id::Button12, buttonsLeft, 6, 100, 44});
    p.push_back({Id::Button13, buttonsLeft + 106, 6, quitWidth, 44});
}

// The choices as rows of 30 pixels: the ranges in one column, the other
// two beside it.
void PlaceChoices(Places& p, int firstWidth, int otherWidth)
{
    // The heights follow from RadioItemPlaces. At 14 pixels the caption is 17 high, so 172 leaves
    // 172 - 17 - 5 = 150 for five rows, 112 leaves 90 for three and 82 leaves 60 for two: 30 each
    // time. Changing the font size or the number of items calls for new heights.
    const int otherLeft = 6 + firstWidth + 6;
    p.push_back({Id::RadioGroup1, 6, 4, firstWidth, 172, 14});
    p.push_back({Id::RadioGroup2, otherLeft, 4, otherWidth, 112, 14});
    p.push_back({Id::RadioGroup3, otherLeft, 120, otherWidth, 82, 14});
}

// The model answer: its columns moved left; the button under the sum
// upright, beside it on the side.
void PlaceModelAnswer(Places& p, bool landscape)
{
    constexpr int dx = -30;
    const int width = landscape ? 520 : 384, height = landscape ? 300 : 354;
    p.push_back({Id::Form2, 0, 0, width, height});
    p.push_back({Id::Form2Panel1, 2, 2, width - 4, height - 4});
    // Goes through the window's table instead of listing the controls, so a control added to this
    // panel is shifted with the rest without being named here. The sign and the bar get their own
    // left edge, because moving them by dx would put them at -16 and -30.
    for (const ControlLayout& s : Layout()) {
        if (s.parent != Id::Form2Panel1 || s.id == Id::Form2Button1) continue;
        if (s.id == Id::Form2Image5)
            p.push_back({s.id, 4, s.top, s.width, s.height});
        else if (s.id == Id::Form2Shape1)
            p.push_back({s.id, 0, s.top, 340, s.height});
        else
            p.push_back({s.id, s.left + dx, s.top, s.width, s.height});
    }
    // On its side the window is only 300 high, too low for a button at 296, so it goes to the
    // right of the bar, which ends at 340. Upright it is centred in the panel: (384 - 4 - 116) / 2
    // = 132.
    if (landscape)
        p.push_back({Id::Form2Button1, 372, 236, 116, 49});
    else
        p.push_back({Id::Form2Button1, (width - 4 - 116) / 2, 296, 116, 49});
}

// Upright: the problem on top, the tiles, the counters and the choices
// under it, all one finger wide.
Places PortraitPlaces()
{
    Places p;
    // The panels are stacked with small gaps and have to fit the height given here: the last one
    // ends at 610 + 204 = 814 of 816. Making one taller means moving all those below it.
    p.push_back({Id::Form1, 0, 0, 390, 816});
    p.push_back({Id::Panel1, 1, 2, 388, 374});
    p.push_back({Id::Label3, 45, 380, 300, 14});
    p.push_back({Id::Panel2, 1, 398, 388, 148});
    p.push_back({Id::Panel3, 1, 550, 388, 56});
    p.push_back({Id::Panel4, 1, 610, 388, 204});
    PlaceProblem(p);
    PlaceTiles(p, 6, 56, 8, 376);
    PlaceCounters(p, 198, 78);
    PlaceChoices(p, 168, 208);
    PlaceModelAnswer(p, false);
    return p;
}

// On its side: the problem on the left; the tiles in one row, the
// counters and the choices on the right.
Places LandscapePlaces()
{
    Places p;
    // Two columns: the problem ends at 390, and the right-hand panels run from 394 to 842 of 844.
    // The line about the answer fits exactly under the problem, from 376 to 389 of 390.
    p.push_back({Id::Form1, 0, 0, 844, 390});
    p.push_back({Id::Panel1, 2, 2, 388, 374});
    p.push_back({Id::Label3, 45, 376, 300, 13});
    p.push_back({Id::Panel2, 394, 2, 448, 90});
    p.push_back({Id::Panel3, 394, 96, 448, 56});
    p.push_back({Id::Panel4, 394, 156, 448, 230});
    PlaceProblem(p);
    PlaceTiles(p, 11, 36, 4, 436);
    PlaceCounters(p, 230, 96);
    PlaceChoices(p, 200, 230);
    PlaceModelAnswer(p, true);
    return p;
}

// Copies the window's table and overwrites only place, size and, where given, font size; caption,
// colour, tab order and flags carry over. Every id in the list must be in the table, as the search
// result is used without a test. A control not listed keeps its window place, and one listed twice
// gets the later place.
Table Arranged(const Places& places)
{
    Table t = Layout();
    for (const Place& p : places) {
        ControlLayout& s = *std::find_if(t.begin(), t.end(), [&](const ControlLayout& e) { return e.id == p.id; });
        s.left = p.left, s.top = p.top, s.width = p.width, s.height = p.height;
        if (p.pixelSize) s.font.pixelSize = p.pixelSize;
        // The line under the tiles is the one label whose text breaks on the phone; PlaceTiles
        // gives it a height for two lines.
        if (s.id == Id::Label7) s.wraps = true;
    }
    return t;
}

// Read by the overloads of InWindow and HintBubble that take no arrangement. LayoutOf(c) and
// Layout() don't look at it and go on giving the window's table.
Arrangement active = Arrangement::Window;

}  // namespace

// 1.2 times the font size, rounded up so that the text isn't cut: 12 pixels give 14.4 and so 15,
// 14 give 17.
int CaptionHeight(const FontStyle& font) { return static_cast<int>(std::ceil(font.pixelSize * 1.2)); }

// The tighter of the two directions decides. A viewport of 800 × 400 has the scales 800 / 707 =
// 1.13 and 400 / 582 = 0.69; the smaller is under 0.8, so it gets the phone's table on its side.
// At 600 × 600 the scale is 0.85 and the window stays. A square viewport too small for the window
// counts as upright.
Arrangement ArrangementFor(int width, int height)
{
    if (width <= 0 || height <= 0) return Arrangement::Window;
    const ControlLayout& window = Layout().front();
    const double scale = std::min(double(width) / window.width, double(height) / window.height);
    if (scale >= kSmallestWindowScale) return Arrangement::Window;
    return width > height ? Arrangement::PhoneLandscape : Arrangement::PhonePortrait;
}

// The rectangles count from the group's own corner. A group 163 high with a caption of 15 and five
// items has 163 - 15 - 5 = 143 to share: 28 for each, 3 left over, of which 1 goes above, so the
// items start at 17, 45, 73, 101 and 129. Too little height gives items of height 0, not negative
// ones, and a count of zero or less gives an empty list.
std::vector<Rect> RadioItemPlaces(int width, int height, int textHeight, int count)
{
    std::vector<Rect> places;
    if (count <= 0) return places;
    const int room = std::max(height - textHeight - 5, 0);
    const int itemHeight = room / count;
    const int top = textHeight + 1 + (room % count) / 2;
    const int itemWidth = std::max(width - 10, 0);
    for (int i = 0; i < count; ++i) places.push_back({8, top + i * itemHeight, itemWidth, itemHeight});
    return places;
}

// Built on the first call and kept until the program ends, so callers may hold on to references
// into it.
const std::vector<ControlLayout>& Layout()
{
    static const std::vector<ControlLayout> table = MakeLayout();
    return table;
}

// Each phone table is built separately, so a program that never asks for one never makes it. A
// value without a case of its own gets the window's table, so a new arrangement needs a case here
// to have any effect.
const std::vector<ControlLayout>& Layout(Arrangement a)
{
    // Each made from the window's table when first asked for.
    switch (a) {
    case Arrangement::PhonePortrait: {
        static const std::vector<ControlLayout> portrait = Arranged(PortraitPlaces());
        return portrait;
    }
    case Arrangement::PhoneLandscape: {
        static const std::vector<ControlLayout> landscape = Arranged(LandscapePlaces());
        return landscape;
    }
    case Arrangement::Window: break;
    }
    return Layout();
}

// Every table holds the controls in the same order.
const ControlLayout& LayoutOf(Control c, Arrangement a)
{
    // Maps a control's index to its row in the window's table, worked out once. -1 marks a control
    // that no Add call has described; asking for it throws std::logic_error, and an index outside
    // the list makes at() throw std::out_of_range.
    static const std::vector<int> at = [] {
        std::vector<int> v(kControlCount, -1);
        const auto& t = Layout();
        for (std::size_t i = 0; i < t.size(); ++i) v.at(Index(t[i].id)) = static_cast<int>(i);
        return v;
    }();
    const int i = at.at(Index(c));
    if (i < 0) throw std::logic_error("control without a layout entry");
    return Layout(a)[static_cast<std::size_t>(i)];
}

const ControlLayout& LayoutOf(Control c) { return LayoutOf(c, Arrangement::Window); }

// Affects later calls only: a Rect or HintBubblePlace computed before the change keeps its old
// numbers and has to be asked for again.
void Arrange(Arrangement a) { active = a; }
Arrangement ActiveArrangement() { return active; }

// Adds up the offsets of the panels on the way to the window. The fourth answer square on the
// window is at 264, 308 in a panel at 199, 8, which gives 463, 316. Parents and kinds come from
// the window's table, as they are the same in every arrangement; only the offsets are read from
// `a`. For a window the loop doesn't run and its own entry comes back.
Rect InWindow(Control c, Arrangement a)
{
    const ControlLayout& s = LayoutOf(c, a);
    Rect r{s.left, s.top, s.width, s.height};
    for (Control parent = s.parent; LayoutOf(parent).kind != ControlKind::Window; parent = LayoutOf(parent).parent) {
        r.left += LayoutOf(parent, a).left;
        r.top += LayoutOf(parent, a).top;
    }
    return r;
}

Rect InWindow(Control c) { return InWindow(c, active); }

// Finds the control under the point in `from`, then maps the point into the same control in `to`.
// The right and bottom edges count as outside, here and in the hit test below.
std::optional<Pixel> SamePlace(Arrangement from, Arrangement to, Pixel p)
{
    const ControlLayout& window = LayoutOf(Control::Form1, from);
    if (p.x < 0 || p.y < 0 || p.x >= window.width || p.y >= window.height) return std::nullopt;
    // The innermost control under the point: the table lists what a panel
    // holds after the panel.
    Control under = Control::Form1;
    Rect at{0, 0, window.width, window.height};
    // Goes on after a hit, so a button replaces the panel it lies in. Form2's controls count from
    // another window's corner and would be hit by mistake, so the loop ends there. Controls hidden
    // at the start are passed over: a point on one of them goes to the panel behind.
    for (const ControlLayout& s : Layout(from)) {
        if (s.id == Control::Form2) break;
        if (s.kind == ControlKind::Window || s.hiddenAtStart) continue;
        const Rect r = InWindow(s.id, from);
        if (p.x >= r.left && p.x < r.left + r.width && p.y >= r.top && p.y < r.top + r.height) {
            under = s.id;
            at = r;
        }
    }
    const Rect there = under == Control::Form1
        ? Rect{0, 0, LayoutOf(Control::Form1, to).width, LayoutOf(Control::Form1, to).height}
        : InWindow(under, to);
    const ControlLayout& source = LayoutOf(under, from);
    // Rows differ in height and offset between arrangements, so a plain fraction could land on the
    // neighbouring choice. A tap at 100, 62 on the window is 50 below the top of RadioGroup1,
    // within its second row, 45 to 73; upright that becomes the middle of the second row, 94, 677.
    // Only the height is compared. A point on the caption or in the spare space matches no row and
    // is handled as for other controls.
    if (source.kind == ControlKind::RadioGroup) {
        const int count = static_cast<int>(source.items.size());
        const auto items = RadioItemPlaces(at.width, at.height, CaptionHeight(source.font), count);
        const ControlLayout& target = LayoutOf(under, to);
        const auto targets = RadioItemPlaces(there.width, there.height, CaptionHeight(target.font), count);
        for (int i = 0; i < count; ++i) {
            const Rect& r = items[static_cast<std::size_t>(i)];
            if (p.y - at.top >= r.top && p.y - at.top < r.top + r.height) {
                const Rect& t = targets[static_cast<std::size_t>(i)];
                return Pixel{there.left + t.left + t.width / 2, there.top + t.top + t.height / 2};
            }
        }
    }
    // Elsewhere the same fraction of the control's width and height.
    return Pixel{there.left + (p.x - at.left) * there.width / std::max(1, at.width),
                 there.top + (p.y - at.top) * there.height / std::max(1, at.height)};
}

// Works the bubble out from where the messages, the mascot and the first mark square stand in `a`,
// so it follows when they are moved. The four places are compared directly and the result is given
// in the panel of the left message, so they must all share one parent.
HintBubblePlace HintBubble(Arrangement a)
{
    const ControlLayout& left = LayoutOf(role::AnswerMessage, a);
    const ControlLayout& right = LayoutOf(role::MarksMessage, a);
    const ControlLayout& mascot = LayoutOf(role::VerdictPicture, a);
    const ControlLayout& marks = LayoutOf(role::MarkSquare(1), a);
    HintBubblePlace b;
    b.in = left.parent;
    // 16 pixels on the window give a line height of 20, 13 on the phone give 16.
    b.font = Gothic(a == Arrangement::Window ? 16 : 13);
    b.lineHeight = CaptionHeight(b.font);
    b.padding = 4;
    const int width = right.left + right.width - left.left;
    // Down to the mark squares, or to the mascot where it stands under the messages.
    const bool mascotBelow = mascot.left < left.left + width;
    // The first row the body must not reach, one pixel short of what lies below. With the mark
    // squares at 74 and the mascot beside the messages it is 73, and the body, starting at 1, is
    // 72 high.
    const int bottom = (mascotBelow ? std::min(marks.top, mascot.top) : marks.top) - 1;
    b.body = {left.left, 1, width, bottom - 1};
    // One pixel past the lower edge of the taller message, counted from body.top, so that a single
    // short line still hides both boxes.
    b.leastHeight = std::max(left.top + left.height, right.top + right.height) + 1 - b.body.top;
    b.tip = mascotBelow ? Pixel{mascot.left + mascot.width / 2, mascot.top - 1}
                        : Pixel{mascot.left - 1, mascot.top + 16};
    return b;
}

HintBubblePlace HintBubble() { return HintBubble(active); }

}  // namespace pomurako
