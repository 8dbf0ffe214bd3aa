// The core's rules on a drawing: the slash told by its shape, and what a
// recogniser's answer gives (a digit, a choice of two, nothing).
#include "behaviour/handwriting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace pomurako {
namespace {

// A stroke through the points, with `steps` points between each two.
Stroke Through(std::initializer_list<InkPoint> corners, int steps = 8) {
    // Needs at least one corner, since the last one is added on its own at the end.
    Stroke s;
    const std::vector<InkPoint> c(corners);
    for (std::size_t i = 0; i + 1 < c.size(); ++i)
        for (int k = 0; k < steps; ++k) {
            // t stops short of 1, so a corner shared by two stretches is not added twice. Three
            // corners with 8 steps give 8 + 8 points and the last corner, 17 in all.
            const double t = double(k) / steps;
            s.push_back({c[i].x + t * (c[i + 1].x - c[i].x), c[i].y + t * (c[i + 1].y - c[i].y)});
        }
    s.push_back(c.back());
    return s;
}

// A straight stroke with a sideways wobble of `amplitude`, as a shaky hand draws.
Stroke Wobbly(InkPoint a, InkPoint b, double amplitude) {
    Stroke s;
    // The two ends must differ, as the sideways direction is divided by this length.
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    const double nx = -(b.y - a.y) / len, ny = (b.x - a.x) / len;
    for (int k = 0; k <= 30; ++k) {
        // Five half waves along the line. The sine is zero at both ends, so the stroke still
        // starts at a and ends at b, and it swings out to the full amplitude in between, first at
        // t = 0.1.
        const double t = k / 30.0, w = amplitude * std::sin(t * 5 * std::numbers::pi);
        s.push_back({a.x + t * (b.x - a.x) + w * nx, a.y + t * (b.y - a.y) + w * ny});
    }
    return s;
}

// 21 points at even angles, both ends included. The angles are in radians.
Stroke Arc(double cx, double cy, double r, double from, double to) {
    Stroke s;
    for (int k = 0; k <= 20; ++k) {
        const double a = from + (to - from) * k / 20;
        s.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return s;
}

TEST(Slash, ToldByItsShape) {
    constexpr double pi = std::numbers::pi;
    struct Case {
        const char* what;
        std::vector<Stroke> strokes;
        bool slash;
    };
    // The square is 48 by 48, so a slash has to be at least 24 long: exactly 24 passes and 13 does
    // not. Direction does not matter. The bow spans about 53 and is refused for its bend, not its
    // length. The points of the back-and-forth stroke all lie on one straight line, so what rules
    // it out is turning back. A second stroke refuses the drawing, even if it is a dot.
    const Case cases[] = {
        {"a slash corner to corner", {Through({{40, 5}, {8, 45}})}, true},
        {"a backslash", {Through({{5, 5}, {40, 40}})}, true},
        {"upright", {Through({{24, 2}, {24, 46}})}, true},
        {"across", {Through({{2, 24}, {46, 24}})}, true},
        {"from outside the square to outside it", {Through({{60, -15}, {-10, 60}})}, true},
        {"a shaky slash", {Wobbly({40, 5}, {8, 45}, 3)}, true},
        {"just half the side long", {Through({{0, 0}, {24, 0}})}, true},
        {"shorter than half the side", {Through({{10, 10}, {23, 10}})}, false},
        {"a tap", {Stroke{{20, 20}, {21, 20}}}, false},
        {"one point", {Stroke{{20, 20}}}, false},
        {"no ink", {}, false},
        {"a very shaky line", {Wobbly({40, 5}, {8, 45}, 12)}, false},
        {"a bow", {Arc(24, 48, 30, -0.85 * pi, -0.15 * pi)}, false},
        {"a seven", {Through({{5, 5}, {40, 5}, {20, 45}})}, false},
        {"a corner", {Through({{5, 5}, {5, 40}, {40, 40}})}, false},
        {"back and forth along a line", {Through({{5, 40}, {40, 5}, {10, 35}, {40, 5}})}, false},
        {"a cross", {Through({{5, 5}, {40, 40}}), Through({{40, 5}, {5, 40}})}, false},
        {"a slash and a dot", {Through({{40, 5}, {8, 45}}), Stroke{{30, 30}}}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsSlash(Drawing{48, 48, c.strokes}), c.slash) << c.what;
    }
}

TEST(Slash, MeasuredAgainstTheSquaresShorterSide) {
    // Measured against the longer side this would fail, since 12 is under half of 60.
    const Drawing tall{20, 60, {Through({{10, 5}, {10, 17}})}};
    EXPECT_TRUE(IsSlash(tall));  // 12 long: over half of 20
    const Drawing wide{60, 20, {Through({{5, 10}, {14, 10}})}};
    EXPECT_FALSE(IsSlash(wide));  // 9 long: under half of 20
}

// Gives the same scores whatever the ink, so the tests see what ReadDigit makes of an answer and
// not how the digits are recognised.
class FakeRecogniser final : public Recogniser {
public:
    explicit FakeRecogniser(std::vector<DigitScore> answer) : answer_(std::move(answer)) {}
    std::vector<DigitScore> Digits(const Drawing&) const override {
        ++asked;
        return answer_;
    }
    // Mutable because Digits is const; it shows whether the recogniser was asked at all.
    mutable int asked = 0;

private:
    std::vector<DigitScore> answer_;
};

TEST(ReadDigit, SureUnsureOrNothing) {
    using K = Reading::Kind;
    constexpr float m = kUnsureMargin;
    struct Case {
        const char* what;
        std::vector<DigitScore> answer;
        K kind;
        int digit, other;
    };
    // The best score is compared with the best one of a different digit. A lead of the margin or
    // more is a digit, a smaller one a choice with the better digit first. Entries outside 0 to 9
    // are dropped before this, so 12 and -1 do not beat the 6 despite higher scores. The second 7
    // is no rival to the first: the lead is taken over the 1. Where the kind has no use for digit
    // or other, the 0 is not checked.
    const Case cases[] = {
        {"a clear lead", {{3, 1.5f}, {8, 0.2f}, {5, -0.4f}}, K::Digit, 3, 0},
        {"a lead of just the margin", {{3, 0.5f + m}, {8, 0.5f}}, K::Digit, 3, 0},
        {"a lead under the margin", {{3, 0.5f + m * 0.9f}, {8, 0.5f}}, K::Choice, 3, 8},
        {"a tie", {{1, 0.3f}, {7, 0.3f}}, K::Choice, 1, 7},
        {"negative scores compare the same", {{4, -1.0f}, {9, -1.0f - m / 2}}, K::Choice, 4, 9},
        {"only one digit", {{0, -2.0f}}, K::Digit, 0, 0},
        {"nothing read", {}, K::Nothing, 0, 0},
        {"out of order: the best first", {{8, 0.1f}, {2, 2.0f}, {3, 1.9f}}, K::Choice, 2, 3},
        {"not digits are left out", {{12, 5.0f}, {-1, 4.0f}, {6, 1.0f}, {5, 0.0f}}, K::Digit, 6, 0},
        {"a digit said twice counts once", {{7, 1.0f}, {7, 0.95f}, {1, 0.1f}}, K::Digit, 7, 0},
    };
    // The fake ignores the shape, but there must be some ink or the recogniser is not asked.
    const Drawing ink{48, 48, {Stroke{{10, 10}, {30, 40}}}};
    for (const Case& c : cases) {
        const Reading r = ReadDigit(FakeRecogniser(c.answer), ink);
        EXPECT_EQ(r.kind, c.kind) << c.what;
        if (r.kind != K::Nothing) {
            EXPECT_EQ(r.digit, c.digit) << c.what;
        }
        if (r.kind == K::Choice) {
            EXPECT_EQ(r.other, c.other) << c.what;
        }
    }
}

TEST(ReadDigit, NoInkAsksNothing) {
    FakeRecogniser fake({{5, 1.0f}});
    // Strokes without points count as no ink, the same as no strokes.
    for (const Drawing& d : {Drawing{48, 48, {}}, Drawing{48, 48, {Stroke{}, Stroke{}}}}) {
        EXPECT_EQ(ReadDigit(fake, d).kind, Reading::Kind::Nothing);
    }
    EXPECT_EQ(fake.asked, 0);
    // One point is ink enough to ask the recogniser.
    EXPECT_EQ(ReadDigit(fake, Drawing{48, 48, {Stroke{{1, 1}}}}).kind, Reading::Kind::Digit);
    EXPECT_EQ(fake.asked, 1);
}

}  // namespace
}  // namespace pomurako
