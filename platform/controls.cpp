#include "platform/controls.h"

#include "behaviour/layout.h"
#include "platform/accessible.h"
#include "platform/colours.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPixmapCache>

#include <algorithm>
#include <cmath>

namespace pomurako::platform {

using pomurako::MouseButton;

MouseButton ToMouseButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return MouseButton::Left;
    case Qt::RightButton:
        return MouseButton::Right;
    case Qt::MiddleButton:
        return MouseButton::Middle;
    default:
        return MouseButton::Other;
    }
}

int ClickCount(const QMouseEvent& e) { return e.type() == QEvent::MouseButtonDblClick ? 2 : 1; }

namespace {

// A mouse event that a control ignores would otherwise climb to its
// parent; the panels and the window must only see their own background.
void KeepMouseToSelf(QWidget& w)
{
    w.setAttribute(Qt::WA_NoMousePropagation);
}

// What every control does first: it keeps its mouse events, tells a screen
// reader what it is, and draws in the program's own colours. A window with
// no colours of its own takes them from its first control, so that its bare
// background matches too.
void SetUpControl(QWidget& w)
{
    InstallAccessibleFactory();
    KeepMouseToSelf(w);
    UseFixedColours(w);
    QWidget* window = w.window();
    if (window != &w && !window->testAttribute(Qt::WA_SetPalette)) UseFixedColours(*window);
}

}  // namespace

void Place(QWidget& w, int left, int top, int width, int height)
{
    w.setGeometry(left, top, width, height);
}

// ---------------------------------------------------------------- Panel

Panel::Panel(QWidget* parent) : QFrame(parent)
{
    SetUpControl(*this);
    setMouseTracking(true);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
}

void Panel::mouseMoveEvent(QMouseEvent* e)
{
    e->accept();
    if (OnMouseMove) OnMouseMove();
}

void Panel::mousePressEvent(QMouseEvent* e)
{
    e->accept();
}

void Panel::mouseReleaseEvent(QMouseEvent* e)
{
    e->accept();
}

// ---------------------------------------------------------------- EditBox

