/*
 * Tracks what a child has mastered and poses the next problem to suit. Model::Observe folds each
 * record into an estimate per step, Next turns the estimates into a Pick, and DrawPick poses it.
 * StepOf ties the two ends together: it credits a solved problem to a step and also filters the
 * draws, so a problem drawn for a step counts towards that step. Records must arrive oldest first,
 * since runs, turns and the mistake window depend on their order.
 */
#include "engine/mastery.h"

#include "engine/draw_rules.h"
#include "engine/review.h"

#include <algorithm>
#include <iterator>

namespace pomurako::mastery {

namespace {

// These are the draw rules' modes 0 and 1; Next also reads kNone as a step that cannot carry a
// review.
constexpr std::int32_t kNone = 0;
constexpr std::int32_t kWith = 1;
constexpr auto kAdd = Arithmetic::Addition;
constexpr auto kSub = Arithmetic::Subtraction;

// In Step order: RowOf indexes it. A step's draws come from the drill's own
// (range, mode) bounds, kept to the problems StepOf places on it.
constexpr StepRow kLadder[] = {
    {Step::AddTo10, kAdd, 0, kNone},         {Step::AddTo20, kAdd, 1, kNone},
    {Step::AddTo100, kAdd, 2, kNone},        {Step::AddCarryTo20, kAdd, 1, kWith},
    {Step::AddCarryTo100, kAdd, 2, kWith},   {Step::AddCarryTo1000, kAdd, 3, kWith},
    {Step::AddCarryTo9999, kAdd, 4, kWith},  {Step::SubTo10, kSub, 0, kNone},
    {Step::SubTo20, kSub, 1, kNone},         {Step::SubTo100, kSub, 2, kNone},
    {Step::SubBorrowTo20, kSub, 1, kWith},   {Step::SubBorrowTo100, kSub, 2, kWith},
    {Step::SubBorrowTo1000, kSub, 3, kWith}, {Step::SubAcrossZero, kSub, 3, kWith},
    {Step::SubBorrowTo9999, kSub, 4, kWith},
};
// This checks the number of rows, not their order, which must be kept in line with Step by hand.
static_assert(std::size(kLadder) == kStepCount);

// Far above what any step needs (a borrow through a zero up to 1000: some
// twenty attempts); the plain draw of the step's choices after it.
constexpr std::int32_t kMostAttempts = 100'000;

// The place is a power of ten: Digit(4072, 10) is 407 % 10 = 7. Places beyond the number give 0.
constexpr std::int32_t Digit(std::int32_t v, std::int32_t place) { return v / place % 10; }

bool Carries(std::int32_t a, std::int32_t b)
{
    std::int32_t carry = 0;
    for (std::int32_t place = 1; place <= 1000; place *= 10) {
        // The first carry ends the search, so a later column is reached only when nothing comes in
        // from its right. 47 + 35 stops at 7 + 5 = 12.
        carry = Digit(a, place) + Digit(b, place) + carry >= 10 ? 1 : 0;
        if (carry) return true;
    }
    return false;
}

struct Borrowing {
    bool any = false;
    bool acrossZero = false;  // a borrow passed through a 0 of the upper number
};

// The right column subtraction of a - b, a >= b: a column that borrows
// takes from the place on its left; when the upper digit there is 0, the
// borrow passes through it.
Borrowing BorrowsOf(std::int32_t a, std::int32_t b)
{
    Borrowing seen;
    std::int32_t borrowed = 0;
    for (std::int32_t place = 1; place <= 1000; place *= 10) {
        // The borrow handed to the right counts against this column's digit. In 302 - 105 the ones
        // borrow, so the tens compare 0 - 1 with 0 and borrow as well; that first borrow met the 0
        // in the tens, which sets acrossZero.
        const bool borrows = Digit(a, place) - borrowed < Digit(b, place);
        if (borrows) {
            seen.any = true;
            if (Digit(a, place * 10) == 0) seen.acrossZero = true;
        }
        borrowed = borrows ? 1 : 0;
    }
    return seen;
}

}  // namespace

std::span<const StepRow> Ladder() { return kLadder; }

const StepRow& RowOf(Step step) { return kLadder[static_cast<std::size_t>(step)]; }

std::optional<Step> StepOf(Arithmetic kind, std::int32_t upper, std::int32_t lower)
{
    const std::int32_t a = upper, b = lower;
    if (a < 0 || b < 0) return std::nullopt;
    if (kind == Arithmetic::Addition) {
        const std::int32_t sum = a + b;
        if (sum > 9999) return std::nullopt;
        // Tests run from the easiest step up, and both operands must be single digits here: 10 + 0
        // goes on to AddTo20.
        if (a <= 9 && b <= 9 && sum <= 10) return Step::AddTo10;
        const bool carry = Carries(a, b);
        if (sum <= 20) return carry ? Step::AddCarryTo20 : Step::AddTo20;
        // Without a carry, size no longer matters: 400 + 300 is AddTo100 too.
        if (!carry) return Step::AddTo100;
        if (sum <= 100) return Step::AddCarryTo100;
        return sum <= 1000 ? Step::AddCarryTo1000 : Step::AddCarryTo9999;
    }
    if (a > 9999 || b > a) return std::nullopt;
    if (a <= 9) return Step::SubTo10;
    const Borrowing borrowing = BorrowsOf(a, b);
    if (!borrowing.any) return a <= 20 ? Step::SubTo20 : Step::SubTo100;
    // Size is tested before the zero, so 3002 - 5 is SubBorrowTo9999. The zero in turn is tested
    // before the smaller sizes, so 100 - 7 is SubAcrossZero and not SubBorrowTo100.
    if (a > 1000) return Step::SubBorrowTo9999;
    if (borrowing.acrossZero) return Step::SubAcrossZero;
    if (a <= 20) return Step::SubBorrowTo20;
    return a <= 100 ? Step::SubBorrowTo100 : Step::SubBorrowTo1000;
}

double Updated(double known, bool right, const BktParameters& p)
{
    // Bayes' rule first, then the chance of learning at this try. From 0.1, a right answer gives
    // 0.09 / 0.27 = 0.333, then 0.4 after learning. A wrong one gives 0.01 / 0.73 = 0.014, then
    // about 0.112, so the estimate can rise even after a mistake.
    const double evidence = right ? known * (1 - p.slip) / (known * (1 - p.slip) + (1 - known) * p.guess)
                                  : known * p.slip / (known * p.slip + (1 - known) * (1 - p.guess));
    return evidence + (1 - evidence) * p.learn;
}

// Both conditions matter. From the start three right answers reach only about 0.945, so a fourth
// is needed; a very high estimate can stay above 0.95 after a mistake, but the run is then 0 and
// mastery is lost.
bool Mastered(const SkillState& s) { return s.known >= kMasteredKnown && s.run >= kRun; }

void Model::Observe(const Observation& o)
{
    // Every record enters the window, later tries and empty codes included; the estimates below
    // take first tries only.
    mistakes_.push_back(o.mistake);
    if (mistakes_.size() > kReviewWindow) mistakes_.pop_front();
    if (!o.firstTry) return;
    const auto step = StepOf(o.kind, o.upper, o.lower);
    // A pair with no step also leaves the turn of the kinds and the review count unchanged.
    if (!step) return;
    SkillState& skill = skills_[static_cast<std::size_t>(*step)];
    skill.known = Updated(skill.known, o.right);
    skill.run = o.right ? skill.run + 1 : 0;
    ++skill.tries;
    lastKind_ = o.kind;
    ++problems_;
}

Step Model::Frontier(Arithmetic kind) const
{
    std::optional<Step> top;
    for (const StepRow& row : kLadder) {
        if (row.kind != kind) continue;
        // The search restarts at the bottom each time, so a lower step that loses its mastery
        // comes back before higher ones.
        if (!Mastered(State(row.step))) return row.step;
        top = row.step;
    }
    // Relies on the ladder holding at least one row of each kind.
    return *top;
}

Pick Model::Next() const
{
    const Arithmetic kind = lastKind_ == Arithmetic::Addition ? Arithmetic::Subtraction : Arithmetic::Addition;
    const StepRow& row = RowOf(Frontier(kind));
    Pick pick{.step = row.step, .kind = kind, .range = row.range, .mode = row.mode, .review = false, .codes = {}};
    // A review draw needs a carry or a borrow: only on a step that has them.
    if (problems_ % kReviewEvery != kReviewEvery - 1 || row.mode == kNone) return pick;
    // Reached with 2, 5, 8 and so on first tries counted, when the step carries or borrows.
    std::vector<std::string> codes =
        ReviewKinds(std::vector<std::string>(mistakes_.begin(), mistakes_.end()));
    // Also keeps the remainder below from dividing by zero.
    if (codes.empty()) return pick;
    // The codes take turns, from the one after the last review's.
    const auto turn = static_cast<std::ptrdiff_t>(static_cast<std::size_t>(problems_ / kReviewEvery) % codes.size());
    // With three codes and 5 first tries, turn is 5 / 3 = 1 and the second code leads; the others
    // stay behind it as fallbacks.
    std::rotate(codes.begin(), codes.begin() + turn, codes.end());
    pick.review = true;
    pick.codes = std::move(codes);
    return pick;
}

void DrawStep(ExerciseState& s, RandomSource& random, Step step)
{
    const StepRow& row = RowOf(step);
    const bool subtraction = row.kind == Arithmetic::Subtraction;
    const auto bounds =
        subtraction ? draw::SubtractionBounds(row.range, row.mode) : draw::AdditionBounds(row.range, row.mode);
    for (std::int32_t attempt = 0; bounds && attempt < kMostAttempts; ++attempt) {
        const std::int32_t a = random.Uniform(bounds->upperCount) + bounds->upperOffset;
        const std::int32_t b = random.Uniform(bounds->lowerCount) + bounds->lowerOffset;
        const bool rejected = subtraction ? draw::SubtractionRejects(row.range, row.mode, a, b)
                                          : draw::AdditionRejects(row.range, row.mode, a, b);
        // The row's bounds are wider than its step: 12 + 5 passes range 2, mode 0, but StepOf
        // places it on AddTo20, so AddTo100 draws again. The state is untouched until a pair is
        // accepted.
        if (rejected || StepOf(row.kind, a, b) != step) continue;
        s.ResetForNewProblem();
        s.Operation = row.kind;
        if (subtraction) {
            draw::WriteSubtractionPlaces(s.UpperNumber, row.range, a);
            draw::WriteSubtractionPlaces(s.LowerNumber, row.range, b);
        } else {
            draw::WriteAdditionPlaces(s.UpperNumber, row.range, a);
            draw::WriteAdditionPlaces(s.LowerNumber, row.range, b);
        }
        WorkOutSolution(s);
        return;
    }
    // This draw does not ask StepOf, so its problem may belong to another step.
    NewProblem(s, random, row.kind, row.range, row.mode);
}

void DrawPick(ExerciseState& s, RandomSource& random, const Pick& pick)
{
    if (pick.review)
        for (const std::string& code : pick.codes) {
            // Each code is tried on a copy, so a draw that fails or comes out as the other kind
            // leaves s as it was.
            ExerciseState drawn = s;
            if (DrawReview(drawn, random, code, pick.range, pick.mode) && drawn.Operation == pick.kind) {
                s = drawn;
                return;
            }
        }
    DrawStep(s, random, pick.step);
}

}  // namespace pomurako::mastery
