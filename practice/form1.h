// The practice window: the controls of the layout table, their raw events
// handed to the behaviour, and the Window the behaviour shows itself through.
#pragma once

#include "behaviour/gestures.h"
#include "behaviour/input.h"
#include "behaviour/keyboard.h"
#include "behaviour/ports.h"
#include "behaviour/practice.h"
#include "behaviour/writing.h"
#include "engine/engine.h"
#include "forms/form_shell.h"
#include "platform/controls.h"
#include "platform/ink.h"
#include "platform/services.h"
#include "platform/touch.h"

#include <memory>

namespace pomurako {

class TForm1 : public FormShell {
public:
    TForm1(ExerciseState& state, RandomSource& random, platform::SoundPlayer& sound, platform::ErrorReporter& errors,
           const Settings& settings, Records& records, const Clock& clock,
           const Recogniser* recogniser = nullptr);

    // The model-answer window is created after this one.
    void SetModelAnswer(ModelAnswerBehaviour* answer)
    {
        behaviour_.SetModelAnswer(answer);
        keys_.SetModelAnswer(answer);
        input_.SetModelAnswer(answer);
    }
    PracticeBehaviour& Behaviour() { return behaviour_; }
    RawInput& Input() { return input_; }

    // Controls, named as on the window's layout.
    platform::Panel *Panel1, *Panel2, *Panel3, *Panel4;
    platform::Label *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7;
    platform::EditBox *Edit8, *Edit9, *Edit10, *Edit11, *Edit12, *Edit13, *Edit14, *Edit15, *Edit16,
        *Edit17, *Edit18;
    platform::ImageBox *Image1, *Image2, *Image3, *Image4, *Image5, *Image6, *Image7, *Image8,
        *Image9, *Image10;
    platform::PushButton *Button1, *Button2, *Button3, *Button4, *Button5, *Button6, *Button7,
        *Button8, *Button9, *Button10, *Button11, *Button12, *Button13, *Button14;
    platform::SpeedButton* SpeedButton1;
    platform::Bar* Shape1;
    platform::RadioGroup *RadioGroup1, *RadioGroup2, *RadioGroup3;

    // Window
    void PlaySound(const std::string& bareName) override;
    int ChoiceIndex(Choice choice) const override;
    void SetChoiceIndex(Choice choice, int index) override;
    void SetChoiceEnabled(Choice choice, bool enabled) override;
    void ShowInk(const std::vector<Stroke>& strokes) override;
    void OfferDigits(Control square, int best, int other) override;
    void WithdrawDigits() override;

    // What writing shows, for the tests: none until a finger first writes.
    const platform::InkLayer* Ink() const { return ink_; }
    const platform::DigitOffer* Offer() const { return offer_.get(); }

protected:
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void NameControls();
    void WireEvents();
    void WireTouch();
    void WireKeys();
    void Mouse(PointerPhase phase, Control on, MouseButton button = MouseButton::Left, int clicks = 1);
    // A touch at a point of the window; true when the drill took it.
    bool Touch(PointerPhase phase, Pointing by, QWidget* on, QPointF at, QWidget* over = nullptr);

    PracticeBehaviour behaviour_;
    platform::SoundPlayer& sound_;
    platform::SingleShotTimer longPress_;
    TouchGestures gestures_;
    KeyboardFocus keys_;
    RawInput input_;
    std::unique_ptr<Writing> writing_;  // none without a recogniser
    platform::InkLayer* ink_ = nullptr;
    std::unique_ptr<platform::DigitOffer> offer_;
};

}  // namespace pomurako
