#include "practice/form1.h"

#include "art/artwork.h"
#include "behaviour/glyphs.h"

#include <QApplication>
#include <QMouseEvent>

namespace pomurako {

using namespace platform;

TForm1::TForm1(ExerciseState& state, RandomSource& random, SoundPlayer& sound, ErrorReporter& errors,
               const Settings& settings, Records& records, const Clock& clock, const Recogniser* recogniser)
    : FormShell(Control::Form1, errors),
      behaviour_(state, random, *this, settings, records, clock),
      sound_(sound),
      longPress_([this] { RunHandler([this] { input_.TimerDue(); }); }),
      gestures_(behaviour_, longPress_),
      keys_(behaviour_, *this),
      input_(behaviour_, gestures_, keys_)
{
    if (recogniser) {
        writing_ = std::make_unique<Writing>(behaviour_, *this, *recogniser, longPress_);
        input_.SetWriting(writing_.get());
    }
    NameControls();
    setMouseTracking(true);
    Image10->SetPicture(art::BuiltStartupRabbit());
    Image10->SetDescription(QString::fromStdString(PictureDescription(files::kMascot)));
    WireEvents();
    WireTouch();
    WireKeys();
    RunHandler([this] { behaviour_.FormCreate(); });
    // No control has the focus until one is clicked or the keyboard moves
    // it, as on the page: the first Tab goes where the keyboard rules say.
    setFocus();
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
    SpeedButton1 = ControlAs<SpeedButton>(m, Control::SpeedButton1);
    Shape1 = ControlAs<Bar>(m, Control::Shape1);
}

// Every control reports its raw events, touches and keys included, to the
// one way in; what each one does is the core's to decide.
void TForm1::WireEvents()
{
    for (int i = 0; i < kControlCount; ++i) {
        const auto c = static_cast<Control>(i);
        QWidget* w = Widget(c);
        if (!w || w == this) continue;
        // A button's click is Qt's `clicked`, counted by nobody.
        const auto click = [this, c](int clicks) { Mouse(PointerPhase::Click, c, MouseButton::Left, clicks); };
        const auto down = [this, c](MouseButton b, int clicks) { Mouse(PointerPhase::Down, c, b, clicks); };
        const auto move = [this, c] { Mouse(PointerPhase::Move, c); };
        if (auto* b = dynamic_cast<PushButton*>(w)) {
            b->OnClick = [click] { click(0); };
            b->OnMouseDown = down;
        } else if (auto* s = dynamic_cast<SpeedButton*>(w)) {
            s->OnClick = [click] { click(0); };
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

// Qt keeps the pointer with whatever control took the press until the
// release (its implicit grab), so what the reply says of keeping it is
// already done, for every control.
void TForm1::Mouse(PointerPhase phase, Control on, MouseButton button, int clicks)
{
    PointerEvent e;
    e.phase = phase;
    e.on = on;
    e.button = button;
    e.clicks = clicks;
    RunHandler([this, &e] { input_.Pointer(e); });
}

bool TForm1::Touch(PointerPhase phase, Pointing by, QWidget* on, QPointF at, QWidget* over)
{
    PointerEvent e;
    e.phase = phase;
    e.by = by;
    e.on = ControlOf(on);
    e.at = {at.x(), at.y()};
    if (over) e.over = ControlOf(over);
    bool taken = true;
    RunHandler([this, &e, &taken] { taken = input_.Pointer(e).taken; });
    return taken;
}

// Every control and the bare window hand in their touches; one finger, so
// one number for it.
void TForm1::WireTouch()
{
    auto* filter = new TouchFilter(
        this, [this](QWidget* on, QPointF at, Pointing by) { return Touch(PointerPhase::Down, by, on, at); },
        [this](QWidget* on, QPointF at, Pointing by) { return Touch(PointerPhase::Move, by, on, at); },
        [this](QWidget* on, QPointF at, QWidget* over, Pointing by) {
            return Touch(PointerPhase::Up, by, on, at, over);
        });
    filter->Watch(*this);
    for (QWidget* w : controls_)
        if (w && w != this) filter->Watch(*w);
}

// Keys from whatever has the focus, every control's pointer presses, and
// the focus wherever Qt moves it.
void TForm1::WireKeys()
{
    auto* filter = new KeyFilter(
        this,
        [this](QWidget* on, Key key, bool repeat) {
            bool taken = false;
            RunHandler([&] { taken = input_.Press(key, ControlOf(on), repeat); });
            return taken;
        },
        [this] { input_.PointerWentDown(); });
    filter->Watch(*this);
    for (QWidget* w : controls_) {
        if (!w || w == this) continue;
        filter->Watch(*w);
        if (auto* group = dynamic_cast<RadioGroup*>(w))
            for (int i = 0; i < group->Count(); ++i) filter->Watch(*group->Item(i));
    }
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && now->window() == this) input_.Focused(ControlOf(now));
    });
}

void TForm1::mouseMoveEvent(QMouseEvent* e)
{
    Mouse(PointerPhase::Move, Control::Form1);
    e->accept();
}

void TForm1::ShowInk(const std::vector<Stroke>& strokes)
{
    if (!ink_) {
        if (strokes.empty()) return;
        ink_ = new InkLayer(*this);
    }
    ink_->Show(strokes);
}

void TForm1::OfferDigits(Control square, int best, int other)
{
    if (!offer_)
        offer_ = std::make_unique<DigitOffer>(*this, [this](int digit) {
            RunHandler([this, digit] { input_.PickDigit(digit); });
        });
    offer_->Show(square, best, other);
}

void TForm1::WithdrawDigits()
{
    if (offer_) offer_->Hide();
}

void TForm1::PlaySound(const std::string& bareName) { sound_.Play(QString::fromStdString(bareName)); }

int TForm1::ChoiceIndex(Choice choice) const
{
    return ControlAs<RadioGroup>(controls_, role::ChoiceGroup(choice))->ItemIndex();
}

void TForm1::SetChoiceIndex(Choice choice, int index)
{
    ControlAs<RadioGroup>(controls_, role::ChoiceGroup(choice))->SetItemIndex(index);
}

// Disabled, the group and its items keep a dark grey text: a locked choice
// still says what was chosen.
void TForm1::SetChoiceEnabled(Choice choice, bool enabled)
{
    auto* group = ControlAs<RadioGroup>(controls_, role::ChoiceGroup(choice));
    const QColor readableGrey(90, 90, 90);
    std::vector<QWidget*> widgets{group};
    for (int i = 0; i < group->Count(); ++i) widgets.push_back(group->Item(i));
    for (QWidget* w : widgets) {
        QPalette p = w->palette();
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(QPalette::Disabled, role, readableGrey);
        w->setPalette(p);
    }
    group->setEnabled(enabled);
}

}  // namespace pomurako
