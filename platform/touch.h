// Touches and a pen on a Qt window, handed on raw. Qt turns a touch, and a
// pen's tablet events, into mouse events; those that come from a touch
// screen or a pen are taken here, before the controls see them, and passed
// to the drill's rules with what made them, which say whether each was
// theirs. The rest stay Qt's.
#pragma once

#include "behaviour/gestures.h"
#include "behaviour/input.h"

#include <QObject>
#include <QPointF>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace pomurako::platform {

class TouchFilter : public QObject {
public:
    // A touch on a watched widget at a point of its window; true when taken.
    using Touch = std::function<bool(QWidget* on, QPointF at, Pointing by)>;
    // The lift also names the widget under the finger, or the window.
    using Lift = std::function<bool(QWidget* on, QPointF at, QWidget* over, Pointing by)>;

    TouchFilter(QObject* parent, Touch down, Touch move, Lift up);

    // Watch this widget; install on every control that may be touched.
    void Watch(QWidget& w);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Touch down_, move_;
    Lift up_;
};

// The drill's long-press timer as a Qt single-shot timer.
class SingleShotTimer : public pomurako::Timer {
public:
    explicit SingleShotTimer(std::function<void()> onTimeout);
    void Start(int ms) override;
    void Stop() override;
    bool Running() const { return timer_.isActive(); }

private:
    QTimer timer_;
};

// What made a mouse event: a finger on a touch screen, a pen, or a mouse.
Pointing PointingOf(const QEvent& event);

}  // namespace pomurako::platform
