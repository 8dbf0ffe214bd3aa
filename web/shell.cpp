// The browser page's side of the program: the practice window and the
// model-answer panel are elements of the page, made by the page's script
// from the layout table below. This file implements Window by calling into
// the page and hands the page's raw events to the behaviours: one entry
// per kind of event, and the one translator of the page's input.
#include "art/synth.h"
#include "behaviour/answer.h"
#include "behaviour/class_view.h"
#include "behaviour/controls.h"
#include "behaviour/gestures.h"
#include "behaviour/glyphs.h"
#include "behaviour/input.h"
#include "behaviour/keyboard.h"
#include "behaviour/kiroku.h"
#include "behaviour/kiroku_json.h"
#include "behaviour/kiroku_report.h"
#include "behaviour/kiroku_summary.h"
#include "behaviour/kiroku_view.h"
#include "behaviour/who.h"
#include "behaviour/layout.h"
#include "behaviour/local_time.h"
#include "behaviour/messages.h"
#include "behaviour/ports.h"
#include "behaviour/practice.h"
#include "behaviour/start.h"
#include "behaviour/teacher.h"
#include "behaviour/window.h"
#include "behaviour/worksheet.h"
#include "behaviour/writing.h"
#include "engine/engine.h"
#include "engine/options.h"
#include "handwriting/zinnia_recogniser.h"

#include <emscripten/emscripten.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
EM_JS(void, js_set_item_index, (int c, int i), { Module.page.setItemIndex(c, i); });
EM_JS(void, js_set_group_enabled, (int c, int enabled), { Module.page.setGroupEnabled(c, enabled !== 0); });
// True when the panel was hidden before.
EM_JS(int, js_show_model_answer, (), { return Module.page.showModelAnswer() ? 1 : 0; });
EM_JS(void, js_hide_model_answer, (), { Module.page.hideModelAnswer(); });
EM_JS(void, js_close_practice, (), { Module.page.closePractice(); });
EM_JS(void, js_move_focus, (int c), { Module.page.moveFocus(c); });
EM_JS(void, js_set_focus_ring, (int c, int shown), { Module.page.setFocusRing(c, shown !== 0); });
EM_JS(int, js_reachable, (int c), { return Module.page.reachable(c) ? 1 : 0; });
EM_JS(void, js_set_hint_frame, (int c, int shown), { Module.page.setHintFrame(c, shown !== 0); });
EM_JS(void, js_set_hint, (const char* sentence), { Module.page.setHint(UTF8ToString(sentence)); });
// The ink: `count` strokes, the i-th `lengths[i]` points long, as x, y pairs in `xy`.
EM_JS(void, js_show_ink, (const float* xy, const int* lengths, int count, int fadeMs), {
    const n = HEAP32.subarray(lengths >> 2, (lengths >> 2) + count);
    let points = 0;
    for (let i = 0; i < count; ++i) points += n[i];
    Module.page.showInk(HEAPF32.slice(xy >> 2, (xy >> 2) + 2 * points), Array.from(n), fadeMs);
});
// Each button's digit, its glyph and its place in the window.
EM_JS(void, js_offer_digits, (int best, int other, const char* bestGlyph, const char* otherGlyph, int x0, int y0,
                              int x1, int y1, int side), {
    Module.page.offerDigits([{digit: best, glyph: UTF8ToString(bestGlyph), left: x0, top: y0},
                             {digit: other, glyph: UTF8ToString(otherGlyph), left: x1, top: y1}], side);
});
EM_JS(void, js_withdraw_digits, (), { Module.page.withdrawDigits(); });
EM_JS(void, js_start_timer, (int ms), { Module.page.startTimer(ms); });
EM_JS(void, js_stop_timer, (), { Module.page.stopTimer(); });
EM_JS(int, js_hash_size, (), { return lengthBytesUTF8(location.hash) + 1; });
EM_JS(void, js_hash, (char* out, int size), { stringToUTF8(location.hash, out, size); });
// The page starts the store's transaction before returning.
EM_JS(void, js_keep_record, (const char* json), { if (Module.records) Module.records.add(UTF8ToString(json)); });
EM_JS(double, js_epoch_ms, (), { return Date.now(); });
EM_JS(int, js_utc_offset_minutes, (double ms), { return -new Date(ms).getTimezoneOffset(); });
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
    void SetChoiceIndex(Choice choice, int index) override { js_set_item_index(Index(role::ChoiceGroup(choice)), index); }
    void SetChoiceEnabled(Choice choice, bool enabled) override
    {
        js_set_group_enabled(Index(role::ChoiceGroup(choice)), enabled ? 1 : 0);
    }

    // Only the model-answer panel is revealed and concealed.
    bool Reveal() override { return js_show_model_answer() != 0; }
    void Conceal() override { js_hide_model_answer(); }
    void Close() override { js_close_practice(); }
    void MoveFocus(Control c) override { js_move_focus(Index(c)); }
    void SetFocusRing(Control c, bool shown) override { js_set_focus_ring(Index(c), shown ? 1 : 0); }
    bool Reachable(Control c) const override { return js_reachable(Index(c)) != 0; }
    void SetHintFrame(Control c, bool shown) override { js_set_hint_frame(Index(c), shown ? 1 : 0); }
    void SetHintSentence(const std::string& sentence) override { js_set_hint(sentence.c_str()); }

    void ShowInk(const std::vector<Stroke>& strokes) override
    {
        std::vector<float> xy;
        std::vector<int> lengths;
        for (const Stroke& s : strokes) {
            lengths.push_back(static_cast<int>(s.size()));
            for (const InkPoint& p : s) {
                xy.push_back(static_cast<float>(p.x));
                xy.push_back(static_cast<float>(p.y));
            }
        }
        js_show_ink(xy.data(), lengths.data(), static_cast<int>(lengths.size()), kInkFadeMs);
    }

    void OfferDigits(Control square, int best, int other) override
    {
        const auto places = OfferButtons(square);
        js_offer_digits(best, other, DigitGlyph(best).c_str(), DigitGlyph(other).c_str(), places[0].left,
                        places[0].top, places[1].left, places[1].top, kOfferSide);
    }

    void WithdrawDigits() override { js_withdraw_digits(); }
};

