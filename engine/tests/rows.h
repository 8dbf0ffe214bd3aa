// Building and printing digit rows in tests.
#pragma once

#include "engine/engine.h"

#include <cstdint>
#include <ostream>

namespace pomurako {

template <std::size_t N, typename T>
void PrintTo(const DigitRow<N, T>& row, std::ostream* os)
{
    for (std::int32_t k = 1; k <= row.Size(); ++k) *os << (k > 1 ? " " : "") << static_cast<std::int32_t>(row[k]);
}

inline void PrintTo(Arithmetic a, std::ostream* os) { *os << (a == Arithmetic::Addition ? "addition" : "subtraction"); }
inline void PrintTo(Strike s, std::ostream* os) { *os << (s == Strike::Struck ? "struck" : "not struck"); }

namespace testing {

inline PlaceRow Places(std::int32_t p1, std::int32_t p2, std::int32_t p3, std::int32_t p4)
{
    PlaceRow row;
    row[1] = p1;
    row[2] = p2;
    row[3] = p3;
    row[4] = p4;
    return row;
}

inline MarkRow Marks(std::int32_t m1, std::int32_t m2, std::int32_t m3)
{
    MarkRow row;
    row[1] = m1;
    row[2] = m2;
    row[3] = m3;
    return row;
}

inline StrikeRow Strikes(Strike s1, Strike s2, Strike s3)
{
    StrikeRow row;
    row[1] = s1;
    row[2] = s2;
    row[3] = s3;
    return row;
}

// The four plain digits of 0 to 9999, leading zeros included.
inline PlaceRow PlainDigits(std::int32_t v)
{
    return Places(v / 1000, v / 100 % 10, v / 10 % 10, v % 10);
}

// The number a blanked row shows; EMPTY_DIGIT places count as nothing.
inline std::int32_t ShownValue(const PlaceRow& row)
{
    std::int32_t v = 0;
    for (std::int32_t k = 1; k <= 4; ++k) v = v * 10 + (row[k] < 0 ? 0 : row[k]);
    return v;
}

}  // namespace testing
}  // namespace pomurako
