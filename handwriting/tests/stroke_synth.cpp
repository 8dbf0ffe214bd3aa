/*
 * Draws digits from hand-placed knots and keeps them as text. Synthesise looks up a glyph, lets
 * Draw pick how the hand writes, moves the knots into the square, has Trace run a curve through
 * them, and takes points along it with tremor and noise added. MakeCorpus does this for all ten
 * digits, and WriteCorpus and ReadCorpus turn the result into lines and back. All chance comes
 * from the one Seeded handed along, so a random number more or less, or a changed order, alters
 * every sample after it.
 */
#include "handwriting/tests/stroke_synth.h"

#include <cmath>
#include <istream>
#include <numbers>
#include <ostream>
#include <sstream>
#include <stdexcept>

namespace pomurako::handwriting {

// The splitmix64 step: the state advances by an odd constant, so it passes through all 2^64 values
// before it repeats, and the shifts and multiplications mix a copy of it. Unsigned overflow is
// meant to wrap. A change to a constant changes every corpus.
std::uint64_t Seeded::Next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

double Seeded::Uniform(double from, double to) {
    // The shift leaves 64 - 11 = 53 bits, as many as a double holds exactly; times 2^-53 they give
    // a fraction from 0 up to, but not including, 1.
    return from + (to - from) * static_cast<double>(Next() >> 11) * 0x1.0p-53;
}

// Each call uses two numbers of the generator, even with a deviation of 0, so a setting of 0 does
// not shift the numbers that follow. The second normal value that the method could give is
// dropped, which leaves state_ as the only state.
double Seeded::Normal(double mean, double deviation) {
    // Box-Muller; the log's argument is never 0.
    const double u = (static_cast<double>(Next() >> 11) + 1) * 0x1.0p-53;
    const double v = Uniform(0, 1);
    return mean + deviation * std::sqrt(-2 * std::log(u)) * std::cos(2 * std::numbers::pi * v);
}

// Gives 0 to n - 1; n must be above 0.
int Seeded::Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

namespace {

// A glyph's point in a unit box, y downward; a corner breaks the curve.
struct Knot {
    double x, y;
    bool corner = false;
};
using Path = std::vector<Knot>;

struct Style {
    int digit;
    // Unique within its digit only. The corpus stores it as one word, so a name with a space in it
    // would not read back.
    const char* name;
    std::vector<Path> strokes;  // in the order they are written
};

// Built at the first call and kept, so references to its styles stay valid. MakeCorpus takes the
// styles in the order of this list: a new or moved entry changes the corpus.
const std::vector<Style>& Glyphs() {
    static const std::vector<Style> glyphs = [] {
        // The x values fall first, so it runs anticlockwise on screen. The last two knots go a
        // little past the start, as a pen does when it closes the loop.
        const Path oval = {{.5, .02}, {.27, .14}, {.2, .5}, {.28, .86}, {.5, .98},
                           {.72, .86}, {.8, .5}, {.73, .14}, {.52, .02}, {.44, .07}};
        Path ovalClockwise;
        // Mirrored about the middle, .27 becoming .73, which turns the direction round.
        for (const Knot& k : oval) ovalClockwise.push_back({1 - k.x, k.y});
        // The corner keeps the tip sharp; without it the curve would be rounded through the top.
        const Path flag = {{.3, .22}, {.52, 0, true}, {.52, 1}};
        const Path sevenPlain = {{.2, .04}, {.8, .04, true}, {.42, 1}};
        // Ends in a corner, so that a tail joined to it sets off in a new direction.
        const Path nineHead = {{.74, .14}, {.52, .02}, {.3, .1}, {.25, .3}, {.42, .47}, {.66, .42}, {.76, .16, true}};
        auto join = [](Path a, const Path& b) {
            a.insert(a.end(), b.begin(), b.end());
            return a;
        };
        const Path fourClosed = {{.58, 0}, {.18, .66, true}, {.86, .66}};
        const Path fourOpen = {{.26, 0}, {.22, .6, true}, {.86, .6}};
        const Path fourStem = {{.62, .12}, {.62, 1}};
        // Starts where fiveBar starts. The one-stroke 5 writes its bar from right to left and ends
        // it at this knot, so it leaves the body's first knot out rather than have it twice.
        const Path fiveBody = {{.3, .05}, {.26, .46, true}, {.48, .38}, {.7, .46}, {.77, .7}, {.6, .95}, {.38, .98}, {.2, .88}};
        const Path fiveBar = {{.3, .05}, {.78, .04}};
        const Path eightBottom = {{.5, .46}, {.26, .62}, {.26, .86}, {.5, .99}, {.74, .86}, {.74, .62}, {.52, .47}};
        const Path eightS = {{.7, .14}, {.5, .02}, {.3, .12}, {.32, .3}, {.5, .46}, {.72, .62}, {.73, .86},
                             {.5, .99}, {.27, .86}, {.27, .62}, {.5, .47}, {.68, .32}, {.7, .14}};
        return std::vector<Style>{
            {0, "oval", {oval}},
            {0, "clockwise", {ovalClockwise}},
            {0, "narrow", {{{.5, .02}, {.33, .2}, {.3, .5}, {.34, .82}, {.5, .98}, {.66, .82}, {.7, .5}, {.66, .18}, {.5, .02}}}},
            {1, "stem", {{{.5, 0}, {.5, 1}}}},
            {1, "flag", {flag}},
            {1, "flag-apart", {{{.3, .22}, {.5, 0}}, {{.52, 0}, {.52, 1}}}},
            {2, "curve", {{{.24, .24}, {.36, .06}, {.55, .01}, {.73, .12}, {.75, .3}, {.6, .55}, {.22, .98, true}, {.8, .98}}}},
            {2, "angular", {{{.24, .18}, {.5, .02}, {.74, .18}, {.7, .38}, {.22, .98, true}, {.82, .97}}}},
            {3, "round", {{{.24, .12}, {.5, .0}, {.72, .1}, {.72, .32}, {.45, .48, true}, {.75, .62}, {.76, .85}, {.5, 1.0}, {.22, .88}}}},
            {3, "flat-top", {{{.24, .03}, {.76, .03, true}, {.45, .42, true}, {.74, .58}, {.75, .85}, {.5, 1.0}, {.22, .88}}}},
            {4, "closed", {fourClosed, {{.6, 0}, {.6, 1}}}},
            {4, "open", {fourOpen, fourStem}},
            {4, "stem-first", {{{.6, 0}, {.6, 1}}, fourClosed}},
            {5, "body-first", {fiveBody, fiveBar}},
            {5, "bar-first", {fiveBar, fiveBody}},
            {5, "one-stroke", {join({{.78, .04}, {.3, .05, true}}, Path(fiveBody.begin() + 1, fiveBody.end()))}},
            {6, "curve", {{{.68, .02}, {.42, .18}, {.26, .52}, {.3, .86}, {.5, .99}, {.72, .88}, {.75, .68}, {.56, .55}, {.36, .6}, {.26, .72}}}},
            {6, "straight", {{{.62, 0}, {.26, .62, true}, {.32, .9}, {.52, .99}, {.72, .86}, {.7, .64}, {.5, .56}, {.3, .66}}}},
            {7, "plain", {sevenPlain}},
            {7, "hook", {{{.2, .2}, {.2, .04, true}, {.8, .04, true}, {.42, 1}}}},
            {7, "bar", {sevenPlain, {{.34, .52}, {.74, .52}}}},
            {8, "one-stroke", {eightS}},
            {8, "two-circles", {{{.5, .02}, {.3, .12}, {.32, .32}, {.5, .46}, {.68, .32}, {.7, .12}, {.5, .02}}, eightBottom}},
            {9, "straight", {join(nineHead, {{.72, 1}})}},
            {9, "curved", {join(nineHead, {{.74, .6}, {.62, .9}, {.36, .98}})}},
            {9, "stem-apart", {{{.74, .14}, {.52, .02}, {.3, .1}, {.25, .3}, {.42, .47}, {.66, .42}, {.75, .16}}, {{.76, .06}, {.74, 1}}}},
        };
    }();
    return glyphs;
}

const Style& Find(int digit, const std::string& name) {
    // Needs both digit and name to match, since names such as "curve" and "one-stroke" serve
    // several digits.
    for (const Style& s : Glyphs())
        if (s.digit == digit && name == s.name) return s;
    throw std::invalid_argument("no style " + name + " of " + std::to_string(digit));
}

struct Vec {
    double x, y;
};

// A Catmull-Rom curve through the knots, broken at corners, finely sampled.
std::vector<Vec> Trace(const std::vector<Vec>& pts, const Path& knots) {
    std::vector<Vec> out;
    std::size_t start = 0;
    // Each pass draws one section, up to the next corner or the last point. The points and knots
    // must match one to one, as the corner flags are looked up by the point's index.
    while (start + 1 < pts.size()) {
        std::size_t end = start + 1;
        while (end + 1 < pts.size() && !knots[end].corner) ++end;
        for (std::size_t i = start; i < end; ++i) {
            // At either end of a section the missing neighbour is replaced by the end point
            // itself, so the curve takes no direction from beyond a corner.
            const Vec p0 = pts[i > start ? i - 1 : i], p1 = pts[i], p2 = pts[i + 1];
            const Vec p3 = pts[i + 1 < end ? i + 2 : i + 1];
            // Covers t from 0 to 15/16, where t = 0 is p1 exactly. The far end is left to the next
            // piece, so no point comes twice: four knots give 3 * 16 + 1 = 49 points.
            for (int k = 0; k < 16; ++k) {
                const double t = k / 16.0, t2 = t * t, t3 = t2 * t;
                auto f = [&](double a, double b, double c, double d) {
                    return 0.5 * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3);
                };
                out.push_back({f(p0.x, p1.x, p2.x, p3.x), f(p0.y, p1.y, p2.y, p3.y)});
            }
        }
        start = end;
    }
    // The end of the last piece, which the loop leaves out.
    out.push_back(pts.back());
    return out;
}

struct Manner {
    // Size and the shifts dx and dy are parts of the square's side; turn is in radians.
    double size, stretch, slant, turn, dx, dy;  // the whole digit
    // Jitter and missed are measured in the glyph's unit box, tremor as a part of the digit's
    // height, noise as a part of the side.
    double jitter, missed, tremor, noise;       // each knot, each stroke, each point
};

Manner Draw(Hand hand, Seeded& r) {
    // Values in braces are worked out from left to right, so the random numbers are drawn in a
    // fixed order; arguments of an ordinary call would not promise that.
    if (hand == Hand::Neat)
        return {r.Uniform(.7, .9), r.Uniform(.9, 1.1), r.Uniform(-.12, .12), r.Normal(0, .03),
                r.Uniform(-.06, .06), r.Uniform(-.06, .06), .015, .01, 0, 0};
    return {r.Uniform(.55, 1.25), r.Uniform(.75, 1.3), r.Uniform(-.3, .3), r.Normal(0, .08),
            r.Uniform(-.25, .25), r.Uniform(-.25, .25), .035, .04, r.Uniform(.005, .018), .004};
}

}  // namespace

