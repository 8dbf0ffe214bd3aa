// The model-answer window: the worked solution of the problem on the
// practice window, filled from the state each time it becomes visible.
#pragma once

#include "engine/engine.h"
#include "platform/controls.h"
#include "platform/services.h"
#include "practice/answer_view.h"

#include <QWidget>

#include <array>

namespace pomurako {

class TForm2 : public QWidget, public AnswerView {
public:
    TForm2(const ExerciseState& state, platform::ErrorReporter& errors);

    void ShowAnswer() override;
    void HideAnswer() override;

    platform::Panel* Panel1;
    platform::EditBox *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7;
    platform::ImageBox *Image1, *Image2, *Image3, *Image4, *Image5, *Image6, *Image7, *Image8, *Image9;
    platform::Bar* Shape1;
    platform::PushButton* Button1;

    void FormShow();
    void Button1Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void CreateControls();
    void ShowDigit(platform::EditBox* box, std::int32_t digit);
    void ShowPicture(platform::ImageBox* image, const QString& name);

    const ExerciseState& state_;
    platform::ErrorReporter& errors_;
    std::array<platform::EditBox*, 3> markBoxes_{};
    std::array<platform::EditBox*, 4> answerBoxes_{};
    std::array<platform::ImageBox*, 4> upperImages_{};
    std::array<platform::ImageBox*, 4> lowerImages_{};
};

}  // namespace pomurako
