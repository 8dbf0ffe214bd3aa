// Zinnia compiled from its Debian source with the digits model, as the page
// will carry it: reads a few drawn digits and prints them with the time one
// reading takes. Exits 1 if a digit is misread.
#include "handwriting/digit_model.h"
#include "handwriting/tests/shapes.h"
#include "handwriting/zinnia_recogniser.h"

#include <chrono>
#include <cstdio>

using namespace pomurako;

using handwriting::Oval;
using handwriting::Through;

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
