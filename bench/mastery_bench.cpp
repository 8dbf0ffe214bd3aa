// Figures of おまかせ's choice over one child's 100,000 records:
//   the start: the rows read as observations, folded into the model, the
//   first pick;
//   each problem after that: the pick, its draw (a review draw on review
//   turns) and the judged record fed back, median and 99th percentile;
//   the pick alone;
//   the pick made from the whole record anew, were the model not kept.
// The records are a simulated child's, climbing the ladder as the drill
// poses it: right at the first try four times in five, a named mistake
// otherwise. Usage: mastery_bench [RECORDS] (default 100000).

#include "behaviour/kiroku.h"
#include "behaviour/start.h"
#include "engine/mastery.h"
#include "engine/review.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace pomurako;
using Steady = std::chrono::steady_clock;

double Ms(Steady::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

int Number(const PlaceRow& places)
{
    int n = 0;
    for (int k = 1; k <= 4; ++k) n = n * 10 + (IsBlank(places[k]) ? 0 : places[k]);
    return n;
}

const char* const kMistakes[] = {"carry-dropped", "borrow-no-decrement", "borrow-across-zero", "fact-slip",
                                 "smaller-from-larger"};

KirokuRow Judged(const ExerciseState& s, RandomSource& random, int n)
{
    KirokuRow r;
    char time[40];
    std::snprintf(time, sizeof time, "2026-%02d-%02dT%02d:%02d:%02d+09:00", 1 + n / 300000 % 12, 1 + n / 10000 % 28,
                  8 + n / 3600 % 10, n / 60 % 60, n % 60);
    r.Time = time;
    r.Child = "はな";
    r.Kind = RecordKind(s.Operation);
    r.Upper = Number(s.UpperNumber);
    r.Lower = Number(s.LowerNumber);
    r.Answer = Number(s.AnswerDigits);
    const bool right = random.Uniform(5) != 0;
    r.Result = right ? "right" : "wrong";
    r.MarksRight = right;
    r.FirstTry = true;
    r.Seconds = 8;
    if (!right) r.Mistake = kMistakes[random.Uniform(5)];
    return r;
}

std::vector<KirokuRow> SimulatedChild(int records)
{
    ClockRandomSource random(20261218u);
    mastery::Model model;
    ExerciseState s;
    s.ResetForStartup();
    std::vector<KirokuRow> rows;
    rows.reserve(static_cast<std::size_t>(records));
    for (int n = 0; n < records; ++n) {
        mastery::DrawPick(s, random, model.Next());
        rows.push_back(Judged(s, random, n));
        model.Observe(ObservationOf(rows.back()));
    }
    return rows;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double Percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

}  // namespace

int main(int argc, char** argv)
{
    const int records = argc > 1 ? std::atoi(argv[1]) : 100000;
    if (records < 1) {
        std::fprintf(stderr, "usage: mastery_bench [RECORDS]\n");
        return 2;
    }
    const std::vector<KirokuRow> rows = SimulatedChild(records);
    const StartOptions options{.autoPick = true};

    // The start, five times.
    std::vector<double> starts;
    mastery::Model model;
    for (int run = 0; run < 5; ++run) {
        const auto t0 = Steady::now();
        StartSettings start = SettingsFrom(options);
        TakeRecords(start, options, rows);
        mastery::Model folded;
        for (const mastery::Observation& o : start.history) folded.Observe(o);
        const mastery::Pick first = folded.Next();
        starts.push_back(Ms(Steady::now() - t0));
        if (run == 0) {
            model = folded;
            std::printf("after %d records: addition at step %d, subtraction at step %d of the ladder; first pick "
                        "range %d carry %d\n",
                        records, static_cast<int>(model.Frontier(Arithmetic::Addition)),
                        static_cast<int>(model.Frontier(Arithmetic::Subtraction)), first.range, first.mode);
        }
    }
    std::printf("start (rows to observations, fold, first pick) over %d records: median %.2f ms\n", records,
                Median(starts));

    // Each problem after it: pick, draw, the judged record fed back.
    ClockRandomSource random(20261219u);
    ExerciseState s;
    s.ResetForStartup();
    std::vector<double> perProblem, pickOnly;
    constexpr int kProblems = 20000;
    for (int n = 0; n < kProblems; ++n) {
        const auto t0 = Steady::now();
        const mastery::Pick pick = model.Next();
        const auto t1 = Steady::now();
        mastery::DrawPick(s, random, pick);
        const KirokuRow row = Judged(s, random, records + n);
        model.Observe(ObservationOf(row));
        const auto t2 = Steady::now();
        pickOnly.push_back(Ms(t1 - t0));
        perProblem.push_back(Ms(t2 - t0));
    }
    std::printf("choice per problem (pick, draw, record fed back), %d problems after %d records: median %.4f ms, "
                "99th percentile %.4f ms, max %.4f ms\n",
                kProblems, records, Median(perProblem), Percentile(perProblem, 0.99),
                *std::max_element(perProblem.begin(), perProblem.end()));
    std::printf("the pick alone: median %.4f ms, 99th percentile %.4f ms\n", Median(pickOnly),
                Percentile(pickOnly, 0.99));

    // Were the model not kept: the whole record folded again for each pick.
    std::vector<double> anew;
    StartSettings start = SettingsFrom(options);
    TakeRecords(start, options, rows);
    for (int run = 0; run < 20; ++run) {
        const auto t0 = Steady::now();
        mastery::Model folded;
        for (const mastery::Observation& o : start.history) folded.Observe(o);
        const mastery::Pick pick = folded.Next();
        anew.push_back(Ms(Steady::now() - t0));
        if (pick.range < 0) return 1;  // keeps the fold
    }
    std::printf("a pick from the %d observations anew: median %.2f ms\n", records, Median(anew));
    return 0;
}
