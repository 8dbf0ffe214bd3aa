// Problems per second of NewProblem in its slowest case (addition, range
// 4, mode 0), the loop of the engine benchmark without its framework, so
// that the same source runs as WebAssembly under node and natively.
#include "engine/engine.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

double ProblemsPerSecond(pomurako::ExerciseState& s, pomurako::RandomSource& random, long iterations)
{
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < iterations; ++i) {
        pomurako::NewProblem(s, random, pomurako::Arithmetic::Addition, 4, 0);
        if (s.ProblemCount == 1'000'000'000) s.RestartCounters();
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return static_cast<double>(iterations) / took.count();
}

}  // namespace

int main()
{
    pomurako::ClockRandomSource random(20261215u);
    pomurako::ExerciseState s;
    s.ResetForStartup();
    // Grows the run until one takes a quarter of a second, then takes the
    // median of seven such runs.
    long iterations = 1000;
    while (true) {
        const auto start = std::chrono::steady_clock::now();
        ProblemsPerSecond(s, random, iterations);
        if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(250)) break;
        iterations *= 2;
    }
    std::vector<double> rates;
    for (int run = 0; run < 7; ++run) rates.push_back(ProblemsPerSecond(s, random, iterations));
    std::sort(rates.begin(), rates.end());
    // Keeps the state alive so the loop is not optimised away.
    std::printf("problems_per_second %.0f (median of 7 runs of %ld; last answer digit %d)\n", rates[3], iterations,
                static_cast<int>(s.AnswerDigits[4]));
    return 0;
}
