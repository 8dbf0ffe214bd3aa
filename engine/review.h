// Problems that revisit a child's mistake kinds: each posed problem is one
// where the named wrong procedure really changes the answer.
#pragma once

#include "engine/engine.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pomurako {

// Poses, like NewProblem, a problem within range item 0..4 (up to 10, 20,
// 100, 1000, 9999) and within the limits of that range's draws under carry
// item `mode` (0 none, 1 with, 2 mixed), on which the mistake of
// `mistakeCode` shows:
//   smaller-from-larger, borrow-no-decrement: a borrow from a non-zero digit;
//   borrow-across-zero, stops-borrow-at-zero: a borrow passing through a
//   zero (range 100 and up);
//   zero-minus-digit-is-digit: a 0 on top of a non-zero digit, reached by no borrow;
//   carry-dropped: an addition with a carry;
//   zero-column-is-zero: a subtraction with a 0 written under a digit or a
//   0 on top of one (range 20 and up);
//   operation-swapped: a subtraction, or an addition whose upper number is
//   not the smaller;
//   whole-column-sum: an addition with a carry out of a column left of which
//   there is another (range 20 and up);
//   wrong-digit-carried: an addition with a carry the wrong digit changes;
//   carry-always-added: an addition with a column left of the ones that gets
//   no carry (range 20 and up; up to 20 and 100 not with carrying, where
//   every problem carries into its top column);
//   fact-slip, marks-missing, unknown: an addition with a carry or a
//   subtraction with a borrow.
// For the codes of the newer procedures "shows" means that a procedure of
// the code, run on the problem, writes another answer than the right one.
// False, with `s` untouched, for any other code, a range outside 0..4, a
// mode outside 0..2, or a kind that cannot occur within the range (every
// subtraction code that needs a borrow up to 10, borrow-across-zero up to
// 20). The kinds that need a carry or a borrow are not posed under mode 0;
// operation-swapped, zero-column-is-zero and carry-always-added are.
bool DrawReview(ExerciseState& s, RandomSource& random, std::string_view mistakeCode, std::int32_t range,
                std::int32_t mode);

// The codes worth revisiting among a child's recorded ones, most frequent
// first (ties: the first seen first), each once; "", "unanswered" and codes
// the review cannot pose are left out.
std::vector<std::string> ReviewKinds(const std::vector<std::string>& mistakeCodes);

}  // namespace pomurako