class PageTimer final : public Timer {
public:
    void Start(int ms) override { js_start_timer(ms); }
    void Stop() override { js_stop_timer(); }
};

std::string AddressHash()
{
    const int size = js_hash_size();
    std::string hash(static_cast<std::size_t>(size), '\0');
    js_hash(hash.data(), size);
    hash.resize(static_cast<std::size_t>(size - 1));
    return hash;
}

// The address as the start options read it; a wrong one still opens what
// it asks for (ParseAddress).
ParsedOptions AddressParsed() { return ParseAddress(AddressHash()); }

// The child's rows, read by the page from its store before the drill
// starts when the options want them (ReadsRecords).
std::vector<KirokuRow>& ChildRowsGiven()
{
    static std::vector<KirokuRow> rows;
    return rows;
}

// The child chosen on the page when the address named none.
std::string& ChosenChild()
{
    static std::string child;
    return child;
}

class PageSettings final : public Settings {
public:
    StartSettings Start() const override
    {
        const StartOptions options = AddressParsed().options;
        StartSettings start = SettingsFrom(options);
        if (start.child.empty()) start.child = ChosenChild();
        TakeRecords(start, options, ChildRowsGiven());
        return start;
    }
};

// Each judgement, diagnosed, to the page's store.
class PageRecords final : public Records {
public:
    void Add(const JudgementRecord& record) override { js_keep_record(RowJson(MakeRow(record)).c_str()); }
};

// The local time with the offset the browser's own Date reports.
class PageClock final : public Clock {
public:
    std::string LocalTime() const override
    {
        const double ms = js_epoch_ms();
        return LocalTimeText(static_cast<std::int64_t>(std::floor(ms / 1000)), js_utc_offset_minutes(ms) * 60LL);
    }

    double Seconds() const override { return steady_.Seconds(); }

private:
    SystemClock steady_;
};

