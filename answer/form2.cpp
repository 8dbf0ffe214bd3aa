#include "answer/form2.h"

#include "platform/fonts.h"
#include "platform/picture.h"
#include "practice/glyphs.h"

#include <QShowEvent>

namespace pomurako {

using namespace platform;

namespace {

EditBox* MakeBox(QWidget* parent, int l, int t, int w, int h, const QColor& color)
{
    auto* e = new EditBox(parent);
    Place(*e, l, t, w, h);
    e->setFont(PixelFont(kMonospacedGothic, 61, true));
    SetTextColor(*e, color);
    e->setAlignment(Qt::AlignLeft | Qt::AlignTop);  // the glyph is as tall as the box
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

ImageBox* MakeImage(QWidget* parent, int l, int t)
{
    auto* i = new ImageBox(parent, true);
    Place(*i, l, t, 41, 35);
    QImage blank(41, 35, QImage::Format_RGB32);
    blank.fill(Qt::white);
    i->SetPicture(blank);
    return i;
}

}  // namespace

TForm2::TForm2(const ExerciseState& state, ErrorReporter& errors) : state_(state), errors_(errors)
{
    CreateControls();
    Button1->OnClick = Guard(errors_, [this] { Button1Click(); });
    // Closing only hides it; the practice window alone ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
}

void TForm2::CreateControls()
{
    setWindowTitle(QStringLiteral("おてほん"));
    setFont(PixelFont(kProportionalGothic, 15));
    resize(440, 405);

    Panel1 = new Panel(this);
    Place(*Panel1, 8, 20, 424, 377);
    QWidget* p = Panel1;
    const QColor blue(0, 0, 255), text(0, 0, 0);
    Edit1 = MakeBox(p, 86, 5, 63, 64, blue);
    Edit2 = MakeBox(p, 155, 5, 65, 64, blue);
    Edit3 = MakeBox(p, 226, 5, 63, 64, blue);
    markBoxes_ = {Edit1, Edit2, Edit3};

    const int columns[] = {86, 155, 226, 295};
    Image1 = MakeImage(p, columns[0], 75);
    Image2 = MakeImage(p, columns[1], 75);
    Image3 = MakeImage(p, columns[2], 75);
    Image4 = MakeImage(p, columns[3], 75);
    upperImages_ = {Image1, Image2, Image3, Image4};
    Image5 = MakeImage(p, 14, 152);
    Image6 = MakeImage(p, columns[0], 152);
    Image7 = MakeImage(p, columns[1], 152);
    Image8 = MakeImage(p, columns[2], 152);
    Image9 = MakeImage(p, columns[3], 152);
    lowerImages_ = {Image6, Image7, Image8, Image9};

    Shape1 = new Bar(p);
    Place(*Shape1, 0, 216, 377, 4);

    Edit4 = MakeBox(p, 86, 233, 63, 57, text);
    Edit5 = MakeBox(p, 155, 233, 65, 57, text);
    Edit6 = MakeBox(p, 226, 233, 63, 57, text);
    Edit7 = MakeBox(p, 295, 233, 65, 57, text);
    answerBoxes_ = {Edit4, Edit5, Edit6, Edit7};

    Button1 = new PushButton(p);
    Place(*Button1, 157, 296, 116, 49);
    Button1->setText(QStringLiteral("もどる"));
}

void TForm2::ShowAnswer()
{
    if (!isVisible()) show();
}

void TForm2::HideAnswer() { hide(); }

void TForm2::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // A window restored from the task bar is not newly shown.
    if (!e->spontaneous()) RunGuarded(errors_, [this] { FormShow(); });
}

void TForm2::ShowDigit(EditBox* box, std::int32_t digit)
{
    box->SetText(DigitGlyph(digit));
    box->show();
}

void TForm2::ShowPicture(ImageBox* image, const QString& name)
{
    LoadPicture(*image, name);
    image->show();
}

void TForm2::FormShow()
{
    for (EditBox* e : markBoxes_) e->hide();
    for (EditBox* e : answerBoxes_) e->hide();
    for (std::int32_t k = 1; k <= 4; ++k) {
        upperImages_.at(k - 1)->hide();
        lowerImages_.at(k - 1)->hide();
    }

    const bool subtraction = state_.Operation == -1;
    for (std::int32_t k = 1; k <= 3; ++k) {
        const std::int32_t mark = state_.CorrectionDigits[k];
        // A carry of 0 is not written; a reduced 0 after borrowing is.
        if (subtraction ? mark >= 0 : mark > 0) ShowDigit(markBoxes_.at(k - 1), mark);
    }
    for (std::int32_t k = 1; k <= 4; ++k) {
        const std::int32_t digit = state_.AnswerDigits[k];
        if (k == 1 ? digit > 0 : digit >= 0) ShowDigit(answerBoxes_.at(k - 1), digit);
    }

    ShowPicture(Image5, SignPictureName(state_.Operation));
    for (std::int32_t k = 1; k <= 4; ++k) {
        const std::int32_t digit = state_.UpperNumber[k];
        if (digit < 0) continue;
        const bool borrowedFrom = k <= 3 && subtraction && state_.CorrectionDigits[k] >= 0;
        ShowPicture(upperImages_.at(k - 1),
                    borrowedFrom ? StruckDigitPictureName(digit) : PlainDigitPictureName(digit));
    }
    for (std::int32_t k = 1; k <= 4; ++k) {
        const std::int32_t digit = state_.LowerNumber[k];
        if (digit >= 0) ShowPicture(lowerImages_.at(k - 1), PlainDigitPictureName(digit));
    }
}

void TForm2::Button1Click() { hide(); }

}  // namespace pomurako
