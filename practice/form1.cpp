#include "practice/form1.h"

#include "platform/cursor.h"
#include "platform/picture.h"
#include "practice/glyphs.h"

#include <QMouseEvent>

namespace pomurako {

using platform::Guard;
using platform::LoadPicture;
using platform::MouseButton;

TForm1::TForm1(ExerciseState& state, RandomSource& random, platform::SoundPlayer& sound,
               platform::ErrorReporter& errors)
    : state_(state), random_(random), sound_(sound), errors_(errors)
{
    CreateControls();
    WireEvents();
    platform::RunGuarded(errors_, [this] { FormCreate(); });
}

void TForm1::WireEvents()
{
    SpeedButton1->OnClick = Guard(errors_, [this] { SpeedButton1Click(); });
    Button12->OnClick = Guard(errors_, [this] { Button12Click(); });
    Button13->OnClick = Guard(errors_, [this] { Button13Click(); });
    Button14->OnClick = Guard(errors_, [this] { Button14Click(); });

    const std::pair<platform::PushButton*, void (TForm1::*)()> tiles[] = {
        {Button1, &TForm1::Button1MouseDown}, {Button2, &TForm1::Button2MouseDown},
        {Button3, &TForm1::Button3MouseDown}, {Button4, &TForm1::Button4MouseDown},
        {Button5, &TForm1::Button5MouseDown}, {Button6, &TForm1::Button6MouseDown},
        {Button7, &TForm1::Button7MouseDown}, {Button8, &TForm1::Button8MouseDown},
        {Button9, &TForm1::Button9MouseDown}, {Button10, &TForm1::Button10MouseDown},
        {Button11, &TForm1::Button11MouseDown}};
    for (auto [button, handler] : tiles)
        button->OnMouseDown = Guard(errors_, [this, handler](MouseButton) { (this->*handler)(); });

    const std::tuple<platform::EditBox*, void (TForm1::*)(), void (TForm1::*)(MouseButton)> squares[] = {
        {Edit9, &TForm1::Edit9MouseMove, &TForm1::Edit9MouseDown},
        {Edit10, &TForm1::Edit10MouseMove, &TForm1::Edit10MouseDown},
        {Edit11, &TForm1::Edit11MouseMove, &TForm1::Edit11MouseDown},
        {Edit12, &TForm1::Edit12MouseMove, &TForm1::Edit12MouseDown},
        {Edit14, &TForm1::Edit14MouseMove, &TForm1::Edit14MouseDown},
        {Edit15, &TForm1::Edit15MouseMove, &TForm1::Edit15MouseDown},
        {Edit16, &TForm1::Edit16MouseMove, &TForm1::Edit16MouseDown}};
    for (auto [square, move, down] : squares) {
        square->OnMouseMove = Guard(errors_, [this, move = move] { (this->*move)(); });
        square->OnMouseDown = Guard(errors_, [this, down = down](MouseButton b) { (this->*down)(b); });
    }

    Panel1->OnMouseMove = Guard(errors_, [this] { Panel1MouseMove(); });
    Panel2->OnMouseMove = Guard(errors_, [this] { Panel2MouseMove(); });

    const std::tuple<platform::ImageBox*, void (TForm1::*)(), void (TForm1::*)()> strikes[] = {
        {Image1, &TForm1::Image1Click, &TForm1::Image1MouseMove},
        {Image2, &TForm1::Image2Click, &TForm1::Image2MouseMove},
        {Image3, &TForm1::Image3Click, &TForm1::Image3MouseMove}};
    for (auto [image, click, move] : strikes) {
        image->OnClick = Guard(errors_, [this, click = click] { (this->*click)(); });
        image->OnMouseMove = Guard(errors_, [this, move = move] { (this->*move)(); });
    }
}

void TForm1::mouseMoveEvent(QMouseEvent* e)
{
    platform::RunGuarded(errors_, [this] { FormMouseMove(); });
    e->accept();
}

void TForm1::FormCreate()
{
    for (QWidget* w : std::initializer_list<QWidget*>{Image1, Image2, Image3, Image4, Image5, Image6, Image7,
                                                      Image8, Image9, Edit9, Edit10, Edit11, Edit12, Edit14,
                                                      Edit15, Edit16})
        w->hide();
    state_.ResetForStartup();
    SpeedButton1->setText(QStringLiteral("はじめる"));
    // The random source handed to this window was seeded from the clock
    // when it was made, just before; nothing seeds it again.
    Button12->setToolTip(QStringLiteral("１もんめにします"));
    for (platform::Label* l : tenHints_) l->SetCaption({});
}

void TForm1::FormMouseMove() { CancelCarry(); }

// --- the life of a problem -------------------------------------------------

void TForm1::SpeedButton1Click()
{
    if (state_.RoundState >= 1)
        PoseProblem();
    else
        Judge();
}

void TForm1::PoseProblem()
{
    if (answerView_) answerView_->HideAnswer();
    for (std::int32_t k = 1; k <= 4; ++k) {
        UpperImage(k)->hide();
        LowerImage(k)->hide();
    }
    for (platform::EditBox* e : answerSquares_) e->show();
    for (platform::EditBox* e : markSquares_) e->show();
    for (platform::Label* l : tenHints_) l->SetCaption({});

    NewProblem(state_, random_, RadioGroup3->ItemIndex(), RadioGroup1->ItemIndex(), RadioGroup2->ItemIndex());

    LoadPicture(*Image10, files::kMascot);
    LoadPicture(*Image5, SignPictureName(state_.Operation));
    Image5->show();
    for (std::int32_t k = 1; k <= 4; ++k) {
        if (state_.UpperNumber[k] < 0) continue;
        LoadPicture(*UpperImage(k), PlainDigitPictureName(state_.UpperNumber[k]));
        UpperImage(k)->show();
    }
    for (std::int32_t k = 1; k <= 4; ++k) {
        if (state_.LowerNumber[k] < 0) continue;
        LoadPicture(*LowerImage(k), PlainDigitPictureName(state_.LowerNumber[k]));
        LowerImage(k)->show();
    }
    for (platform::EditBox* e : {Edit8, Edit9, Edit10, Edit11, Edit12, Edit13, Edit14, Edit15, Edit16})
        e->clear();
    state_.RoundState = -1;
    SpeedButton1->setText(QStringLiteral("はんてい"));
}

void TForm1::Judge()
{
    const Verdict verdict = JudgeEntries(state_, RadioGroup3->ItemIndex());
    FillImpliedZeros();

    const QString answerWrong = QStringLiteral("こたえがちがうよ。");
    const QString marksWrong = QStringLiteral("上のなおしかたがちがうよ。");
    if (verdict.AnswerRight)
        Edit8->setText(verdict.MarksRight ? QStringLiteral("せいかい！") : QString());
    else
        Edit8->setText(answerWrong);
    Edit13->setText(verdict.MarksRight ? QString() : marksWrong);

    if (!verdict.AnswerRight) {
        LoadPicture(*Image10, files::kWrong);
        sound_.Play(files::kWrongSound);
    } else {
        LoadPicture(*Image10, verdict.MarksRight ? files::kRight : files::kMarksWrong);
        sound_.Play(files::kRightSound);
    }

    RecordVerdict(state_, verdict);
    if (verdict.AnswerRight) {
        SpeedButton1->setText(QStringLiteral("つぎをやる"));
        ShowCounters();
    }
}

// Zeros a child may leave out; only the texts change, never the entries.
void TForm1::FillImpliedZeros()
{
    const QString zero = DigitGlyph(0);
    if (Edit12->text().isEmpty()) Edit12->SetText(zero);
    if (Edit10->text().isEmpty() && !Edit9->text().isEmpty()) Edit10->SetText(zero);
    if (Edit11->text().isEmpty() && !Edit10->text().isEmpty()) Edit11->SetText(zero);
}

void TForm1::ShowCounters()
{
    Edit17->setText(QString::number(state_.ProblemCount));
    Edit18->setText(QString::number(ScorePercent(state_)));
}

void TForm1::Button12Click()
{
    state_.RestartCounters();
    PoseProblem();
    Edit17->clear();
    Edit18->clear();
}

void TForm1::Button13Click() { close(); }

void TForm1::Button14Click()
{
    state_.RoundState = 1;
    SpeedButton1->setText(QStringLiteral("つぎをやる"));
    if (state_.ProblemCount == 0) {
        // No problem yet: nothing to score and no answer to show.
        Edit17->setText(QString::number(0));
        return;
    }
    ShowCounters();
    if (answerView_) answerView_->ShowAnswer();
}

// --- carrying tiles and stepping squares ------------------------------------

void TForm1::PickUpTile(std::int32_t tile)
{
    platform::SetScreenCursor(platform::CursorKind::Drag);
    state_.HeldTile = tile;
}

void TForm1::DropOnAnswer(std::int32_t k)
{
    if (state_.HeldTile == NO_TILE) return;
    AnswerSquare(k)->SetText(DigitGlyph(state_.HeldTile));
    platform::SetScreenCursor(platform::CursorKind::Default);
    state_.EnteredAnswer[k] = state_.HeldTile;
    state_.HeldTile = NO_TILE;
}

void TForm1::DropOnMark(std::int32_t k)
{
    if (state_.HeldTile == NO_TILE) return;
    MarkSquare(k)->SetText(DigitGlyph(state_.HeldTile));
    platform::SetScreenCursor(platform::CursorKind::Default);
    state_.EnteredCorrections[k] = state_.HeldTile == SLASH_TILE ? 0 : state_.HeldTile;
    state_.HeldTile = NO_TILE;
}

namespace {
// Left steps up through empty, 0 .. 9, empty; other buttons step down.
std::int32_t Stepped(std::int32_t entry, MouseButton button)
{
    if (button == MouseButton::Left) return entry + 1 > 9 ? EMPTY_DIGIT : entry + 1;
    return entry - 1 < EMPTY_DIGIT ? 9 : entry - 1;
}
}  // namespace

void TForm1::StepAnswer(std::int32_t k, MouseButton button)
{
    state_.EnteredAnswer[k] = Stepped(state_.EnteredAnswer[k], button);
    AnswerSquare(k)->SetText(DigitGlyph(state_.EnteredAnswer[k]));
}

void TForm1::StepMark(std::int32_t k, MouseButton button)
{
    state_.EnteredCorrections[k] = Stepped(state_.EnteredCorrections[k], button);
    MarkSquare(k)->SetText(DigitGlyph(state_.EnteredCorrections[k]));
}

void TForm1::CancelCarry()
{
    if (state_.HeldTile == NO_TILE) return;
    platform::SetScreenCursor(platform::CursorKind::Default);
    state_.HeldTile = NO_TILE;
}

// --- strike-through marks ---------------------------------------------------

// Swaps the picture first: if it cannot be read, the mark stays as it was.
// Returns whether the digit is struck now.
bool TForm1::ToggleStrike(std::int32_t k)
{
    const bool strike = state_.StrikeMarks[k] != -1;
    const std::int32_t digit = state_.UpperNumber[k];
    LoadPicture(*UpperImage(k), strike ? StruckDigitPictureName(digit) : PlainDigitPictureName(digit));
    state_.StrikeMarks[k] = strike ? -1 : 0;
    return strike;
}

void TForm1::StrikeByClick(std::int32_t k)
{
    if (RadioGroup3->ItemIndex() != 1) return;
    const bool struck = ToggleStrike(k);
    TenHint(k)->SetCaption(struck ? QStringLiteral("10") : QString());
}

void TForm1::StrikeBySlash(std::int32_t k)
{
    if (state_.HeldTile == SLASH_TILE) ToggleStrike(k);
    state_.HeldTile = NO_TILE;
    platform::SetScreenCursor(platform::CursorKind::Default);
}

}  // namespace pomurako
