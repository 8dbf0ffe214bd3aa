// The digit recogniser on synthesised handwriting: accuracy per digit, per
// hand and per writing style, overall and within the two best, the 10x10
// confusion table, how often the reading is unsure, and the time one
// reading takes. Reads the corpus kept in the repository, then a larger set
// drawn with another seed.
//   handwriting_bench [samples per digit of the larger set, default 300]
#include "handwriting/digit_model.h"
#include "handwriting/tests/stroke_synth.h"
#include "handwriting/zinnia_recogniser.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

using namespace pomurako;
using namespace pomurako::handwriting;

namespace {

// Counts for one group of samples. A digit found in first place also counts for top2, so top2 is
// never below top1 and both shares are taken of the same n. After four samples with three read
// right and one in second place, Top1 gives 75 and Top2 gives 100.
struct Tally {
    int n = 0, top1 = 0, top2 = 0;
    void Add(bool first, bool second) { ++n, top1 += first, top2 += first || second; }
    // The 100.0 keeps the division in floating point, and a group that got no sample shows 0
    // instead of dividing by zero.
    double Top1() const { return n ? 100.0 * top1 / n : 0; }
    double Top2() const { return n ? 100.0 * top2 / n : 0; }
};

void Measure(const char* title, const std::vector<Sample>& samples, const ZinniaRecogniser& zinnia) {
    Tally all, perDigit[10];
    // A group comes into being with its first sample, and the map's order is also the order in
    // which the groups are printed.
    std::map<std::string, Tally> perHand, perStyle;
    int confusion[10][10] = {};
    int sure = 0, sureRight = 0, choice = 0, choiceHolds = 0;
    double seconds = 0;
    // For the table of margins: each sample's lead of the best over the
    // second, and whether the best, or one of the two, is the digit.
    struct Lead {
        float lead;
        bool first, either;
    };
    std::vector<Lead> leads;
    for (const Sample& s : samples) {
        // The clock runs around Digits alone. The tallies and the later ReadDigit on the same
        // drawing stay out of the time per recognition.
        const auto start = std::chrono::steady_clock::now();
        const std::vector<DigitScore> best = zinnia.Digits(s.drawing);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // An empty answer is a miss in every tally but has no column in the confusion table, so a
        // row of that table can add up to less than the digit's count.
        const bool first = !best.empty() && best[0].digit == s.digit;
        const bool second = best.size() > 1 && best[1].digit == s.digit;
        all.Add(first, second);
        perDigit[s.digit].Add(first, second);
        perHand[HandName(s.hand)].Add(first, second);
        // The digit is part of the key, so the same style name under two digits gives two groups.
        perStyle[std::to_string(s.digit) + " " + s.style].Add(first, second);
        if (!best.empty()) ++confusion[s.digit][best[0].digit];
        // A lead needs two candidates. Samples with fewer are left out, and the margin table takes
        // its shares of leads.size(), not of all samples.
        if (best.size() > 1) leads.push_back({best[0].score - best[1].score, first, first || second});
        // Here ReadDigit decides for itself between one digit and a choice of two. A reading of
        // neither kind enters neither count, so sure and choice together may fall short of the
        // samples.
        const Reading r = ReadDigit(zinnia, s.drawing);
        if (r.kind == Reading::Kind::Digit) ++sure, sureRight += r.digit == s.digit;
        if (r.kind == Reading::Kind::Choice) ++choice, choiceHolds += r.digit == s.digit || r.other == s.digit;
    }
    std::printf("\n== %s: %zu samples\n", title, samples.size());
    std::printf("overall: %.1f%% right, %.1f%% within the two best\n", all.Top1(), all.Top2());
    for (const auto& [hand, t] : perHand) std::printf("  %-5s hand: %.1f%% (top-2 %.1f%%) of %d\n", hand.c_str(), t.Top1(), t.Top2(), t.n);
    std::printf("\n| digit | right | top-2 |\n|---|---|---|\n");
    for (int d = 0; d <= 9; ++d) std::printf("| %d | %.1f%% | %.1f%% |\n", d, perDigit[d].Top1(), perDigit[d].Top2());
    std::printf("\nconfusion (rows: written, columns: read)\n\n| | 0 | 1 | 2 | 3 | 4 | 5 | 6 | 7 | 8 | 9 |\n|---|---|---|---|---|---|---|---|---|---|---|\n");
    for (int d = 0; d <= 9; ++d) {
        std::printf("| **%d** |", d);
        for (int e = 0; e <= 9; ++e) std::printf(" %d |", confusion[d][e]);
        std::printf("\n");
    }
    std::printf("\nper style:\n");
    for (const auto& [style, t] : perStyle) std::printf("  %-14s %5.1f%% (top-2 %5.1f%%) of %d\n", style.c_str(), t.Top1(), t.Top2(), t.n);
    std::printf("\nunsure margin %.2f: %d sure (%.1f%% of them right), %d offered two (%.1f%% of those hold the digit)\n",
                kUnsureMargin, sure, sure ? 100.0 * sureRight / sure : 0, choice, choice ? 100.0 * choiceHolds / choice : 0);
    std::printf("\n| margin | offered two | sure and right | sure and wrong | two offered, one right |\n|---|---|---|---|---|\n");
    // Each margin is tried on the stored leads, with no second recognition. A lead of 0.3 counts
    // as sure at margin 0.25 but as two offered at 0.5; a lead equal to the margin is sure.
    for (float m : {0.0f, 0.1f, 0.25f, 0.5f, 0.75f, 1.0f, 1.5f}) {
        int two = 0, sureRight = 0, sureWrong = 0, twoHold = 0;
        for (const Lead& l : leads) {
            if (l.lead < m) ++two, twoHold += l.either;
            else if (l.first) ++sureRight;
            else ++sureWrong;
        }
        // As a double, n makes the integer counts divide without truncation, and the 1 keeps an
        // empty list from giving 0/0.
        const double n = leads.empty() ? 1 : double(leads.size());
        std::printf("| %.2f | %.1f%% | %.1f%% | %.1f%% | %.1f%% |\n", m, 100 * two / n, 100 * sureRight / n,
                    100 * sureWrong / n, 100 * twoHold / n);
    }
    std::printf("time per recognition: %.3f ms (mean of %zu)\n", 1e3 * seconds / samples.size(), samples.size());
}

}  // namespace

int main(int argc, char** argv) {
    const int perDigit = argc > 1 ? std::atoi(argv[1]) : 300;
    std::printf("digit model: %zu bytes\n", DigitModel().size());
    // The constructor on the next line is what is timed: the clock is read again inside the printf
    // that follows it, before Ready is asked.
    const auto load = std::chrono::steady_clock::now();
    const ZinniaRecogniser zinnia;
    std::printf("model loaded in %.3f ms\n",
                1e3 * std::chrono::duration<double>(std::chrono::steady_clock::now() - load).count());
    if (!zinnia.Ready()) {
        std::fprintf(stderr, "the model did not load: %s\n", zinnia.Error().c_str());
        return 1;
    }
    std::ifstream in(POMURAKO_DIGITS_CORPUS);
    Measure("the corpus in the repository", ReadCorpus(in), zinnia);
    Measure("a larger set (seed 2)", MakeCorpus(perDigit, 2, kCorpusSide), zinnia);
    return 0;
}