EditBox::EditBox(QWidget* parent, bool announces) : QLineEdit(parent), announces_(announces)
{
    SetUpControl(*this);
    setMouseTracking(true);
    // A right press steps the square; it must not open the edit menu.
    setContextMenuPolicy(Qt::NoContextMenu);
    setFrame(true);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void EditBox::SetText(const QString& text)
{
    const bool had = !this->text().isEmpty();
    setText(text);
    setCursorPosition(0);
    if (!announces_) return;
    // The message shows anew each time one is given, the same one included;
    // an emptied box shows nothing.
    if (!text.isEmpty()) {
        QAccessibleEvent shown(this, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    } else if (had) {
        QAccessibleEvent hidden(this, QAccessible::ObjectHide);
        QAccessible::updateAccessibility(&hidden);
    }
}

void EditBox::mousePressEvent(QMouseEvent* e)
{
    QLineEdit::mousePressEvent(e);
    e->accept();
    if (OnMouseDown) OnMouseDown(ToMouseButton(e->button()), ClickCount(*e));
}

// Qt turns the second press of a quick double click into this event
// instead of a press; it is still a button going down. The edit box's own
// reaction (selecting the word) is left out: quick steps must not leave the
// digit highlighted.
void EditBox::mouseDoubleClickEvent(QMouseEvent* e)
{
    e->accept();
    if (OnMouseDown) OnMouseDown(ToMouseButton(e->button()), ClickCount(*e));
}

// No drag-selection: a child's hand that slips while pressing a square
// must not highlight or scroll its digit.
void EditBox::mouseMoveEvent(QMouseEvent* e)
{
    e->accept();
    if (OnMouseMove) OnMouseMove();
}

void EditBox::mouseReleaseEvent(QMouseEvent* e)
{
    // The middle button steps the square; on X11 its release would also
    // paste the primary selection into it.
    if (e->button() != Qt::MiddleButton) QLineEdit::mouseReleaseEvent(e);
    e->accept();
}

// ---------------------------------------------------------------- ImageBox

ImageBox::ImageBox(QWidget* parent, bool autoSize) : QWidget(parent), autoSize_(autoSize)
{
    SetUpControl(*this);
    setMouseTracking(true);
    // No background of its own: outside the picture the parent shows through.
    setAutoFillBackground(false);
}

void ImageBox::SetPicture(const QImage& picture)
{
    picture_ = picture;
    if (autoSize_ && !picture_.isNull()) resize(picture_.size());
    update();
}

namespace {

// A picture at the screen's resolution. Pictures are pixel art and are
// never blurred: at a whole factor every picture pixel becomes a square
// block. At a fractional factor blocks alone would come out one and two
// pixels wide in turn (1.5), making even strokes uneven; there the picture
// is magnified by blocks to the next whole factor and then reduced
// smoothly, which keeps the strokes even and softens only their edges.
QPixmap DevicePicture(const QImage& picture, qreal factor)
{
    const QString key = QStringLiteral("pomurako-picture-%1-%2").arg(picture.cacheKey()).arg(factor);
    QPixmap device;
    if (QPixmapCache::find(key, &device)) return device;
    const qreal whole = std::ceil(factor);
    QImage image = picture.scaled(picture.size() * static_cast<int>(whole), Qt::IgnoreAspectRatio,
                                  Qt::FastTransformation);
    if (whole != factor)
        image = image.scaled((QSizeF(picture.size()) * factor).toSize(), Qt::IgnoreAspectRatio,
                             Qt::SmoothTransformation);
    device = QPixmap::fromImage(image);
    device.setDevicePixelRatio(factor);
    QPixmapCache::insert(key, device);
    return device;
}

}  // namespace

void ImageBox::SetDescription(const QString& description)
{
    if (description == description_) return;
    description_ = description;
    QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

void ImageBox::paintEvent(QPaintEvent*)
{
    if (picture_.isNull()) return;
    QPainter painter(this);
    const qreal factor = devicePixelRatioF();
    if (factor <= 1) {
        painter.drawImage(QPoint(0, 0), picture_);
        return;
    }
    painter.drawPixmap(QPoint(0, 0), DevicePicture(picture_, factor));
}

void ImageBox::mousePressEvent(QMouseEvent* e)
{
    e->accept();
    if (e->button() == Qt::LeftButton) pressed_ = ClickCount(*e);
}

void ImageBox::mouseReleaseEvent(QMouseEvent* e)
{
    e->accept();
    if (e->button() != Qt::LeftButton || !pressed_) return;
    const int clicks = pressed_;
    pressed_ = 0;
    if (rect().contains(e->position().toPoint()) && OnClick) OnClick(clicks);
}

// The second press of a quick double click comes here instead of as a press.
void ImageBox::mouseDoubleClickEvent(QMouseEvent* e) { mousePressEvent(e); }

void ImageBox::mouseMoveEvent(QMouseEvent* e)
{
    e->accept();
    if (OnMouseMove) OnMouseMove();
}

// ---------------------------------------------------------------- Label

Label::Label(QWidget* parent, bool autoSize) : QLabel(parent), autoSize_(autoSize)
{
    SetUpControl(*this);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(false);
}

void Label::SetCaption(const QString& text)
{
    setText(text);
    if (autoSize_) FitToText();
}

void Label::changeEvent(QEvent* e)
{
    QLabel::changeEvent(e);
    if (autoSize_ && e->type() == QEvent::FontChange) FitToText();
}

void Label::FitToText()
{
    // An empty caption takes no width, as if there were no label; it asks
    // nothing of the font, so a hidden hint costs no font load at start-up.
    if (text().isEmpty()) {
        resize(0, height());
        return;
    }
    resize(sizeHint());
}

// ---------------------------------------------------------------- PushButton

PushButton::PushButton(QWidget* parent) : QPushButton(parent)
{
    SetUpControl(*this);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (OnClick) OnClick();
    });
}

void PushButton::mousePressEvent(QMouseEvent* e)
{
    // Qt's button only reacts to the left button; every button counts here.
    // Accepting keeps the pointer with this button until it is released.
    QPushButton::mousePressEvent(e);
    e->accept();
    if (OnMouseDown) OnMouseDown(ToMouseButton(e->button()), ClickCount(*e));
}

void PushButton::mouseMoveEvent(QMouseEvent* e)
{
    // Qt's button ignores moves unless the left button is held on it; with
    // another button held they must not reach the panel behind either.
    QPushButton::mouseMoveEvent(e);
    e->accept();
}

void PushButton::mouseReleaseEvent(QMouseEvent* e)
{
    QPushButton::mouseReleaseEvent(e);
    e->accept();
}

void PushButton::keyPressEvent(QKeyEvent* e)
{
    // Outside a dialog a Qt push button ignores Enter; a focused button
    // here clicks on it as on the space bar.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        if (!e->isAutoRepeat()) click();
        return;
    }
    QPushButton::keyPressEvent(e);
}

