// The keyboard's way through the practice window: which control comes
// next, what Enter and Space do on each, and where the focus ring shows.
// The shells hand in raw keys with the control that holds the toolkit's
// focus; the toolkit keeps the focus itself (so a screen reader names the
// control, and a square takes typed digits), the ring is drawn by the shell
// where this says.
#pragma once

#include "behaviour/controls.h"
#include "behaviour/window.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace pomurako {

class ModelAnswerBehaviour;
class PracticeBehaviour;

enum class Key : std::uint8_t { Tab, ShiftTab, Left, Right, Up, Down, Enter, Space, Escape };

// The stops of the practice window in Tab order: the layout table's tab
// chain, a radio group being one stop.
const std::vector<Control>& FocusOrder();

class KeyboardFocus {
public:
    KeyboardFocus(PracticeBehaviour& practice, Window& window);

    // The model-answer window is made after the practice window.
    void SetModelAnswer(ModelAnswerBehaviour* answer) { answer_ = answer; }

    // A key pressed while `focused` holds the toolkit's focus (the window
    // itself when no control does); `repeat` when the key is held down.
    // True when taken; a key not taken is the toolkit's own.
    bool Press(Key key, Control focused, bool repeat = false);
    // The toolkit's focus moved, by any means: the ring follows it.
    void Focused(Control c);
    // A mouse button, finger or pen went down: the ring goes until the
    // keyboard moves the focus again.
    void Pointer();

    bool RingShown() const { return ring_.has_value(); }

private:
    bool Move(Key key, Control from);
    void Land(Control c);
    void HideRing();
    std::optional<Control> Next(Control from, bool forward) const;
    std::optional<Control> Nearest(Control from, Key direction) const;

    PracticeBehaviour& practice_;
    Window& window_;
    ModelAnswerBehaviour* answer_ = nullptr;
    bool shown_ = false;  // the keyboard moved the focus since the last pointer press
    std::optional<Control> ring_;  // where the ring shows; none while hidden
    std::optional<Control> last_;  // the practice window's control the focus was last on
};

}  // namespace pomurako
