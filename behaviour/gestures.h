// Finger gestures over the practice window, from raw touches. A finger has
// no hover: the mouse rules that wait for a movement after the release
// would never fire. So touches on the controls that take them become
// presses, taps, long presses and lifts here; the others (push buttons,
// the big button, radio items, the model-answer window) are left to the
// toolkit's own tap.
#pragma once

#include "behaviour/controls.h"

namespace pomurako {

class PracticeBehaviour;

// In the window's layout pixels, whatever the scale it is drawn at.
struct Point {
    double x = 0, y = 0;
};

// A one-shot timer of the shell's; on time-out the shell calls LongPressDue.
class Timer {
public:
    virtual ~Timer() = default;
    virtual void Start(int ms) = 0;
    virtual void Stop() = 0;
};

inline constexpr int kLongPressMs = 500;
// A finger that went this far from where it came down slides; nearer, it taps.
inline constexpr double kSlideDistance = 10;

bool TakesTouch(Control c);

class TouchGestures {
public:
    TouchGestures(PracticeBehaviour& practice, Timer& timer);

    // One finger at a time counts: `finger` tells them apart. Each returns
    // whether the touch was taken here; one that was not is the toolkit's.
    bool Down(int finger, Control on, Point at);
    bool Move(int finger, Control on, Point at);
    // `over`: the control under the finger as it lifts; the window if none.
    bool Up(int finger, Control on, Point at, Control over);
    void Cancel(int finger);
    void LongPressDue();

private:
    void Reset();

    PracticeBehaviour& practice_;
    Timer& timer_;
    bool down_ = false;
    int finger_ = 0;
    Control pressed_ = Control::Form1;
    Point pressedAt_;
    bool slid_ = false;
    bool longPressed_ = false;
};

}  // namespace pomurako
