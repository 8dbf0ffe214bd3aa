// The steps of WorkOutSolution, internal to the engine; the tests use them
// to see the working marks before they are blanked.
#pragma once

#include "engine/engine.h"

namespace pomurako::solution {

// Answer digits and raw working marks from the plain operand digits: the
// carries of an addition, or for a subtraction the digit left in each upper
// column that was borrowed from (EMPTY_DIGIT where nothing was borrowed).
void WorkOutColumns(ExerciseState& s);

// Leading zeros of places 1 to 3 become EMPTY_DIGIT; place 4 always stays.
void BlankLeadingZeros(PlaceRow& row);

// Walks the marks from the thousands and clears each one that is 0 or stands
// over a column without operand digits, up to the first one that is kept.
// Reads the operand rows after their own blanking.
void BlankWorkingMarks(ExerciseState& s);

}  // namespace pomurako::solution
