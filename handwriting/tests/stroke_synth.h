// A synthesiser of handwritten digits for tests and measurement: each digit
// in the styles children write it (a 1 with and without its flag, a 4 open
// and closed, a 7 with a bar, a 9 with a straight or a curved tail, strokes
// in more than one order), by a neat hand or a young child's: slant, size,
// place, shape jitter, strokes that miss each other, and tremor. Seeded by
// the caller; the same seed draws the same digits on every machine.
#pragma once

#include "behaviour/handwriting.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace pomurako::handwriting {

// The caller's random numbers: a 64-bit generator (splitmix64), so that no
// library's distributions make one machine's corpus differ from another's.
class Seeded {
public:
    explicit Seeded(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next();
    double Uniform(double from, double to);
    double Normal(double mean, double deviation);
    int Below(int n);

private:
    std::uint64_t state_;
};

enum class Hand : std::uint8_t {
    Neat,   // upright-ish, inside the square, steady
    Young,  // a six-year-old's: slanted, sized and placed loosely, shaky
};

struct Sample {
    int digit = 0;
    std::string style;
    Hand hand = Hand::Neat;
    Drawing drawing;
};

// The names of a digit's writing styles.
std::vector<std::string> Styles(int digit);

// One digit in one of its styles by a hand, in a square of `side` layout
// pixels, the points a few pixels apart as a pointer reports them.
Sample Synthesise(int digit, const std::string& style, Hand hand, double side, Seeded& random);

// The corpus kept in the repository: `perDigit` samples of each digit, its
// styles in turn, neat and young alternately, with the seed given.
std::vector<Sample> MakeCorpus(int perDigit, std::uint64_t seed, double side);

// The corpus in the repository, digits_corpus.txt beside this file.
inline constexpr int kCorpusPerDigit = 30;
inline constexpr std::uint64_t kCorpusSeed = 25;
inline constexpr double kCorpusSide = 60;

// As text: one sample a line, "digit style hand side: x,y x,y; x,y ...",
// the points rounded to whole pixels; '#' lines are comments.
void WriteCorpus(std::ostream& out, const std::vector<Sample>& corpus);
std::vector<Sample> ReadCorpus(std::istream& in);

const char* HandName(Hand hand);

}  // namespace pomurako::handwriting
