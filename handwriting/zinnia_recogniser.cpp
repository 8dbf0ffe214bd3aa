#include "handwriting/zinnia_recogniser.h"

#include "handwriting/digit_model.h"

#include <zinnia.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace pomurako::handwriting {
namespace {

// The model's square, in the integer units Zinnia takes.
constexpr int kSide = 1000;
// The ink's longer side fills this much of it, centred.
constexpr double kFill = 0.8;
// Drawings of up to this many strokes are read in every stroke order and
// direction: 48 readings for three strokes.
constexpr std::size_t kMaxReordered = 3;

// A lead-in: the part of a stroke before a turn sharper than a right angle
// within its first 30%, as the flag of a 1 or the hook of a 7. The model
// knows neither; the stroke from that turn on is read as well.
constexpr double kLeadIn = 0.3;
constexpr double kSharpTurn = 1.6;  // radians

std::optional<Stroke> WithoutLeadIn(const Stroke& s) {
    std::vector<double> at(s.size(), 0);  // the path's length up to each point
    for (std::size_t i = 1; i < s.size(); ++i)
        at[i] = at[i - 1] + std::hypot(s[i].x - s[i - 1].x, s[i].y - s[i - 1].y);
    // The turn at a point is measured between points a little way before
    // and after it, so that a shaky hand's wobble is no turn.
    const double reach = 0.08 * at.back();
    std::size_t cut = 0;
    double sharpest = kSharpTurn;
    for (std::size_t i = 1; i + 1 < s.size() && at[i] <= kLeadIn * at.back(); ++i) {
        std::size_t a = i, b = i;
        while (a > 0 && at[i] - at[a] < reach) --a;
        while (b + 1 < s.size() && at[b] - at[i] < reach) ++b;
        const double ux = s[i].x - s[a].x, uy = s[i].y - s[a].y;
        const double vx = s[b].x - s[i].x, vy = s[b].y - s[i].y;
        const double lengths = std::hypot(ux, uy) * std::hypot(vx, vy);
        if (lengths <= 0) continue;
        const double turn = std::acos(std::clamp((ux * vx + uy * vy) / lengths, -1.0, 1.0));
        if (turn > sharpest) sharpest = turn, cut = i;
    }
    if (cut == 0) return std::nullopt;
    return Stroke(s.begin() + static_cast<std::ptrdiff_t>(cut), s.end());
}

// A stroke that starts within this much of the ink's size from where the
// last one ended continues it: the pen lifted for a moment (a 9's stem, a
// 1's flag drawn apart). The drawing is read with such strokes joined too.
constexpr double kRejoin = 0.2;

std::optional<std::vector<Stroke>> Rejoined(const std::vector<Stroke>& ink, double near) {
    if (ink.size() < 2) return std::nullopt;
    std::vector<Stroke> joined{ink.front()};
    for (std::size_t i = 1; i < ink.size(); ++i) {
        const InkPoint a = joined.back().back(), b = ink[i].front();
        if (std::hypot(a.x - b.x, a.y - b.y) <= near)
            joined.back().insert(joined.back().end(), ink[i].begin(), ink[i].end());
        else
            joined.push_back(ink[i]);
    }
    if (joined.size() == ink.size()) return std::nullopt;
    return joined;
}

// The strokes Zinnia classifies. Its own Character also parses and prints
// S-expressions through iostreams, which the page would carry for nothing.
class Strokes final : public zinnia::Character {
public:
    explicit Strokes(const std::vector<Stroke>& ink) {
        for (const Stroke& s : ink) {
            points_.emplace_back();
            for (const InkPoint& p : s)
                points_.back().push_back({static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))});
        }
    }
    size_t width() const override { return kSide; }
    size_t height() const override { return kSide; }
    size_t strokes_size() const override { return points_.size(); }
    size_t stroke_size(size_t id) const override { return points_[id].size(); }
    int x(size_t id, size_t i) const override { return points_[id][i].first; }
    int y(size_t id, size_t i) const override { return points_[id][i].second; }
    // What Zinnia's recogniser does not call.
    void set_value(const char*, size_t) override {}
    void set_value(const char*) override {}
    const char* value() const override { return ""; }
    void set_width(size_t) override {}
    void set_height(size_t) override {}
    void clear() override { points_.clear(); }
    bool add(size_t, int, int) override { return false; }
    bool parse(const char*) override { return false; }
    bool parse(const char*, size_t) override { return false; }
    bool toString(char*, size_t) const override { return false; }
    const char* what() override { return ""; }

