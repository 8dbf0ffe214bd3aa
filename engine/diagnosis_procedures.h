// The buggy column procedures the diagnosis knows, internal to the engine;
// the tests run them on drawn problems.
#pragma once

#include "engine/diagnosis.h"
#include "engine/engine.h"

#include <array>
#include <cstdint>
#include <optional>

namespace pomurako::diagnosis {

enum class Procedure : std::uint8_t {
    BorrowNoDecrement,  // ten added where needed, nothing ever reduced
    SmallerFromLarger,  // |upper - lower| in every column, no borrow
    ZeroNotPassed,      // a borrow through zeros makes them 9, the digit past them stays
    ZeroSkipped,        // a borrow skips the zeros and reduces the digit past them
    ZeroMinusDigit,     // 0 - N written as N, no borrow; every other column right
    CarryDropped,       // every column's sum written as its ones digit
};

// Precedence: when several procedures write the child's answer, the first
// of this list names the mistake. The two first write the same digit where
// the lower digit is 5 more than the upper (13 - 8: 8 - 3 = 13 - 8), and
// then the child who added ten is named. A named procedure always wins over
// a fact slip. Subtractions and additions never compete.
inline constexpr std::array kProcedures{
    Procedure::BorrowNoDecrement, Procedure::SmallerFromLarger, Procedure::ZeroNotPassed,
    Procedure::ZeroSkipped,       Procedure::ZeroMinusDigit,    Procedure::CarryDropped,
};

Mistake NameOf(Procedure p);
bool ForSubtraction(Procedure p);

// The plain digits (leading zeros kept, place 1 to 4) that the procedure
// writes for the plain operand digits; nullopt where it cannot finish (it
// would borrow past the thousands).
std::optional<PlaceRow> RunProcedure(Procedure p, const PlaceRow& upper, const PlaceRow& lower);

// A shown row read as plain digits: blank places are 0.
PlaceRow PlainDigitsOf(const PlaceRow& row);

}  // namespace pomurako::diagnosis
