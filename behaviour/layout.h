// The layout of both windows as data: place, size, font, colour, caption,
// tab order and flags of every control. The Qt windows and the browser
// page build their controls from it.
#pragma once

#include "behaviour/controls.h"

#include <cstdint>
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
};

struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};

// The items of a radio group `width` × `height` whose caption is
// `textHeight` tall: one column under the caption, the spare height split
// evenly between the items and what is left over shared above and below.
std::vector<Rect> RadioItemPlaces(int width, int height, int textHeight, int count);

// Every control of both windows, each window before its controls and each
// panel before what it holds.
const std::vector<ControlLayout>& Layout();
const ControlLayout& LayoutOf(Control c);
// The control's place in its window's client pixels: the panels it stands
// in added to its own.
Rect InWindow(Control c);

}  // namespace pomurako
