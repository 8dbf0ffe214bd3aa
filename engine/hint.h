// What the child is told after a wrong answer when hints are on: where to
// look and what to remember, in words a six-year-old reads (hiragana and
// the kanji of the first two school years). Never the answer itself.
#pragma once

#include "engine/diagnosis.h"

#include <string>

namespace pomurako {

// "" for a right answer. The sentence names the diagnosis' column when it
// has one.
std::string ChildHint(const Attempt& attempt, const Diagnosis& d);

}  // namespace pomurako
