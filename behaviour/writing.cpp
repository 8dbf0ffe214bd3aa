/*
 * Follows a drawing from its first press to its result, and works out where two offered digits can
 * stand. Pointer moves the drawing from Idle to Maybe on a press, to Stroke once the finger
 * slides, and to Paused at the lift. From there the next press continues or finishes it, or
 * TimerDue finishes it when the pause runs out. Finish reads the collected ink and writes to the
 * practice, writes nothing, or leaves an offer open, which Pick or PointerDown then closes.
 */
#include "behaviour/writing.h"

#include "behaviour/layout.h"
#include "behaviour/practice.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace pomurako {

bool TakesWriting(Control c) { return IsSquare(c) || IsStrikable(c); }

namespace {

bool Overlap(const Rect& a, const Rect& b)
{
    // The comparisons are strict, so rectangles that only share an edge do not overlap: one ending
    // at x = 70 leaves a neighbour starting at 70 free.
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

// What the offered digits must leave in sight, in window pixels.
std::vector<Rect> TheProblem(Arrangement a)
{
    std::vector<Rect> kept{InWindow(role::Sign, a), InWindow(role::BigButton, a)};
    for (int k = 1; k <= 4; ++k)
        for (Control c : {role::UpperDigit(k), role::LowerDigit(k), role::AnswerSquare(k)})
            kept.push_back(InWindow(c, a));
    for (int row = 1; row <= 3; ++row) kept.push_back(InWindow(role::MarkSquare(row), a));
    return kept;
}

}  // namespace

std::array<Rect, 2> OfferButtons(Control square, Arrangement a)
{
    const Rect s = InWindow(square, a);
    const ControlLayout& window = LayoutOf(Control::Form1, a);
    // The pair centred on the square, across or down, kept in the window.
    const int pair = 2 * kOfferSide + kOfferGap;
    // With a side of 64 and a gap of 6 the pair is 134 wide, so a square at left 100, width 40,
    // puts it at 120 - 67 = 53. The inner max keeps the upper bound from falling below 0 in a
    // window narrower than the pair, since std::clamp needs its bounds in order.
    const int pairLeft = std::clamp(s.left + s.width / 2 - pair / 2, 0, std::max(0, window.width - pair));
    const int pairTop = std::clamp(s.top + s.height / 2 - pair / 2, 0, std::max(0, window.height - pair));
    auto sideBySide = [&](int top) {
        return std::array<Rect, 2>{Rect{pairLeft, top, kOfferSide, kOfferSide},
                                   Rect{pairLeft + kOfferSide + kOfferGap, top, kOfferSide, kOfferSide}};
    };
    auto stacked = [&](int left) {
        return std::array<Rect, 2>{Rect{left, pairTop, kOfferSide, kOfferSide},
                                   Rect{left, pairTop + kOfferSide + kOfferGap, kOfferSide, kOfferSide}};
    };
    const std::array<Rect, 2> places[] = {
        sideBySide(s.top + s.height + kOfferGap),
        sideBySide(s.top - kOfferGap - kOfferSide),
        stacked(s.left + s.width + kOfferGap),
        stacked(s.left - kOfferGap - kOfferSide),
    };
    const std::vector<Rect> problem = TheProblem(a);
    auto inside = [&](const std::array<Rect, 2>& p) {
        return std::all_of(p.begin(), p.end(), [&](const Rect& r) {
            return r.left >= 0 && r.top >= 0 && r.left + r.width <= window.width && r.top + r.height <= window.height;
        });
    };
    auto free = [&](const std::array<Rect, 2>& p) {
        return inside(p) && std::none_of(problem.begin(), problem.end(), [&](const Rect& r) {
                   return Overlap(r, p[0]) || Overlap(r, p[1]);
               });
    };
    for (const auto& p : places)
        if (free(p)) return p;
    // Where the square is hemmed in (a phone on its side): the free place,
    // side by side or stacked, nearest to it.
    auto gap = [&](const Rect& r) {
        // Each axis counts 0 where the two rectangles overlap on it. The square root is left out
        // because the results are only compared: 10 across and 20 down gives 500.
        const int dx = std::max({0, s.left - (r.left + r.width), r.left - (s.left + s.width)});
        const int dy = std::max({0, s.top - (r.top + r.height), r.top - (s.top + s.height)});
        return dx * dx + dy * dy;
    };
    std::optional<std::array<Rect, 2>> nearest;
    int nearestGap = 0;
    constexpr int kStep = 4;
    // The loop bounds keep only the first button in the window; free() checks the second. A tie
    // keeps the place found first, so the higher one, then the one further left, then side by side
    // before stacked.
    for (int y = 0; y + kOfferSide <= window.height; y += kStep)
        for (int x = 0; x + kOfferSide <= window.width; x += kStep)
            for (bool across : {true, false}) {
                const Rect first{x, y, kOfferSide, kOfferSide};
                const Rect second = across ? Rect{x + kOfferSide + kOfferGap, y, kOfferSide, kOfferSide}
                                           : Rect{x, y + kOfferSide + kOfferGap, kOfferSide, kOfferSide};
                const std::array<Rect, 2> p{first, second};
                const int g = std::min(gap(first), gap(second));
                if ((!nearest || g < nearestGap) && free(p)) nearest = p, nearestGap = g;
            }
    if (nearest) return *nearest;
    for (const auto& p : places)
        if (inside(p)) return p;
    return places[0];
}

std::array<Rect, 2> OfferButtons(Control square) { return OfferButtons(square, ActiveArrangement()); }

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
    // A repeated position adds no point, so the same event can be added twice without changing the
    // stroke.
    if (s.empty() || s.back().x != at.x || s.back().y != at.y) s.push_back({at.x, at.y});
}

