#include "behaviour/practice.h"

#include "behaviour/glyphs.h"
#include "behaviour/kiroku.h"
#include "behaviour/start.h"
#include "engine/hint.h"
#include "engine/review.h"

namespace pomurako {

namespace {

const std::string kStart = "はじめる";
const std::string kJudge = "はんてい";
const std::string kNext = "つぎをやる";
const std::string kFinished = "おわり";
// Split over both message boxes: each holds its part whole.
const std::string kFinishedMessage = "おわり！";
const std::string kFinishedPraise = "よくがんばったね。";

// Left steps up through empty, 0 .. 9, empty; other buttons step down.
std::int32_t Stepped(std::int32_t entry, MouseButton button)
{
    if (button == MouseButton::Left) {
        if (entry == EMPTY_DIGIT) return 0;
        return entry == 9 ? EMPTY_DIGIT : entry + 1;
    }
    if (entry == EMPTY_DIGIT) return 9;
    return entry == 0 ? EMPTY_DIGIT : entry - 1;
}

// The squares of the column, the answer's and, above the tens and up, the mark's.
std::vector<Control> HintSquares(std::int32_t column)
{
    if (column < 1 || column > PlaceRow::Size()) return {};
    std::vector<Control> squares{role::AnswerSquare(column)};
    if (column <= MarkRow::Size()) squares.push_back(role::MarkSquare(column));
    return squares;
}

}  // namespace

std::int32_t TileValue(Control c)
{
    if (c == Control::Button10) return 0;
    if (c == Control::Button11) return SLASH_TILE;
    if (InRange(c, Control::Button1, Control::Button9)) return Index(c) - Index(Control::Button1) + 1;
    return NO_TILE;
}

bool IsSquare(Control c)
{
    return InRange(c, Control::Edit9, Control::Edit12) || InRange(c, Control::Edit14, Control::Edit16);
}

bool IsStrikable(Control c) { return InRange(c, Control::Image1, Control::Image3); }

PracticeBehaviour::PracticeBehaviour(ExerciseState& state, RandomSource& random, Window& window,
                                     const Settings& settings, Records& records, const Clock& clock)
    : state_(state), random_(random), window_(window), settings_(settings), records_(records), clock_(clock)
{
}

std::optional<Arithmetic> PracticeBehaviour::ChosenKind() const { return KindAt(window_.ChoiceIndex(Choice::Kind)); }

// --- events ----------------------------------------------------------------

void PracticeBehaviour::Click(Control c)
{
    switch (c) {
    case Control::SpeedButton1: return SpeedButton1Click();
    case Control::Button12: return Button12Click();
    case Control::Button13: return Button13Click();
    case Control::Button14: return Button14Click();
    case Control::Image1: return Image1Click();
    case Control::Image2: return Image2Click();
    case Control::Image3: return Image3Click();
    default: return;
    }
}

void PracticeBehaviour::MouseDown(Control c, MouseButton button)
{
    switch (c) {
    case Control::Button1: return Button1MouseDown();
    case Control::Button2: return Button2MouseDown();
    case Control::Button3: return Button3MouseDown();
    case Control::Button4: return Button4MouseDown();
    case Control::Button5: return Button5MouseDown();
    case Control::Button6: return Button6MouseDown();
    case Control::Button7: return Button7MouseDown();
    case Control::Button8: return Button8MouseDown();
    case Control::Button9: return Button9MouseDown();
    case Control::Button10: return Button10MouseDown();
    case Control::Button11: return Button11MouseDown();
    case Control::Edit9: return Edit9MouseDown(button);
    case Control::Edit10: return Edit10MouseDown(button);
    case Control::Edit11: return Edit11MouseDown(button);
    case Control::Edit12: return Edit12MouseDown(button);
    case Control::Edit14: return Edit14MouseDown(button);
    case Control::Edit15: return Edit15MouseDown(button);
    case Control::Edit16: return Edit16MouseDown(button);
    default: return;
    }
}

void PracticeBehaviour::MouseMove(Control c)
{
    switch (c) {
    case Control::Edit9: return Edit9MouseMove();
    case Control::Edit10: return Edit10MouseMove();
    case Control::Edit11: return Edit11MouseMove();
    case Control::Edit12: return Edit12MouseMove();
    case Control::Edit14: return Edit14MouseMove();
    case Control::Edit15: return Edit15MouseMove();
    case Control::Edit16: return Edit16MouseMove();
    case Control::Image1: return Image1MouseMove();
    case Control::Image2: return Image2MouseMove();
    case Control::Image3: return Image3MouseMove();
    case Control::Panel1: return Panel1MouseMove();
    case Control::Panel2: return Panel2MouseMove();
    case Control::Form1: return FormMouseMove();
    default: return;
    }
}

// A finger has no hover: what the mouse does by moving over a square after
// the release, a finger does at the lift or the tap.
void PracticeBehaviour::TouchPress(Control c)
{
    if (TileValue(c) != NO_TILE) MouseDown(c, MouseButton::Left);
}

// With a tile carried, a tap on a square or an upper digit does what the
// mouse does by moving over it (drop, or strike with the slash tile), and
// no more; with nothing carried it steps the square or clicks the digit.
void PracticeBehaviour::TouchTap(Control c)
{
    if (TileValue(c) != NO_TILE) return;  // picked up at the press; stays carried
    if ((IsSquare(c) || IsStrikable(c)) && state_.HeldTile != NO_TILE) return MouseMove(c);
    if (IsSquare(c)) return MouseDown(c, MouseButton::Left);
    Click(c);
}

void PracticeBehaviour::TouchLongPress(Control c)
{
    if (IsSquare(c)) MouseDown(c, MouseButton::Right);
}

void PracticeBehaviour::TouchLift(Control over)
{
    if (IsSquare(over) || IsStrikable(over))
        MouseMove(over);
    else
        CancelCarry();
}

void PracticeBehaviour::Write(Control c, std::int32_t tile)
{
    PickUpTile(tile);
    MouseMove(c);
}

// --- start-up and the life of a problem ------------------------------------

void PracticeBehaviour::FormCreate()
{
    start_ = settings_.Start();
    for (int i = 0; i < 9; ++i) window_.SetVisible(Offset(Control::Image1, i), false);
    for (int k = 1; k <= 4; ++k) window_.SetVisible(role::AnswerSquare(k), false);
    for (int k = 1; k <= 3; ++k) window_.SetVisible(role::MarkSquare(k), false);
    state_.ResetForStartup();
    window_.SetText(role::BigButton, kStart);
    // The random source handed in was seeded once, when it was made.
    for (int k = 1; k <= 3; ++k) window_.SetText(role::TenHint(k), {});
    const std::pair<Choice, const std::optional<std::int32_t>&> chosen[] = {
        {Choice::Kind, start_.kind}, {Choice::Range, start_.range}, {Choice::Mode, start_.carry}};
    for (const auto& [choice, index] : chosen) {
        if (index) window_.SetChoiceIndex(choice, *index);
        if (start_.lock) window_.SetChoiceEnabled(choice, false);
    }
    if (!start_.autoPick) return;
    for (const mastery::Observation& o : start_.history) mastery_.Observe(o);
    start_.history = {};
    ShowPick(mastery_.Next());
    for (const Choice choice : {Choice::Kind, Choice::Range, Choice::Mode}) window_.SetChoiceEnabled(choice, false);
}

void PracticeBehaviour::FormMouseMove() { CancelCarry(); }

void PracticeBehaviour::SpeedButton1Click()
{
    if (SetComplete()) return;
    if (!ProblemOpen(state_))
        PoseProblem();
    else
        Judge();
}

bool PracticeBehaviour::PoseProblem()
{
    HideModelAnswer();
    TakeHintAway();
    for (int k = 1; k <= 4; ++k) window_.SetVisible(role::UpperDigit(k), false);
    for (int k = 1; k <= 4; ++k) window_.SetVisible(role::LowerDigit(k), false);
    for (int k = 1; k <= 4; ++k) window_.SetVisible(role::AnswerSquare(k), true);
    for (int k = 1; k <= 3; ++k) window_.SetVisible(role::MarkSquare(k), true);
    for (int k = 1; k <= 3; ++k) window_.SetText(role::TenHint(k), {});

    const ExerciseState before = state_;
    if (start_.autoPick)
        DrawPicked();
    else if (!DrawReviewProblem())
        NewProblem(state_, random_, ChosenKind(), window_.ChoiceIndex(Choice::Range),
                   window_.ChoiceIndex(Choice::Mode));
    if (!ShowProblem()) {
        WithdrawProblem(before);
        return false;
    }

    for (Control c : {Control::Edit8, Control::Edit9, Control::Edit10, Control::Edit11, Control::Edit12,
                      Control::Edit13, Control::Edit14, Control::Edit15, Control::Edit16})
        window_.SetText(c, {});
    state_.RoundState = ROUND_POSED;
    posedAt_ = clock_.Seconds();
    window_.SetText(role::BigButton, kJudge);
    return true;
}

// --- the child's hint -------------------------------------------------------

void PracticeBehaviour::ShowHint(const Attempt& attempt, const Diagnosis& diagnosis)
{
    const std::string sentence = ChildHint(attempt, diagnosis);
    if (sentence.empty()) return;
    for (Control square : HintSquares(diagnosis.Column)) window_.SetHintFrame(square, true);
    framedColumn_ = diagnosis.Column;
    window_.SetHintSentence(sentence);
    hintSaid_ = true;
}

void PracticeBehaviour::TakeHintAway()
{
    SquareChanged(framedColumn_);
    if (hintSaid_) window_.SetHintSentence({});
    hintSaid_ = false;
}

void PracticeBehaviour::SquareChanged(std::int32_t k)
{
    if (framedColumn_ == 0 || k != framedColumn_) return;
    for (Control square : HintSquares(framedColumn_)) window_.SetHintFrame(square, false);
    framedColumn_ = 0;
}

// About one problem in three revisits a recorded mistake kind, the codes
// taken in turn. Only a problem of the kind and carry selected counts: the
// verdict and the strike marks follow those choices, and a locked choice
// is a promise to the child.
bool PracticeBehaviour::DrawReviewProblem()
{
    if (start_.review.empty() || random_.Uniform(3) != 0) return false;
    const Arithmetic operation = ChosenKind().value_or(Arithmetic::Addition);
    const std::size_t n = start_.review.size();
    for (std::size_t tried = 0; tried < n; ++tried) {
        const std::string& code = start_.review[nextReview_ % n];
        nextReview_ = (nextReview_ + 1) % n;
        ExerciseState drawn = state_;
        if (DrawReview(drawn, random_, code, window_.ChoiceIndex(Choice::Range), window_.ChoiceIndex(Choice::Mode)) &&
            drawn.Operation == operation) {
            state_ = drawn;
            return true;
        }
    }
    return false;
}

void PracticeBehaviour::ShowPick(const mastery::Pick& pick)
{
    window_.SetChoiceIndex(Choice::Kind, pick.kind == Arithmetic::Subtraction ? KIND_SUBTRACTION : KIND_ADDITION);
    window_.SetChoiceIndex(Choice::Range, pick.range);
    window_.SetChoiceIndex(Choice::Mode, pick.mode);
}

// The choices show the pick before the problem is drawn: the verdict and
// the strike marks follow them. A review draw keeps to the pick's kind,
// range and carry, as DrawReviewProblem keeps to the window's.
void PracticeBehaviour::DrawPicked()
{
    const mastery::Pick pick = mastery_.Next();
    ShowPick(pick);
    mastery::DrawPick(state_, random_, pick);
}

// The mascot, the sign, then the upper and lower digits; stops at the
// first picture that cannot be read.
bool PracticeBehaviour::ShowProblem()
{
    if (!window_.LoadPicture(role::VerdictPicture, files::kMascot)) return false;
    if (!window_.LoadPicture(role::Sign, SignPictureName(state_.Operation))) return false;
    window_.SetVisible(role::Sign, true);
    for (int k = 1; k <= 4; ++k) {
        if (IsBlank(state_.UpperNumber[k])) continue;
        if (!window_.LoadPicture(role::UpperDigit(k), PlainDigitPictureName(state_.UpperNumber[k]))) return false;
        window_.SetVisible(role::UpperDigit(k), true);
    }
    for (int k = 1; k <= 4; ++k) {
        if (IsBlank(state_.LowerNumber[k])) continue;
        if (!window_.LoadPicture(role::LowerDigit(k), PlainDigitPictureName(state_.LowerNumber[k]))) return false;
        window_.SetVisible(role::LowerDigit(k), true);
    }
    return true;
}

// A problem that could not be shown whole is not shown in part, not
// counted and not judged: the next press of the big button poses again.
void PracticeBehaviour::WithdrawProblem(const ExerciseState& before)
{
    state_ = before;
    window_.SetVisible(role::Sign, false);
    for (int k = 1; k <= 4; ++k) {
        window_.SetVisible(role::UpperDigit(k), false);
        window_.SetVisible(role::LowerDigit(k), false);
        window_.SetVisible(role::AnswerSquare(k), false);
    }
    for (int k = 1; k <= 3; ++k) window_.SetVisible(role::MarkSquare(k), false);
    state_.RoundState = ROUND_READY;
    window_.SetText(role::BigButton, state_.ProblemCount == 0 ? kStart : kNext);
}

void PracticeBehaviour::Judge()
{
    const Verdict verdict = JudgeEntries(state_, ChosenKind());
    FillImpliedZeros();
    TakeHintAway();

    const std::string answerWrong = "こたえがちがうよ。";
    const std::string marksWrong = "上のなおしかたがちがうよ。";
    if (verdict.AnswerRight)
        window_.SetText(role::AnswerMessage, verdict.MarksRight ? "せいかい！" : "");
    else
        window_.SetText(role::AnswerMessage, answerWrong);
    window_.SetText(role::MarksMessage, verdict.MarksRight ? "" : marksWrong);

    const std::string& picture =
        !verdict.AnswerRight ? files::kWrong : verdict.MarksRight ? files::kRight : files::kMarksWrong;
    // The verdict counts whether or not its picture could be shown; only
    // the sound after it is skipped.
    const bool first = state_.RoundState == ROUND_POSED;
    // Diagnosed once, for the hint and the record alike.
    const Attempt attempt{.Operation = state_.Operation,
                          .UpperNumber = state_.UpperNumber,
                          .LowerNumber = state_.LowerNumber,
                          .EnteredAnswer = state_.EnteredAnswer,
                          .EnteredCorrections = state_.EnteredCorrections,
                          .StrikeMarks = state_.StrikeMarks};
    std::optional<Diagnosis> diagnosis;
    if (start_.hint && !(verdict.AnswerRight && verdict.MarksRight)) diagnosis = Diagnose(attempt);
    Record(verdict.AnswerRight ? Outcome::Right : Outcome::Wrong, verdict.MarksRight, first, diagnosis);
    if (window_.LoadPicture(role::VerdictPicture, picture) && !start_.mute)
        window_.PlaySound(verdict.AnswerRight ? files::kRightSound : files::kWrongSound);
    if (diagnosis) ShowHint(attempt, *diagnosis);

    RecordVerdict(state_, verdict);
    if (verdict.AnswerRight) {
        window_.SetText(role::BigButton, kNext);
        ShowCounters();
        if (SetComplete()) FinishSet();
    }
}

// Zeros a child may leave out; only the texts change, never the entries.
void PracticeBehaviour::FillImpliedZeros()
{
    const std::string zero = DigitGlyph(0);
    const auto empty = [this](int k) { return window_.Text(role::AnswerSquare(k)).empty(); };
    if (empty(4)) window_.SetText(role::AnswerSquare(4), zero);
    if (empty(2) && !empty(1)) window_.SetText(role::AnswerSquare(2), zero);
    if (empty(3) && !empty(2)) window_.SetText(role::AnswerSquare(3), zero);
}

void PracticeBehaviour::ShowCounters()
{
    window_.SetText(role::CountBox, std::to_string(state_.ProblemCount));
    window_.SetText(role::ScoreBox, std::to_string(ScorePercent(state_)));
}

void PracticeBehaviour::Button12Click()
{
    state_.RestartCounters();
    PoseProblem();
    // Emptied even when the new problem could not be shown: the counters are 0.
    window_.SetText(role::CountBox, {});
    window_.SetText(role::ScoreBox, {});
}

void PracticeBehaviour::Button13Click() { window_.Close(); }

void PracticeBehaviour::Button14Click()
{
    TakeHintAway();
    if (state_.ProblemCount > 0) {
        const bool first = state_.RoundState == ROUND_POSED;
        Record(Outcome::Shown, JudgeEntries(state_, ChosenKind()).MarksRight, first);
    }
    state_.RoundState = ROUND_READY;
    window_.SetText(role::BigButton, kNext);
    if (state_.ProblemCount == 0) {
        // No problem yet: nothing to score and no answer to show.
        window_.SetText(role::CountBox, "0");
        return;
    }
    ShowCounters();
    ShowModelAnswer();
    if (SetComplete()) FinishSet();
}

bool PracticeBehaviour::SetComplete() const
{
    return start_.count > 0 && state_.ProblemCount >= start_.count && !ProblemOpen(state_);
}

// The score stays in the counters; the big button poses no more until
// the set is started again.
void PracticeBehaviour::FinishSet()
{
    window_.SetText(role::BigButton, kFinished);
    window_.SetText(role::AnswerMessage, kFinishedMessage);
    window_.SetText(role::MarksMessage, kFinishedPraise);
    (void)window_.LoadPicture(role::VerdictPicture, files::kFinish);
}

void PracticeBehaviour::ShowModelAnswer()
{
    if (answer_) answer_->Show();
}

void PracticeBehaviour::HideModelAnswer()
{
    if (answer_) answer_->Hide();
}

// Written before the verdict is shown: a record survives whatever the
// window does next.
void PracticeBehaviour::Record(Outcome outcome, bool marksRight, bool firstJudgement,
                               const std::optional<Diagnosis>& diagnosis)
{
    JudgementRecord r;
    r.Operation = state_.Operation;
    r.UpperNumber = state_.UpperNumber;
    r.LowerNumber = state_.LowerNumber;
    r.AnswerDigits = state_.AnswerDigits;
    r.EnteredAnswer = state_.EnteredAnswer;
    r.EnteredCorrections = state_.EnteredCorrections;
    r.StrikeMarks = state_.StrikeMarks;
    r.Result = outcome;
    r.MarksRight = marksRight;
    r.FirstJudgement = firstJudgement;
    r.Child = start_.child;
    r.Settings = start_.inWords;
    r.Time = clock_.LocalTime();
    r.Seconds = clock_.Seconds() - posedAt_;
    r.Diagnosed = diagnosis;
    records_.Add(r);
    if (start_.autoPick) mastery_.Observe(ObservationOf(MakeRow(r)));
}

// --- carrying tiles and stepping squares ------------------------------------

void PracticeBehaviour::PickUpTile(std::int32_t tile)
{
    window_.SetCursor(Cursor::Drag);
    state_.HeldTile = tile;
}

void PracticeBehaviour::DropOnAnswer(std::int32_t k)
{
    if (state_.HeldTile == NO_TILE) return;
    window_.SetText(role::AnswerSquare(k), DigitGlyph(state_.HeldTile));
    window_.SetCursor(Cursor::Default);
    state_.EnteredAnswer[k] = state_.HeldTile;
    state_.HeldTile = NO_TILE;
    SquareChanged(k);
}

void PracticeBehaviour::DropOnMark(std::int32_t k)
{
    if (state_.HeldTile == NO_TILE) return;
    window_.SetText(role::MarkSquare(k), DigitGlyph(state_.HeldTile));
    window_.SetCursor(Cursor::Default);
    state_.EnteredCorrections[k] = state_.HeldTile == SLASH_TILE ? 0 : state_.HeldTile;
    state_.HeldTile = NO_TILE;
    SquareChanged(k);
}

void PracticeBehaviour::StepAnswer(std::int32_t k, MouseButton button)
{
    state_.EnteredAnswer[k] = Stepped(state_.EnteredAnswer[k], button);
    window_.SetText(role::AnswerSquare(k), DigitGlyph(state_.EnteredAnswer[k]));
    SquareChanged(k);
}

void PracticeBehaviour::StepMark(std::int32_t k, MouseButton button)
{
    state_.EnteredCorrections[k] = Stepped(state_.EnteredCorrections[k], button);
    window_.SetText(role::MarkSquare(k), DigitGlyph(state_.EnteredCorrections[k]));
    SquareChanged(k);
}

void PracticeBehaviour::CancelCarry()
{
    if (state_.HeldTile == NO_TILE) return;
    window_.SetCursor(Cursor::Default);
    state_.HeldTile = NO_TILE;
}

// --- strike-through marks ---------------------------------------------------

// Swaps the picture first: if it cannot be read, the mark stays as it was.
bool PracticeBehaviour::ToggleStrike(std::int32_t k)
{
    const bool strike = state_.StrikeMarks[k] != Strike::Struck;
    const std::int32_t digit = state_.UpperNumber[k];
    if (!window_.LoadPicture(role::UpperDigit(k),
                             strike ? StruckDigitPictureName(digit) : PlainDigitPictureName(digit)))
        return false;
    state_.StrikeMarks[k] = strike ? Strike::Struck : Strike::None;
    return true;
}

void PracticeBehaviour::StrikeByClick(std::int32_t k)
{
    if (ChosenKind() != Arithmetic::Subtraction) return;
    if (!ToggleStrike(k)) return;
    window_.SetText(role::TenHint(k), state_.StrikeMarks[k] == Strike::Struck ? "10" : "");
}

void PracticeBehaviour::StrikeBySlash(std::int32_t k)
{
    if (state_.HeldTile == SLASH_TILE && !ToggleStrike(k)) return;
    state_.HeldTile = NO_TILE;
    window_.SetCursor(Cursor::Default);
}

}  // namespace pomurako
