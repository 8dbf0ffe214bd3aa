// Zinnia compiled from its Debian source with the digits model, as the page
// will carry it: reads a few drawn digits and prints them with the time one
// reading takes. Exits 1 if a digit is misread. Not yet part of the page.
#include "handwriting/digit_model.h"
#include "handwriting/zinnia_recogniser.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>

using namespace pomurako;

namespace {

Stroke Through(std::initializer_list<InkPoint> corners) {
    Stroke s;
    const std::vector<InkPoint> c(corners);
    for (std::size_t i = 0; i + 1 < c.size(); ++i)
        for (int k = 0; k < 6; ++k) {
            const double t = k / 6.0;
            s.push_back({c[i].x + t * (c[i + 1].x - c[i].x), c[i].y + t * (c[i + 1].y - c[i].y)});
        }
    s.push_back(c.back());
    return s;
}

Stroke Oval(double cx, double cy, double rx, double ry) {
    Stroke s;
    for (int k = 0; k <= 32; ++k) {
        const double a = -std::numbers::pi / 2 - 2 * std::numbers::pi * k / 32;
        s.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return s;
}

}  // namespace

int main() {
    const handwriting::ZinniaRecogniser zinnia;
    if (!zinnia.Ready()) {
        std::printf("model refused: %s\n", zinnia.Error().c_str());
        return 1;
    }
    const struct {
        int digit;
        Drawing drawing;
    } cases[] = {
        {0, {48, 48, {Oval(24, 24, 12, 18)}}},
        {1, {48, 48, {Through({{24, 6}, {24, 42}})}}},
        {1, {48, 48, {Through({{16, 14}, {26, 4}, {26, 44}})}}},
        {4, {48, 48, {Through({{30, 14}, {30, 44}}), Through({{26, 6}, {8, 32}, {40, 32}})}}},
        {7, {48, 48, {Through({{10, 8}, {38, 8}, {20, 44}})}}},
    };
    int wrong = 0, readings = 0;
    std::printf("model: %zu bytes\nread:", handwriting::DigitModel().size());
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < 50; ++round)
        for (const auto& c : cases) {
            const std::vector<DigitScore> best = zinnia.Digits(c.drawing);
            ++readings;
            const int read = best.empty() ? -1 : best[0].digit;
            if (round == 0) std::printf(" %d", read);
            wrong += read != c.digit;
        }
    const double ms = 1e3 * std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("\nms per reading: %.3f\n%s\n", ms / readings, wrong ? "MISREAD" : "ok");
    return wrong ? 1 : 0;
}
