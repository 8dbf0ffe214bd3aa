/*
 * Watches widgets for key and pointer presses, and draws the focus ring. A pointer press is
 * reported and still reaches the control; a key is translated by ToKey() and offered to press_,
 * whose answer decides whether the control sees it. The ring is a single widget that moves from
 * control to control.
 */
#include "platform/keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

namespace pomurako::platform {

using pomurako::Key;

namespace {

constexpr int kRingWidth = 2;
// Dark enough against the light grey face and the white squares.
const QColor kRingColour(0, 95, 204);

}  // namespace

std::optional<Key> ToKey(const QKeyEvent& event)
{
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return std::nullopt;
    const bool shift = event.modifiers() & Qt::ShiftModifier;
    switch (event.key()) {
    case Qt::Key_Tab: return shift ? Key::ShiftTab : Key::Tab;
    case Qt::Key_Backtab: return Key::ShiftTab;
    case Qt::Key_Left: return Key::Left;
    case Qt::Key_Right: return Key::Right;
    case Qt::Key_Up: return Key::Up;
    case Qt::Key_Down: return Key::Down;
    case Qt::Key_Return:
    case Qt::Key_Enter: return Key::Enter;
    case Qt::Key_Space: return Key::Space;
    case Qt::Key_Escape: return Key::Escape;
    default: return std::nullopt;
    }
}

KeyFilter::KeyFilter(QObject* parent, Press press, Pointer pointer)
    : QObject(parent), press_(std::move(press)), pointer_(std::move(pointer))
{
}

// Qt runs the filter installed last first, so this one sees a press before a filter installed
// earlier can swallow it.
void KeyFilter::Watch(QWidget& w) { w.installEventFilter(this); }

bool KeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        // One press can get here more than once: Qt passes an unaccepted one on to the parent,
        // which may be watched too.
        pointer_();
        return false;
    case QEvent::KeyPress: {
        // Once, where the key starts: a key a control passes on to its
        // parent has been asked about already.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget != QApplication::focusWidget()) return false;
        auto* k = static_cast<QKeyEvent*>(event);
        const std::optional<Key> key = ToKey(*k);
        if (!key || !press_(widget, *key, k->isAutoRepeat())) return false;
        k->accept();
        return true;
    }
    default:
        return false;
    }
}

FocusRing::FocusRing(QWidget* parent) : QWidget(parent)
{
    hide();
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);
}

void FocusRing::Surround(QWidget& control)
{
    // setParent() hides the ring, so show() must follow. The ring then belongs to that parent and
    // is deleted along with it.
    if (parentWidget() != control.parentWidget()) setParent(control.parentWidget());
    // A 40 × 40 control at (10, 10) gets a 44 × 44 ring at (8, 8).
    setGeometry(control.geometry().adjusted(-kRingWidth, -kRingWidth, kRingWidth, kRingWidth));
    raise();
    show();
}

void FocusRing::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QPen(kRingColour, kRingWidth));
    painter.setBrush(Qt::NoBrush);
    const qreal half = kRingWidth / 2.0;
    painter.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
}

}  // namespace pomurako::platform
