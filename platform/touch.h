// Finger gestures over a window's controls. Qt turns a touch into mouse
// events, but a finger has no hover: the mouse rules that wait for a
// movement after the release would never fire. Mouse events that come from
// a touch screen are taken here, before the controls see them, and turned
// into presses, taps, long presses and lifts.
#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace pomurako::platform {

class TouchGestures : public QObject {
public:
    // Which widgets take touch here; the others (buttons, radio items)
    // keep Qt's own handling of a tap.
    using Filter = std::function<bool(QWidget*)>;
    using Callback = std::function<void(QWidget*)>;

    TouchGestures(QObject* parent, Filter handles);

    // Watch this widget; install on every control that may be touched.
    void Watch(QWidget& w);

    Callback OnPress;      // a finger goes down on a widget
    Callback OnTap;        // ... and comes up without sliding, before the long press
    Callback OnLongPress;  // ... stays still on it for the long-press time
    Callback OnLift;       // ... came up over this widget after sliding

    static constexpr int kLongPressMs = 500;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Reset();

    Filter handles_;
    QTimer longPress_;
    QPointer<QWidget> pressedOn_;
    QPointF pressedAt_;
    bool slid_ = false;
    bool longPressed_ = false;
};

// Whether a mouse event was made from a touch on a touch screen.
bool FromTouchScreen(const QEvent& event);

}  // namespace pomurako::platform
