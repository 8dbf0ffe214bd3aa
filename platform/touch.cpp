#include "platform/touch.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QStyleHints>

namespace pomurako::platform {

bool FromTouchScreen(const QEvent& event)
{
    const auto* m = dynamic_cast<const QMouseEvent*>(&event);
    if (!m) return false;
    const QPointingDevice* device = m->pointingDevice();
    if (device && device->type() == QInputDevice::DeviceType::TouchScreen) return true;
    // Qt also sends a hover move to where a finger lands, from the core
    // pointer but marked as made by Qt; a real mouse never is.
    return m->source() == Qt::MouseEventSynthesizedByQt;
}

TouchGestures::TouchGestures(QObject* parent, Filter handles) : QObject(parent), handles_(std::move(handles))
{
    longPress_.setSingleShot(true);
    longPress_.setInterval(kLongPressMs);
    connect(&longPress_, &QTimer::timeout, this, [this] {
        if (!pressedOn_ || slid_) return;
        longPressed_ = true;
        if (OnLongPress) OnLongPress(pressedOn_);
    });
}

void TouchGestures::Watch(QWidget& w) { w.installEventFilter(this); }

void TouchGestures::Reset()
{
    longPress_.stop();
    pressedOn_.clear();
    slid_ = longPressed_ = false;
}

bool TouchGestures::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        break;
    default:
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !FromTouchScreen(*event)) return false;
    const auto* m = static_cast<QMouseEvent*>(event);

    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        if (!handles_(widget)) return false;
        Reset();
        pressedOn_ = widget;
        pressedAt_ = m->globalPosition();
        longPress_.start();
        if (OnPress) OnPress(widget);
        return true;
    }
    // Moves and the release go to the widget the finger went down on; a
    // finger's move elsewhere, or before it is down, is no hover.
    if (widget != pressedOn_) return pressedOn_ != nullptr || handles_(widget);
    if (event->type() == QEvent::MouseMove) {
        const qreal slide = (m->globalPosition() - pressedAt_).manhattanLength();
        if (slide >= QGuiApplication::styleHints()->startDragDistance()) {
            slid_ = true;
            longPress_.stop();
        }
        return true;
    }
    // The release.
    const bool slid = slid_, longPressed = longPressed_;
    QWidget* pressed = pressedOn_;
    Reset();
    if (longPressed) return true;
    if (!slid) {
        if (OnTap) OnTap(pressed);
    } else if (OnLift) {
        // What lies under the finger in the same window; its background if nothing.
        QWidget* window = pressed->window();
        QWidget* over = window->childAt(window->mapFromGlobal(m->globalPosition().toPoint()));
        OnLift(over ? over : window);
    }
    return true;
}

}  // namespace pomurako::platform
