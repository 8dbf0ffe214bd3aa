// Problems per second of NewProblem for every kind, range and mode, with
// the shipped random source; the time of one Diagnose call.
#include "engine/diagnosis.h"
#include "engine/engine.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

void NewProblemRate(benchmark::State& state)
{
    const auto kind = pomurako::KindAt(static_cast<std::int32_t>(state.range(0)));
    const auto range = static_cast<std::int32_t>(state.range(1));
    const auto mode = static_cast<std::int32_t>(state.range(2));
    pomurako::ClockRandomSource random(20261215u);
    pomurako::ExerciseState s;
    s.ResetForStartup();
    for (auto _ : state) {
        pomurako::NewProblem(s, random, kind, range, mode);
        benchmark::DoNotOptimize(s);
        // Keep the counter far from overflow on long runs.
        if (s.ProblemCount == 1'000'000'000) s.RestartCounters();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(kind == pomurako::Arithmetic::Addition ? "addition" : "subtraction");
}

BENCHMARK(NewProblemRate)
    ->ArgNames({"kind", "range", "mode"})
    ->ArgsProduct({{pomurako::KIND_ADDITION, pomurako::KIND_SUBTRACTION}, {0, 1, 2, 3, 4}, {0, 1, 2}});

// Attempts on drawn 4-place problems of the kind: a third right, a third
// with one digit off, a third a random number (mostly unknown, so every
// procedure is tried).
std::vector<pomurako::Attempt> DrawnAttempts(pomurako::Arithmetic kind)
{
    pomurako::ClockRandomSource random(20261216u);
    pomurako::ExerciseState s;
    s.ResetForStartup();
    std::vector<pomurako::Attempt> attempts;
    for (std::int32_t i = 0; i < 3000; ++i) {
        pomurako::NewProblem(s, random, kind, 4, 2);
        pomurako::Attempt a;
        a.Operation = s.Operation;
        a.UpperNumber = s.UpperNumber;
        a.LowerNumber = s.LowerNumber;
        a.EnteredAnswer = s.AnswerDigits;
        for (std::int32_t k = 1; k <= 3; ++k) {
            a.EnteredCorrections[k] = s.CorrectionDigits[k] < 0 ? 0 : s.CorrectionDigits[k];
            a.StrikeMarks[k] = s.CorrectionDigits[k] >= 0 ? pomurako::Strike::Struck : pomurako::Strike::None;
        }
        if (i % 3 == 1) a.EnteredAnswer[4] = (a.EnteredAnswer[4] + 1) % 10;
        if (i % 3 == 2) {
            for (std::int32_t k = 1; k <= 4; ++k) a.EnteredAnswer[k] = random.Uniform(10);
        }
        attempts.push_back(a);
    }
    return attempts;
}

void DiagnoseTime(benchmark::State& state)
{
    const auto kind = pomurako::KindAt(static_cast<std::int32_t>(state.range(0))).value_or(pomurako::Arithmetic::Addition);
    const std::vector<pomurako::Attempt> attempts = DrawnAttempts(kind);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pomurako::Diagnose(attempts[i]));
        if (++i == attempts.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(kind == pomurako::Arithmetic::Addition ? "addition" : "subtraction");
}

BENCHMARK(DiagnoseTime)->ArgName("kind")->Arg(pomurako::KIND_ADDITION)->Arg(pomurako::KIND_SUBTRACTION);

}  // namespace

BENCHMARK_MAIN();
