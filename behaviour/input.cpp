/*
 * Routes each raw event to the writing, the gestures, the keyboard focus or one of the two
 * windows' behaviours. A touch or pen event goes to the writing first, if there is any, then to
 * the gestures; mouse events go straight to the practice window, and clicks to the window that
 * owns the control. Both the writing and the model answer are optional pointers, tested before
 * each use.
 */
#include "behaviour/input.h"

#include "behaviour/answer.h"
#include "behaviour/practice.h"
#include "behaviour/writing.h"

namespace pomurako {

namespace {

bool OnModelAnswer(Control c) { return InRange(c, Control::Form2, Control::Form2Button1); }

}  // namespace

bool KeepsPointer(Control c) { return IsSquare(c) || TileValue(c) != NO_TILE; }

bool Clicks(Control c, Pointing by, int clicks)
{
    // A control whose touches the gestures take has already had its tap from TouchGestures::Up, so
    // a click here would act twice.
    if (by != Pointing::Mouse) return !TakesTouch(c);
    // A click of no count, made by a key or a script, is no picture's click either.
    return !(IsStrikable(c) && clicks % 2 == 0);
}

RawInput::RawInput(PracticeBehaviour& practice, TouchGestures& gestures, KeyboardFocus& keys)
    : practice_(practice), gestures_(gestures), keys_(keys)
{
}

PointerReply RawInput::Pointer(const PointerEvent& e)
{
    PointerReply reply;
    if (writing_ && e.phase == PointerPhase::Down) writing_->PointerDown();
    if (writing_ && e.by != Pointing::Mouse) {
        // Pass lets the gestures see the event as well. Claim also cancels the press they began,
        // so its lift is no tap and its long press never comes due.
        switch (writing_->Pointer(e)) {
        case Writing::Verdict::Pass: break;
        case Writing::Verdict::Claim: gestures_.Cancel(e.finger); [[fallthrough]];
        case Writing::Verdict::Take: reply.taken = true; return reply;
        }
    }
    // Touch and pen events end in this block, except a Click, which goes on to the switch below
    // and is sifted by Clicks.
    if (e.by != Pointing::Mouse) {
        switch (e.phase) {
        case PointerPhase::Down: reply.taken = gestures_.Down(e.finger, e.on, e.at); break;
        case PointerPhase::Move: reply.taken = gestures_.Move(e.finger, e.on, e.at); break;
        case PointerPhase::Up: reply.taken = gestures_.Up(e.finger, e.on, e.at, e.over); break;
        case PointerPhase::Cancel: gestures_.Cancel(e.finger); break;
        case PointerPhase::Click: break;
        }
        if (e.phase != PointerPhase::Click) return reply;
    }
    switch (e.phase) {
    case PointerPhase::Down:
        practice_.MouseDown(e.on, e.button);
        reply.keepsPointer = KeepsPointer(e.on);
        break;
    case PointerPhase::Move: practice_.MouseMove(e.on); break;
    case PointerPhase::Click:
        if (!Clicks(e.on, e.by, e.clicks)) break;
        if (OnModelAnswer(e.on)) {
            // Until SetModelAnswer is called, a click on that window is dropped.
            if (answer_) answer_->Click(e.on);
        } else {
            practice_.Click(e.on);
        }
        break;
    case PointerPhase::Up:
    case PointerPhase::Cancel: break;  // a mouse's lift does nothing the press and moves have not
    }
    return reply;
}

bool RawInput::Press(Key key, Control focused, bool repeat) { return keys_.Press(key, focused, repeat); }

void RawInput::Focused(Control c) { keys_.Focused(c); }

void RawInput::PointerWentDown()
{
    // Hides the focus ring; the arrows, Enter and Space then stay with the toolkit until Tab shows
    // it again.
    keys_.Pointer();
    if (writing_) writing_->PointerDown();
}

void RawInput::TimerDue()
{
    if (writing_) {
        // The writing has first say on the time-out: when it returns true the gestures get no long
        // press, otherwise it is told of the long press before they act on it.
        if (writing_->TimerDue()) return;
        writing_->LongPressed();
    }
    gestures_.LongPressDue();
}

void RawInput::PickDigit(int digit)
{
    if (writing_) writing_->Pick(digit);
}

}  // namespace pomurako
