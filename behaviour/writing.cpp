#include "behaviour/writing.h"

#include "behaviour/layout.h"
#include "behaviour/practice.h"

#include <algorithm>
#include <cmath>

namespace pomurako {

bool TakesWriting(Control c) { return IsSquare(c) || IsStrikable(c); }

std::array<Rect, 2> OfferButtons(const Rect& square, int windowWidth, int windowHeight)
{
    const int height = 2 * kOfferSide + kOfferGap;
    int x = square.left + square.width + kOfferGap;
    if (x + kOfferSide > windowWidth) x = square.left - kOfferGap - kOfferSide;
    const int middle = square.top + (square.height - 1) / 2;
    const int y = std::clamp(middle - height / 2, 0, std::max(0, windowHeight - height));
    return {Rect{x, y, kOfferSide, kOfferSide}, Rect{x, y + kOfferSide + kOfferGap, kOfferSide, kOfferSide}};
}

Writing::Writing(PracticeBehaviour& practice, Window& window, const Recogniser& recogniser, Timer& timer)
    : practice_(practice), window_(window), recogniser_(recogniser), timer_(timer)
{
}

void Writing::Begin(const PointerEvent& e)
{
    phase_ = Phase::Maybe;
    finger_ = e.finger;
    target_ = e.on;
    ink_ = {Stroke{{e.at.x, e.at.y}}};
}

void Writing::Add(Point at)
{
    Stroke& s = ink_.back();
    if (s.empty() || s.back().x != at.x || s.back().y != at.y) s.push_back({at.x, at.y});
}

void Writing::ShowInk() { window_.ShowInk(ink_); }

// Nothing of the drawing stays: no ink, no result.
void Writing::Drop()
{
    if (phase_ == Phase::Stroke || phase_ == Phase::Paused) window_.ShowInk({});
    if (phase_ == Phase::Paused) timer_.Stop();
    phase_ = Phase::Idle;
    ink_.clear();
}

// A stroke that starts on the drawing's own control, or on nothing another
// drawing could start on and near it (a child's strokes run outside the
// small square), is the drawing's next.
bool Writing::Continues(const PointerEvent& e) const
{
    if (e.on == target_) return true;
    if (TakesWriting(e.on) || TileValue(e.on) != NO_TILE || !TakesTouch(e.on)) return false;
    const Rect r = InWindow(target_);
    const double reach = std::max(r.width, r.height);
    return e.at.x >= r.left - reach && e.at.x <= r.left + r.width + reach && e.at.y >= r.top - reach &&
           e.at.y <= r.top + r.height + reach;
}

Writing::Verdict Writing::Pointer(const PointerEvent& e)
{
    switch (phase_) {
    case Phase::Paused:
        if (e.phase != PointerPhase::Down) return Verdict::Pass;
        if (Continues(e)) {
            timer_.Stop();
            phase_ = Phase::Stroke;
            finger_ = e.finger;
            ink_.push_back(Stroke{{e.at.x, e.at.y}});
            ShowInk();
            return Verdict::Take;
        }
        Finish();
        [[fallthrough]];
    case Phase::Idle:
        if (e.phase == PointerPhase::Down && TakesWriting(e.on) && practice_.Writes() && !practice_.Carrying())
            Begin(e);
        return Verdict::Pass;
    case Phase::Maybe:
        if (e.finger != finger_) return Verdict::Pass;
        if (e.phase == PointerPhase::Move || e.phase == PointerPhase::Up) {
            Add(e.at);
            const InkPoint first = ink_.front().front();
            if (std::hypot(e.at.x - first.x, e.at.y - first.y) >= kSlideDistance) {
                phase_ = Phase::Stroke;
                if (e.phase == PointerPhase::Up) Pointer(e);
                else ShowInk();
                return Verdict::Claim;
            }
            if (e.phase == PointerPhase::Move) return Verdict::Pass;
        }
        // A tap, a cancel, or a press again before any slide: not writing.
        phase_ = Phase::Idle;
        ink_.clear();
        if (e.phase == PointerPhase::Down) return Pointer(e);
        return Verdict::Pass;
    case Phase::Stroke:
        // A second finger, or the palm, while one writes is ignored.
        if (e.finger != finger_) return Verdict::Take;
        switch (e.phase) {
        case PointerPhase::Move: Add(e.at); ShowInk(); break;
        case PointerPhase::Up:
            Add(e.at);
            ShowInk();
            phase_ = Phase::Paused;
            timer_.Start(kWritePauseMs);
            break;
        case PointerPhase::Cancel: Drop(); break;
        case PointerPhase::Down:
        case PointerPhase::Click: break;
        }
        return Verdict::Take;
    }
    return Verdict::Pass;
}

bool Writing::TimerDue()
{
    if (phase_ != Phase::Paused) return false;
    Finish();
    return true;
}

void Writing::LongPressed()
{
    if (phase_ == Phase::Maybe && IsSquare(target_)) {
        phase_ = Phase::Idle;
        ink_.clear();
    }
}

void Writing::PointerDown()
{
    if (!offer_) return;
    offer_.reset();
    window_.WithdrawDigits();
    window_.ShowInk({});
}

void Writing::Pick(int digit)
{
    if (!offer_ || (digit != offer_->best && digit != offer_->other)) return;
    const Control square = offer_->square;
    PointerDown();
    practice_.Write(square, digit);
}

// The drawing in its control's own coordinates, read: a slash over an upper
// digit, a digit over a square; unsure, the two best are offered and the
// ink stays until one is picked.
void Writing::Finish()
{
    timer_.Stop();
    phase_ = Phase::Idle;
    const Rect r = InWindow(target_);
    Drawing d;
    d.width = r.width;
    d.height = r.height;
    for (const Stroke& s : ink_) {
        Stroke& own = d.strokes.emplace_back();
        for (const InkPoint& p : s) own.push_back({p.x - r.left, p.y - r.top});
    }
    ink_.clear();
    if (IsStrikable(target_)) {
        window_.ShowInk({});
        if (IsSlash(d)) practice_.Write(target_, SLASH_TILE);
        return;
    }
    const Reading reading = ReadDigit(recogniser_, d);
    if (reading.kind == Reading::Kind::Choice) {
        offer_ = Offer{target_, reading.digit, reading.other};
        window_.OfferDigits(target_, reading.digit, reading.other);
        return;
    }
    window_.ShowInk({});
    if (reading.kind == Reading::Kind::Digit) practice_.Write(target_, reading.digit);
}

}  // namespace pomurako
