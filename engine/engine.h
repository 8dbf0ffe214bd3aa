// The exercise engine: state of the problem on screen, draws, worked
// solution, judging and scoring. Standard library only.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <random>

namespace pomurako {

inline constexpr std::int32_t EMPTY_DIGIT = -1;
inline constexpr std::int32_t NO_TILE = -2;
inline constexpr std::int32_t SLASH_TILE = -1;

// RoundState: ready for a new problem, posed and not yet judged, judged
// wrong at least once.
inline constexpr std::int32_t ROUND_READY = 1;
inline constexpr std::int32_t ROUND_POSED = -1;
inline constexpr std::int32_t ROUND_WRONG = 0;

// Addition or subtraction: the Operation of the problem on screen, and the
// kind chosen on the window. The numbers are the state's.
enum class Arithmetic : std::int32_t { Addition = 1, Subtraction = -1 };

// The kind choice's item indices: the window's numbers for a kind.
inline constexpr std::int32_t KIND_ADDITION = 0;
inline constexpr std::int32_t KIND_SUBTRACTION = 1;
// The kind at an item index of the kind choice; none for any other index.
std::optional<Arithmetic> KindAt(std::int32_t index);

// StrikeMarks of an upper digit; the numbers are the state's.
enum class Strike : std::int32_t { None = 0, Struck = -1 };

// A row of digits (or marks) indexed from 1, as places are numbered on
// paper (1 the thousands ... 4 the ones; mark rows stop at 3, the tens).
template <std::size_t N, typename T = std::int32_t>
class DigitRow {
public:
    T& operator[](std::int32_t k) { return cells_.at(static_cast<std::size_t>(k - 1)); }
    T operator[](std::int32_t k) const { return cells_.at(static_cast<std::size_t>(k - 1)); }
    void Fill(T v) { cells_.fill(v); }
    static constexpr std::int32_t Size() { return static_cast<std::int32_t>(N); }
    bool operator==(const DigitRow&) const = default;

private:
    std::array<T, N> cells_{};
};

using PlaceRow = DigitRow<4>;
using MarkRow = DigitRow<3>;
using StrikeRow = DigitRow<3, Strike>;

// A digit place or mark left blank: a leading place of an operand or of
// the answer, an empty square, a column with no working mark.
constexpr bool IsBlank(std::int32_t digit) { return digit == EMPTY_DIGIT; }

struct ExerciseState {
    std::int32_t HeldTile = NO_TILE;
    Arithmetic Operation = Arithmetic::Addition;
    std::int32_t RoundState = ROUND_READY;
    std::int32_t ProblemCount = 0;
    std::int32_t CorrectCount = 0;
    MarkRow CorrectionDigits;
    MarkRow EnteredCorrections;
    StrikeRow StrikeMarks;
    PlaceRow UpperNumber;
    PlaceRow LowerNumber;
    PlaceRow EnteredAnswer;
    PlaceRow AnswerDigits;

    void ResetForStartup();
    void ResetForNewProblem();
    void RestartCounters();
};

// Posed and not yet judged right: the big button judges it.
inline bool ProblemOpen(const ExerciseState& s) { return s.RoundState != ROUND_READY; }

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A uniform integer in [0, n), n >= 1.
    virtual std::int32_t Uniform(std::int32_t n) = 0;
};

// Mersenne twister, seeded once from the clock or from a fixed seed.
class ClockRandomSource final : public RandomSource {
public:
    ClockRandomSource();
    explicit ClockRandomSource(std::uint32_t seed);
    std::int32_t Uniform(std::int32_t n) override;

private:
    std::mt19937 generator_;
};

void DrawAddition(ExerciseState& s, RandomSource& random, std::int32_t range, std::int32_t mode);
void DrawSubtraction(ExerciseState& s, RandomSource& random, std::int32_t range, std::int32_t mode);
// No kind poses 0 + 0.
void NewProblem(ExerciseState& s, RandomSource& random, std::optional<Arithmetic> kind, std::int32_t range,
                std::int32_t mode);
// The smallest range item (0 .. 4) whose draws, carry mixed, can pose
// upper + lower or upper - lower; none for a pair that no draw poses.
std::optional<std::int32_t> RangeOfProblem(Arithmetic kind, std::int32_t upper, std::int32_t lower);
void WorkOutSolution(ExerciseState& s);

struct Verdict {
    bool AnswerRight;
    bool MarksRight;
};

// No kind judges the answer alone.
Verdict JudgeEntries(const ExerciseState& s, std::optional<Arithmetic> kind);
// One square as JudgeEntries reads it: where nothing is expected (expected
// < 0), an empty square or a written 0 passes.
bool SquarePasses(std::int32_t expected, std::int32_t entered);
// The mark square over place k (1 to 3) as JudgeEntries reads it under the
// kind selected; a subtraction also wants the borrowed-from digit struck.
bool MarkPasses(const ExerciseState& s, std::optional<Arithmetic> kind, std::int32_t k);
void RecordVerdict(ExerciseState& s, const Verdict& v);
// Percentage of first-try right answers, rounded down; 0 while no problem was posed.
std::int32_t ScorePercent(const ExerciseState& s);

}  // namespace pomurako
