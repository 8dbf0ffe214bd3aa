// Builds the practice window's controls at their fixed pixel places.
#include "art/artwork.h"
#include "platform/fonts.h"
#include "practice/form1.h"


namespace pomurako {

using namespace platform;

namespace {

// Colour of the answer squares; the mark squares get blue in CreateProblemArea.
const QColor kWindowText(0, 0, 0);

// The place is relative to parent, not to the window: Edit9 at 70 inside Panel1, itself at 199,
// stands at 269 in the window.
EditBox* MakeEdit(QWidget* parent, int l, int t, int w, int h, const QFont& font)
{
    auto* e = new EditBox(parent);
    Place(*e, l, t, w, h);
    e->setFont(font);
    return e;
}

EditBox* MakeSquare(QWidget* parent, int l, int t, int w, const QColor& color)
{
    // The box height and the font's pixel size are both 61 and belong together: change one alone
    // and the digit no longer fits its square.
    auto* e = MakeEdit(parent, l, t, w, 61, PixelFont(kMonospacedGothic, 61, true));
    SetTextColor(*e, color);
    // The glyph is as tall as the square: hang it from the top so that
    // none of it is cut.
    e->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Squares start hidden and stay off the window until something shows them.
    e->hide();
    return e;
}

ImageBox* MakeImage(QWidget* parent, int l, int t, int w, int h, bool autoSize)
{
    auto* i = new ImageBox(parent, autoSize);
    Place(*i, l, t, w, h);
    return i;
}

Label* MakeLabel(QWidget* parent, int l, int t, int w, int h, bool autoSize, const QString& text)
{
    auto* label = new Label(parent, autoSize);
    Place(*label, l, t, w, h);
    label->SetCaption(text);
    return label;
}

// Top 6 and height 51 are shared, so the tiles form one row that ends at 57; a caller picks only
// the left edge and the width.
PushButton* MakeTile(QWidget* parent, int left, int width, const QString& caption)
{
    auto* b = new PushButton(parent);
    Place(*b, left, 6, width, 51);
    b->setFont(PixelFont(kMonospacedGothic, 29, true));
    b->setText(caption);
    return b;
}

}  // namespace

// Builds from the outside in. The Create methods take Panel1 to Panel4 as parents, so the panels
// must exist first; SetTabOrder comes last because it links controls those methods make.
void TForm1::CreateControls()
{
    setWindowTitle(QStringLiteral("ぽむらこ　Ver.2.00"));
    // Qt hands this font down to child widgets that set none of their own; Button14 and Label7,
    // for instance, are given none here.
    setFont(PixelFont(kProportionalGothic, 12));
    resize(kClientSize);
    // Without tracking, Qt sends this widget move events only while a mouse button is held.
    setMouseTracking(true);

    Label3 = MakeLabel(this, 269, 399, 268, 13, true,
                       QStringLiteral("↑ぼうの下のこたえは０をいれなくてもいいです↑"));
    // The caption was set while the label still had the window's 12 pixel font, so the label is
    // measured again after the change to 13.
    Label3->setFont(PixelFont(kProportionalGothic, 13));
    Label3->adjustSize();
    Panel1 = new Panel(this);
    Place(*Panel1, 199, 8, 473, 385);
    Panel2 = new Panel(this);
    Place(*Panel2, 8, 416, 691, 78);
    Panel3 = new Panel(this);
    Place(*Panel3, 31, 509, 649, 65);
    Panel4 = new Panel(this);
    Place(*Panel4, 6, 6, 187, 387);

    CreateProblemArea();
    CreateTiles();
    CreateCounters();
    CreateChoices();
    SetTabOrder();
}

// The four columns of the sum run from the thousands at the left to the ones at the right, and the
// arrays keep that order. Index 2 is the tens in each row: Image3 at 197, Image8 at 198, Edit16
// and Edit11 at 199. The marks have no square for the ones.
void TForm1::CreateProblemArea()
{
    QWidget* p = Panel1;
    const QFont message = PixelFont(kProportionalGothic, 16);
    Edit8 = MakeEdit(p, 0, 4, 145, 37, message);
    Edit13 = MakeEdit(p, 151, 4, 203, 37, message);
    // Read-only stops typing, and NoFocus also keeps clicks and the Tab key from landing here,
    // which is why neither box is in the tab chain.
    for (EditBox* e : {Edit8, Edit13}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }

    Image10 = MakeImage(p, 360, 8, 81, 81, false);
    Image10->SetPicture(art::StartupRabbit());

    const QFont hint = PixelFont(kProportionalGothic, 24);
    // The hints start with no text and no size of their own; only their top left corners are fixed
    // here.
    Label4 = MakeLabel(p, 151, 47, 0, 0, true, {});
    Label5 = MakeLabel(p, 214, 46, 0, 0, true, {});
    Label6 = MakeLabel(p, 272, 47, 0, 0, true, {});
    tenHints_ = {Label4, Label5, Label6};
    for (Label* l : tenHints_) l->setFont(hint);

    const QColor blue(0, 0, 255);
    Edit14 = MakeSquare(p, 70, 74, 59, blue);
    Edit15 = MakeSquare(p, 135, 74, 58, blue);
    Edit16 = MakeSquare(p, 199, 74, 59, blue);
    markSquares_ = {Edit14, Edit15, Edit16};

    Image1 = MakeImage(p, 70, 157, 41, 35, true);
    Image2 = MakeImage(p, 135, 157, 41, 35, true);
    Image3 = MakeImage(p, 197, 157, 59, 61, false);
    Image4 = MakeImage(p, 262, 157, 59, 61, false);
    upperImages_ = {Image1, Image2, Image3, Image4};

    Button14 = new PushButton(p);
    Place(*Button14, 352, 167, 97, 51);
    Button14->setText(QStringLiteral("せいかいを見る"));

    // Stands left of the four columns and is therefore not part of lowerImages_.
    Image5 = MakeImage(p, 0, 222, 41, 35, true);
    Image6 = MakeImage(p, 70, 222, 41, 35, true);
    Image7 = MakeImage(p, 135, 224, 41, 35, true);
    Image8 = MakeImage(p, 198, 224, 41, 35, true);
    Image9 = MakeImage(p, 262, 224, 59, 61, false);
    lowerImages_ = {Image6, Image7, Image8, Image9};

    SpeedButton1 = new SpeedButton(p);
    Place(*SpeedButton1, 352, 280, 97, 79);
    SpeedButton1->setFont(PixelFont(kMonospacedGothic, 17));

    // The bar lies between the lower pictures, which end at 224 + 61 = 285, and the answer
    // squares, which start at 308.
    Shape1 = new Bar(p);
    Place(*Shape1, 16, 291, 320, 4);

    Edit9 = MakeSquare(p, 70, 308, 59, kWindowText);
    Edit10 = MakeSquare(p, 135, 308, 58, kWindowText);
    Edit11 = MakeSquare(p, 199, 308, 59, kWindowText);
    Edit12 = MakeSquare(p, 264, 308, 57, kWindowText);
    answerSquares_ = {Edit9, Edit10, Edit11, Edit12};
}

void TForm1::CreateTiles()
{
    QWidget* p = Panel2;
    // Button1 to Button9 carry their own number, but zero is Button10, placed first in the row.
    Button10 = MakeTile(p, 8, 49, QStringLiteral("０"));
    Button1 = MakeTile(p, 70, 51, QStringLiteral("１"));
    Button2 = MakeTile(p, 134, 51, QStringLiteral("２"));
    Button3 = MakeTile(p, 199, 51, QStringLiteral("３"));
    Button4 = MakeTile(p, 261, 49, QStringLiteral("４"));
    Button5 = MakeTile(p, 325, 50, QStringLiteral("５"));
    Button6 = MakeTile(p, 387, 51, QStringLiteral("６"));
    Button7 = MakeTile(p, 444, 52, QStringLiteral("７"));
    Button8 = MakeTile(p, 502, 51, QStringLiteral("８"));
    Button9 = MakeTile(p, 559, 50, QStringLiteral("９"));
    Button11 = MakeTile(p, 623, 49, QStringLiteral("／"));
    // Replaces the 29 pixel font that MakeTile has just set, so it must follow that call.
    Button11->setFont(PixelFont(kMonospacedGothic, 16, true));
    SetTextColor(*Button11, QColor(128, 128, 0));

    Label7 = MakeLabel(p, 127, 63, 392, 12, true,
                       QStringLiteral("こたえは、このかずをドラッグするか、こたえのマスをじかにクリックしてください"));
}

void TForm1::CreateCounters()
{
    QWidget* p = Panel3;
    const QFont counter = PixelFont(kMonospacedGothic, 17, true);
    Edit17 = MakeEdit(p, 16, 16, 65, 33, counter);
    Edit18 = MakeEdit(p, 176, 16, 49, 33, counter);
    SetTextColor(*Edit18, QColor(255, 0, 0));
    // Unlike Edit8 and Edit13, these keep their focus policy and have a place in the tab chain.
    for (EditBox* e : {Edit17, Edit18}) e->setReadOnly(true);
    // Each unit starts 6 pixels after its counter: 16 + 65 + 6 = 87 here, 176 + 49 + 6 = 231 for
    // Label2.
    Label1 = MakeLabel(p, 87, 32, 22, 12, false, QStringLiteral("もん"));
    Label2 = MakeLabel(p, 231, 32, 23, 12, false, QStringLiteral("てん"));

    const QFont run = PixelFont(kProportionalGothic, 16);
    Button12 = new PushButton(p);
    Place(*Button12, 327, 8, 115, 49);
    Button12->setFont(run);
    Button12->setText(QStringLiteral("はじめから"));
    Button13 = new PushButton(p);
    Place(*Button13, 528, 8, 89, 52);
    Button13->setFont(run);
    Button13->setText(QStringLiteral("おしまい"));
}

// The Window interface reads and sets choices by index, so the order of the captions matters:
// moving one changes which option an index stands for.
void TForm1::CreateChoices()
{
    QWidget* p = Panel4;
    RadioGroup1 = new RadioGroup(p, QStringLiteral("はんい"),
                                 {QStringLiteral("１０までつかう"), QStringLiteral("２０までつかう"),
                                  QStringLiteral("１００までつかう"), QStringLiteral("１０００までつかう"),
                                  QStringLiteral("９９９９までつかう")});
    Place(*RadioGroup1, 10, 6, 167, 163);
    RadioGroup2 = new RadioGroup(p, QStringLiteral("くりあがり"),
                                 {QStringLiteral("くりあがり（さがり）なし"),
                                  QStringLiteral("くりあがり（さがり）あり"), QStringLiteral("いろいろ")});
    Place(*RadioGroup2, 10, 175, 167, 104);
    RadioGroup3 = new RadioGroup(p, QStringLiteral("しゅるい"),
                                 {QStringLiteral("たしざん"), QStringLiteral("ひきざん")});
    Place(*RadioGroup3, 10, 293, 175, 86);
}

// Panels in order, and within each panel the order of the layout:
// answer squares from the ones, then the marks from the tens.
void TForm1::SetTabOrder()
{
    // Each control named here must already exist. Of each radio group only the first item is
    // linked.
    const std::initializer_list<QWidget*> chain = {
        Edit12, Edit11, Edit10, Edit9, Edit16, Edit15, Edit14, Button14,
        Button1, Button2, Button3, Button4, Button5, Button6, Button7, Button8, Button9, Button10, Button11,
        Edit17, Button13, Button12, Edit18,
        RadioGroup1->Item(0), RadioGroup2->Item(0), RadioGroup3->Item(0)};
    // Each call places one control after its predecessor, so the pairs must be linked front to
    // back: Edit12 to Edit11, then Edit11 to Edit10. The first control has no predecessor, so 26
    // controls take 25 calls.
    QWidget* previous = nullptr;
    for (QWidget* w : chain) {
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

}  // namespace pomurako
