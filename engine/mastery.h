// おまかせ: the next problem chosen from what a child has mastered. A
// ladder of skills per kind, a Bayesian knowledge tracing estimate per
// skill, and the child's recorded problems as the only input.
#pragma once

#include "engine/engine.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pomurako::mastery {

// The skills, each kind's ladder from the bottom up.
enum class Step : std::uint8_t {
    AddTo10,         // up to 10
    AddTo20,         // up to 20, no carrying
    AddTo100,        // up to 100, no carrying (and longer sums without any)
    AddCarryTo20,
    AddCarryTo100,
    AddCarryTo1000,
    AddCarryTo9999,
    SubTo10,
    SubTo20,         // up to 20, no borrowing
    SubTo100,        // up to 100, no borrowing (and longer ones without any)
    SubBorrowTo20,
    SubBorrowTo100,  // borrowing from a digit that is not 0
    SubBorrowTo1000,
    SubAcrossZero,   // a borrow that passes through a 0, up to 1000
    SubBorrowTo9999, // four places with a borrow, through a 0 or not
};
inline constexpr std::size_t kStepCount = 15;

// A step as the drill's own choices pose it: the kind, range item (0..4)
// and carry item (0 none, 1 with) that DrawStep draws from.
struct StepRow {
    Step step;
    Arithmetic kind;
    std::int32_t range;
    std::int32_t mode;
};

// Every step, addition's ladder then subtraction's, each from the bottom.
std::span<const StepRow> Ladder();
const StepRow& RowOf(Step step);

// The step a problem exercises: the hardest thing it needs. None for a pair
// no draw poses (negative, a difference below 0, a sum of 10000 or more).
std::optional<Step> StepOf(Arithmetic kind, std::int32_t upper, std::int32_t lower);

// Bayesian knowledge tracing (Corbett & Anderson 1995), one estimate per
// skill: P(L0) known before any practice, P(T) learnt at a try, P(G) right
// without knowing, P(S) wrong while knowing. Stated, not fitted per child:
// guess and slip within the bounds Baker, Corbett & Aleven (2008) keep
// them in (G <= 0.3, S <= 0.1).
struct BktParameters {
    double known0;
    double learn;
    double guess;
    double slip;
};
inline constexpr BktParameters kBkt{.known0 = 0.1, .learn = 0.1, .guess = 0.2, .slip = 0.1};
// Mastered: P(L) at Corbett & Anderson's 0.95, and the latest kRun first
// tries at the skill right (a skill builder's "three in a row").
inline constexpr double kMasteredKnown = 0.95;
inline constexpr std::int32_t kRun = 3;
// About one problem in three revisits a mistake kind seen in the latest
// kReviewWindow records.
inline constexpr std::int32_t kReviewEvery = 3;
inline constexpr std::size_t kReviewWindow = 100;

// P(L) after one observed first try.
double Updated(double known, bool right, const BktParameters& p = kBkt);

// One record as the model reads it. Only a first try is evidence of a
// skill; a look at the model answer counts as not right.
struct Observation {
    Arithmetic kind = Arithmetic::Addition;
    std::int32_t upper = 0;
    std::int32_t lower = 0;
    bool firstTry = false;
    bool right = false;     // the answer and the marks right
    std::string mistake;    // a diagnosis code, "" when none
};

struct SkillState {
    double known = kBkt.known0;
    std::int32_t run = 0;    // right first tries in a row, the latest last
    std::int32_t tries = 0;  // first tries seen
};
bool Mastered(const SkillState& s);

struct Pick {
    Step step;
    Arithmetic kind;
    std::int32_t range;
    std::int32_t mode;
    // This problem revisits a mistake kind: try these codes in order
    // (DrawReview with the pick's range and mode and its kind), and draw
    // the step's problem when none can be posed.
    bool review = false;
    std::vector<std::string> codes;
};

class Model {
public:
    // Records in time order, oldest first.
    void Observe(const Observation& o);
    // Kinds take turns, the other of the latest first try's (addition with
    // none); each at the lowest step of its ladder not mastered, or at the
    // top once all are.
    Pick Next() const;
    Step Frontier(Arithmetic kind) const;
    const SkillState& State(Step step) const { return skills_[static_cast<std::size_t>(step)]; }

private:
    std::array<SkillState, kStepCount> skills_{};
    std::optional<Arithmetic> lastKind_;
    std::int64_t problems_ = 0;  // first tries seen
    std::deque<std::string> mistakes_;  // of the latest kReviewWindow records
};

// Poses, like NewProblem, a problem of the step: a draw of its kind, range
// and mode that StepOf places on that step.
void DrawStep(ExerciseState& s, RandomSource& random, Step step);

// Poses the pick's problem: a review draw of its first code that can be
// posed with its range, mode and kind, else its step's problem.
void DrawPick(ExerciseState& s, RandomSource& random, const Pick& pick);

}  // namespace pomurako::mastery