std::vector<std::string> Styles(int digit) {
    std::vector<std::string> names;
    for (const Style& s : Glyphs())
        if (s.digit == digit) names.emplace_back(s.name);
    return names;
}

const char* HandName(Hand hand) { return hand == Hand::Neat ? "neat" : "young"; }

Sample Synthesise(int digit, const std::string& style, Hand hand, double side, Seeded& r) {
    const Style& glyph = Find(digit, style);
    const Manner m = Draw(hand, r);
    const double height = m.size * side;
    const double cosT = std::cos(m.turn), sinT = std::sin(m.turn);
    // From the unit box, centred, to the square's pixels.
    auto place = [&](double x, double y) {
        // Slant is applied while y still counts from the top, hence its own - .5. With a slant of
        // .2 the top moves right by .1 of the height and the bottom left by as much.
        x = (x - .5) * m.stretch - m.slant * (y - .5);
        y -= .5;
        return Vec{side * (.5 + m.dx) + height * (cosT * x - sinT * y),
                   side * (.5 + m.dy) + height * (sinT * x + cosT * y)};
    };
    Sample sample{digit, style, hand, {side, side, {}}};
    for (const Path& path : glyph.strokes) {
        // One shift for the whole stroke, so that the strokes of a 4, say, need not meet where the
        // glyph has them meet; the jitter below is drawn for each knot.
        const double missX = r.Normal(0, m.missed), missY = r.Normal(0, m.missed);
        std::vector<Vec> knots;
        for (const Knot& k : path)
            knots.push_back(place(k.x + missX + r.Normal(0, m.jitter), k.y + missY + r.Normal(0, m.jitter)));
        const std::vector<Vec> line = Trace(knots, path);
        // Tremor: a sideways wobble of two waves along the stroke.
        const double f1 = r.Uniform(2, 4), f2 = r.Uniform(5, 9);
        // The range up to 7 is just over a full turn of 2 pi, so a wave can start at any phase.
        const double p1 = r.Uniform(0, 7), p2 = r.Uniform(0, 7);
        Stroke stroke;
        // The length walked so far, and the length at which the next point is due. Starting both
        // at 0 takes the first point.
        double along = 0, next = 0;
        // A pointer reports every few pixels, more often where the hand slows.
        const double step = side * r.Uniform(.04, .07);
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (i > 0) along += std::hypot(line[i].x - line[i - 1].x, line[i].y - line[i - 1].y);
            // The last point is taken even when it is not due, so the stroke reaches its end and
            // has at least two points.
            if (along < next && i + 1 < line.size()) continue;
            // With a side of 60 the step is 2.4 to 4.2 pixels, and the gap .6 to 1.4 times that.
            next = along + step * r.Uniform(.6, 1.4);
            // The neighbours on both sides give the direction of the stroke; at an end the point
            // itself stands in for the missing one.
            const Vec a = line[i > 0 ? i - 1 : i], b = line[i + 1 < line.size() ? i + 1 : i];
            // The floor avoids a division by zero where the two neighbours coincide.
            const double len = std::max(std::hypot(b.x - a.x, b.y - a.y), 1e-9);
            // Measured in digit heights, so the number of waves does not depend on the side.
            const double s = along / height;
            const double wobble = height * m.tremor *
                                  (std::sin(2 * std::numbers::pi * f1 * s + p1) + .5 * std::sin(2 * std::numbers::pi * f2 * s + p2));
            // The wobble goes at right angles to the direction (b - a). At a height of 60 and a
            // tremor of .018 it stays within 1.5 * .018 * 60 = 1.62 pixels.
            stroke.push_back({line[i].x - wobble * (b.y - a.y) / len + r.Normal(0, m.noise * side),
                              line[i].y + wobble * (b.x - a.x) / len + r.Normal(0, m.noise * side)});
        }
        sample.drawing.strokes.push_back(std::move(stroke));
    }
    return sample;
}

