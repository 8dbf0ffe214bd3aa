// Problems per second of NewProblem for every kind, range and mode, with
// the shipped random source.
#include "engine/engine.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

void NewProblemRate(benchmark::State& state)
{
    const auto kind = static_cast<std::int32_t>(state.range(0));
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
    state.SetLabel(kind == pomurako::KIND_ADDITION ? "addition" : "subtraction");
}

BENCHMARK(NewProblemRate)
    ->ArgNames({"kind", "range", "mode"})
    ->ArgsProduct({{pomurako::KIND_ADDITION, pomurako::KIND_SUBTRACTION}, {0, 1, 2, 3, 4}, {0, 1, 2}});

}  // namespace

BENCHMARK_MAIN();
