// The browser page's side of the program: the practice window and the
// model-answer panel are elements of the page, made by the page's script
// from the layout table below. This file implements Window by calling into
// the page and hands the page's raw events to the behaviours: one entry
// per kind of event, and the one translator of the page's input.
#include "behaviour/answer.h"
#include "behaviour/controls.h"
#include "behaviour/gestures.h"
#include "behaviour/glyphs.h"
#include "behaviour/layout.h"
#include "behaviour/messages.h"
#include "behaviour/ports.h"
#include "behaviour/practice.h"
#include "behaviour/window.h"
#include "engine/engine.h"

#include <emscripten/emscripten.h>

#include <cmath>
#include <string>

namespace pomurako {

namespace {

// clang-format off
EM_JS(void, js_set_text, (int c, const char* text), { Module.page.setText(c, UTF8ToString(text)); });
EM_JS(int, js_text_size, (int c), { return lengthBytesUTF8(Module.page.text(c)) + 1; });
EM_JS(void, js_text, (int c, char* out, int size), { stringToUTF8(Module.page.text(c), out, size); });
EM_JS(void, js_set_visible, (int c, int visible), { Module.page.setVisible(c, visible !== 0); });
// 0: shown; 1: no such file in the page; 2: not a picture.
EM_JS(int, js_load_picture, (int c, const char* name, const char* description), {
    return Module.page.loadPicture(c, UTF8ToString(name), UTF8ToString(description));
});
EM_JS(void, js_show_error, (const char* text), { Module.page.showError(UTF8ToString(text)); });
EM_JS(void, js_set_cursor, (int drag), { Module.page.setCursor(drag !== 0); });
EM_JS(void, js_play_sound, (const char* name), { Module.page.playSound(UTF8ToString(name)); });
EM_JS(int, js_item_index, (int c), { return Module.page.itemIndex(c); });
// True when the panel was hidden before.
EM_JS(int, js_show_model_answer, (), { return Module.page.showModelAnswer() ? 1 : 0; });
EM_JS(void, js_hide_model_answer, (), { Module.page.hideModelAnswer(); });
EM_JS(void, js_close_practice, (), { Module.page.closePractice(); });
EM_JS(void, js_start_timer, (int ms), { Module.page.startTimer(ms); });
EM_JS(void, js_stop_timer, (), { Module.page.stopTimer(); });
// clang-format on

// One object stands for both windows: the page holds both.
class PageWindow final : public Window {
public:
    void SetText(Control c, const std::string& text) override { js_set_text(Index(c), text.c_str()); }

    std::string Text(Control c) const override
    {
        const int size = js_text_size(Index(c));
        std::string text(static_cast<std::size_t>(size), '\0');
        js_text(Index(c), text.data(), size);
        text.resize(static_cast<std::size_t>(size - 1));
        return text;
    }

    void SetVisible(Control c, bool visible) override { js_set_visible(Index(c), visible ? 1 : 0); }

    bool LoadPicture(Control image, const std::string& bareName) override
    {
        const int status = js_load_picture(Index(image), bareName.c_str(), PictureDescription(bareName).c_str());
        if (status == 0) return true;
        js_show_error(PictureErrorText(bareName, status == 1 ? reason::kMissing : reason::kUnreadable).c_str());
        return false;
    }

    void SetCursor(Cursor cursor) override { js_set_cursor(cursor == Cursor::Drag ? 1 : 0); }
    void PlaySound(const std::string& bareName) override { js_play_sound(bareName.c_str()); }

    int ChoiceIndex(Choice choice) const override { return js_item_index(Index(role::ChoiceGroup(choice))); }

