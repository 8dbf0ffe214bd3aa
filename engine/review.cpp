#include "engine/review.h"

#include "engine/diagnosis.h"
#include "engine/diagnosis_procedures.h"
#include "engine/draw_rules.h"
#include "engine/engine.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pomurako {

namespace {

constexpr std::int32_t kWith = 1;
// A safety net only: the rarest accepted case (100 - n in range 100) takes
// about a hundred attempts.
constexpr std::int32_t kMostAttempts = 1'000'000;

enum class Wants : std::uint8_t {
    BorrowFromNonZero,
    BorrowAcrossZero,
    ZeroOverDigit,
    Carry,
    CarryOrBorrow,
    ProcedureChanges,  // a procedure of the code writes another answer than the right one
};

// What a code's review poses: the kinds it may be, from which range item,
// and whether it needs a carry or a borrow (so nothing under mode 0).
struct Review {
    Wants wants;
    bool addition;
    bool subtraction;
    std::int32_t fromRange;  // the first range item where it can show
    bool needsCarry;
};

std::optional<Review> ReviewOf(std::string_view code)
{
    if (code == "smaller-from-larger" || code == "borrow-no-decrement")
        return Review{Wants::BorrowFromNonZero, false, true, 1, true};
    if (code == "borrow-across-zero" || code == "stops-borrow-at-zero")
        return Review{Wants::BorrowAcrossZero, false, true, 2, true};
    if (code == "zero-minus-digit-is-digit") return Review{Wants::ZeroOverDigit, false, true, 1, true};
    if (code == "carry-dropped") return Review{Wants::Carry, true, false, 0, true};
    if (code == "fact-slip" || code == "marks-missing" || code == "unknown")
        return Review{Wants::CarryOrBorrow, true, true, 0, true};
    // N - 0 = 0 needs no borrow (57 - 20), 0 - N = 0 one (140 - 21).
    if (code == "zero-column-is-zero") return Review{Wants::ProcedureChanges, false, true, 1, false};
    if (code == "operation-swapped") return Review{Wants::ProcedureChanges, true, true, 0, false};
    // Two columns at least: the whole sum of a column left of the top one.
    if (code == "whole-column-sum") return Review{Wants::ProcedureChanges, true, false, 1, true};
    if (code == "wrong-digit-carried") return Review{Wants::ProcedureChanges, true, false, 0, true};
    // A column left of the ones that gets no carry: shows best without carrying.
    if (code == "carry-always-added") return Review{Wants::ProcedureChanges, true, false, 1, false};
    return std::nullopt;
}

using Digits = std::array<std::int32_t, 4>;  // [0] the thousands .. [3] the ones

Digits DigitsOf(std::int32_t v) { return {v / 1000 % 10, v / 100 % 10, v / 10 % 10, v % 10}; }

// What the right column subtraction a - b meets on its way.
struct Borrows {
    bool fromNonZero = false;   // a borrow took 1 from a non-zero digit next to it
    bool acrossZero = false;    // a borrow passed through a zero
    bool zeroOverDigit = false; // a column met 0 on top (not lent to) over a non-zero digit
};

Borrows BorrowsOf(std::int32_t a, std::int32_t b)
{
    Digits u = DigitsOf(a);
    const Digits l = DigitsOf(b);
    Borrows seen;
    for (std::int32_t k = 3; k >= 0; --k) {
        const auto i = static_cast<std::size_t>(k);
        if (u[i] == 0 && l[i] > 0) seen.zeroOverDigit = true;
        if (u[i] >= l[i]) continue;
        std::size_t j = i - 1;  // a >= b: some digit on the left lends
        if (u[j] > 0) seen.fromNonZero = true;
        else seen.acrossZero = true;
        for (; u[j] == 0; --j) u[j] = 9;
        --u[j];
    }
    return seen;
}

bool Carries(std::int32_t a, std::int32_t b)
{
    for (std::int32_t place = 1; place <= 1000; place *= 10)
        if (a / place % 10 + b / place % 10 + (a % place + b % place >= place ? 1 : 0) >= 10) return true;
    return false;
}

bool Possible(std::string_view code, const Review& review, std::int32_t range, std::int32_t mode, bool subtraction)
{
    if (!(subtraction ? review.subtraction : review.addition)) return false;
    if (range < review.fromRange || range > 4) return false;
    if (subtraction && range == 0 && review.needsCarry) return false;  // up to 10: no borrow at all
    if (mode == 0 && review.needsCarry) return false;
    // Up to 20 and 100 with carrying, every problem carries out of the ones
    // into the top column: no column is left without a carry.
    if (code == "carry-always-added" && mode == kWith && range <= 2) return false;
    return true;
}

// Whether a procedure of the code, run on a - b or a + b, writes another
// answer than the right one.
bool ProcedureChanges(std::string_view code, bool subtraction, std::int32_t a, std::int32_t b)
{
    const auto digits = [](std::int32_t v) {
        PlaceRow row;
        for (std::int32_t k = 4; k >= 1; --k, v /= 10) row[k] = v % 10;
        return row;
    };
    const PlaceRow right = digits(subtraction ? a - b : a + b);
    for (const diagnosis::Procedure p : diagnosis::kProcedures) {
        if (diagnosis::ForSubtraction(p) != subtraction || MistakeCode(diagnosis::NameOf(p)) != code) continue;
        const auto written = diagnosis::RunProcedure(p, digits(a), digits(b));
        if (written && !(*written == right)) return true;
    }
    return false;
}

bool Exercises(std::string_view code, Wants wants, bool subtraction, std::int32_t a, std::int32_t b)
{
    if (wants == Wants::ProcedureChanges) return ProcedureChanges(code, subtraction, a, b);
    if (!subtraction) return Carries(a, b);
    const Borrows seen = BorrowsOf(a, b);
    switch (wants) {
    case Wants::BorrowFromNonZero: return seen.fromNonZero;
    case Wants::BorrowAcrossZero: return seen.acrossZero;
    case Wants::ZeroOverDigit: return seen.zeroOverDigit;
    case Wants::Carry: return false;
    case Wants::CarryOrBorrow: return seen.fromNonZero || seen.acrossZero;
    case Wants::ProcedureChanges: return false;
    }
    return false;
}

}  // namespace