// ---------------------------------------------------------------- SpeedButton

SpeedButton::SpeedButton(QWidget* parent) : QPushButton(parent)
{
    SetUpControl(*this);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (OnClick) OnClick();
    });
}

void SpeedButton::mouseMoveEvent(QMouseEvent* e)
{
    QPushButton::mouseMoveEvent(e);
    e->accept();
}

// ---------------------------------------------------------------- RadioGroup

RadioGroup::RadioGroup(QWidget* parent, const QString& caption, const QStringList& items)
    : QGroupBox(caption, parent)
{
    SetUpControl(*this);
    items_.reserve(static_cast<std::size_t>(items.size()));
    for (const QString& text : items) {
        auto* item = new QRadioButton(text, this);
        SetUpControl(*item);
        items_.push_back(item);
    }
    if (!items_.empty()) items_.front()->setChecked(true);
    ArrangeItems();
}

int RadioGroup::ItemIndex() const
{
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i]->isChecked()) return static_cast<int>(i);
    return -1;
}

void RadioGroup::SetItemIndex(int index)
{
    index = std::clamp(index, -1, Count() - 1);
    if (index >= 0) {
        items_[static_cast<std::size_t>(index)]->setChecked(true);
        return;
    }
    // Exclusive buttons refuse to be unchecked one by one.
    for (QRadioButton* item : items_) {
        item->setAutoExclusive(false);
        item->setChecked(false);
        item->setAutoExclusive(true);
    }
}

QRadioButton* RadioGroup::Item(int index) const
{
    if (index < 0 || index >= Count()) return nullptr;
    return items_[static_cast<std::size_t>(index)];
}

void RadioGroup::mouseMoveEvent(QMouseEvent* e)
{
    QGroupBox::mouseMoveEvent(e);
    e->accept();
}

void RadioGroup::resizeEvent(QResizeEvent* e)
{
    QGroupBox::resizeEvent(e);
    ArrangeItems();
}

void RadioGroup::changeEvent(QEvent* e)
{
    QGroupBox::changeEvent(e);
    if (e->type() == QEvent::FontChange) ArrangeItems();
}

// Placed as the drill's layout rules say, from this font's caption height.
void RadioGroup::ArrangeItems()
{
    const std::vector<Rect> places = RadioItemPlaces(width(), height(), fontMetrics().height(), Count());
    for (std::size_t i = 0; i < places.size(); ++i) {
        const Rect& r = places[i];
        items_[i]->setGeometry(r.left, r.top, r.width, r.height);
    }
}

// ---------------------------------------------------------------- Bar

Bar::Bar(QWidget* parent) : QWidget(parent)
{
    SetUpControl(*this);
}

void Bar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
}

}  // namespace pomurako::platform
