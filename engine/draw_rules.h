// The draw table and the rejection tests behind DrawAddition and
// DrawSubtraction. Internal to the engine; the tests include it to walk the
// whole draw domain through the very predicates the draws call.
#pragma once

#include "engine/engine.h"

#include <cstdint>
#include <optional>

namespace pomurako::draw {

// One attempt draws upper = Uniform(upperCount) + upperOffset, then
// lower = Uniform(lowerCount) + lowerOffset.
struct DrawBounds {
    std::int32_t upperCount;
    std::int32_t upperOffset;
    std::int32_t lowerCount;
    std::int32_t lowerOffset;
    bool operator==(const DrawBounds&) const = default;
};

// Range 0 ignores the mode; ranges 1 to 4 need a mode 0 to 2. Anything else
// has no bounds and the draw leaves the rows alone.
constexpr bool ValidCase(std::int32_t range, std::int32_t mode)
{
    if (range == 0) return true;
    return range >= 1 && range <= 4 && mode >= 0 && mode <= 2;
}

constexpr std::optional<DrawBounds> AdditionBounds(std::int32_t range, std::int32_t mode)
{
    if (!ValidCase(range, mode)) return std::nullopt;
    switch (range) {
    case 0: return DrawBounds{9, 1, 9, 1};
    case 1: return DrawBounds{19, 1, 19, 1};
    case 2: return DrawBounds{100, 0, 100, 0};
    case 3: return DrawBounds{1000, 0, 1000, 0};
    default: return DrawBounds{10000, 0, 10000, 0};
    }
}

constexpr std::optional<DrawBounds> SubtractionBounds(std::int32_t range, std::int32_t mode)
{
    if (!ValidCase(range, mode)) return std::nullopt;
    switch (range) {
    case 0: return DrawBounds{9, 1, 9, 1};
    case 1: return mode == 1 ? DrawBounds{10, 10, 9, 1} : DrawBounds{20, 1, 10, 1};
    case 2: return DrawBounds{100, 1, 100, 1};
    case 3: return DrawBounds{1000, 1, 1000, 1};
    default: return DrawBounds{9999, 1, 9999, 1};
    }
}

// True when the pair a + b must be drawn again. Column sums take each digit
// by itself, without the carry from the right. Only meaningful where
// ValidCase holds.
constexpr bool AdditionRejects(std::int32_t range, std::int32_t mode, std::int32_t a, std::int32_t b)
{
    const std::int32_t sum = a + b;
    const std::int32_t ones = a % 10 + b % 10;
    const std::int32_t tens = a % 100 / 10 + b % 100 / 10;
    switch (range) {
    case 0:
        return sum > 10;
    case 1:
    case 2: {
        const std::int32_t bound = range == 1 ? 20 : 100;
        if (mode == 0) return sum > bound || ones >= 10;
        if (mode == 1) return sum > bound || ones <= 9;
        return sum > bound;
    }
    case 3: {
        const std::int32_t hundreds = a / 100 + b / 100;
        if (mode == 0) return sum >= 1000 || ones >= 10 || tens >= 10;
        if (mode == 1) return sum > 1000 || (ones <= 9 && tens <= 9 && hundreds != 10);
        return sum > 1000;
    }
    case 4: {
        const std::int32_t hundreds = a % 1000 / 100 + b % 1000 / 100;
        if (mode == 0) return sum >= 10000 || ones >= 10 || tens >= 10 || hundreds >= 10;
        if (mode == 1) return sum >= 10000 || (ones <= 9 && tens <= 9 && hundreds <= 9);
        return sum >= 10000;
    }
    default:
        return false;
    }
}

// True when the pair a - b must be drawn again. Column differences take each
// digit by itself, without the borrow; they may be negative.
constexpr bool SubtractionRejects(std::int32_t range, std::int32_t mode, std::int32_t a, std::int32_t b)
{
    if (a < b) return true;
    if (range == 0 || mode == 2) return false;
    const std::int32_t ones = a % 10 - b % 10;
    if (range == 1) return mode == 0 ? ones < 0 : ones >= 0;
    const std::int32_t tens = a / 10 % 10 - b / 10 % 10;
    const std::int32_t hundreds = range == 2 ? a / 100 - b / 100 : a / 100 % 10 - b / 100 % 10;
    if (mode == 0) return ones < 0 || tens < 0 || hundreds < 0;
    return ones >= 0 && tens >= 0 && hundreds >= 0;
}

// Writes the places of one drawn operand that its range fills; every other
// place keeps what it held.
inline void WriteAdditionPlaces(PlaceRow& row, std::int32_t range, std::int32_t v)
{
    switch (range) {
    case 0:
        row[4] = v;
        break;
    case 1:
    case 2:
        row[4] = v % 10;
        row[3] = v / 10;
        break;
    case 3:
        row[4] = v % 10;
        row[3] = v / 10 % 10;
        row[2] = v / 100;
        break;
    case 4:
        row[4] = v % 10;
        row[3] = v / 10 % 10;
        row[2] = v % 1000 / 100;
        row[1] = v / 1000;
        break;
    default:
        break;
    }
}

inline void WriteSubtractionPlaces(PlaceRow& row, std::int32_t range, std::int32_t v)
{
    switch (range) {
    case 0:
        row[4] = v;
        break;
    case 1:
        row[4] = v % 10;
        row[3] = v / 10;
        break;
    case 2:
        row[4] = v % 10;
        row[3] = v / 10 % 10;
        row[2] = v / 100;
        break;
    case 3:
    case 4:
        row[4] = v % 10;
        row[3] = v / 10 % 10;
        row[2] = v / 100 % 10;
        row[1] = v / 1000;
        break;
    default:
        break;
    }
}

}  // namespace pomurako::draw
