// The buggy column procedures the diagnosis knows, internal to the engine;
// the tests and the review draws run them on problems.
#pragma once

#include "engine/diagnosis.h"
#include "engine/engine.h"

#include <array>
#include <cstdint>
#include <optional>

namespace pomurako::diagnosis {

enum class Procedure : std::uint8_t {
    // Subtraction.
    StopsAtZero,        // a borrow from a 0 adds the ten and reduces nothing; other borrows right
    BorrowNoDecrement,  // ten added where needed, nothing ever reduced
    ZeroMinusDigit,     // 0 - N written as N, no borrow; every other column right
    SmallerFromLarger,  // |upper - lower| in every column, no borrow
    ZeroNotPassed,      // a borrow through zeros makes them 9, the digit past them stays
    ZeroSkipped,        // a borrow skips the zeros and reduces the digit past them
    FirstZeroMadeNine,  // a borrow from a 0 makes it 9 and stops there, zeros past it untouched
    NMinusZeroIsZero,   // N - 0 written as 0 (a 0 written in the lower number); every other column right
    ZeroMinusNIsZero,   // 0 - N written as 0, no borrow; every other column right
    BothZeroRules,      // both of the above
    AddedInstead,       // the numbers added
    // Addition.
    CarryNotAdded,      // each column's own sum: its ones written, the 1 carried (and maybe written), never added
    CarryDropped,       // each column's own sum: its ones written, every carry lost, the top one too
    WholeColumnSum,     // each column's own sum written whole, side by side, no carry
    WrongDigitCarried,  // a sum of 10 or more: its tens digit written, its ones digit carried
    CarryAlwaysAdded,   // a 1 added in every column left of the ones, carry or not
    SubtractedInstead,  // the lower number taken from the upper (only where it is not the larger)
};

// Precedence: when several procedures, uncontradicted by the marks, write
// the child's answer, the first of this list names the mistake. Ties:
// - Of two procedures that write the same answer on every problem where the
//   narrower one goes wrong, the narrower one comes first: StopsAtZero
//   before BorrowNoDecrement (both add the ten and reduce nothing at a
//   borrow from a 0: 305 - 8 -> 307), ZeroMinusDigit before
//   SmallerFromLarger (both write N under a 0 on top: 50 - 23 -> 33). The
//   wider bug shows itself on the next problem the narrower one gets right,
//   and the narrower one's review problems trip the wider one too, not the
//   other way round.
// - BorrowNoDecrement before SmallerFromLarger where the lower digit is 5
//   more than the upper (13 - 8: 8 - 3 = 13 - 8): the child who added ten.
// - ZeroNotPassed and FirstZeroMadeNine are one procedure with a single 0
//   to pass; the code is the same (borrow-across-zero).
// - Every other coincidence of two procedures (e.g. an answer some zero rule
//   and the swapped operation both write) goes to the earlier one.
// A named procedure always wins over a fact slip. Subtractions and
// additions never compete.
inline constexpr std::array kProcedures{
    Procedure::StopsAtZero,       Procedure::BorrowNoDecrement, Procedure::ZeroMinusDigit,
    Procedure::SmallerFromLarger, Procedure::ZeroNotPassed,     Procedure::ZeroSkipped,
    Procedure::FirstZeroMadeNine, Procedure::NMinusZeroIsZero,  Procedure::ZeroMinusNIsZero,
    Procedure::BothZeroRules,     Procedure::AddedInstead,      Procedure::CarryNotAdded,
    Procedure::CarryDropped,      Procedure::WholeColumnSum,    Procedure::WrongDigitCarried,
    Procedure::CarryAlwaysAdded,  Procedure::SubtractedInstead,
};

Mistake NameOf(Procedure p);
bool ForSubtraction(Procedure p);

// What a procedure leaves on the paper: the plain answer digits (leading
// zeros kept, place 1 to 4), and over places 1 to 3 the digit it writes in
// the mark square (EMPTY_DIGIT for none) and whether it strikes the upper
// digit. A subtraction's mark is the upper digit it ends with where a
// borrow changed it, struck; an addition's is the digit it carries into
// that place. So:
// - no marks at all: BorrowNoDecrement, SmallerFromLarger (nothing is ever
//   reduced), CarryDropped, WholeColumnSum (nothing carried);
// - the places its borrows change, struck, with the digits they end with:
//   StopsAtZero (a 0 lent from stays unmarked), ZeroNotPassed (the zeros
//   as 9, the digit past them unmarked), ZeroSkipped (the zeros unmarked),
//   FirstZeroMadeNine (the first 0 as 9), the zero rules, and
//   SubtractedInstead (the right borrows);
// - a 1 over each place its own column sums carry into: CarryNotAdded,
//   AddedInstead (the right carries); a 1 over every column left of the
//   ones (and over the place past the top one where it carries out):
//   CarryAlwaysAdded; the ones digit it carries: WrongDigitCarried.
struct Trace {
    PlaceRow answer;
    MarkRow marks;
    StrikeRow strikes;
};

// The procedure run on the plain operand digits; nullopt where it cannot
// finish (it would borrow past the thousands, or write more than four
// places) or does not apply (SubtractedInstead on a smaller upper number).
std::optional<Trace> RunTrace(Procedure p, const PlaceRow& upper, const PlaceRow& lower);
std::optional<PlaceRow> RunProcedure(Procedure p, const PlaceRow& upper, const PlaceRow& lower);

// Whether the child's marks contradict the procedure: a digit 1 to 9
// written in a mark square where the procedure writes another digit or
// none, or an upper digit struck that the procedure does not strike. An
// empty mark square, a written 0 (the squares cannot tell it from empty)
// and an unstruck digit say nothing: many children borrow and carry in
// their heads.
bool Contradicts(const Trace& trace, const MarkRow& entered, const StrikeRow& struck);

// A shown row read as plain digits: blank places are 0.
PlaceRow PlainDigitsOf(const PlaceRow& row);

}  // namespace pomurako::diagnosis
