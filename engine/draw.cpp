/*
 * Poses a problem by drawing two operands at random, and finds the range item a given pair belongs
 * to. NewProblem resets the state, lets the draw for the kind fill the operand rows, then works
 * out the solution. RangeOfProblem asks the same bounds and rejection tests as the draws, so both
 * agree on which pairs can be posed.
 */
#include "engine/draw_rules.h"
#include "engine/engine.h"

namespace pomurako {

// Plain rejection sampling: the digits of every attempt are written, so the
// rows end up holding the accepted pair.
void DrawAddition(ExerciseState& s, RandomSource& random, std::int32_t range, std::int32_t mode)
{
    s.Operation = Arithmetic::Addition;
    const auto bounds = draw::AdditionBounds(range, mode);
    if (!bounds) return;
    for (;;) {
        const std::int32_t a = random.Uniform(bounds->upperCount) + bounds->upperOffset;
        const std::int32_t b = random.Uniform(bounds->lowerCount) + bounds->lowerOffset;
        draw::WriteAdditionPlaces(s.UpperNumber, range, a);
        draw::WriteAdditionPlaces(s.LowerNumber, range, b);
        if (!draw::AdditionRejects(range, mode, a, b)) return;
    }
}

void DrawSubtraction(ExerciseState& s, RandomSource& random, std::int32_t range, std::int32_t mode)
{
    s.Operation = Arithmetic::Subtraction;
    const auto bounds = draw::SubtractionBounds(range, mode);
    if (!bounds) return;
    for (;;) {
        const std::int32_t a = random.Uniform(bounds->upperCount) + bounds->upperOffset;
        const std::int32_t b = random.Uniform(bounds->lowerCount) + bounds->lowerOffset;
        draw::WriteSubtractionPlaces(s.UpperNumber, range, a);
        draw::WriteSubtractionPlaces(s.LowerNumber, range, b);
        // A pair with a < b is redrawn, so the difference is never negative. In range 1, mode 1,
        // 17 - 5 is redrawn too, while 13 - 5 stays because 3 - 5 needs a borrow.
        if (!draw::SubtractionRejects(range, mode, a, b)) return;
    }
}

std::optional<Arithmetic> KindAt(std::int32_t index)
{
    // The index is not the enum's number: index 1 means Subtraction, whose value is -1, so a cast
    // would not do.
    if (index == KIND_ADDITION) return Arithmetic::Addition;
    if (index == KIND_SUBTRACTION) return Arithmetic::Subtraction;
    return std::nullopt;
}

void NewProblem(ExerciseState& s, RandomSource& random, std::optional<Arithmetic> kind, std::int32_t range,
                std::int32_t mode)
{
    // The reset must precede the draw: range 0 writes place 4 alone and leaves the other places as
    // they were.
    s.ResetForNewProblem();
    if (kind == Arithmetic::Addition)
        DrawAddition(s, random, range, mode);
    else if (kind == Arithmetic::Subtraction)
        DrawSubtraction(s, random, range, mode);
    // No kind leaves 0 + 0.
    WorkOutSolution(s);
}

std::optional<std::int32_t> RangeOfProblem(Arithmetic kind, std::int32_t upper, std::int32_t lower)
{
    constexpr std::int32_t kMixed = 2;
    const bool addition = kind == Arithmetic::Addition;
    for (std::int32_t range = 0; range <= 4; ++range) {
        const auto b = addition ? draw::AdditionBounds(range, kMixed) : draw::SubtractionBounds(range, kMixed);
        // Bounds exist for ranges 0 to 4 in mode 2, so b is never empty here. 7 + 8 fits the
        // bounds of range 0, but its sum 15 is rejected there, so range 1 is returned; 0 + 5 first
        // fits in range 2, whose offsets are 0.
        const bool within = upper >= b->upperOffset && upper < b->upperOffset + b->upperCount &&
                            lower >= b->lowerOffset && lower < b->lowerOffset + b->lowerCount;
        if (within && !(addition ? draw::AdditionRejects(range, kMixed, upper, lower)
                                 : draw::SubtractionRejects(range, kMixed, upper, lower)))
            return range;
    }
    return std::nullopt;
}

}  // namespace pomurako
