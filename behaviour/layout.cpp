#include "behaviour/layout.h"

#include <stdexcept>

namespace pomurako {

namespace {

using C = Control;
using K = ControlKind;

constexpr FontStyle P(int px) { return {FontFace::Proportional, px, false}; }
constexpr FontStyle M(int px, bool bold = false) { return {FontFace::Monospaced, px, bold}; }

const char* const kPlaces[] = {"千のくらい", "百のくらい", "十のくらい", "一のくらい"};

std::string PlaceName(const std::string& row, int k) { return row + "　" + kPlaces[k - 1]; }

std::vector<ControlLayout> MakeLayout()
{
    std::vector<ControlLayout> t;
    const auto add = [&t](ControlLayout s) -> ControlLayout& { return t.emplace_back(std::move(s)); };

    // ---- the practice window
    add({.id = C::Form1, .name = "Form1", .kind = K::Window, .parent = C::Form1, .width = 707, .height = 582,
         .font = P(12), .caption = "ぽむらこ　Ver.2.00"});
    add({.id = C::Label3, .name = "Label3", .kind = K::Label, .parent = C::Form1, .left = 269, .top = 399,
         .width = 268, .height = 13, .font = P(13), .caption = "↑ぼうの下のこたえは０をいれなくてもいいです↑",
         .autoSize = true});
    add({.id = C::Panel1, .name = "Panel1", .kind = K::Panel, .parent = C::Form1, .left = 199, .top = 8,
         .width = 473, .height = 385, .accessibleName = "もんだい"});
    add({.id = C::Panel2, .name = "Panel2", .kind = K::Panel, .parent = C::Form1, .left = 8, .top = 416,
         .width = 691, .height = 78, .accessibleName = "かずのカード"});
    add({.id = C::Panel3, .name = "Panel3", .kind = K::Panel, .parent = C::Form1, .left = 31, .top = 509,
         .width = 649, .height = 65, .accessibleName = "てんすう"});
    add({.id = C::Panel4, .name = "Panel4", .kind = K::Panel, .parent = C::Form1, .left = 6, .top = 6,
         .width = 187, .height = 387, .accessibleName = "えらぶ"});

    // Problem area.
    add({.id = C::Edit8, .name = "Edit8", .kind = K::EditBox, .parent = C::Panel1, .left = 0, .top = 4,
         .width = 145, .height = 37, .font = P(16), .readOnly = true, .focusable = false,
         .accessibleName = "こたえのメッセージ", .announces = true});
    add({.id = C::Edit13, .name = "Edit13", .kind = K::EditBox, .parent = C::Panel1, .left = 151, .top = 4,
         .width = 203, .height = 37, .font = P(16), .readOnly = true, .focusable = false,
         .accessibleName = "なおしかたのメッセージ", .announces = true});
    add({.id = C::Image10, .name = "Image10", .kind = K::Image, .parent = C::Panel1, .left = 360, .top = 8,
         .width = 81, .height = 81, .accessibleName = "けっか"});
    const int hintLeft[] = {151, 214, 272}, hintTop[] = {47, 46, 47};
    for (int k = 1; k <= 3; ++k)
        add({.id = role::TenHint(k), .name = "Label" + std::to_string(3 + k), .kind = K::Label,
             .parent = C::Panel1, .left = hintLeft[k - 1], .top = hintTop[k - 1], .font = P(24), .autoSize = true,
             .accessibleName = PlaceName("かりた１０", k + 1)});
    const int markLeft[] = {70, 135, 199}, markWidth[] = {59, 58, 59};
    for (int k = 1; k <= 3; ++k)
        add({.id = role::MarkSquare(k), .name = "Edit" + std::to_string(13 + k), .kind = K::EditBox,
             .parent = C::Panel1, .left = markLeft[k - 1], .top = 74, .width = markWidth[k - 1], .height = 61,
             .font = M(61, true), .color = kBlue, .tabOrder = 7 - k, .hiddenAtStart = true,
             .accessibleName = PlaceName("上のなおし", k)});
    const int upperLeft[] = {70, 135, 197, 262};
    for (int k = 1; k <= 4; ++k) {
        const bool fixed = k >= 3;
        add({.id = role::UpperDigit(k), .name = "Image" + std::to_string(k), .kind = K::Image,
             .parent = C::Panel1, .left = upperLeft[k - 1], .top = 157, .width = fixed ? 59 : 41,
             .height = fixed ? 61 : 35, .autoSize = !fixed, .hiddenAtStart = true,
             .accessibleName = PlaceName("上のかず", k)});
    }
    add({.id = C::Button14, .name = "Button14", .kind = K::PushButton, .parent = C::Panel1, .left = 352,
         .top = 167, .width = 97, .height = 51, .font = P(12), .caption = "せいかいを見る", .tabOrder = 7});
    add({.id = C::Image5, .name = "Image5", .kind = K::Image, .parent = C::Panel1, .left = 0, .top = 222,
         .width = 41, .height = 35, .autoSize = true, .hiddenAtStart = true, .accessibleName = "きごう"});
    const int lowerLeft[] = {70, 135, 198, 262}, lowerTop[] = {222, 224, 224, 224};
    for (int k = 1; k <= 4; ++k) {
        const bool fixed = k == 4;
        add({.id = role::LowerDigit(k), .name = "Image" + std::to_string(5 + k), .kind = K::Image,
             .parent = C::Panel1, .left = lowerLeft[k - 1], .top = lowerTop[k - 1], .width = fixed ? 59 : 41,
             .height = fixed ? 61 : 35, .autoSize = !fixed, .hiddenAtStart = true,
             .accessibleName = PlaceName("下のかず", k)});
    }
    add({.id = C::SpeedButton1, .name = "SpeedButton1", .kind = K::SpeedButton, .parent = C::Panel1,
         .left = 352, .top = 280, .width = 97, .height = 79, .font = M(17), .focusable = false});
    add({.id = C::Shape1, .name = "Shape1", .kind = K::Bar, .parent = C::Panel1, .left = 16, .top = 291,
         .width = 320, .height = 4, .focusable = false, .accessibleName = "ぼう"});
    const int answerLeft[] = {70, 135, 199, 264}, answerWidth[] = {59, 58, 59, 57};
    for (int k = 1; k <= 4; ++k)
        add({.id = role::AnswerSquare(k), .name = "Edit" + std::to_string(8 + k), .kind = K::EditBox,
             .parent = C::Panel1, .left = answerLeft[k - 1], .top = 308, .width = answerWidth[k - 1],
             .height = 61, .font = M(61, true), .tabOrder = 4 - k, .hiddenAtStart = true,
             .accessibleName = PlaceName("こたえ", k)});

    // Tiles: "０" first on the row, then "１" to "９", then "／".
    const int tileLeft[] = {8, 70, 134, 199, 261, 325, 387, 444, 502, 559},
              tileWidth[] = {49, 51, 51, 51, 49, 50, 51, 52, 51, 50};
    const char* const fullWidth[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
    for (int v = 0; v <= 9; ++v)
        add({.id = role::Tile(v), .name = "Button" + std::to_string(v == 0 ? 10 : v), .kind = K::PushButton,
             .parent = C::Panel2, .left = tileLeft[v], .top = 6, .width = tileWidth[v], .height = 51,
             .font = M(29, true), .caption = fullWidth[v], .tabOrder = v == 0 ? 17 : 7 + v,
             .accessibleName = std::string("かずのカード　") + fullWidth[v]});
    add({.id = C::Button11, .name = "Button11", .kind = K::PushButton, .parent = C::Panel2, .left = 623,
         .top = 6, .width = 49, .height = 51, .font = M(16, true), .color = kOlive, .caption = "／",
         .tabOrder = 18, .accessibleName = "けすせんのカード　／"});
    add({.id = C::Label7, .name = "Label7", .kind = K::Label, .parent = C::Panel2, .left = 127, .top = 63,
         .width = 392, .height = 12, .font = P(12),
         .caption = "こたえは、このかずをドラッグするか、こたえのマスをじかにクリックしてください",
         .autoSize = true});

    // Counters and run buttons.
    add({.id = C::Edit17, .name = "Edit17", .kind = K::EditBox, .parent = C::Panel3, .left = 16, .top = 16,
         .width = 65, .height = 33, .font = M(17, true), .tabOrder = 19, .readOnly = true,
         .accessibleName = "もんだいのかず"});
    add({.id = C::Edit18, .name = "Edit18", .kind = K::EditBox, .parent = C::Panel3, .left = 176, .top = 16,
         .width = 49, .height = 33, .font = M(17, true), .color = kRed, .tabOrder = 22, .readOnly = true,
         .accessibleName = "てんすう"});
    add({.id = C::Label1, .name = "Label1", .kind = K::Label, .parent = C::Panel3, .left = 87, .top = 32,
         .width = 22, .height = 12, .font = P(12), .caption = "もん"});
    add({.id = C::Label2, .name = "Label2", .kind = K::Label, .parent = C::Panel3, .left = 231, .top = 32,
         .width = 23, .height = 12, .font = P(12), .caption = "てん"});
    add({.id = C::Button12, .name = "Button12", .kind = K::PushButton, .parent = C::Panel3, .left = 327,
         .top = 8, .width = 115, .height = 49, .font = P(16), .caption = "はじめから", .tabOrder = 21,
         .hint = "１もんめにします"});
    add({.id = C::Button13, .name = "Button13", .kind = K::PushButton, .parent = C::Panel3, .left = 528,
         .top = 8, .width = 89, .height = 52, .font = P(16), .caption = "おしまい", .tabOrder = 20});

    // Choices.
    add({.id = C::RadioGroup1, .name = "RadioGroup1", .kind = K::RadioGroup, .parent = C::Panel4, .left = 10,
         .top = 6, .width = 167, .height = 163, .font = P(12), .caption = "はんい",
         .items = {"１０までつかう", "２０までつかう", "１００までつかう", "１０００までつかう", "９９９９までつかう"},
         .tabOrder = 23});
    add({.id = C::RadioGroup2, .name = "RadioGroup2", .kind = K::RadioGroup, .parent = C::Panel4, .left = 10,
         .top = 175, .width = 167, .height = 104, .font = P(12), .caption = "くりあがり",
         .items = {"くりあがり（さがり）なし", "くりあがり（さがり）あり", "いろいろ"}, .tabOrder = 24});
    add({.id = C::RadioGroup3, .name = "RadioGroup3", .kind = K::RadioGroup, .parent = C::Panel4, .left = 10,
         .top = 293, .width = 175, .height = 86, .font = P(12), .caption = "しゅるい",
         .items = {"たしざん", "ひきざん"}, .tabOrder = 25});

    // ---- the model-answer window
    add({.id = C::Form2, .name = "Form2", .kind = K::Window, .parent = C::Form2, .width = 440, .height = 405,
         .font = P(15), .caption = "おてほん", .hiddenAtStart = true});
    add({.id = C::Form2Panel1, .name = "Panel1", .kind = K::Panel, .parent = C::Form2, .left = 8, .top = 20,
         .width = 424, .height = 377, .font = P(15),
         .accessibleName = "おてほん"});
    const int column[] = {86, 155, 226, 295}, boxWidth[] = {63, 65, 63, 65};
    for (int k = 1; k <= 3; ++k)
        add({.id = role::ModelMark(k), .name = "Edit" + std::to_string(k), .kind = K::EditBox,
             .parent = C::Form2Panel1, .left = column[k - 1], .top = 5, .width = boxWidth[k - 1], .height = 64,
             .font = M(61, true), .color = kBlue, .readOnly = true, .focusable = false,
             .accessibleName = PlaceName("おてほん　上のなおし", k)});
    for (int k = 1; k <= 4; ++k)
        add({.id = role::ModelUpper(k), .name = "Image" + std::to_string(k), .kind = K::Image,
             .parent = C::Form2Panel1, .left = column[k - 1], .top = 75, .width = 41, .height = 35,
             .autoSize = true, .accessibleName = PlaceName("おてほん　上のかず", k)});
    add({.id = C::Form2Image5, .name = "Image5", .kind = K::Image, .parent = C::Form2Panel1, .left = 14,
         .top = 152, .width = 41, .height = 35, .autoSize = true, .accessibleName = "おてほん　きごう"});
    for (int k = 1; k <= 4; ++k)
        add({.id = role::ModelLower(k), .name = "Image" + std::to_string(5 + k), .kind = K::Image,
             .parent = C::Form2Panel1, .left = column[k - 1], .top = 152, .width = 41, .height = 35,
             .autoSize = true, .accessibleName = PlaceName("おてほん　下のかず", k)});
    add({.id = C::Form2Shape1, .name = "Shape1", .kind = K::Bar, .parent = C::Form2Panel1, .left = 0,
         .top = 216, .width = 377, .height = 4, .focusable = false,
         .accessibleName = "おてほん　ぼう"});
    for (int k = 1; k <= 4; ++k)
        add({.id = role::ModelAnswer(k), .name = "Edit" + std::to_string(3 + k), .kind = K::EditBox,
             .parent = C::Form2Panel1, .left = column[k - 1], .top = 233, .width = boxWidth[k - 1],
             .height = 57, .font = M(61, true), .readOnly = true, .focusable = false,
             .accessibleName = PlaceName("おてほん　こたえ", k)});
    add({.id = C::Form2Button1, .name = "Button1", .kind = K::PushButton, .parent = C::Form2Panel1,
         .left = 157, .top = 296, .width = 116, .height = 49, .font = P(15), .caption = "もどる"});
    return t;
}

}  // namespace

const std::vector<ControlLayout>& Layout()
{
    static const std::vector<ControlLayout> table = MakeLayout();
    return table;
}

const ControlLayout& LayoutOf(Control c)
{
    static const std::vector<const ControlLayout*> byId = [] {
        std::vector<const ControlLayout*> v(kControlCount, nullptr);
        for (const ControlLayout& s : Layout()) v.at(Index(s.id)) = &s;
        return v;
    }();
    const ControlLayout* s = byId.at(Index(c));
    if (!s) throw std::logic_error("control without a layout entry");
    return *s;
}

}  // namespace pomurako
