/*
 * Fills a window with the worked solution held in the shared ExerciseState and takes its clicks
 * and keys. Show runs FormShow when Reveal returns true; FormShow blanks the form, writes the
 * correction and answer digits as text, then loads the sign and operand pictures. The back button
 * and Escape both end in Hide.
 */
#include "behaviour/answer.h"

#include "behaviour/glyphs.h"

namespace pomurako {

ModelAnswerBehaviour::ModelAnswerBehaviour(const ExerciseState& state, Window& window)
    : state_(state), window_(window)
{
}

void ModelAnswerBehaviour::Click(Control c)
{
    if (c == role::BackButton) Button1Click();
}

bool ModelAnswerBehaviour::Press(Key key)
{
    // Escape is not taken while Form2 cannot be reached, so the caller still sees it as unused.
    if (key != Key::Escape || !window_.Reachable(Control::Form2)) return false;
    Hide();
    return true;
}

void ModelAnswerBehaviour::Show()
{
    if (window_.Reveal()) FormShow();
}

void ModelAnswerBehaviour::Hide() { window_.Conceal(); }

void ModelAnswerBehaviour::ShowDigit(Control box, std::int32_t digit)
{
    window_.SetText(box, DigitGlyph(digit));
    window_.SetVisible(box, true);
}

bool ModelAnswerBehaviour::ShowPicture(Control image, const std::string& name)
{
    if (!window_.LoadPicture(image, name)) return false;
    window_.SetVisible(image, true);
    return true;
}

// Stops at the first picture that cannot be read.
void ModelAnswerBehaviour::FormShow()
{
    // Everything is hidden first, because the code below only turns boxes on: a blank digit or an
    // early return leaves its box hidden.
    for (int k = 1; k <= 3; ++k) window_.SetVisible(role::ModelMark(k), false);
    for (int k = 1; k <= 4; ++k) window_.SetVisible(role::ModelAnswer(k), false);
    for (int k = 1; k <= 4; ++k) window_.SetVisible(role::ModelUpper(k), false);
    for (int k = 1; k <= 4; ++k) window_.SetVisible(role::ModelLower(k), false);

    const bool subtraction = state_.Operation == Arithmetic::Subtraction;
    for (int k = 1; k <= 3; ++k) {
        const std::int32_t mark = state_.CorrectionDigits[k];
        // A carry of 0 is not written; a reduced 0 after borrowing is.
        if (subtraction ? !IsBlank(mark) : !IsBlank(mark) && mark != 0) ShowDigit(role::ModelMark(k), mark);
    }
    for (int k = 1; k <= 4; ++k) {
        const std::int32_t digit = state_.AnswerDigits[k];
        // A zero is left out only in the first column: digits 0, 5, 0, 3 show as 5, 0, 3.
        if (!IsBlank(digit) && (k != 1 || digit != 0)) ShowDigit(role::ModelAnswer(k), digit);
    }

    // The pictures come after the text, so a failed load still leaves the marks and the answer
    // showing.
    if (!ShowPicture(role::ModelSign, SignPictureName(state_.Operation))) return;
    for (int k = 1; k <= 4; ++k) {
        const std::int32_t digit = state_.UpperNumber[k];
        if (IsBlank(digit)) continue;
        const bool borrowedFrom = k <= 3 && subtraction && !IsBlank(state_.CorrectionDigits[k]);
        if (!ShowPicture(role::ModelUpper(k),
                         borrowedFrom ? StruckDigitPictureName(digit) : PlainDigitPictureName(digit)))
            return;
    }
    for (int k = 1; k <= 4; ++k) {
        const std::int32_t digit = state_.LowerNumber[k];
        if (!IsBlank(digit) && !ShowPicture(role::ModelLower(k), PlainDigitPictureName(digit))) return;
    }
}

void ModelAnswerBehaviour::Button1Click() { Hide(); }

}  // namespace pomurako
