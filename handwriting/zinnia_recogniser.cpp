#include "handwriting/zinnia_recogniser.h"

#include "handwriting/digit_model.h"

#include <zinnia.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace pomurako::handwriting {
namespace {

// The model's square, in the integer units Zinnia takes.
constexpr int kSide = 1000;
// The ink's longer side fills this much of it, centred.
constexpr double kFill = 0.8;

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

    std::unique_ptr<zinnia::Character> character(zinnia::Character::create());
    character->set_width(kSide);
    character->set_height(kSide);
    std::size_t id = 0;
    for (const Stroke& s : drawing.strokes) {
        if (s.empty()) continue;
        for (const InkPoint& p : s)
            character->add(id, static_cast<int>(std::lround(dx + scale * p.x)),
                           static_cast<int>(std::lround(dy + scale * p.y)));
        ++id;
    }
    std::unique_ptr<zinnia::Result> result(zinnia_->classify(*character, zinnia_->size()));
    std::vector<DigitScore> digits;
    if (!result) return digits;
    for (std::size_t i = 0; i < result->size(); ++i) {
        const char* name = result->value(i);
        if (name && name[0] >= '0' && name[0] <= '9' && name[1] == '\0')
            digits.push_back({name[0] - '0', result->score(i)});
    }
    return digits;
}

}  // namespace pomurako::handwriting
