// The browser page's side of the program: the practice window and the
// model-answer panel are elements of the page, made by page.js from the
// layout table below. This file implements Window by calling into the page
// and hands the page's events to the two behaviours.
#include "behaviour/answer.h"
#include "behaviour/controls.h"
#include "behaviour/glyphs.h"
#include "behaviour/layout.h"
#include "behaviour/practice.h"
#include "behaviour/window.h"
#include "engine/engine.h"

#include <emscripten/emscripten.h>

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
// clang-format on

class PageWindow final : public Window {
public:
    void SetAnswer(ModelAnswerBehaviour* answer) { answer_ = answer; }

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
        const std::string reason = status == 1 ? "ファイルが見つかりません。" : "画像として読み込めません。";
        js_show_error(("画像ファイルを読み込めませんでした。\n" + bareName + "\n" + reason).c_str());
        return false;
    }

    void SetCursor(Cursor cursor) override { js_set_cursor(cursor == Cursor::Drag ? 1 : 0); }
    void PlaySound(const std::string& bareName) override { js_play_sound(bareName.c_str()); }

    int ChoiceIndex(Choice choice) const override { return js_item_index(Index(role::ChoiceGroup(choice))); }

    void ShowModelAnswer() override
    {
        if (js_show_model_answer() != 0 && answer_) answer_->FormShow();
    }

    void HideModelAnswer() override { js_hide_model_answer(); }
    void ClosePractice() override { js_close_practice(); }

private:
    ModelAnswerBehaviour* answer_ = nullptr;
};

struct Program {
    ExerciseState state;
    ClockRandomSource random;
    PageWindow window;
    PracticeBehaviour practice{state, random, window};
    ModelAnswerBehaviour answer{state, window};

    Program() { window.SetAnswer(&answer); }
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
        AppendField(out, "tabOrder", s.tabOrder);
        AppendField(out, "autoSize", s.autoSize);
        AppendField(out, "readOnly", s.readOnly);
        AppendField(out, "focusable", s.focusable);
        AppendField(out, "hidden", s.hiddenAtStart);
        AppendField(out, "hint", s.hint);
        AppendField(out, "accessibleName", s.accessibleName);
        AppendField(out, "announces", s.announces);
        // What the page must treat differently: the pointer is held by a
        // pressed tile or square, and touches on these become taps and lifts.
        AppendField(out, "square", IsSquare(s.id));
        AppendField(out, "tile", TileValue(s.id) != NO_TILE);
        AppendField(out, "strikable", IsStrikable(s.id));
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

EMSCRIPTEN_KEEPALIVE void pm_click(int c)
{
    if (!Valid(c)) return;
    const auto control = static_cast<Control>(c);
    if (OnModelAnswer(control))
        TheProgram().answer.Click(control);
    else
        TheProgram().practice.Click(control);
}

EMSCRIPTEN_KEEPALIVE void pm_mouse_down(int c, int domButton)
{
    if (Valid(c)) TheProgram().practice.MouseDown(static_cast<Control>(c), ButtonOf(domButton));
}

EMSCRIPTEN_KEEPALIVE void pm_mouse_move(int c)
{
    if (Valid(c)) TheProgram().practice.MouseMove(static_cast<Control>(c));
}

EMSCRIPTEN_KEEPALIVE void pm_touch_press(int c)
{
    if (Valid(c)) TheProgram().practice.TouchPress(static_cast<Control>(c));
}

EMSCRIPTEN_KEEPALIVE void pm_touch_tap(int c)
{
    if (Valid(c)) TheProgram().practice.TouchTap(static_cast<Control>(c));
}

EMSCRIPTEN_KEEPALIVE void pm_touch_long_press(int c)
{
    if (Valid(c)) TheProgram().practice.TouchLongPress(static_cast<Control>(c));
}

EMSCRIPTEN_KEEPALIVE void pm_touch_lift(int c)
{
    if (Valid(c)) TheProgram().practice.TouchLift(static_cast<Control>(c));
}

}  // extern "C"
