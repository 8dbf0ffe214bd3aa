// Every control of both windows, and the roles the behaviour gives them.
// Standard library only: the windows that implement the controls may be
// Qt widgets or elements of a page.
#pragma once

#include <cstdint>

namespace pomurako {

enum class Control : std::uint8_t {
    // The practice window and its controls, named as on its layout.
    Form1,
    Panel1, Panel2, Panel3, Panel4,
    Label1, Label2, Label3, Label4, Label5, Label6, Label7,
    Edit8, Edit9, Edit10, Edit11, Edit12, Edit13, Edit14, Edit15, Edit16, Edit17, Edit18,
    Image1, Image2, Image3, Image4, Image5, Image6, Image7, Image8, Image9, Image10,
    Button1, Button2, Button3, Button4, Button5, Button6, Button7, Button8, Button9, Button10,
    Button11, Button12, Button13, Button14,
    SpeedButton1, Shape1,
    RadioGroup1, RadioGroup2, RadioGroup3,
    // The model-answer window.
    Form2,
    Form2Panel1,
    Form2Edit1, Form2Edit2, Form2Edit3, Form2Edit4, Form2Edit5, Form2Edit6, Form2Edit7,
    Form2Image1, Form2Image2, Form2Image3, Form2Image4, Form2Image5, Form2Image6, Form2Image7,
    Form2Image8, Form2Image9,
    Form2Shape1, Form2Button1,
};

inline constexpr int kControlCount = static_cast<int>(Control::Form2Button1) + 1;

constexpr int Index(Control c) { return static_cast<int>(c); }
constexpr Control Offset(Control first, int k) { return static_cast<Control>(Index(first) + k); }
constexpr bool InRange(Control c, Control first, Control last)
{
    return Index(c) >= Index(first) && Index(c) <= Index(last);
}

// The three choices on the practice window, by what they choose.
enum class Choice : std::uint8_t { Kind, Range, Mode };

enum class Cursor : std::int8_t { Default = 0, Drag = -12 };

enum class MouseButton : std::uint8_t { Left, Right, Middle, Other };

// Roles. Places k run 1..4 (thousands to ones); mark rows 1..3.
namespace role {
constexpr Control UpperDigit(int k) { return Offset(Control::Image1, k - 1); }
constexpr Control LowerDigit(int k) { return Offset(Control::Image6, k - 1); }
constexpr Control AnswerSquare(int k) { return Offset(Control::Edit9, k - 1); }
constexpr Control MarkSquare(int k) { return Offset(Control::Edit14, k - 1); }
constexpr Control TenHint(int k) { return Offset(Control::Label4, k - 1); }
inline constexpr Control Sign = Control::Image5;
inline constexpr Control VerdictPicture = Control::Image10;
inline constexpr Control AnswerMessage = Control::Edit8;
inline constexpr Control MarksMessage = Control::Edit13;
inline constexpr Control CountBox = Control::Edit17;
inline constexpr Control ScoreBox = Control::Edit18;
inline constexpr Control BigButton = Control::SpeedButton1;
inline constexpr Control RestartButton = Control::Button12;
inline constexpr Control QuitButton = Control::Button13;
inline constexpr Control ModelAnswerButton = Control::Button14;

// The radio group that makes each choice.
constexpr Control ChoiceGroup(Choice c)
{
    return c == Choice::Kind ? Control::RadioGroup3 : c == Choice::Range ? Control::RadioGroup1 : Control::RadioGroup2;
}

// The tile that carries a value: 0..9, or SLASH_TILE (-1).
constexpr Control Tile(int value)
{
    return value == 0 ? Control::Button10 : value < 0 ? Control::Button11 : Offset(Control::Button1, value - 1);
}

constexpr Control ModelMark(int k) { return Offset(Control::Form2Edit1, k - 1); }
constexpr Control ModelAnswer(int k) { return Offset(Control::Form2Edit4, k - 1); }
constexpr Control ModelUpper(int k) { return Offset(Control::Form2Image1, k - 1); }
constexpr Control ModelLower(int k) { return Offset(Control::Form2Image6, k - 1); }
inline constexpr Control ModelSign = Control::Form2Image5;
inline constexpr Control BackButton = Control::Form2Button1;
}  // namespace role

}  // namespace pomurako
