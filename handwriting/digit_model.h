// The digits-only Zinnia model, taken out of the full Japanese model at
// build time (make_digit_model) and built into the program.
#pragma once

#include <span>

namespace pomurako::handwriting {

std::span<const unsigned char> DigitModel();

}  // namespace pomurako::handwriting
