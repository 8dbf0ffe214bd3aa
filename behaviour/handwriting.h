// Handwriting over a square: the strokes a finger or a pen drew, the port
// that reads a digit from them, and the core's own rules on a drawing that
// need no recogniser (a slash) or follow from its answer (sure or unsure).
// Not yet used by the windows.
#pragma once

#include <cstdint>
#include <vector>

namespace pomurako {

struct InkPoint {
    double x = 0, y = 0;
};

// The points one stroke passed, in order, from the finger going down to it
// lifting.
using Stroke = std::vector<InkPoint>;

// A drawing over one square, in the square's own coordinates: (0, 0) is its
// top left corner, (width, height) its bottom right, in layout pixels. Ink
// may run outside the square.
struct Drawing {
    double width = 0, height = 0;
    std::vector<Stroke> strokes;
};

struct DigitScore {
    int digit = 0;      // 0-9
    float score = 0;    // larger is likelier; only differences between digits mean anything
};

// Reads a digit from a drawing. Each shell hands one in; tests a fake.
class Recogniser {
public:
    virtual ~Recogniser() = default;
    // The digits the drawing may be, best first, each with its score; none
    // when the drawing cannot be read.
    virtual std::vector<DigitScore> Digits(const Drawing& drawing) const = 0;
};

// A slash over an upper digit strikes it. A slash is one stroke, long and
// nearly straight: its ends at least half the square's shorter side apart,
// every point within a sixth of that distance from the line through its ends,
// and its path at most a quarter longer than that distance (not a scribble
// back and forth along one line). Any direction counts.
bool IsSlash(const Drawing& drawing);

// When the best digit's score leads the second's by less than this, the
// recogniser is unsure and the child is offered both. In the scores Zinnia
// gives: about a quarter of children's drawings are then offered two, and
// about one in ten is read, as sure, as a wrong digit (README, Handwriting).
inline constexpr float kUnsureMargin = 0.25f;

struct Reading {
    enum class Kind : std::uint8_t {
        Nothing,  // no ink, or nothing read: the square stays as it is
        Digit,    // `digit` goes into the square
        Choice,   // unsure: the child picks `digit` (the best) or `other`
    };
    Kind kind = Kind::Nothing;
    int digit = 0;
    int other = 0;
};

// What a drawing on an answer or mark square gives: the recogniser's best
// digit, or its two best when their scores lie closer than kUnsureMargin.
Reading ReadDigit(const Recogniser& recogniser, const Drawing& drawing);

}  // namespace pomurako
