#include "answer/form2.h"

#include "platform/keys.h"

#include <QHideEvent>
#include <QWindow>

namespace pomurako {

using namespace platform;

TForm2::TForm2(const ExerciseState& state, ErrorReporter& errors)
    : FormShell(Control::Form2, errors), behaviour_(state, *this)
{
    NameControls();
    // Until a file is loaded, each picture place holds a blank white picture.
    QImage blank(41, 35, QImage::Format_RGB32);
    blank.fill(Qt::white);
    for (ImageBox* i : {Image1, Image2, Image3, Image4, Image5, Image6, Image7, Image8, Image9}) i->SetPicture(blank);
    Button1->OnClick = [this] {
        if (!input_) return;
        PointerEvent click;
        click.on = Control::Form2Button1;
        click.clicks = 0;  // Qt's `clicked`, counted by nobody
        RunHandler([this, &click] { input_->Pointer(click); });
    };
    // Its keys: Escape puts it away; the rest are Qt's.
    auto* keys = new KeyFilter(
        this,
        [this](QWidget*, Key key, bool) {
            bool taken = false;
            RunHandler([&] { taken = behaviour_.Press(key); });
            return taken;
        },
        [] {});
    keys->Watch(*this);
    for (QWidget* w : controls_)
        if (w && w != this) keys->Watch(*w);
    // Closing only hides it; the practice window alone ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
}

void TForm2::NameControls()
{
    const auto& m = controls_;
    Panel1 = ControlAs<Panel>(m, Control::Form2Panel1);
    EditBox** edits[] = {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5, &Edit6, &Edit7};
    NameRun(m, edits, Control::Form2Edit1);
    ImageBox** images[] = {&Image1, &Image2, &Image3, &Image4, &Image5, &Image6, &Image7, &Image8, &Image9};
    NameRun(m, images, Control::Form2Image1);
    Shape1 = ControlAs<Bar>(m, Control::Form2Shape1);
    Button1 = ControlAs<PushButton>(m, Control::Form2Button1);
}

bool TForm2::Reveal()
{
    // A window minimised before it was hidden would come back minimised.
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    // A window manager places a window anew each time it is mapped, unless
    // it is told where: the window comes back where the child left it.
    if (!isVisible() && lastPlace_ && windowHandle()) windowHandle()->setPosition(*lastPlace_);
    return FormShell::Reveal();
}

// Every way of hiding it ("もどる", a new problem, the close box) passes here.
void TForm2::hideEvent(QHideEvent* e)
{
    if (!e->spontaneous()) lastPlace_ = geometry().topLeft();
    FormShell::hideEvent(e);
}

}  // namespace pomurako