bool DrawReview(ExerciseState& s, RandomSource& random, std::string_view mistakeCode, std::int32_t range,
                std::int32_t mode)
{
    const auto review = ReviewOf(mistakeCode);
    if (!review || range < 0 || range > 4 || mode < 0 || mode > 2) return false;
    bool subtraction = review->subtraction;
    if (review->addition && review->subtraction)
        subtraction = Possible(mistakeCode, *review, range, mode, true) && random.Uniform(2) == 1;
    if (!Possible(mistakeCode, *review, range, mode, subtraction)) return false;
    const Wants wants = review->wants;

    const auto bounds = subtraction ? draw::SubtractionBounds(range, mode) : draw::AdditionBounds(range, mode);
    if (!bounds) return false;
    for (std::int32_t attempt = 0; attempt < kMostAttempts; ++attempt) {
        const std::int32_t a = random.Uniform(bounds->upperCount) + bounds->upperOffset;
        const std::int32_t b = random.Uniform(bounds->lowerCount) + bounds->lowerOffset;
        const bool rejected = subtraction ? draw::SubtractionRejects(range, mode, a, b)
                                          : draw::AdditionRejects(range, mode, a, b);
        if (rejected || !Exercises(mistakeCode, wants, subtraction, a, b)) continue;
        ExerciseState posed = s;
        posed.ResetForNewProblem();
        posed.Operation = subtraction ? Arithmetic::Subtraction : Arithmetic::Addition;
        if (subtraction) {
            draw::WriteSubtractionPlaces(posed.UpperNumber, range, a);
            draw::WriteSubtractionPlaces(posed.LowerNumber, range, b);
        } else {
            draw::WriteAdditionPlaces(posed.UpperNumber, range, a);
            draw::WriteAdditionPlaces(posed.LowerNumber, range, b);
        }
        WorkOutSolution(posed);
        s = posed;
        return true;
    }
    return false;
}

std::vector<std::string> ReviewKinds(const std::vector<std::string>& mistakeCodes)
{
    struct Seen {
        std::string code;
        std::size_t count;
    };
    std::vector<Seen> seen;
    for (const std::string& code : mistakeCodes) {
        if (code == "unanswered" || !ReviewOf(code)) continue;
        const auto it = std::find_if(seen.begin(), seen.end(), [&](const Seen& x) { return x.code == code; });
        if (it == seen.end()) seen.push_back({code, 1});
        else ++it->count;
    }
    std::stable_sort(seen.begin(), seen.end(), [](const Seen& x, const Seen& y) { return x.count > y.count; });
    std::vector<std::string> kinds;
    for (const Seen& x : seen) kinds.push_back(x.code);
    return kinds;
}

}  // namespace pomurako