private:
    std::vector<std::vector<std::pair<int, int>>> points_;
};

}  // namespace

ZinniaRecogniser::ZinniaRecogniser() : ZinniaRecogniser(DigitModel()) {}

ZinniaRecogniser::ZinniaRecogniser(std::span<const unsigned char> model)
    : zinnia_(zinnia::Recognizer::create()) {
    ready_ = zinnia_->open(reinterpret_cast<const char*>(model.data()), model.size());
    if (!ready_) error_ = zinnia_->what();
}

ZinniaRecogniser::~ZinniaRecogniser() = default;

std::vector<DigitScore> ZinniaRecogniser::Digits(const Drawing& drawing) const {
    if (!ready_) return {};
    double left = std::numeric_limits<double>::infinity(), top = left;
    double right = -left, bottom = -left;
    for (const Stroke& s : drawing.strokes)
        for (const InkPoint& p : s) {
            left = std::min(left, p.x), right = std::max(right, p.x);
            top = std::min(top, p.y), bottom = std::max(bottom, p.y);
        }
    if (!(left <= right)) return {};
    // A dot has no size: any scale puts it in the middle.
    const double extent = std::max({right - left, bottom - top, 1e-9});
    const double scale = kFill * kSide / extent;
    const double dx = kSide / 2.0 - scale * (left + right) / 2;
    const double dy = kSide / 2.0 - scale * (top + bottom) / 2;

    std::vector<Stroke> ink;
    for (const Stroke& s : drawing.strokes) {
        if (s.empty()) continue;
        Stroke fitted;
        for (const InkPoint& p : s) fitted.push_back({dx + scale * p.x, dy + scale * p.y});
        ink.push_back(std::move(fitted));
    }
    std::vector<DigitScore> digits;
    for (int d = 0; d <= 9; ++d) digits.push_back({d, -std::numeric_limits<float>::infinity()});
    bool any = false;
    auto classify = [&](const std::vector<Stroke>& strokes) {
        const Strokes character(strokes);
        std::unique_ptr<zinnia::Result> result(zinnia_->classify(character, zinnia_->size()));
        if (!result) return;
        for (std::size_t i = 0; i < result->size(); ++i) {
            const char* name = result->value(i);
            if (name && name[0] >= '0' && name[0] <= '9' && name[1] == '\0') {
                float& best = digits[static_cast<std::size_t>(name[0] - '0')].score;
                best = std::max(best, result->score(i));
                any = true;
            }
        }
    };
    // The model knows each digit in one stroke order and direction; a child
    // writes them in others. Up to kMaxReordered strokes, every order and
    // direction is read, and each digit scores its best.
    if (ink.size() > kMaxReordered) {
        classify(ink);
    } else {
        std::vector<std::size_t> order(ink.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        do {
            for (unsigned reversed = 0; reversed < (1u << ink.size()); ++reversed) {
                std::vector<Stroke> v;
                for (std::size_t i = 0; i < order.size(); ++i) {
                    v.push_back(ink[order[i]]);
                    if (reversed >> i & 1) std::reverse(v.back().begin(), v.back().end());
                }
                classify(v);
            }
        } while (std::next_permutation(order.begin(), order.end()));
    }
    std::vector<std::vector<Stroke>> readings{ink};
    if (auto joined = Rejoined(ink, kRejoin * kFill * kSide)) {
        classify(*joined);
        readings.push_back(std::move(*joined));
    }
    for (std::vector<Stroke>& v : readings) {
        if (v.empty()) continue;
        if (auto rest = WithoutLeadIn(v.front())) {
            v.front() = std::move(*rest);
            classify(v);
        }
    }
    if (!any) return {};
    std::stable_sort(digits.begin(), digits.end(),
                     [](const DigitScore& a, const DigitScore& b) { return a.score > b.score; });
    return digits;
}

}  // namespace pomurako::handwriting
