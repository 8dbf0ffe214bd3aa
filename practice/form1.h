// The practice window: the problem laid out in columns, the digit tiles,
// the counters and the choices.
#pragma once

#include "engine/engine.h"
#include "platform/controls.h"
#include "platform/services.h"
#include "practice/answer_view.h"

#include <QSize>
#include <QWidget>

#include <array>

namespace pomurako {

class TForm1 : public QWidget {
public:
    TForm1(ExerciseState& state, RandomSource& random, platform::SoundPlayer& sound,
           platform::ErrorReporter& errors);

    // The client area, in logical pixels.
    static constexpr QSize kClientSize{707, 582};

    // The model-answer window is created after this one.
    void SetAnswerView(AnswerView* view) { answerView_ = view; }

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

    void FormCreate();
    void FormMouseMove();
    void SpeedButton1Click();
    void Button12Click();
    void Button13Click();
    void Button14Click();

    void Button1MouseDown() { PickUpTile(1); }
    void Button2MouseDown() { PickUpTile(2); }
    void Button3MouseDown() { PickUpTile(3); }
    void Button4MouseDown() { PickUpTile(4); }
    void Button5MouseDown() { PickUpTile(5); }
    void Button6MouseDown() { PickUpTile(6); }
    void Button7MouseDown() { PickUpTile(7); }
    void Button8MouseDown() { PickUpTile(8); }
    void Button9MouseDown() { PickUpTile(9); }
    void Button10MouseDown() { PickUpTile(0); }
    void Button11MouseDown() { PickUpTile(SLASH_TILE); }

    void Edit9MouseMove() { DropOnAnswer(1); }
    void Edit10MouseMove() { DropOnAnswer(2); }
    void Edit11MouseMove() { DropOnAnswer(3); }
    void Edit12MouseMove() { DropOnAnswer(4); }
    void Edit14MouseMove() { DropOnMark(1); }
    void Edit15MouseMove() { DropOnMark(2); }
    void Edit16MouseMove() { DropOnMark(3); }

    void Edit9MouseDown(platform::MouseButton b) { StepAnswer(1, b); }
    void Edit10MouseDown(platform::MouseButton b) { StepAnswer(2, b); }
    void Edit11MouseDown(platform::MouseButton b) { StepAnswer(3, b); }
    void Edit12MouseDown(platform::MouseButton b) { StepAnswer(4, b); }
    void Edit14MouseDown(platform::MouseButton b) { StepMark(1, b); }
    void Edit15MouseDown(platform::MouseButton b) { StepMark(2, b); }
    void Edit16MouseDown(platform::MouseButton b) { StepMark(3, b); }

    void Panel1MouseMove() { CancelCarry(); }
    void Panel2MouseMove() { CancelCarry(); }

    void Image1Click() { StrikeByClick(1); }
    void Image2Click() { StrikeByClick(2); }
    void Image3Click() { StrikeByClick(3); }
    void Image1MouseMove() { StrikeBySlash(1); }
    void Image2MouseMove() { StrikeBySlash(2); }
    void Image3MouseMove() { StrikeBySlash(3); }

protected:
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void CreateControls();
    void CreateProblemArea();
    void CreateTiles();
    void CreateCounters();
    void CreateChoices();
    void SetTabOrder();
    void WireEvents();

    void PoseProblem();
    void Judge();
    void FillImpliedZeros();
    void ShowCounters();

    void PickUpTile(std::int32_t tile);
    void DropOnAnswer(std::int32_t k);
    void DropOnMark(std::int32_t k);
    void StepAnswer(std::int32_t k, platform::MouseButton button);
    void StepMark(std::int32_t k, platform::MouseButton button);
    void CancelCarry();
    void StrikeByClick(std::int32_t k);
    void StrikeBySlash(std::int32_t k);
    bool ToggleStrike(std::int32_t k);

    // Places 1..4 (thousands to ones); mark rows use 1..3.
    platform::ImageBox* UpperImage(std::int32_t k) const { return upperImages_.at(k - 1); }
    platform::ImageBox* LowerImage(std::int32_t k) const { return lowerImages_.at(k - 1); }
    platform::EditBox* AnswerSquare(std::int32_t k) const { return answerSquares_.at(k - 1); }
    platform::EditBox* MarkSquare(std::int32_t k) const { return markSquares_.at(k - 1); }
    platform::Label* TenHint(std::int32_t k) const { return tenHints_.at(k - 1); }

    ExerciseState& state_;
    RandomSource& random_;
    platform::SoundPlayer& sound_;
    platform::ErrorReporter& errors_;
    AnswerView* answerView_ = nullptr;

    std::array<platform::ImageBox*, 4> upperImages_{};
    std::array<platform::ImageBox*, 4> lowerImages_{};
    std::array<platform::EditBox*, 4> answerSquares_{};
    std::array<platform::EditBox*, 3> markSquares_{};
    std::array<platform::Label*, 3> tenHints_{};
};

}  // namespace pomurako
