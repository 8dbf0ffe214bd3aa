#pragma once

namespace pomurako {

// What the practice window needs of the model-answer window.
class AnswerView {
public:
    virtual ~AnswerView() = default;
    // Shows the window; it fills itself only when it was hidden.
    virtual void ShowAnswer() = 0;
    virtual void HideAnswer() = 0;
};

}  // namespace pomurako