std::vector<Sample> MakeCorpus(int perDigit, std::uint64_t seed, double side) {
    Seeded r(seed);
    std::vector<Sample> corpus;
    for (int digit = 0; digit <= 9; ++digit) {
        const std::vector<std::string> styles = Styles(digit);
        for (int i = 0; i < perDigit; ++i) {
            // Halving i gives both hands the same style before the next one's turn: samples 0 and
            // 1 are the first style, neat then young, 2 and 3 the second.
            corpus.push_back(Synthesise(digit, styles[static_cast<std::size_t>(i / 2) % styles.size()],
                                        i % 2 ? Hand::Young : Hand::Neat, side, r));
        }
    }
    return corpus;
}

void WriteCorpus(std::ostream& out, const std::vector<Sample>& corpus) {
    for (const Sample& s : corpus) {
        // One side is enough, as Synthesise makes its drawings square; ReadCorpus uses it for
        // width and height alike.
        out << s.digit << ' ' << s.style << ' ' << HandName(s.hand) << ' ' << s.drawing.width << ':';
        const char* sep = " ";
        for (const Stroke& stroke : s.drawing.strokes) {
            out << sep;
            for (std::size_t i = 0; i < stroke.size(); ++i)
                out << (i ? " " : "") << std::lround(stroke[i].x) << ',' << std::lround(stroke[i].y);
            sep = "; ";
        }
        out << '\n';
    }
}

std::vector<Sample> ReadCorpus(std::istream& in) {
    std::vector<Sample> corpus;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const auto colon = line.find(':');
        // A malformed head throws instead of being passed over, so a damaged corpus cannot quietly
        // become a smaller one.
        if (colon == std::string::npos) throw std::runtime_error("no ':' in " + line);
        std::istringstream head(line.substr(0, colon));
        Sample s;
        std::string hand;
        double side = 0;
        if (!(head >> s.digit >> s.style >> hand >> side)) throw std::runtime_error("bad head: " + line);
        s.hand = hand == "young" ? Hand::Young : Hand::Neat;
        s.drawing = {side, side, {}};
        std::istringstream strokes(line.substr(colon + 1));
        std::string part;
        while (std::getline(strokes, part, ';')) {
            std::istringstream points(part);
            Stroke stroke;
            double x, y;
            char comma;
            while (points >> x >> comma >> y) stroke.push_back({x, y});
            // A part without points, such as the one after a closing ';', adds no stroke.
            if (!stroke.empty()) s.drawing.strokes.push_back(std::move(stroke));
        }
        corpus.push_back(std::move(s));
    }
    return corpus;
}

}  // namespace pomurako::handwriting
