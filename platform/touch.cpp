#include "platform/touch.h"

#include <QMouseEvent>
#include <QPointingDevice>

namespace pomurako::platform {

Pointing PointingOf(const QEvent& event)
{
    const auto* m = dynamic_cast<const QMouseEvent*>(&event);
    if (!m) return Pointing::Mouse;
    if (const QPointingDevice* device = m->pointingDevice()) {
        switch (device->type()) {
        case QInputDevice::DeviceType::TouchScreen: return Pointing::Touch;
        case QInputDevice::DeviceType::Stylus:
        case QInputDevice::DeviceType::Airbrush: return Pointing::Pen;
        default: break;
        }
    }
    // Qt also sends a hover move to where a finger lands, from the core
    // pointer but marked as made by Qt; a real mouse never is.
    return m->source() == Qt::MouseEventSynthesizedByQt ? Pointing::Touch : Pointing::Mouse;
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
    const Pointing by = PointingOf(*event);
    if (!widget || by == Pointing::Mouse) return false;
    const auto* m = static_cast<QMouseEvent*>(event);
    QWidget* window = widget->window();
    const QPointF at = window->mapFromGlobal(m->globalPosition());

    if (type == QEvent::MouseMove) return move_(widget, at, by);
    // A quick second tap comes as a double click; for a finger it is a press.
    if (type != QEvent::MouseButtonRelease) return down_(widget, at, by);
    QWidget* over = window->childAt(at.toPoint());
    return up_(widget, at, over ? over : window, by);
}

SingleShotTimer::SingleShotTimer(std::function<void()> onTimeout)
{
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, std::move(onTimeout));
}

void SingleShotTimer::Start(int ms) { timer_.start(ms); }
void SingleShotTimer::Stop() { timer_.stop(); }

}  // namespace pomurako::platform
