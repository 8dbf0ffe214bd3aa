#include "platform/touch.h"

#include <QMouseEvent>
#include <QPointingDevice>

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

TouchFilter::TouchFilter(QObject* parent, Touch down, Touch move, Lift up)
    : QObject(parent), down_(std::move(down)), move_(std::move(move)), up_(std::move(up))
{
}

void TouchFilter::Watch(QWidget& w) { w.installEventFilter(this); }

bool TouchFilter::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !FromTouchScreen(*event)) return false;
    const auto* m = static_cast<QMouseEvent*>(event);
    QWidget* window = widget->window();
    const QPointF at = window->mapFromGlobal(m->globalPosition());

    if (type == QEvent::MouseMove) return move_(widget, at);
    // A quick second tap comes as a double click; for a finger it is a press.
    if (type != QEvent::MouseButtonRelease) return down_(widget, at);
    QWidget* over = window->childAt(at.toPoint());
    return up_(widget, at, over ? over : window);
}

SingleShotTimer::SingleShotTimer(std::function<void()> onTimeout)
{
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, std::move(onTimeout));
}

void SingleShotTimer::Start(int ms) { timer_.start(ms); }
void SingleShotTimer::Stop() { timer_.stop(); }

}  // namespace pomurako::platform