struct Program {
    ExerciseState state;
    ClockRandomSource random;
    PageWindow window;
    PageTimer timer;
    PageSettings settings;
    PageRecords records;
    PageClock clock;
    PracticeBehaviour practice{state, random, window, settings, records, clock};
    ModelAnswerBehaviour answer{state, window};
    TouchGestures gestures{practice, timer};
    KeyboardFocus keys{practice, window};
    RawInput input{practice, gestures, keys};
    // Zinnia over the digits model built in; without it a finger taps,
    // holds and carries only. write=off is the practice's to honour.
    handwriting::ZinniaRecogniser recogniser;
    std::unique_ptr<Writing> writing;

    Program()
    {
        practice.SetModelAnswer(&answer);
        keys.SetModelAnswer(&answer);
        input.SetModelAnswer(&answer);
        if (recogniser.Ready()) {
            writing = std::make_unique<Writing>(practice, window, recogniser, timer);
            input.SetWriting(writing.get());
        }
    }
};

Program& TheProgram()
{
    static Program program;
    return program;
}

bool Valid(int c) { return c >= 0 && c < kControlCount; }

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

void AppendField(std::string& out, const char* key, const std::string& value)
{
    out += ",\"";
    out += key;
    out += "\":";
    AppendJsonString(out, value);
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

std::string LayoutJson(Arrangement a)
{
    std::string out = "[";
    bool first = true;
    for (const ControlLayout& s : Layout(a)) {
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
            AppendJsonString(out, s.items[i]);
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
        AppendField(out, "wraps", s.wraps);
        // A square takes taps, never typing: no on-screen keyboard for it.
        AppendField(out, "square", IsSquare(s.id));
        AppendField(out, "verdict", s.id == role::VerdictPicture);
        out += '}';
    }
    out += ']';
    return out;
}

// The teacher's form as the page last handed it, field by field.
TeacherForm& TeacherFormGiven()
{
    static TeacherForm form;
    return form;
}

}  // namespace

}  // namespace pomurako

using namespace pomurako;

namespace {
art::Sound& SoundSamples()
{
    static art::Sound samples;
    return samples;
}
}  // namespace

namespace {

// The child whose name the last export's file carries.
std::string& CsvChild()
{
    static std::string child;
    return child;
}

// --- the class view: the files a teacher picked or dropped, kept here
// between calls so that a sort reads nothing again.
struct ClassState {
    std::vector<CsvFile> files;
    MergedRows merged;
    ClassTable table;
};
ClassState& TheClass()
{
    static ClassState state;
    return state;
}

std::string ClassViewJson()
{
    const ClassState& c = TheClass();
    return ClassJson(c.table, ClassNotice(c.merged, 8), static_cast<int>(c.files.size()));
}

}  // namespace

