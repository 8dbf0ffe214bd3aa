#include "practice/form1.h"

#include "art/artwork.h"
#include "behaviour/glyphs.h"

#include <QMouseEvent>

namespace pomurako {

using namespace platform;

namespace {

pomurako::MouseButton Button(platform::MouseButton b)
{
    switch (b) {
    case platform::MouseButton::Left: return pomurako::MouseButton::Left;
    case platform::MouseButton::Right: return pomurako::MouseButton::Right;
    case platform::MouseButton::Middle: return pomurako::MouseButton::Middle;
    case platform::MouseButton::Other: break;
    }
    return pomurako::MouseButton::Other;
}

}  // namespace

TForm1::TForm1(ExerciseState& state, RandomSource& random, SoundPlayer& sound, ErrorReporter& errors)
    : FormShell(Control::Form1, errors), behaviour_(state, random, *this), sound_(sound)
{
    NameControls();
    setMouseTracking(true);
    Image10->SetPicture(art::BuiltStartupRabbit());
    Image10->SetDescription(QString::fromStdString(PictureDescription(files::kMascot)));
    WireEvents();
    WireTouch();
    Run([this] { behaviour_.FormCreate(); });
}

void TForm1::NameControls()
{
    const auto& m = controls_;
    Panel** panels[] = {&Panel1, &Panel2, &Panel3, &Panel4};
    Label** labels[] = {&Label1, &Label2, &Label3, &Label4, &Label5, &Label6, &Label7};
    EditBox** edits[] = {&Edit8, &Edit9, &Edit10, &Edit11, &Edit12, &Edit13, &Edit14, &Edit15, &Edit16, &Edit17, &Edit18};
    ImageBox** images[] = {&Image1, &Image2, &Image3, &Image4, &Image5, &Image6, &Image7, &Image8, &Image9, &Image10};
    PushButton** buttons[] = {&Button1, &Button2, &Button3, &Button4, &Button5, &Button6, &Button7,
                              &Button8, &Button9, &Button10, &Button11, &Button12, &Button13, &Button14};
    RadioGroup** groups[] = {&RadioGroup1, &RadioGroup2, &RadioGroup3};
    NameRun(m, panels, Control::Panel1);
    NameRun(m, labels, Control::Label1);
    NameRun(m, edits, Control::Edit8);
    NameRun(m, images, Control::Image1);
    NameRun(m, buttons, Control::Button1);
    NameRun(m, groups, Control::RadioGroup1);
    SpeedButton1 = As<SpeedButton>(m, Control::SpeedButton1);
    Shape1 = As<Bar>(m, Control::Shape1);
}

// Every control reports its events; the behaviour knows which have handlers.
void TForm1::WireEvents()
{
    for (int i = 0; i < kControlCount; ++i) {
        const auto c = static_cast<Control>(i);
        QWidget* w = Widget(c);
        if (!w || w == this) continue;
        const auto click = [this, c] { Run([this, c] { behaviour_.Click(c); }); };
        const auto down = [this, c](platform::MouseButton b) { Run([this, c, b] { behaviour_.MouseDown(c, Button(b)); }); };
        const auto move = [this, c] { Run([this, c] { behaviour_.MouseMove(c); }); };
        if (auto* b = dynamic_cast<PushButton*>(w)) {
            b->OnClick = click;
            b->OnMouseDown = down;
        } else if (auto* s = dynamic_cast<SpeedButton*>(w)) {
            s->OnClick = click;
        } else if (auto* e = dynamic_cast<EditBox*>(w)) {
            e->OnMouseDown = down;
            e->OnMouseMove = move;
        } else if (auto* im = dynamic_cast<ImageBox*>(w)) {
            im->OnClick = click;
            im->OnMouseMove = move;
        } else if (auto* p = dynamic_cast<Panel*>(w)) {
            p->OnMouseMove = move;
        }
    }
}

// A finger works the tiles, squares, pictures and backgrounds through the
// behaviour's touch rules; the push buttons and radio items keep Qt's tap.
void TForm1::WireTouch()
{
    touch_ = new TouchGestures(this, [this](QWidget* w) {
        const Control c = ControlOf(w);
        const ControlKind kind = LayoutOf(c).kind;
        if (kind == ControlKind::PushButton) return TileValue(c) != NO_TILE;
        return kind != ControlKind::SpeedButton && kind != ControlKind::RadioGroup;
    });
    touch_->Watch(*this);
    for (QWidget* w : controls_)
        if (w && w != this) touch_->Watch(*w);
    touch_->OnPress = [this](QWidget* w) { Run([this, c = ControlOf(w)] { behaviour_.TouchPress(c); }); };
    touch_->OnTap = [this](QWidget* w) { Run([this, c = ControlOf(w)] { behaviour_.TouchTap(c); }); };
    touch_->OnLongPress = [this](QWidget* w) { Run([this, c = ControlOf(w)] { behaviour_.TouchLongPress(c); }); };
    touch_->OnLift = [this](QWidget* w) { Run([this, c = ControlOf(w)] { behaviour_.TouchLift(c); }); };
}

Control TForm1::ControlOf(QWidget* w) const
{
    for (; w; w = w->parentWidget())
        for (int i = 0; i < kControlCount; ++i)
            if (controls_[static_cast<std::size_t>(i)] == w) return static_cast<Control>(i);
    return Control::Form1;
}

void TForm1::mouseMoveEvent(QMouseEvent* e)
{
    Run([this] { behaviour_.MouseMove(Control::Form1); });
    e->accept();
}

void TForm1::PlaySound(const std::string& bareName) { sound_.Play(QString::fromStdString(bareName)); }

int TForm1::ChoiceIndex(Choice choice) const
{
    return As<RadioGroup>(controls_, role::ChoiceGroup(choice))->ItemIndex();
}

void TForm1::ShowModelAnswer()
{
    if (answerView_) answerView_->ShowAnswer();
}

void TForm1::HideModelAnswer()
{
    if (answerView_) answerView_->HideAnswer();
}

void TForm1::ClosePractice() { close(); }

}  // namespace pomurako
