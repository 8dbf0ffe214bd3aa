#include "practice/form1.h"

#include "art/artwork.h"
#include "behaviour/glyphs.h"

#include <QApplication>
#include <QMouseEvent>

namespace pomurako {

using namespace platform;

TForm1::TForm1(ExerciseState& state, RandomSource& random, SoundPlayer& sound, ErrorReporter& errors,
               const Settings& settings, Records& records, const Clock& clock)
    : FormShell(Control::Form1, errors),
      behaviour_(state, random, *this, settings, records, clock),
      sound_(sound),
      longPress_([this] { RunHandler([this] { gestures_.LongPressDue(); }); }),
      gestures_(behaviour_, longPress_),
      keys_(behaviour_, *this)
{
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

// Every control reports its raw events; the behaviour knows which have handlers.
void TForm1::WireEvents()
{
    for (int i = 0; i < kControlCount; ++i) {
        const auto c = static_cast<Control>(i);
        QWidget* w = Widget(c);
        if (!w || w == this) continue;
        const auto click = [this, c] { RunHandler([this, c] { behaviour_.Click(c); }); };
        const auto down = [this, c](MouseButton b) { RunHandler([this, c, b] { behaviour_.MouseDown(c, b); }); };
        const auto move = [this, c] { RunHandler([this, c] { behaviour_.MouseMove(c); }); };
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

bool TForm1::Touch(const std::function<bool()>& gesture)
{
    bool taken = true;
    RunHandler([&taken, &gesture] { taken = gesture(); });
    return taken;
}

// Every control and the bare window hand their touches to the gesture
// rules; one finger, so one number for it.
void TForm1::WireTouch()
{
    const auto point = [](QPointF at) { return Point{at.x(), at.y()}; };
    auto* filter = new TouchFilter(
        this,
        [this, point](QWidget* on, QPointF at) {
            return Touch([&] { return gestures_.Down(0, ControlOf(on), point(at)); });
        },
        [this, point](QWidget* on, QPointF at) {
            return Touch([&] { return gestures_.Move(0, ControlOf(on), point(at)); });
        },
        [this, point](QWidget* on, QPointF at, QWidget* over) {
            return Touch([&] { return gestures_.Up(0, ControlOf(on), point(at), ControlOf(over)); });
        });
    filter->Watch(*this);
    for (QWidget* w : controls_)
        if (w && w != this) filter->Watch(*w);
}

// Keys from whatever has the focus, every control's pointer presses, and
// the focus wherever Qt moves it, to the keyboard rules.
void TForm1::WireKeys()
{
    auto* filter = new KeyFilter(
        this,
        [this](QWidget* on, Key key, bool repeat) {
            bool taken = false;
            RunHandler([&] { taken = keys_.Press(key, ControlOf(on), repeat); });
            return taken;
        },
        [this] { keys_.Pointer(); });
    filter->Watch(*this);
    for (QWidget* w : controls_) {
        if (!w || w == this) continue;
        filter->Watch(*w);
        if (auto* group = dynamic_cast<RadioGroup*>(w))
            for (int i = 0; i < group->Count(); ++i) filter->Watch(*group->Item(i));
    }
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && now->window() == this) keys_.Focused(ControlOf(now));
    });
}

void TForm1::mouseMoveEvent(QMouseEvent* e)
{
    RunHandler([this] { behaviour_.MouseMove(Control::Form1); });
    e->accept();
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
