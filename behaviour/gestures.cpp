#include "behaviour/gestures.h"

#include "behaviour/layout.h"
#include "behaviour/practice.h"

#include <cmath>

namespace pomurako {

bool TakesTouch(Control c)
{
    if (InRange(c, Control::Form2, Control::Form2Button1)) return false;
    switch (LayoutOf(c).kind) {
    case ControlKind::PushButton: return TileValue(c) != NO_TILE;
    case ControlKind::SpeedButton:
    case ControlKind::RadioGroup: return false;
    default: return true;
    }
}

TouchGestures::TouchGestures(PracticeBehaviour& practice, Timer& timer) : practice_(practice), timer_(timer) {}

void TouchGestures::Reset()
{
    timer_.Stop();
    down_ = slid_ = longPressed_ = false;
}

bool TouchGestures::Down(int finger, Control on, Point at)
{
    if (down_ && finger != finger_) return true;  // a second finger is ignored
    if (!TakesTouch(on)) return false;
    Reset();
    down_ = true;
    finger_ = finger;
    pressed_ = on;
    pressedAt_ = at;
    timer_.Start(kLongPressMs);
    practice_.TouchPress(on);
    return true;
}

// Moves and the lift belong to the control the finger went down on; a
// finger over anything else, or not yet down, is no hover.
bool TouchGestures::Move(int finger, Control on, Point at)
{
    if (!down_) return TakesTouch(on);
    if (finger != finger_ || on != pressed_) return true;
    if (!slid_ && std::hypot(at.x - pressedAt_.x, at.y - pressedAt_.y) >= kSlideDistance) {
        slid_ = true;
        timer_.Stop();
    }
    return true;
}

bool TouchGestures::Up(int finger, Control on, Point at, Control over)
{
    if (!down_) return TakesTouch(on);
    if (finger != finger_ || on != pressed_) return true;
    Move(finger, on, at);
    const bool slid = slid_, longPressed = longPressed_;
    const Control pressed = pressed_;
    Reset();
    // A press held still is a tap too, unless it already stepped a square.
    if (slid)
        practice_.TouchLift(over);
    else if (!longPressed)
        practice_.TouchTap(pressed);
    return true;
}

void TouchGestures::Cancel(int finger)
{
    if (down_ && finger == finger_) Reset();
}

void TouchGestures::LongPressDue()
{
    if (!down_ || slid_ || !IsSquare(pressed_)) return;
    longPressed_ = true;
    practice_.TouchLongPress(pressed_);
}

}  // namespace pomurako
