// The model-answer window: the controls of the layout table over the
// model-answer behaviour, which fills them each time the window is shown.
#pragma once

#include "behaviour/answer.h"
#include "behaviour/input.h"
#include "engine/engine.h"
#include "platform/controls.h"
#include "platform/services.h"
#include "forms/form_shell.h"

#include <QPoint>

#include <optional>

namespace pomurako {

class TForm2 : public FormShell {
public:
    TForm2(const ExerciseState& state, platform::ErrorReporter& errors);

    ModelAnswerBehaviour& Behaviour() { return behaviour_; }
    // The practice window's way in, which its raw clicks go through too.
    void SetInput(RawInput& input) { input_ = &input; }

    platform::Panel* Panel1;
    platform::EditBox *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7;
    platform::ImageBox *Image1, *Image2, *Image3, *Image4, *Image5, *Image6, *Image7, *Image8, *Image9;
    platform::Bar* Shape1;
    platform::PushButton* Button1;

    // Window: this window plays and asks nothing; it comes back restored,
    // in front and where it was left.
    void PlaySound(const std::string&) override {}
    int ChoiceIndex(Choice) const override { return 0; }
    void SetChoiceIndex(Choice, int) override {}
    void SetChoiceEnabled(Choice, bool) override {}
    bool Reveal() override;

protected:
    void hideEvent(QHideEvent* e) override;

private:
    void NameControls();

    ModelAnswerBehaviour behaviour_;
    RawInput* input_ = nullptr;
    // Where its client area was when it was last hidden, once it has been shown.
    std::optional<QPoint> lastPlace_;
};

}  // namespace pomurako
