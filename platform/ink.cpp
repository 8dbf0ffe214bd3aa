/*
 * Shows handwriting over a window: a layer paints the strokes and, once told there are none, fades
 * them out before forgetting them, and two buttons report a digit when clicked. The window owns
 * these widgets, and strokes and buttons are placed in its coordinates.
 */
#include "platform/ink.h"

#include "behaviour/glyphs.h"
#include "behaviour/writing.h"

#include <QPainter>
#include <QPainterPath>

namespace pomurako::platform {

namespace {

const QColor kPencil(96, 96, 104, 210);

}  // namespace

InkLayer::InkLayer(QWidget& window) : QWidget(&window)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    fade_.setDuration(kInkFadeMs);
    fade_.setStartValue(1.0);
    fade_.setEndValue(0.0);
    QObject::connect(&fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        opacity_ = v.toDouble();
        update();
    });
    QObject::connect(&fade_, &QVariantAnimation::finished, this, [this] {
        strokes_.clear();
        hide();
    });
}

void InkLayer::Show(const std::vector<Stroke>& strokes)
{
    if (strokes.empty()) {
        // The strokes are kept, since the fade needs ink to paint. An empty call during a fade
        // does not start it over.
        if (isVisible() && !Fading()) fade_.start();
        return;
    }
    // Stopping midway does not emit finished, so the new strokes are not cleared. Left running,
    // the fade would lower the opacity again.
    fade_.stop();
    opacity_ = 1;
    strokes_ = strokes;
    setGeometry(parentWidget()->rect());
    show();
    raise();
    update();
}

void InkLayer::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(opacity_);
    p.setPen(QPen(kPencil, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const Stroke& s : strokes_) {
        if (s.empty()) continue;
        // A path with a start but no line draws nothing; the round cap turns the point into a dot.
        if (s.size() == 1) {
            p.drawPoint(QPointF(s[0].x, s[0].y));
            continue;
        }
        QPainterPath path(QPointF(s[0].x, s[0].y));
        for (std::size_t i = 1; i < s.size(); ++i) path.lineTo(s[i].x, s[i].y);
        p.drawPath(path);
    }
}

DigitOffer::DigitOffer(QWidget& window, Picked picked)
{
    QFont font = window.font();
    font.setPixelSize(kOfferSide * 3 / 5);
    font.setBold(true);
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(&window);
        b->setFont(font);
        b->setFixedSize(kOfferSide, kOfferSide);
        b->setFocusPolicy(Qt::NoFocus);
        b->hide();
        // Read at the click, so the digit is the one last shown. The button points back here: this
        // object must stay alive and in place while it can be clicked.
        QObject::connect(b, &QPushButton::clicked, b, [this, i, picked] { picked(digits_[i]); });
        buttons_[i] = b;
    }
}

void DigitOffer::Show(Control square, int best, int other)
{
    digits_[0] = best;
    digits_[1] = other;
    const auto places = OfferButtons(square);
    for (int i = 0; i < 2; ++i) {
        buttons_[i]->setText(QString::fromStdString(DigitGlyph(digits_[i])));
        buttons_[i]->setAccessibleName(QString::number(digits_[i]));
        buttons_[i]->move(places[i].left, places[i].top);
        buttons_[i]->show();
        buttons_[i]->raise();
    }
}

void DigitOffer::Hide()
{
    for (QPushButton* b : buttons_) b->hide();
}

}  // namespace pomurako::platform
