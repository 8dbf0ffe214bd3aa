// Which mistake a child's answer shows: a named procedural bug is claimed
// only when that procedure, run on this problem, writes every answer digit
// the child wrote and leaves marks the child's marks do not contradict.
// Standard library only.
#pragma once

#include "engine/engine.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace pomurako {

enum class Mistake : std::uint8_t {
    None,               // answer and marks right
    Unanswered,         // no answer square filled
    SmallerFromLarger,  // each column: larger digit minus smaller, no borrow
    BorrowNoDecrement,  // ten added, the digit borrowed from never reduced
    BorrowAcrossZero,   // a borrow through a zero went wrong
    CarryDropped,       // each column's ones written, the carry never added
    FactSlip,           // one digit off, carries and borrows right
    MarksMissing,       // answer right, a working mark or strike missing or wrong
    ZeroMinusDigit,     // a column with a 0 on top answered with the digit below, no borrow
    StopsBorrowAtZero,  // a borrow from a 0: the ten added, the 0 and what is past it never reduced
    ZeroColumnIsZero,   // N - 0 or 0 - N answered 0
    OperationSwapped,   // a subtraction added, or an addition subtracted
    WholeColumnSum,     // each column's sum written whole, no carry
    WrongDigitCarried,  // a sum's tens digit written, its ones digit carried
    CarryAlwaysAdded,   // a 1 added in every column left of the ones, carry or not
    Unknown,            // wrong, and no named procedure explains it
};

// What the child left on the paper when the problem was judged.
struct Attempt {
    Arithmetic Operation = Arithmetic::Addition;
    PlaceRow UpperNumber;
    PlaceRow LowerNumber;
    PlaceRow EnteredAnswer;
    MarkRow EnteredCorrections;
    StrikeRow StrikeMarks;
};

struct Diagnosis {
    Mistake Code = Mistake::None;
    // The first column, from the ones leftwards, where it shows: a place
    // 1 (thousands) .. 4 (ones); 0 when there is none.
    std::int32_t Column = 0;
};

Diagnosis Diagnose(const Attempt& attempt);

// The stable code of the records and their export ("" for None).
std::string_view MistakeCode(Mistake m);
// "ones", "tens", "hundreds", "thousands"; "" for 0.
std::string_view ColumnName(std::int32_t place);
// One line of plain Japanese for a parent ("" for None).
std::string MistakeNote(const Attempt& attempt, const Diagnosis& d);

}  // namespace pomurako
