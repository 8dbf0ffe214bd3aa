// The behaviour of the model-answer window: the worked solution of the
// problem on the practice window, filled from the state each time the
// window goes from hidden to visible. It only reads the state.
#pragma once

#include "behaviour/controls.h"
#include "behaviour/keyboard.h"
#include "behaviour/window.h"
#include "engine/engine.h"

namespace pomurako {

class ModelAnswerBehaviour {
public:
    ModelAnswerBehaviour(const ExerciseState& state, Window& window);

    void Click(Control c);
    // A key on this window; true when taken. Escape puts it away.
    bool Press(Key key);
    // Puts the window on screen; fills it only when it was hidden.
    void Show();
    void Hide();

    void FormShow();
    void Button1Click();

private:
    bool ShowPicture(Control image, const std::string& name);
    void ShowDigit(Control box, std::int32_t digit);

    const ExerciseState& state_;
    Window& window_;
};

}  // namespace pomurako