    // Only the model-answer panel is revealed and concealed.
    bool Reveal() override { return js_show_model_answer() != 0; }
    void Conceal() override { js_hide_model_answer(); }
    void Close() override { js_close_practice(); }
};

class PageTimer final : public Timer {
public:
    void Start(int ms) override { js_start_timer(ms); }
    void Stop() override { js_stop_timer(); }
};

struct Program {
    ExerciseState state;
    ClockRandomSource random;
    PageWindow window;
    PageTimer timer;
    DefaultSettings settings;
    NoRecords records;
    SystemClock clock;
    PracticeBehaviour practice{state, random, window, settings, records, clock};
    ModelAnswerBehaviour answer{state, window};
    TouchGestures gestures{practice, timer};

    Program() { practice.SetModelAnswer(&answer); }
};

Program& TheProgram()
{
    static Program program;
    return program;
}

bool Valid(int c) { return c >= 0 && c < kControlCount; }
bool OnModelAnswer(Control c) { return InRange(c, Control::Form2, Control::Form2Button1); }

MouseButton ButtonOf(int domButton)
{
    switch (domButton) {
    case 0: return MouseButton::Left;
    case 1: return MouseButton::Middle;
    case 2: return MouseButton::Right;
    default: return MouseButton::Other;
    }
}

// --- the layout table as JSON, for the page to build its elements from

void AppendString(std::string& out, const std::string& s)
{
    out += '"';
    for (const char ch : s) {
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (ch == '\n') {
            out += "\\n";
        } else {
            out += ch;
        }
    }
    out += '"';
}

void AppendField(std::string& out, const char* key, const std::string& value)
{
    out += ",\"";
    out += key;
    out += "\":";
    AppendString(out, value);
}

void AppendField(std::string& out, const char* key, int value)
{
    out += ",\"";
    out += key;
    out += "\":";
    out += std::to_string(value);
}

void AppendField(std::string& out, const char* key, bool value)
{
    out += ",\"";
    out += key;
    out += value ? "\":true" : "\":false";
}

const char* KindName(ControlKind k)
{
    switch (k) {
    case ControlKind::Window: return "window";
    case ControlKind::Panel: return "panel";
    case ControlKind::Label: return "label";
    case ControlKind::EditBox: return "edit";
    case ControlKind::Image: return "image";
    case ControlKind::Bar: return "bar";
    case ControlKind::PushButton: return "button";
    case ControlKind::SpeedButton: return "speedbutton";
    case ControlKind::RadioGroup: return "radiogroup";
    }
    return "";
}

// The height the page gives a radio group's caption: its line height.
int CaptionHeight(const FontStyle& font) { return static_cast<int>(std::ceil(font.pixelSize * 1.2)); }

void AppendItemPlaces(std::string& out, const ControlLayout& s)
{
    out += ",\"captionHeight\":" + std::to_string(CaptionHeight(s.font));
    out += ",\"itemPlaces\":[";
    const std::vector<Rect> places =
        RadioItemPlaces(s.width, s.height, CaptionHeight(s.font), static_cast<int>(s.items.size()));
    for (std::size_t i = 0; i < places.size(); ++i) {
        const Rect& r = places[i];
        out += i ? ",[" : "[";
        out += std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.width) + "," +
               std::to_string(r.height) + "]";
    }
    out += ']';
}

std::string ColorText(Rgb c)
{
    return "rgb(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

std::string LayoutJson()
{
    std::string out = "[";
    bool first = true;
    for (const ControlLayout& s : Layout()) {
        out += first ? "{" : ",{";
        first = false;
        out += "\"id\":" + std::to_string(Index(s.id));
        AppendField(out, "name", s.name);
        AppendField(out, "kind", std::string(KindName(s.kind)));
        AppendField(out, "parent", Index(s.parent));
        AppendField(out, "left", s.left);
        AppendField(out, "top", s.top);
        AppendField(out, "width", s.width);
        AppendField(out, "height", s.height);
        AppendField(out, "mono", s.font.face == FontFace::Monospaced);
        AppendField(out, "px", s.font.pixelSize);
        AppendField(out, "bold", s.font.bold);
        AppendField(out, "color", ColorText(s.color));
        AppendField(out, "caption", s.caption);
        out += ",\"items\":[";
        for (std::size_t i = 0; i < s.items.size(); ++i) {
            if (i) out += ',';
            AppendString(out, s.items[i]);
        }
        out += ']';
        if (s.kind == ControlKind::RadioGroup) AppendItemPlaces(out, s);
        AppendField(out, "tabOrder", s.tabOrder);
        AppendField(out, "autoSize", s.autoSize);
        AppendField(out, "readOnly", s.readOnly);
        AppendField(out, "focusable", s.focusable);
        AppendField(out, "hidden", s.hiddenAtStart);
        AppendField(out, "hint", s.hint);
        AppendField(out, "accessibleName", s.accessibleName);
        AppendField(out, "announces", s.announces);
        // A square takes taps, never typing: no on-screen keyboard for it.
        AppendField(out, "square", IsSquare(s.id));
        AppendField(out, "verdict", s.id == role::VerdictPicture);
        out += '}';
    }
    out += ']';
    return out;
}

}  // namespace

}  // namespace pomurako

