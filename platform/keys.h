// The keyboard on a Qt window, handed on raw: the keys the drill's keyboard
// rules know, from the widget that has the focus, and every pointer press
// (which takes the focus ring away). The rules say whether each key was
// theirs; the rest stay Qt's. And the ring they ask for, drawn.
#pragma once

#include "behaviour/keyboard.h"

#include <QObject>
#include <QWidget>

#include <functional>
#include <optional>

class QKeyEvent;

namespace pomurako::platform {

// The drill's name for a key; none for keys it leaves alone (and for any
// key held with Ctrl, Alt or Meta).
std::optional<pomurako::Key> ToKey(const QKeyEvent& event);

class KeyFilter : public QObject {
public:
    // A key on the widget that has the focus; true when taken.
    using Press = std::function<bool(QWidget* on, pomurako::Key key, bool repeat)>;
    using Pointer = std::function<void()>;

    KeyFilter(QObject* parent, Press press, Pointer pointer);

    // Watch this widget; install on every control that may take the focus
    // or a press, after the touch filter.
    void Watch(QWidget& w);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Press press_;
    Pointer pointer_;
};

// The keyboard's focus ring: a 2 px frame just outside a control, above
// it. It takes no input and covers nothing of the control.
class FocusRing : public QWidget {
public:
    explicit FocusRing(QWidget* parent);
    // Places itself round the control, in the control's parent, and shows.
    void Surround(QWidget& control);

protected:
    void paintEvent(QPaintEvent* e) override;
};

}  // namespace pomurako::platform
