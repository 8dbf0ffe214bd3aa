// The desktop's recogniser over the built-in digits model.
#include "handwriting/digit_model.h"
#include "handwriting/tests/shapes.h"
#include "handwriting/zinnia_recogniser.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pomurako::handwriting {
namespace {

// Takes its own copy, so the case's drawing stays as it was. Points are scaled about the origin,
// then shifted, while the drawing's stated size is left alone: with 1.4, 20 and -10 a point at
// (24, 42) lands on (53.6, 48.8), outside the 48 by 48 square.
Drawing Moved(Drawing d, double scale, double dx, double dy) {
    for (Stroke& s : d.strokes)
        for (InkPoint& p : s) p = {p.x * scale + dx, p.y * scale + dy};
    return d;
}

TEST(ZinniaRecogniser, ReadsPlainDigitsWhereverAndHoweverLargeTheyAre) {
    struct Case {
        int digit;
        Drawing drawing;
    };
    const Case cases[] = {
        {0, {48, 48, {Oval(24, 24, 12, 18)}}},
        {1, {48, 48, {Through({{24, 6}, {24, 42}})}}},
        {4, {48, 48, {Through({{26, 6}, {8, 32}, {40, 32}}), Through({{30, 14}, {30, 44}})}}},
        {7, {48, 48, {Through({{10, 8}, {38, 8}, {20, 44}})}}},
    };
    const ZinniaRecogniser zinnia;
    ASSERT_TRUE(zinnia.Ready()) << zinnia.Error();
    for (const Case& c : cases) {
        for (const Drawing& d : {c.drawing, Moved(c.drawing, 0.5, 0, 0), Moved(c.drawing, 1.4, 20, -10)}) {
            const std::vector<DigitScore> best = zinnia.Digits(d);
            // Stops the test here, as the next lines read the first two scores. A reading lists
            // all ten digits, even those that scored badly.
            ASSERT_EQ(best.size(), 10u) << c.digit;
            EXPECT_EQ(best[0].digit, c.digit);
            EXPECT_GE(best[0].score, best[1].score);
        }
    }
}

Stroke Reversed(Stroke s) {
    std::reverse(s.begin(), s.end());
    return s;
}

// The model knows one way of writing each digit; children have others.
TEST(ZinniaRecogniser, ReadsOtherStrokeOrdersDirectionsAndFlags) {
    const Stroke fourAcross = Through({{26, 6}, {8, 32}, {40, 32}}), fourStem = Through({{30, 14}, {30, 44}});
    struct Case {
        const char* what;
        int digit;
        std::vector<Stroke> strokes;
    };
    const Case cases[] = {
        {"a 4 stem first", 4, {fourStem, fourAcross}},
        {"a 4 with its stem drawn upward", 4, {fourAcross, Reversed(fourStem)}},
        {"a 0 clockwise", 0, {Reversed(Oval(24, 24, 12, 18))}},
        {"a 1 with its flag", 1, {Through({{16, 14}, {26, 4}, {26, 44}})}},
        {"a 7 with its hook", 7, {Through({{10, 14}, {10, 6}, {38, 6}, {20, 44}})}},
        {"a 7 as it is without one", 7, {Through({{10, 6}, {38, 6}, {20, 44}})}},
        {"a 1 with its flag drawn apart", 1, {Through({{16, 14}, {26, 4}}), Through({{27, 5}, {26, 44}})}},
        {"a 9 with its stem drawn apart", 9, {Oval(22, 14, 10, 10, 0), Through({{33, 10}, {32, 44}})}},
    };
    const ZinniaRecogniser zinnia;
    // Readiness is not asserted here: a model that failed to load gives an empty list, which stops
    // at the check before best[0] is touched.
    for (const Case& c : cases) {
        const std::vector<DigitScore> best = zinnia.Digits(Drawing{48, 48, c.strokes});
        ASSERT_FALSE(best.empty()) << c.what;
        EXPECT_EQ(best[0].digit, c.digit) << c.what;
    }
}

TEST(ZinniaRecogniser, NoInkReadsAsNothing) {
    const ZinniaRecogniser zinnia;
    EXPECT_TRUE(zinnia.Digits(Drawing{48, 48, {}}).empty());
    // A stroke without points adds nothing to the ink's bounds, so it ends the same way as no
    // strokes at all.
    EXPECT_TRUE(zinnia.Digits(Drawing{48, 48, {Stroke{}}}).empty());
    // A dot is ink: some digit, whichever.
    EXPECT_EQ(zinnia.Digits(Drawing{48, 48, {Stroke{{20, 20}}}}).size(), 10u);
}

TEST(ZinniaRecogniser, ABrokenModelReadsEverythingAsNothing) {
    const auto model = DigitModel();
    // The magic holds the whole file's size, so the first 1000 bytes alone no longer match it. The
    // vector is declared before the recogniser and so outlives it, as the constructor requires.
    const std::vector<unsigned char> cut(model.begin(), model.begin() + 1000);
    const ZinniaRecogniser zinnia(cut);
    EXPECT_FALSE(zinnia.Ready());
    EXPECT_FALSE(zinnia.Error().empty());
    // The drawing is a plain 1, so the empty answer comes from the model and not from the ink.
    EXPECT_TRUE(zinnia.Digits(Drawing{48, 48, {Through({{24, 6}, {24, 42}})}}).empty());
}

}  // namespace
}  // namespace pomurako::handwriting
