// The Recogniser of both shells: Zinnia with the digits-only model built
// into the program. Standard C++ over libzinnia, so the page compiles the
// same file over Zinnia's own source. Created once by each program and
// handed to its Writing.
#pragma once

#include "behaviour/handwriting.h"

#include <memory>
#include <span>
#include <string>

namespace zinnia {
class Recognizer;
}

namespace pomurako::handwriting {

class ZinniaRecogniser final : public Recogniser {
public:
    // With the model built into the program.
    ZinniaRecogniser();
    // With a model's bytes, which must outlive the recogniser.
    explicit ZinniaRecogniser(std::span<const unsigned char> model);
    ~ZinniaRecogniser() override;

    // Whether the model loaded; if not, why, and every drawing reads as
    // nothing.
    bool Ready() const { return ready_; }
    const std::string& Error() const { return error_; }

    // The drawing's ink is fitted, keeping its shape, into the middle of the
    // model's square, wherever in (or out of) the square it was drawn; a
    // drawing of a few strokes is read in every stroke order and direction,
    // with a stroke that starts where the last ended joined to it, and
    // without a short lead-in on its first stroke (a 1's flag), each digit
    // with its best score.
    std::vector<DigitScore> Digits(const Drawing& drawing) const override;

private:
    std::unique_ptr<zinnia::Recognizer> zinnia_;
    bool ready_ = false;
    std::string error_;
};

}  // namespace pomurako::handwriting
