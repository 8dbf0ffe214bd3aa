// The one way in for raw input from any shell. A shell reports what its
// toolkit saw, untranslated: a pointer going down, moving, lifting or
// clicking on a control, with the click's count and whether a mouse or a
// finger made it; a key with the control that has the focus; the focus
// moving; its timer running out. Everything a shell would otherwise have to
// decide is decided here: which click of a double click counts, whether a
// pressed control keeps the pointer, which touches are the drill's, and
// which window an event belongs to.
#pragma once

#include "behaviour/controls.h"
#include "behaviour/gestures.h"
#include "behaviour/keyboard.h"

namespace pomurako {

class ModelAnswerBehaviour;
class PracticeBehaviour;
class Writing;

// A pen counts as a finger for the gestures: neither has a hover. Both
// may write; a mouse never does.
enum class Pointing : std::uint8_t { Mouse, Touch, Pen };

enum class PointerPhase : std::uint8_t { Down, Move, Up, Cancel, Click };

struct PointerEvent {
    PointerPhase phase = PointerPhase::Click;
    Pointing by = Pointing::Mouse;
    // The control the toolkit gave the event to; the window for its bare
    // background.
    Control on = Control::Form1;
    MouseButton button = MouseButton::Left;  // Down by a mouse
    // Down and Click: which click of a quick run this is, 2 for a double
    // click's second; 0 for a press the toolkit does not count, or a click
    // made by a key or a script.
    int clicks = 1;
    int finger = 0;  // a touch's: tells fingers apart
    Point at;        // a touch's: in the window's layout pixels
    // Up by a touch: the control under the finger as it lifts.
    Control over = Control::Form1;
};

struct PointerReply {
    // A touch the drill took; one not taken is the toolkit's to act on
    // (a push button's tap, a radio item's).
    bool taken = false;
    // Down: the control keeps the pointer until its button is released,
    // the moves included, wherever the pointer goes meanwhile.
    bool keepsPointer = false;
};

// Whether a mouse press on this control keeps the pointer: a tile carried
// by dragging, a square stepped.
bool KeepsPointer(Control c);
// Whether a click reaches the handlers. A click by a finger on a control
// whose touches are the gesture rules' is theirs; the second click of a
// double click on a picture is a double click, not a click.
bool Clicks(Control c, Pointing by, int clicks);

class RawInput {
public:
    RawInput(PracticeBehaviour& practice, TouchGestures& gestures, KeyboardFocus& keys);

    // The model-answer window is made after the practice window.
    void SetModelAnswer(ModelAnswerBehaviour* answer) { answer_ = answer; }
    // Writing by hand, where the shell has a recogniser; without it a
    // finger taps, holds and carries only.
    void SetWriting(Writing* writing) { writing_ = writing; }

    PointerReply Pointer(const PointerEvent& e);
    // A key pressed while `focused` has the toolkit's focus (the window when
    // no control does); `repeat` when held down. True when taken.
    bool Press(Key key, Control focused, bool repeat = false);
    // The toolkit's focus moved, by any means.
    void Focused(Control c);
    // A mouse button, finger or pen went down anywhere, on a control or not
    // (an offered digit's button excepted: its tap is PickDigit).
    void PointerWentDown();
    // The shell's one-shot Timer has run out.
    void TimerDue();
    // A tap on one of the two digits Window::OfferDigits showed.
    void PickDigit(int digit);

private:
    PracticeBehaviour& practice_;
    TouchGestures& gestures_;
    KeyboardFocus& keys_;
    ModelAnswerBehaviour* answer_ = nullptr;
    Writing* writing_ = nullptr;
};

}  // namespace pomurako
