/*
 * Judges a drawing by geometry alone for a slash, and through the recogniser for a digit.
 * ReadDigit does not rely on the order or range of the recogniser's answer: it filters, sorts and
 * removes repeats before comparing the two best scores.
 */
#include "behaviour/handwriting.h"

#include <algorithm>
#include <cmath>

namespace pomurako {

bool IsSlash(const Drawing& drawing) {
    if (drawing.strokes.size() != 1 || drawing.strokes.front().size() < 2) return false;
    const Stroke& s = drawing.strokes.front();
    const InkPoint a = s.front(), b = s.back();
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double chord = std::hypot(dx, dy);
    // The second test matters for a square of no size, where the first lets a zero chord through
    // to the division below.
    if (chord < 0.5 * std::min(drawing.width, drawing.height) || chord <= 0) return false;
    double path = 0;
    // The cross product over the chord is a point's distance from the line: with a chord of 60, a
    // point may stray 10 and the path may be 75 long.
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Distance from the line through the ends.
        if (std::abs(dx * (s[i].y - a.y) - dy * (s[i].x - a.x)) / chord > chord / 6) return false;
        if (i > 0) path += std::hypot(s[i].x - s[i - 1].x, s[i].y - s[i - 1].y);
    }
    return path <= 1.25 * chord;
}

Reading ReadDigit(const Recogniser& recogniser, const Drawing& drawing) {
    const bool ink = std::any_of(drawing.strokes.begin(), drawing.strokes.end(),
                                 [](const Stroke& s) { return !s.empty(); });
    if (!ink) return {};
    std::vector<DigitScore> best = recogniser.Digits(drawing);
    std::erase_if(best, [](const DigitScore& d) { return d.digit < 0 || d.digit > 9; });
    // Stable, so digits with equal scores keep the recogniser's order.
    std::stable_sort(best.begin(), best.end(),
                     [](const DigitScore& a, const DigitScore& b) { return a.score > b.score; });
    // A digit said twice counts once, at its best score.
    for (std::size_t i = 1; i < best.size();) {
        // The list is sorted, so an earlier entry with the same digit scores at least as high and
        // the later one can go. After an erase, i already points at the next entry.
        const bool seen = std::any_of(best.begin(), best.begin() + static_cast<std::ptrdiff_t>(i),
                                      [&](const DigitScore& d) { return d.digit == best[i].digit; });
        if (seen) best.erase(best.begin() + static_cast<std::ptrdiff_t>(i));
        else ++i;
    }
    if (best.empty()) return {};
    // Scores 1.5 and 1.3 offer both digits; a lead of exactly kUnsureMargin counts as sure.
    if (best.size() > 1 && best[0].score - best[1].score < kUnsureMargin)
        return {Reading::Kind::Choice, best[0].digit, best[1].digit};
    return {Reading::Kind::Digit, best[0].digit, 0};
}

}  // namespace pomurako