void Writing::ShowInk() { window_.ShowInk(ink_); }

// Nothing of the drawing stays: no ink, no result.
void Writing::Drop()
{
    // Ink is on the window only from Stroke on, and the shared timer is this class's only while
    // Paused, so each is touched only then.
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
    // The reach is the longer side, on every side of the control: one at left 100, 30 wide and 40
    // high, takes strokes starting from x = 60 to x = 170.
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
        // Finish runs before the fall-through, so the old drawing's result lands first and the
        // same press can then begin a new drawing.
        Finish();
        [[fallthrough]];
    case Phase::Idle:
        // The press still passes to the gesture rules, because until it slides it may be a tap or
        // a long press.
        if (e.phase == PointerPhase::Down && TakesWriting(e.on) && practice_.Writes() && !practice_.Carrying())
            Begin(e);
        return Verdict::Pass;
    case Phase::Maybe:
        if (e.finger != finger_) return Verdict::Pass;
        if (e.phase == PointerPhase::Move || e.phase == PointerPhase::Up) {
            Add(e.at);
            const InkPoint first = ink_.front().front();
            // Measured from the first point, not the last one, so a slow slide made of tiny moves
            // still counts as writing.
            if (std::hypot(e.at.x - first.x, e.at.y - first.y) >= kSlideDistance) {
                phase_ = Phase::Stroke;
                // When the distance is reached only at the lift, the phase is already Stroke, so
                // this call ends the stroke and starts the pause. Its own verdict is dropped, as
                // the caller must still hear Claim.
                if (e.phase == PointerPhase::Up) Pointer(e);
                else ShowInk();
                return Verdict::Claim;
            }
            if (e.phase == PointerPhase::Move) return Verdict::Pass;
        }
        // A tap, a cancel, or a press again before any slide: not writing.
        phase_ = Phase::Idle;
        ink_.clear();
        // The phase is Idle by now, so this call goes no deeper and treats the press as a fresh
        // one.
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
    // Only a square gives up the drawing here; over a strikable digit the phase stays Maybe, and a
    // later slide can still become a slash.
    if (phase_ == Phase::Maybe && IsSquare(target_)) {
        phase_ = Phase::Idle;
        ink_.clear();
    }
}

void Writing::PointerDown()
{
    // Without an offer nothing is cleared, so a press in the middle of a drawing leaves its ink on
    // the window.
    if (!offer_) return;
    offer_.reset();
    window_.WithdrawDigits();
    window_.ShowInk({});
}

void Writing::Pick(int digit)
{
    if (!offer_ || (digit != offer_->best && digit != offer_->other)) return;
    // Copied first, because PointerDown empties offer_.
    const Control square = offer_->square;
    PointerDown();
    practice_.Write(square, digit);
}

// The drawing in its control's own coordinates, read: a slash over an upper
// digit, a digit over a square; unsure, the two best are offered and the
// ink stays until one is picked.
void Writing::Finish()
{
    // A press elsewhere can finish the drawing before the pause is over, so the timer may still be
    // running.
    timer_.Stop();
    phase_ = Phase::Idle;
    const Rect r = InWindow(target_);
    Drawing d;
    d.width = r.width;
    d.height = r.height;
    for (const Stroke& s : ink_) {
        Stroke& own = d.strokes.emplace_back();
        // Strokes may leave the control, so these coordinates can be negative or exceed its size:
        // x = 95 over a control at left 100 becomes -5.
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
        // The window keeps showing the ink although ink_ is already empty; PointerDown clears it
        // when the offer closes.
        offer_ = Offer{target_, reading.digit, reading.other};
        window_.OfferDigits(target_, reading.digit, reading.other);
        return;
    }
    window_.ShowInk({});
    if (reading.kind == Reading::Kind::Digit) practice_.Write(target_, reading.digit);
}

}  // namespace pomurako
