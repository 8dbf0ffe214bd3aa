// Writing a digit with a finger or a pen over a square, as in a notebook.
// A drawing belongs to the control where its first stroke starts: an answer
// or mark square (read by the Recogniser) or a strikable upper digit (a
// slash strikes it). It is finished when the finger lifts and does not come
// back within kWritePauseMs, or when the next drawing starts elsewhere; its
// result does what carrying that tile to that control does. A tap stays a
// tap and a long press a long press: writing is a slide that starts on a
// square with no tile carried. Never for a mouse.
#pragma once

#include "behaviour/gestures.h"
#include "behaviour/handwriting.h"
#include "behaviour/input.h"
#include "behaviour/layout.h"
#include "behaviour/window.h"

#include <array>
#include <optional>

namespace pomurako {

class PracticeBehaviour;

// The pause after a lift within which the next stroke still belongs to the
// same drawing (the second stroke of a 4, a 5's bar).
inline constexpr int kWritePauseMs = 600;

// When a drawing ends (its digit lands, it is dropped), its ink fades out
// over this long rather than vanishing.
inline constexpr int kInkFadeMs = 250;

// Whether a drawing may start on this control.
bool TakesWriting(Control c);

// The two digits offered stand as big buttons, a child's fingertip and more,
// near the square, in window pixels of the arrangement: below it side by
// side, else above it, else to its right or left one above the other; the
// first of these inside the window that covers none of the problem (its
// digits, its squares, the sign) nor the judging button. Where none is
// free, the first inside the window.
inline constexpr int kOfferSide = 64;
inline constexpr int kOfferGap = 6;
std::array<Rect, 2> OfferButtons(Control square, Arrangement a);
std::array<Rect, 2> OfferButtons(Control square);  // in the active arrangement

class Writing {
public:
    // `timer` is the one the gestures use: the long press runs only while a
    // finger is down and held still, the pause only while none is down.
    Writing(PracticeBehaviour& practice, Window& window, const Recogniser& recogniser, Timer& timer);

    enum class Verdict : std::uint8_t {
        Pass,   // not writing's: the gesture rules have it
        Take,   // writing's, and nothing else sees it
        Claim,  // from now on writing's: the gesture rules forget the finger
    };
    // A pen's or a finger's event, never a mouse's.
    Verdict Pointer(const PointerEvent& e);
    // The shared timer ran out; false when it was not the pause's.
    bool TimerDue();
    // The long press went off: the finger held still on a square is no
    // drawing.
    void LongPressed();
    // A pointer went down on a control: an offer still shown is put away.
    void PointerDown();
    // The child tapped one of the two digits offered.
    void Pick(int digit);

private:
    void Begin(const PointerEvent& e);
    void Add(Point at);
    void ShowInk();
    void Finish();
    void Drop();
    bool Continues(const PointerEvent& e) const;

    PracticeBehaviour& practice_;
    Window& window_;
    const Recogniser& recogniser_;
    Timer& timer_;

    enum class Phase : std::uint8_t { Idle, Maybe, Stroke, Paused };
    Phase phase_ = Phase::Idle;
    int finger_ = 0;
    Control target_ = Control::Form1;
    std::vector<Stroke> ink_;  // in window pixels
    struct Offer {
        Control square;
        int best, other;
    };
    std::optional<Offer> offer_;
};

}  // namespace pomurako
