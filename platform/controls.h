// Controls with the events the windows need. Every control keeps the
// place and size it is given (no layouts) and never lets a mouse event
// travel on to its parent: a panel or the window only hears movements
// over its own bare background. Every control, and the window it is put
// on, draws in the program's fixed colours, not the desktop's.
#pragma once

#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "behaviour/controls.h"
#include "platform/services.h"

#include <functional>
#include <vector>

namespace pomurako::platform {

using Handler = std::function<void()>;
// A press with its button and its count: 2 for a double click's second.
using ButtonHandler = std::function<void(pomurako::MouseButton, int clicks)>;
using ClickHandler = std::function<void(int clicks)>;

// The drill's name for a Qt mouse button.
pomurako::MouseButton ToMouseButton(Qt::MouseButton button);
// Which press of a quick run a mouse press is, as Qt counts: 1 or 2.
int ClickCount(const QMouseEvent& e);

// Position, size and flags shared by every control.
void Place(QWidget& w, int left, int top, int width, int height);

// A raised panel with a one-pixel bevel and mouse-move events.
class Panel : public QFrame {
public:
    explicit Panel(QWidget* parent);
    Handler OnMouseMove;

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};

// A single-line edit box with mouse down (and its button) and mouse move.
// No context menu: every button press goes to OnMouseDown. An announcing
// box holds messages: a screen reader reads out each one it is given.
class EditBox : public QLineEdit {
public:
    explicit EditBox(QWidget* parent, bool announces = false);
    ButtonHandler OnMouseDown;
    Handler OnMouseMove;

    // Shows the text from its first character: a glyph wider than the box
    // is cut on the right, never scrolled out on the left.
    void SetText(const QString& text);
    bool Announces() const { return announces_; }

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    const bool announces_;
};

// A picture drawn unscaled from its top-left corner. An auto-size image
// takes the size of each picture loaded; a fixed one keeps its size.
// A click is a left press and its release over the picture, reported with
// the press's count; what a double click does is the drill's to say.
class ImageBox : public QWidget {
public:
    ImageBox(QWidget* parent, bool autoSize);
    ClickHandler OnClick;
    Handler OnMouseMove;

    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return picture_; }
    // The bare file name of the picture last loaded, empty if none.
    const QString& PictureName() const { return pictureName_; }
    void SetPictureName(const QString& name) { pictureName_ = name; }
    bool AutoSize() const { return autoSize_; }
    // What the picture shows, in words, for a screen reader; empty for none.
    const QString& Description() const { return description_; }
    void SetDescription(const QString& description);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    bool autoSize_;
    int pressed_ = 0;  // the count of the left press held on it; 0 for none
    QImage picture_;
    QString pictureName_;
    QString description_;
};

// A caption; an auto-size label fits itself to its text.
class Label : public QLabel {
public:
    Label(QWidget* parent, bool autoSize);
    void SetCaption(const QString& text);

protected:
    void changeEvent(QEvent* e) override;

private:
    void FitToText();

    bool autoSize_;
};

// A push button: click (left button, or Enter / space when focused) and
// mouse down with any button. While a button is held on it, the pointer
// stays captured by it.
class PushButton : public QPushButton {
public:
    explicit PushButton(QWidget* parent);
    Handler OnClick;
    ButtonHandler OnMouseDown;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

// A flat-topped button that a click never gives the keyboard focus (a
// window may let the keyboard alone reach it).
class SpeedButton : public QPushButton {
public:
    explicit SpeedButton(QWidget* parent);
    Handler OnClick;

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
};

// One column of choices under a caption; exactly one item is selected.
class RadioGroup : public QGroupBox {
public:
    RadioGroup(QWidget* parent, const QString& caption, const QStringList& items);
    int ItemIndex() const;
    void SetItemIndex(int index);
    QRadioButton* Item(int index) const;
    int Count() const { return static_cast<int>(items_.size()); }

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void ArrangeItems();

    std::vector<QRadioButton*> items_;
};

// A solid filled rectangle.
class Bar : public QWidget {
public:
    explicit Bar(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* e) override;
};

}  // namespace pomurako::platform
