#include "behaviour/keyboard.h"

#include "behaviour/answer.h"
#include "behaviour/layout.h"
#include "behaviour/practice.h"

#include <algorithm>
#include <cmath>

namespace pomurako {

namespace {

bool InPracticeWindow(Control c) { return !InRange(c, Control::Form2, Control::Form2Button1); }

bool IsStop(Control c)
{
    const auto& order = FocusOrder();
    return std::find(order.begin(), order.end(), c) != order.end();
}

// A radio group's own arrows choose among its items.
bool IsChoice(Control c) { return LayoutOf(c).kind == ControlKind::RadioGroup; }

struct Centre {
    double x = 0, y = 0;
};

// In the window's layout pixels.
Centre CentreOf(Control c)
{
    const Rect r = InWindow(c);
    return {r.left + r.width / 2.0, r.top + r.height / 2.0};
}

}  // namespace

// The chain has no gaps: each stop goes at its own place.
const std::vector<Control>& FocusOrder()
{
    static const std::vector<Control> order = [] {
        std::vector<Control> ids;
        for (const ControlLayout& s : Layout()) {
            if (s.tabOrder < 0 || !InPracticeWindow(s.id)) continue;
            const auto at = static_cast<std::size_t>(s.tabOrder);
            if (ids.size() <= at) ids.resize(at + 1, Control::Form1);
            ids[at] = s.id;
        }
        return ids;
    }();
    return order;
}

KeyboardFocus::KeyboardFocus(PracticeBehaviour& practice, Window& window) : practice_(practice), window_(window) {}

bool KeyboardFocus::Press(Key key, Control focused, bool repeat)
{
    if (key == Key::Escape) {
        if (!answer_ || !answer_->Press(key)) return false;
        // The focus comes back to where it was on the practice window.
        if (!InPracticeWindow(focused) && last_ && window_.Reachable(*last_)) Land(*last_);
        return true;
    }
    // Inside the model answer the toolkit's own keys serve: it has one button.
    if (!InPracticeWindow(focused)) return false;

    if (key == Key::Tab || key == Key::ShiftTab) {
        shown_ = true;
        return Move(key, focused);
    }
    // Without the ring the other keys are the toolkit's, as for a mouse user.
    if (!shown_ || !IsStop(focused) || IsChoice(focused)) return false;
    if (key == Key::Enter || key == Key::Space) {
        // What a tap does: a tile is picked up, a square takes the tile
        // carried (or steps up), an upper digit is struck, a button clicks.
        // Held down, it acts once.
        if (!repeat) {
            practice_.TouchPress(focused);
            practice_.TouchTap(focused);
        }
        return true;
    }
    return Move(key, focused);
}

// From nothing, the keyboard starts at the big button: it poses.
bool KeyboardFocus::Move(Key key, Control from)
{
    std::optional<Control> to;
    if (!IsStop(from))
        to = role::BigButton;
    else if (key == Key::Tab || key == Key::ShiftTab)
        to = Next(from, key == Key::Tab);
    else
        to = Nearest(from, key);
    if (to && window_.Reachable(*to))
        Land(*to);
    else if (IsStop(from))
        Land(from);  // nowhere to go: the ring shows where the focus is
    else
        return false;
    return true;
}

void KeyboardFocus::Land(Control c)
{
    window_.MoveFocus(c);
    Focused(c);
}

void KeyboardFocus::Focused(Control c)
{
    if (IsStop(c)) last_ = c;
    if (!shown_ || ring_ == c) return;
    HideRing();
    if (!IsStop(c)) return;
    ring_ = c;
    window_.SetFocusRing(c, true);
}

void KeyboardFocus::Pointer()
{
    shown_ = false;
    HideRing();
}

void KeyboardFocus::HideRing()
{
    if (!ring_) return;
    window_.SetFocusRing(*ring_, false);
    ring_.reset();
}

// The next stop shown and enabled, round the window.
std::optional<Control> KeyboardFocus::Next(Control from, bool forward) const
{
    const auto& order = FocusOrder();
    const int n = static_cast<int>(order.size());
    const int at = static_cast<int>(std::find(order.begin(), order.end(), from) - order.begin());
    for (int step = 1; step < n; ++step) {
        const Control c = order[static_cast<std::size_t>(((at + (forward ? step : -step)) % n + n) % n)];
        if (window_.Reachable(c)) return c;
    }
    return std::nullopt;
}

// The stop nearest in the arrow's direction; one far to the side counts
// twice its distance, so that a row or a column is followed.
std::optional<Control> KeyboardFocus::Nearest(Control from, Key direction) const
{
    const Centre a = CentreOf(from);
    std::optional<Control> best;
    double bestScore = 0;
    for (Control c : FocusOrder()) {
        if (c == from || !window_.Reachable(c)) continue;
        const Centre b = CentreOf(c);
        const double dx = b.x - a.x, dy = b.y - a.y;
        double along = 0, aside = 0;
        switch (direction) {
        case Key::Right: along = dx, aside = dy; break;
        case Key::Left: along = -dx, aside = dy; break;
        case Key::Down: along = dy, aside = dx; break;
        case Key::Up: along = -dy, aside = dx; break;
        default: return std::nullopt;
        }
        if (along <= 0) continue;
        const double score = along + 2 * std::abs(aside);
        if (!best || score < bestScore) best = c, bestScore = score;
    }
    return best;
}

}  // namespace pomurako