using namespace pomurako;

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* pm_layout()
{
    static const std::string json = LayoutJson();
    return json.c_str();
}

// After the page has built its elements: the practice window's creation.
EMSCRIPTEN_KEEPALIVE void pm_start() { TheProgram().practice.FormCreate(); }

// A click as the page reports it; `count` is the click's count (a double
// click's second click is 2) and `mouse` whether a mouse made it. A finger's
// tap on a picture is the gesture rules' to make out, and the second click
// of a double click on a picture is no click, as on the desktop.
EMSCRIPTEN_KEEPALIVE void pm_click(int c, int count, int mouse)
{
    if (!Valid(c)) return;
    const auto control = static_cast<Control>(c);
    if (IsStrikable(control) && (mouse == 0 || count % 2 == 0)) return;
    if (OnModelAnswer(control))
        TheProgram().answer.Click(control);
    else
        TheProgram().practice.Click(control);
}

// A mouse button down; true when the control keeps the pointer until the
// button is released, as a pressed tile or square does on the desktop.
EMSCRIPTEN_KEEPALIVE int pm_mouse_down(int c, int domButton)
{
    if (!Valid(c)) return 0;
    const auto control = static_cast<Control>(c);
    TheProgram().practice.MouseDown(control, ButtonOf(domButton));
    return IsSquare(control) || TileValue(control) != NO_TILE ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void pm_mouse_move(int c)
{
    if (Valid(c)) TheProgram().practice.MouseMove(static_cast<Control>(c));
}

// Touches: `finger` tells fingers apart, x and y are in the window's layout
// pixels. Each returns whether the gesture rules took the touch.
EMSCRIPTEN_KEEPALIVE int pm_touch_down(int finger, int c, double x, double y)
{
    if (!Valid(c)) return 0;
    return TheProgram().gestures.Down(finger, static_cast<Control>(c), {x, y}) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int pm_touch_move(int finger, int c, double x, double y)
{
    if (!Valid(c)) return 0;
    return TheProgram().gestures.Move(finger, static_cast<Control>(c), {x, y}) ? 1 : 0;
}

// `over`: the control under the finger as it lifts, -1 for none.
EMSCRIPTEN_KEEPALIVE int pm_touch_up(int finger, int c, double x, double y, int over)
{
    if (!Valid(c)) return 0;
    const Control under = Valid(over) ? static_cast<Control>(over) : Control::Form1;
    return TheProgram().gestures.Up(finger, static_cast<Control>(c), {x, y}, under) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void pm_touch_cancel(int finger) { TheProgram().gestures.Cancel(finger); }

// The timer the page started for the program has run out.
EMSCRIPTEN_KEEPALIVE void pm_timer() { TheProgram().gestures.LongPressDue(); }

}  // extern "C"