extern "C" {

// The layout table of an arrangement (0, the window's, when none is named).
EMSCRIPTEN_KEEPALIVE const char* pm_layout(int arrangement)
{
    // Each written when first asked for: a page on a desktop never needs a phone's.
    static std::string json[3];
    const int i = arrangement >= 0 && arrangement < 3 ? arrangement : 0;
    if (json[i].empty()) json[i] = LayoutJson(static_cast<Arrangement>(i));
    return json[i].c_str();
}

// Where the hint's bubble goes in the arrangement shown (HintBubble).
EMSCRIPTEN_KEEPALIVE const char* pm_hint_place()
{
    static std::string json;
    const HintBubblePlace b = HintBubble();
    json = "{\"in\":" + std::to_string(Index(b.in));
    AppendField(json, "left", b.body.left);
    AppendField(json, "top", b.body.top);
    AppendField(json, "width", b.body.width);
    AppendField(json, "height", b.body.height);
    AppendField(json, "leastHeight", b.leastHeight);
    AppendField(json, "padding", b.padding);
    AppendField(json, "px", b.font.pixelSize);
    AppendField(json, "lineHeight", b.lineHeight);
    AppendField(json, "tipX", b.tip.x);
    AppendField(json, "tipY", b.tip.y);
    AppendField(json, "after", Index(role::MarksMessage));
    json += '}';
    return json.c_str();
}

// The viewport is `width` × `height` CSS pixels: the arrangement for it, as
// pm_layout numbers it, made the active one.
EMSCRIPTEN_KEEPALIVE int pm_arrange(int width, int height)
{
    const Arrangement a = ArrangementFor(width, height);
    Arrange(a);
    return static_cast<int>(a);
}

// A tap made on the start screen's picture (the window's arrangement) at the
// same place of the arrangement shown: x * 65536 + y, or -1 outside.
EMSCRIPTEN_KEEPALIVE int pm_same_place(int x, int y)
{
    const auto p = SamePlace(Arrangement::Window, ActiveArrangement(), {x, y});
    return p ? p->x * 65536 + p->y : -1;
}

// After the page has built its elements: the practice window's creation.
EMSCRIPTEN_KEEPALIVE void pm_start() { TheProgram().practice.FormCreate(); }

// Every pointer event the page sees on a control, raw: `phase` as
// PointerPhase (down, move, up, cancel, click), `by` as Pointing (0 a
// mouse, 1 a finger, 2 a pen), `domButton` as the DOM numbers it, `clicks` the event's count (a
// double click's second click is 2; 0 where the DOM does not count),
// `finger` the pointer's id, x and y in the window's layout pixels, `over`
// the control under a lifting finger (-1: none). Returns 1 when the drill
// took the touch, plus 2 when the control keeps the pointer until release.
EMSCRIPTEN_KEEPALIVE int pm_pointer_event(int phase, int by, int c, int domButton, int clicks, int finger,
                                          double x, double y, int over)
{
    if (phase < 0 || phase > static_cast<int>(PointerPhase::Click)) return 0;
    PointerEvent e;
    e.phase = static_cast<PointerPhase>(phase);
    // A finger's cancel ends its gesture wherever the finger is.
    if (!Valid(c) && e.phase != PointerPhase::Cancel) return 0;
    e.by = by == 2 ? Pointing::Pen : by ? Pointing::Touch : Pointing::Mouse;
    e.on = Valid(c) ? static_cast<Control>(c) : Control::Form1;
    e.button = ButtonOf(domButton);
    e.clicks = clicks;
    e.finger = finger;
    e.at = {x, y};
    e.over = Valid(over) ? static_cast<Control>(over) : Control::Form1;
    const PointerReply reply = TheProgram().input.Pointer(e);
    return (reply.taken ? 1 : 0) | (reply.keepsPointer ? 2 : 0);
}

// A key, numbered as Key, on the control with the focus (-1: none, the
// page itself); `repeat` when held down. True when the program took it.
EMSCRIPTEN_KEEPALIVE int pm_key(int key, int focused, int repeat)
{
    if (key < 0 || key > static_cast<int>(Key::Escape)) return 0;
    const Control on = Valid(focused) ? static_cast<Control>(focused) : Control::Form1;
    return TheProgram().input.Press(static_cast<Key>(key), on, repeat != 0) ? 1 : 0;
}

// The focus moved to a control (-1: to none of them).
EMSCRIPTEN_KEEPALIVE void pm_focus(int c) { TheProgram().input.Focused(Valid(c) ? static_cast<Control>(c) : Control::Form1); }

// A mouse button, a finger or a pen went down (not on an offered digit).
EMSCRIPTEN_KEEPALIVE void pm_pointer() { TheProgram().input.PointerWentDown(); }

// A tap on one of the two digits offered.
EMSCRIPTEN_KEEPALIVE void pm_pick_digit(int digit) { TheProgram().input.PickDigit(digit); }

// The timer the page started for the program has run out.
EMSCRIPTEN_KEEPALIVE void pm_timer() { TheProgram().input.TimerDue(); }

// --- the きろく view. Rows come as the JSON array the page's store holds;
// texts returned stay valid until the next call of the same function.

// {"kiroku":bool,"child":"…","records":bool,"notice":"…"}: what the
// address asks for; records: the drill wants the child's rows before it
// starts (pm_child_rows); notice is "" unless the address was wrong.
EMSCRIPTEN_KEEPALIVE const char* pm_options()
{
    static std::string json;
    const ParsedOptions parsed = AddressParsed();
    json = parsed.options.kiroku ? "{\"kiroku\":true," : "{\"kiroku\":false,";
    json += parsed.options.teacher ? "\"teacher\":true,\"child\":" : "\"teacher\":false,\"child\":";
    AppendJsonString(json, parsed.options.child);
    json += ReadsRecords(parsed.options) ? ",\"records\":true" : ",\"records\":false";
    json += ",\"notice\":";
    AppendJsonString(json, parsed.error.empty() ? std::string() : AddressNotice(parsed.errorJapanese));
    json += '}';
    return json.c_str();
}

// The child's stored rows, as JSON, when the address wants them.
EMSCRIPTEN_KEEPALIVE void pm_child_rows(const char* rows)
{
    auto parsed = RowsFromJson(rows);
    ChildRowsGiven() = parsed ? std::move(*parsed) : std::vector<KirokuRow>{};
}

// --- who is practising, asked before the drill when the address names no child

// rows: one row per child holding its latest time, as the page's store keeps
// rows. {"ask":bool,"question":"…","newName":"…","add":"…","tiles":[{"child":"…","label":"…"}]}
EMSCRIPTEN_KEEPALIVE const char* pm_who(const char* rows, int childNamed)
{
    static std::string json;
    std::vector<ChildLatest> latest;
    if (const auto parsed = RowsFromJson(rows))
        for (const KirokuRow& r : *parsed) latest.push_back({r.Child, r.Time});
    const WhoQuestion question = AskWho(latest, childNamed != 0);
    const WhoTexts& texts = TextsOfWho();
    json = question.ask ? "{\"ask\":true,\"question\":" : "{\"ask\":false,\"question\":";
    AppendJsonString(json, texts.question);
    json += ",\"newName\":";
    AppendJsonString(json, texts.newName);
    json += ",\"add\":";
    AppendJsonString(json, texts.add);
    json += ",\"tiles\":[";
    for (std::size_t i = 0; i < question.tiles.size(); ++i) {
        json += i ? ",{\"child\":" : "{\"child\":";
        AppendJsonString(json, question.tiles[i].child);
        json += ",\"label\":";
        AppendJsonString(json, question.tiles[i].label);
        json += '}';
    }
    json += "]}";
    return json.c_str();
}

// {"name":"…","refusal":"…"}: a typed name as the drill takes it.
EMSCRIPTEN_KEEPALIVE const char* pm_new_name(const char* typed)
{
    static std::string json;
    const NewName name = CheckNewName(typed);
    json = "{\"name\":";
    AppendJsonString(json, name.name);
    json += ",\"refusal\":";
    AppendJsonString(json, name.refusal);
    json += '}';
    return json.c_str();
}

// The drill's records go to this child from its start on.
EMSCRIPTEN_KEEPALIVE void pm_choose_child(const char* child)
{
    ChosenChild() = ValidChildName(child) ? child : std::string();
}

// The page's title while the drill writes the child's records.
EMSCRIPTEN_KEEPALIVE const char* pm_drill_title(const char* child)
{
    static std::string title;
    title = DrillTitle(LayoutOf(Control::Form1).caption, child);
    return title.c_str();
}

// {"bye":"…","again":"…"}: the page's goodbye after おしまい.
EMSCRIPTEN_KEEPALIVE const char* pm_goodbye_texts()
{
    static std::string json;
    const GoodbyeTexts& texts = TextsOfGoodbye();
    json = "{\"bye\":";
    AppendJsonString(json, texts.bye);
    json += ",\"again\":";
    AppendJsonString(json, texts.again);
    json += '}';
    return json.c_str();
}

// The goodbye's button: the drill from its first problem again.
EMSCRIPTEN_KEEPALIVE void pm_again() { TheProgram().practice.Button12Click(); }

EMSCRIPTEN_KEEPALIVE const char* pm_child_label(const char* child)
{
    static std::string label;
    label = ChildLabel(child);
    return label.c_str();
}

// The local date, 2026-12-16.
EMSCRIPTEN_KEEPALIVE const char* pm_today()
{
    static std::string date;
    date = PageClock().LocalTime().substr(0, 10);
    return date.c_str();
}

// span: an index of kSpans (this week, four weeks, this term, all).
Span SpanOf(int span)
{
    constexpr int count = static_cast<int>(std::size(kSpans));
    return kSpans[span < 0 || span >= count ? 0 : span];
}

// The first date of the span; "" for all.
EMSCRIPTEN_KEEPALIVE const char* pm_span_start(const char* today, int span)
{
    static std::string date;
    date = SpanStart(today, SpanOf(span));
    return date.c_str();
}

// The report of one child's rows in time order, at most labels dates under
// the chart's bars; "" when the rows are unreadable.
EMSCRIPTEN_KEEPALIVE const char* pm_kiroku_report(const char* rows, const char* child, const char* today, int span,
                                                  int labels)
{
    static std::string json;
    const auto parsed = RowsFromJson(rows);
    json = parsed ? ReportJson(Summarise(*parsed, today, SpanOf(span)), child, today, SpanOf(span), labels)
                  : std::string{};
    return json.c_str();
}

// The child's printed sheet from its rows (time order), as WorksheetJson
// lays it out; count 0 for the sheet's own. "" when the rows are unreadable.
EMSCRIPTEN_KEEPALIVE const char* pm_worksheet(const char* rows, const char* child, const char* today, int count)
{
    static std::string json;
    static ClockRandomSource random;
    const auto parsed = RowsFromJson(rows);
    if (!parsed) {
        json.clear();
        return json.c_str();
    }
    WorksheetRequest request{.child = child, .rows = *parsed, .options = AddressParsed().options, .today = today};
    request.options.count = count;
    json = WorksheetJson(MakeWorksheet(request, random));
    return json.c_str();
}

// One field of the teacher's form, by its name, as the page's control holds it.
EMSCRIPTEN_KEEPALIVE void pm_teacher_value(const char* name, const char* value)
{
    TeacherForm& form = TeacherFormGiven();
    for (auto& [field, given] : form)
        if (field == name) {
            given = value;
            return;
        }
    form.emplace_back(name, value);
}

// What the form given shows with the site's address as typed:
// {"base","link","words","message","carryLabel"}.
EMSCRIPTEN_KEEPALIVE const char* pm_teacher_view(const char* typed)
{
    static std::string json;
    const TeacherView view = ViewTeacherForm(TeacherFormGiven(), typed);
    json.clear();
    for (const auto& [key, value] : {std::pair<const char*, std::string_view>{"base", view.base},
                                     {"link", view.link},
                                     {"words", view.words},
                                     {"message", view.message},
                                     {"carryLabel", view.carryLabel}}) {
        json += json.empty() ? "{\"" : ",\"";
        json += key;
        json += "\":";
        AppendJsonString(json, std::string(value));
    }
    json += '}';
    return json.c_str();
}

// The page's texts and its form: {"title",…,"fields":[{"name","type","label","items":[{"words","value"}]}]}.
EMSCRIPTEN_KEEPALIVE const char* pm_teacher_texts()
{
    static std::string json;
    if (!json.empty()) return json.c_str();
    const auto text = [](const char* key, std::string_view value) {
        std::string part = "\"" + std::string(key) + "\":";
        AppendJsonString(part, std::string(value));
        return part + ",";
    };
    static constexpr const char* kTypes[] = {"choice", "number", "check", "text"};
    std::string fields = "\"fields\":[";
    for (const TeacherField& f : TeacherFields()) {
        if (fields.back() != '[') fields += ',';
        fields += "{" + text("name", f.name) + text("type", kTypes[static_cast<int>(f.type)]) +
                  text("label", f.label) + "\"items\":[";
        for (const TeacherItem& item : f.items) {
            if (fields.back() != '[') fields += ',';
            fields += "{" + text("words", item.words) + "\"value\":";
            AppendJsonString(fields, item.value);
            fields += '}';
        }
        fields += "]}";
    }
    fields += "]}";
    json = "{" + text("title", kTeacherTitle) + text("link", kTeacherLink) + text("copy", kTeacherCopy) +
           text("print", kTeacherPrint) + text("copied", kTeacherCopied) + text("base", kTeacherBase) +
           text("baseExample", kTeacherBaseExample) + text("baseHint", kTeacherBaseHint) +
           text("noCode", kTeacherNoCode) + fields;
    return json.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* pm_kiroku_texts()
{
    static const std::string json = KirokuTextsJson();
    return json.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* pm_delete_question(const char* child)
{
    static std::string text;
    text = DeleteQuestion(child);
    return text.c_str();
}

// The name of the file pm_kiroku_csv made last.
EMSCRIPTEN_KEEPALIVE const char* pm_csv_file_name(const char* today)
{
    static std::string name;
    name = CsvFileName(CsvChild(), today);
    return name.c_str();
}

// The name a printed report is saved under, as a PDF.
EMSCRIPTEN_KEEPALIVE const char* pm_pdf_file_name(const char* child, const char* today)
{
    static std::string name;
    name = PdfFileName(child, today);
    return name.c_str();
}

// The export of the rows; "" when they are unreadable.
EMSCRIPTEN_KEEPALIVE const char* pm_kiroku_csv(const char* rows)
{
    static std::string csv;
    const auto parsed = RowsFromJson(rows);
    csv = parsed ? Csv(*parsed) : std::string{};
    CsvChild() = parsed ? CsvFileChild(*parsed) : std::string{};
    return csv.c_str();
}

// One more file: its bytes as they are (size of them), or why it could not
// be read (1: unreadable, 2: too large) with none.
EMSCRIPTEN_KEEPALIVE void pm_class_add(const char* name, const char* bytes, int size, int problem)
{
    CsvFile file{.Name = name, .Text = {}, .Problem = {}};
    if (problem == 1) file.Problem = kClassUnreadable;
    else if (problem == 2 || size < 0 || static_cast<std::size_t>(size) > kClassLargestFile) file.Problem = kClassTooLarge;
    else file.Text.assign(bytes, static_cast<std::size_t>(size));
    TheClass().files.push_back(std::move(file));
}

// Every file added so far merged into the table, as JSON to draw.
EMSCRIPTEN_KEEPALIVE const char* pm_class_table(const char* today)
{
    static std::string json;
    ClassState& c = TheClass();
    c.merged = MergeCsvFiles(c.files);
    c.table = MakeClassTable(c.merged.Rows, today);
    json = ClassViewJson();
    return json.c_str();
}

// A click on a column's header; the table again.
EMSCRIPTEN_KEEPALIVE const char* pm_class_sort(int column)
{
    static std::string json;
    ClickClassColumn(TheClass().table, column);
    json = ClassViewJson();
    return json.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* pm_class_csv()
{
    static std::string csv;
    csv = Csv(TheClass().merged.Rows);
    return csv.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* pm_class_file_name(const char* today)
{
    static std::string name;
    name = ClassCsvFileName(today);
    return name.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* pm_class_texts()
{
    static const std::string json = ClassTextsJson();
    return json.c_str();
}

// The sound the program plays by that bare file name, synthesised by the
// desktop's own code: its count of samples (16-bit mono at
// pm_sound_rate()), which pm_sound_samples() then holds; 0 when there is
// no such sound.
EMSCRIPTEN_KEEPALIVE int pm_sound(const char* name)
{
    SoundSamples() = art::SoundSamples(name);
    return static_cast<int>(SoundSamples().size());
}
EMSCRIPTEN_KEEPALIVE const std::int16_t* pm_sound_samples() { return SoundSamples().data(); }
EMSCRIPTEN_KEEPALIVE int pm_sound_rate() { return art::kSampleRate; }

}  // extern "C"
