// The behaviour of the practice window: the life of a problem, the tiles
// and squares, the strike marks. It reads and writes the one ExerciseState
// and shows it through the Window it is handed.
#pragma once

#include "behaviour/answer.h"
#include "behaviour/controls.h"
#include "behaviour/ports.h"
#include "behaviour/window.h"
#include "engine/diagnosis.h"
#include "engine/engine.h"
#include "engine/mastery.h"

namespace pomurako {

class PracticeBehaviour {
public:
    PracticeBehaviour(ExerciseState& state, RandomSource& random, Window& window, const Settings& settings,
                      Records& records, const Clock& clock);

    // The model-answer window is made after this one; until then there is
    // none to show or hide.
    void SetModelAnswer(ModelAnswerBehaviour* answer) { answer_ = answer; }

    // Events as the window reports them, one entry per kind; each goes to
    // the handler of that control and event, if it has one.
    void Click(Control c);
    void MouseDown(Control c, MouseButton button);
    void MouseMove(Control c);
    // Touch, as TouchGestures makes it out: a finger pressed on a control;
    // lifted where it was pressed (a tap); held still (a long press);
    // lifted over another control after sliding.
    void TouchPress(Control c);
    void TouchTap(Control c);
    void TouchLongPress(Control c);
    void TouchLift(Control over);

    // Writing by hand: on unless the start options turn it off; never while
    // a tile is carried. A written digit or slash does what carrying that
    // tile to the control does.
    bool Writes() const { return start_.write; }
    bool Carrying() const { return state_.HeldTile != NO_TILE; }
    void Write(Control c, std::int32_t tile);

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

    void Edit9MouseDown(MouseButton b) { StepAnswer(1, b); }
    void Edit10MouseDown(MouseButton b) { StepAnswer(2, b); }
    void Edit11MouseDown(MouseButton b) { StepAnswer(3, b); }
    void Edit12MouseDown(MouseButton b) { StepAnswer(4, b); }
    void Edit14MouseDown(MouseButton b) { StepMark(1, b); }
    void Edit15MouseDown(MouseButton b) { StepMark(2, b); }
    void Edit16MouseDown(MouseButton b) { StepMark(3, b); }

    void Panel1MouseMove() { CancelCarry(); }
    void Panel2MouseMove() { CancelCarry(); }

    void Image1Click() { StrikeByClick(1); }
    void Image2Click() { StrikeByClick(2); }
    void Image3Click() { StrikeByClick(3); }
    void Image1MouseMove() { StrikeBySlash(1); }
    void Image2MouseMove() { StrikeBySlash(2); }
    void Image3MouseMove() { StrikeBySlash(3); }

private:
    // The kind the window's choice says now; none with no item chosen.
    std::optional<Arithmetic> ChosenKind() const;
    bool PoseProblem();
    bool ShowProblem();
    void WithdrawProblem(const ExerciseState& before);
    void Judge();
    void FillImpliedZeros();
    void ShowCounters();
    // A set of start_.count problems is over: the last posed and finished.
    bool SetComplete() const;
    void FinishSet();
    // True when the problem posed was a review draw.
    bool DrawReviewProblem();
    // おまかせ: the choices set to the model's pick, and its problem drawn.
    void ShowPick(const mastery::Pick& pick);
    void DrawPicked();
    void Record(Outcome outcome, bool marksRight, bool firstJudgement,
                const std::optional<Diagnosis>& diagnosis = std::nullopt);
    // The hint of a wrong verdict (start_.hint): the first wrong column's
    // squares framed, the sentence said.
    void ShowHint(const Attempt& attempt, const Diagnosis& diagnosis);
    void TakeHintAway();
    // A square of the framed column changed: its frame goes.
    void SquareChanged(std::int32_t k);
    void ShowModelAnswer();
    void HideModelAnswer();

    void PickUpTile(std::int32_t tile);
    void DropOnAnswer(std::int32_t k);
    void DropOnMark(std::int32_t k);
    void StepAnswer(std::int32_t k, MouseButton button);
    void StepMark(std::int32_t k, MouseButton button);
    void CancelCarry();
    void StrikeByClick(std::int32_t k);
    void StrikeBySlash(std::int32_t k);
    bool ToggleStrike(std::int32_t k);

    ExerciseState& state_;
    RandomSource& random_;
    Window& window_;
    const Settings& settings_;
    Records& records_;
    const Clock& clock_;
    double posedAt_ = 0;  // on clock_, when the problem on screen was posed
    ModelAnswerBehaviour* answer_ = nullptr;
    StartSettings start_;
    std::size_t nextReview_ = 0;  // the mistake code the next review draw takes
    mastery::Model mastery_;      // おまかせ's: the child's records and each judgement since
    std::int32_t framedColumn_ = 0;  // the place whose squares are framed; 0: none
    bool hintSaid_ = false;          // the hint's sentence is on the window
};

// Tile value carried by a tile control; NO_TILE for any other control.
std::int32_t TileValue(Control c);
bool IsSquare(Control c);
bool IsStrikable(Control c);

}  // namespace pomurako
