// The layout of both windows as data: place, size, font, colour, caption,
// tab order and flags of every control. The Qt windows and the browser
// page build their controls from it.
#pragma once

#include "behaviour/controls.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pomurako {

enum class ControlKind : std::uint8_t {
    Window, Panel, Label, EditBox, Image, Bar, PushButton, SpeedButton, RadioGroup
};

enum class FontFace : std::uint8_t { Proportional, Monospaced };

struct FontStyle {
    FontFace face = FontFace::Proportional;
    int pixelSize = 12;
    bool bold = false;
    bool operator==(const FontStyle&) const = default;
};

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kBlue{0, 0, 255};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kOlive{128, 128, 0};

struct ControlLayout {
    Control id;
    std::string name;         // the component name, "Edit9"
    ControlKind kind;
    Control parent;           // the window or panel it sits in; itself for a window
    int left = 0, top = 0, width = 0, height = 0;  // a window: its client size
    FontStyle font;
    Rgb color = kBlack;       // text colour
    std::string caption;      // window title, caption, or initial text
    std::vector<std::string> items;  // radio group choices, first selected
    int tabOrder = -1;        // position in the window's tab chain; -1: none
    bool autoSize = false;    // labels and images that fit their content
    bool readOnly = false;
    bool focusable = true;
    bool hiddenAtStart = false;
    std::string hint;         // hover hint
    std::string accessibleName;  // what a screen reader names it; empty: its caption
    bool announces = false;   // a message whose new text a screen reader reads out
    bool wraps = false;       // a label whose caption breaks into lines within its width
};

struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};

// The items of a radio group `width` × `height` whose caption is
// `textHeight` tall: one column under the caption, the spare height split
// evenly between the items and what is left over shared above and below.
std::vector<Rect> RadioItemPlaces(int width, int height, int textHeight, int count);

// The height the page gives a radio group's caption: its line height.
int CaptionHeight(const FontStyle& font);

// How the same controls are arranged: the window as it is, or for a
// viewport too small for it (a phone), upright or on its side.
enum class Arrangement : std::uint8_t { Window, PhonePortrait, PhoneLandscape };

// Below this scale the window's text and targets are too small for a child.
inline constexpr double kSmallestWindowScale = 0.8;

// The arrangement for a viewport of `width` × `height` CSS pixels: the
// window wherever it fits at kSmallestWindowScale or more (or the size is
// unknown), otherwise the phone's, upright unless the viewport is wider
// than high.
Arrangement ArrangementFor(int width, int height);

// Every control of both windows, each window before its controls and each
// panel before what it holds. Every arrangement holds the same controls in
// the same order; only places, sizes, fonts and wrapping differ.
const std::vector<ControlLayout>& Layout(Arrangement a);
// The window's arrangement: what the desktop builds.
const std::vector<ControlLayout>& Layout();
const ControlLayout& LayoutOf(Control c, Arrangement a);
const ControlLayout& LayoutOf(Control c);

// The arrangement the shell shows now; the window's until a shell says
// otherwise. Whatever the core measures in window pixels follows it.
void Arrange(Arrangement a);
Arrangement ActiveArrangement();

// The control's place in its window's client pixels: the panels it stands
// in added to its own; in the active arrangement unless one is named.
Rect InWindow(Control c, Arrangement a);
Rect InWindow(Control c);

struct Pixel {
    int x = 0, y = 0;
    bool operator==(const Pixel&) const = default;
};

// A point of the practice window in arrangement `from`, at the same place of
// the same control in arrangement `to` (a choice: the same item's middle).
// For taps made on the start screen's picture, the window's arrangement,
// before the page knew its own. Outside the window: none.
std::optional<Pixel> SamePlace(Arrangement from, Arrangement to, Pixel p);

// The bubble the child's hint is said in (Window::SetHintSentence), over
// the message row of the practice window's panel `in` and pointing at the
// mascot. `body` is its largest: the bubble is as tall as its lines, from
// body.top, and never less than `leastHeight`, which covers the messages; the sentence breaks into lines `lineHeight` apart within the
// body's width less `padding` on each side. The tail runs from the body's
// side nearest `tip` to it. It covers the messages and, drawn under the
// rest of the panel, nothing else.
struct HintBubblePlace {
    Control in = Control::Panel1;
    Rect body;
    int leastHeight = 0;
    int padding = 0;
    FontStyle font;
    int lineHeight = 0;
    Pixel tip;
};
HintBubblePlace HintBubble(Arrangement a);
HintBubblePlace HintBubble();  // in the active arrangement

}  // namespace pomurako
