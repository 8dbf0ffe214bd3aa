#include "engine/review.h"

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
constexpr std::int32_t kMixed = 2;
// A safety net only: the rarest accepted case (100 - n in range 100) takes
// about a hundred attempts.
constexpr std::int32_t kMostAttempts = 1'000'000;

enum class Wants : std::uint8_t { BorrowFromNonZero, BorrowAcrossZero, ZeroOverDigit, Carry, CarryOrBorrow };

std::optional<Wants> WantsOf(std::string_view code)
{
    if (code == "smaller-from-larger" || code == "borrow-no-decrement") return Wants::BorrowFromNonZero;
    if (code == "borrow-across-zero") return Wants::BorrowAcrossZero;
    if (code == "zero-minus-digit-is-digit") return Wants::ZeroOverDigit;
    if (code == "carry-dropped") return Wants::Carry;
    if (code == "fact-slip" || code == "marks-missing" || code == "unknown") return Wants::CarryOrBorrow;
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

bool Possible(Wants wants, std::int32_t range, bool subtraction)
{
    if (!subtraction) return range >= 0 && range <= 4;
    if (range < 1 || range > 4) return false;  // up to 10: no borrow at all
    return wants != Wants::BorrowAcrossZero || range >= 2;
}

bool Exercises(Wants wants, bool subtraction, std::int32_t a, std::int32_t b)
{
    if (!subtraction) return Carries(a, b);
    const Borrows seen = BorrowsOf(a, b);
    switch (wants) {
    case Wants::BorrowFromNonZero: return seen.fromNonZero;
    case Wants::BorrowAcrossZero: return seen.acrossZero;
    case Wants::ZeroOverDigit: return seen.zeroOverDigit;
    case Wants::Carry: return false;
    case Wants::CarryOrBorrow: return seen.fromNonZero || seen.acrossZero;
    }
    return false;
}

}  // namespace

bool DrawReview(ExerciseState& s, RandomSource& random, std::string_view mistakeCode, std::int32_t range,
                std::int32_t mode)
{
    const auto wants = WantsOf(mistakeCode);
    if (!wants || range < 0 || range > 4 || (mode != kWith && mode != kMixed)) return false;
    bool subtraction = *wants != Wants::Carry;
    if (*wants == Wants::CarryOrBorrow)
        subtraction = Possible(*wants, range, true) && random.Uniform(2) == 1;
    if (!Possible(*wants, range, subtraction)) return false;

    const auto bounds = subtraction ? draw::SubtractionBounds(range, mode) : draw::AdditionBounds(range, mode);
    if (!bounds) return false;
    for (std::int32_t attempt = 0; attempt < kMostAttempts; ++attempt) {
        const std::int32_t a = random.Uniform(bounds->upperCount) + bounds->upperOffset;
        const std::int32_t b = random.Uniform(bounds->lowerCount) + bounds->lowerOffset;
        const bool rejected = subtraction ? draw::SubtractionRejects(range, mode, a, b)
                                          : draw::AdditionRejects(range, mode, a, b);
        if (rejected || !Exercises(*wants, subtraction, a, b)) continue;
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
        if (code == "unanswered" || !WantsOf(code)) continue;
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
