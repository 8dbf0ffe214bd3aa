/*
 * Carries out the behaviour's requests on real widgets. The constructor fills a table of widgets
 * once; each call turns a Control into a widget through it, and the widget's class often decides
 * what is done. A control of another window is null there. The focus ring, the hint frames and the
 * speech bubble are made at first use, then kept and reused.
 */
#include "forms/form_shell.h"

#include "behaviour/glyphs.h"
#include "platform/controls.h"
#include "platform/cursor.h"
#include "platform/picture.h"

#include <algorithm>

namespace pomurako {

using namespace platform;

// BuildControls gets the parameter, not window_: members are set in the order of their
// declaration, and window_ comes after controls_.
FormShell::FormShell(Control window, ErrorReporter& errors)
    : controls_(BuildControls(*this, window)), errors_(errors), window_(window)
{
}

// The first class that matches takes the text; a widget of another class, or a null one, leaves
// the call without effect.
void FormShell::SetText(Control c, const std::string& text)
{
    const QString t = QString::fromStdString(text);
    QWidget* w = Widget(c);
    if (auto* e = dynamic_cast<EditBox*>(w))
        e->SetText(t);
    else if (auto* l = dynamic_cast<Label*>(w))
        l->SetCaption(t);
    else if (auto* b = dynamic_cast<QAbstractButton*>(w))
        b->setText(t);
}

std::string FormShell::Text(Control c) const
{
    QWidget* w = Widget(c);
    if (auto* e = dynamic_cast<QLineEdit*>(w)) return e->text().toStdString();
    if (auto* l = dynamic_cast<QLabel*>(w)) return l->text().toStdString();
    if (auto* b = dynamic_cast<QAbstractButton*>(w)) return b->text().toStdString();
    return {};
}

void FormShell::SetVisible(Control c, bool visible) { Widget(c)->setVisible(visible); }

// The description is set only once the picture has loaded, as a PictureError skips both it and the
// `return true`.
bool FormShell::LoadPicture(Control image, const std::string& bareName)
{
    QString failure;
    try {
        auto& box = *ControlAs<ImageBox>(controls_, image);
        platform::LoadPicture(box, QString::fromStdString(bareName));
        box.SetDescription(QString::fromStdString(PictureDescription(bareName)));
        return true;
    } catch (const PictureError& e) {
        failure = e.Text();
    }
    // Shown outside the handler, so that the box's own event loop does
    // not run with an exception in flight.
    errors_.ShowError(failure);
    return false;
}

void FormShell::SetCursor(Cursor cursor)
{
    SetScreenCursor(cursor == Cursor::Drag ? CursorKind::Drag : CursorKind::Default);
}

bool FormShell::Reveal()
{
    // Read before show(), which would make it false in every case.
    const bool wasHidden = !isVisible();
    show();
    raise();
    activateWindow();
    return wasHidden;
}

void FormShell::Conceal() { hide(); }

void FormShell::Close() { close(); }

// A radio group's focus is its selected item's.
void FormShell::MoveFocus(Control c)
{
    QWidget* w = Widget(c);
    if (!w) return;
    // With no item selected the index is negative, and the first item takes the focus.
    if (auto* group = dynamic_cast<RadioGroup*>(w)) w = group->Item(std::max(group->ItemIndex(), 0));
    if (w) w->setFocus(Qt::TabFocusReason);
}

void FormShell::SetFocusRing(Control c, bool shown)
{
    QWidget* w = Widget(c);
    // A null widget counts as hiding, and a ring is not made just to be hidden.
    if (!shown || !w) {
        if (ring_) ring_->hide();
        return;
    }
    if (!ring_) ring_ = new FocusRing(this);
    ring_->Surround(*w);
}

bool FormShell::Reachable(Control c) const
{
    const QWidget* w = Widget(c);
    if (!w) return false;
    if (w == this) return isVisible();
    // isVisibleTo ignores whether the window itself is shown, so a control can be reachable in a
    // window still hidden.
    return w->isVisibleTo(this) && w->isEnabled();
}

void FormShell::SetHintFrame(Control square, bool shown)
{
    QWidget* w = Widget(square);
    if (!w) return;
    // A reference into the map: a new entry starts as null, and the assignment below stores the
    // frame in it.
    platform::HintFrame*& frame = frames_[square];
    if (!frame) frame = new HintFrame(*w);
    frame->setVisible(shown);
    if (shown) frame->raise();
}

void FormShell::SetHintSentence(const std::string& sentence)
{
    if (!bubble_) {
        const HintBubblePlace place = pomurako::HintBubble();
        QWidget* panel = Widget(place.in);
        if (!panel) return;
        // Over the messages, under the mascot and everything after it.
        bubble_ = new platform::SpeechBubble(*panel, place, FontOf(place.font), Widget(role::VerdictPicture));
    }
    bubble_->Say(QString::fromStdString(sentence));
}

Control FormShell::ControlOf(const QWidget* w) const
{
    // Climbs from the widget through its parents, so the innermost control wins: a button inside a
    // radio group gives the group, unless it has an id of its own.
    for (; w; w = w->parentWidget())
        for (int i = 0; i < kControlCount; ++i)
            if (controls_[static_cast<std::size_t>(i)] == w) return static_cast<Control>(i);
    return window_;
}

void FormShell::RunHandler(const std::function<void()>& handler) { RunGuarded(errors_, handler); }

}  // namespace pomurako
