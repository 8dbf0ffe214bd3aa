// The mascot and the three verdict marks, 81 x 81 on white.
#include "art/artwork.h"
#include "art/canvas.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace pomurako::art {

namespace {

using detail::MarkerPen;

constexpr QPointF kCentre{40.5, 40.5};

QImage Frame()
{
    return detail::PaperCanvas(kFrameSize);
}

void Begin(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
}

// A small four-pointed twinkle.
void Twinkle(QPainter& painter, QPointF at, qreal radius, const QColor& colour)
{
    QPainterPath star;
    const qreal waist = radius * 0.28;
    star.moveTo(at.x(), at.y() - radius);
    star.quadTo(at.x() + waist, at.y() - waist, at.x() + radius, at.y());
    star.quadTo(at.x() + waist, at.y() + waist, at.x(), at.y() + radius);
    star.quadTo(at.x() - waist, at.y() + waist, at.x() - radius, at.y());
    star.quadTo(at.x() - waist, at.y() - waist, at.x(), at.y() - radius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPath(star);
}

// A pencil lying along +x from its point at the origin, length 36.
void Pencil(QPainter& painter)
{
    const QColor outline(0x6a, 0x4a, 0x2a);
    const qreal half = 3.6;
    painter.setPen(MarkerPen(outline, 1.1));

    QPainterPath wood;
    wood.moveTo(0.0, 0.0);
    wood.lineTo(8.0, -half);
    wood.lineTo(8.0, half);
    wood.closeSubpath();
    painter.setBrush(QColor(0xf6, 0xd9, 0xaa));
    painter.drawPath(wood);

    QPainterPath lead;
    lead.moveTo(0.0, 0.0);
    lead.lineTo(3.0, -1.35);
    lead.lineTo(3.0, 1.35);
    lead.closeSubpath();
    painter.setBrush(QColor(0x3a, 0x3a, 0x48));
    painter.drawPath(lead);

    painter.setBrush(QColor(0xff, 0xcc, 0x33));
    painter.drawRect(QRectF(8.0, -half, 21.0, 2 * half));
    painter.setPen(QPen(QColor(0xe8, 0xa8, 0x10), 1.2));
    painter.drawLine(QPointF(9.0, 0.0), QPointF(28.0, 0.0));

    painter.setPen(MarkerPen(outline, 1.1));
    painter.setBrush(QColor(0xc8, 0xcc, 0xd4));
    painter.drawRect(QRectF(29.0, -half, 3.0, 2 * half));
    painter.setBrush(QColor(0xf7, 0x9c, 0xb4));
    painter.drawRoundedRect(QRectF(32.0, -half, 4.5, 2 * half), 1.5, 1.5);
}

}  // namespace

QImage Mascot()
{
    // The start-up rabbit again, now with a pencil in its paw, ready to do sums.
    QImage image = Frame();
    QPainter painter(&image);
    Begin(painter);

    painter.save();
    painter.translate(-1.0, -1.5);
    painter.scale(0.9, 0.9);
    detail::RabbitFace(painter);
    painter.restore();

    // The pencil, point down to the left as if about to write, held in the
    // right paw: a white mitten with two pink toe lines.
    painter.save();
    painter.translate(43.0, 79.0);
    painter.rotate(-40.0);
    Pencil(painter);
    painter.translate(19.0, 0.0);
    painter.setPen(MarkerPen(detail::kRabbitLine, 1.8));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(0.0, 0.0), 6.0, 7.0);
    painter.setPen(MarkerPen(detail::kRabbitLine, 1.3));
    painter.drawLine(QPointF(-5.5, -2.0), QPointF(-2.5, -2.0));
    painter.drawLine(QPointF(-5.5, 2.0), QPointF(-2.5, 2.0));
    painter.restore();
    return image;
}

QImage RightMark()
{
    // Hanamaru, in one stroke as a teacher draws it: a swirl from the middle,
    // then a ring of round petals around it.
    QImage image = Frame();
    QPainter painter(&image);
    Begin(painter);
    const QColor red(0xe5, 0x2d, 0x2d);

    constexpr int kPetals = 8;
    constexpr qreal kSwirlFrom = 2.0;   // radius where the swirl starts
    constexpr qreal kSwirlTo = 17.0;    // radius where it ends
    constexpr qreal kTurns = 2.0;
    constexpr qreal kNotch = 23.5;      // radius of the notches between petals
    constexpr qreal kTip = 37.0;        // radius of the petal tips
    const qreal top = -M_PI / 2.0;

    QPainterPath flower;
    constexpr int kSwirlSteps = 400;
    for (int i = 0; i <= kSwirlSteps; ++i) {
        const qreal f = qreal(i) / kSwirlSteps;
        const qreal t = top + 2.0 * M_PI * kTurns * f;
        const qreal r = kSwirlFrom + (kSwirlTo - kSwirlFrom) * f;
        const QPointF p = kCentre + QPointF(r * std::cos(t), r * std::sin(t));
        if (i == 0)
            flower.moveTo(p);
        else
            flower.lineTo(p);
    }
    // Once round again, the radius swelling into a petal between notches;
    // the first quarter petal leads out from the swirl to the first notch.
    const qreal joint = top + 2.0 * M_PI * kTurns;
    constexpr int kPetalSteps = 1440;
    for (int i = 0; i <= kPetalSteps; ++i) {
        const qreal f = qreal(i) / kPetalSteps;
        const qreal t = joint + 2.0 * M_PI * f;
        const qreal lead = std::min(1.0, f * kPetals * 4.0);
        const qreal base = kSwirlTo + (kNotch - kSwirlTo) * lead;
        const qreal bulge = std::pow(std::abs(std::sin(kPetals * M_PI * f)), 0.6);
        const qreal r = base + (kTip - kNotch) * bulge;
        flower.lineTo(kCentre + QPointF(r * std::cos(t), r * std::sin(t)));
    }
    painter.setPen(MarkerPen(red, 4.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(flower);
    return image;
}

QImage FinishMark()
{
    // The big hanamaru of a finished set: pink petals round a red swirl,
    // outlined in one red stroke, with golden twinkles in the corners.
    QImage image = Frame();
    QPainter painter(&image);
    Begin(painter);
    const QColor red(0xe0, 0x28, 0x28);
    const QColor pink(0xff, 0xc4, 0xd2);
    const QColor gold(0xf5, 0xb8, 0x00);

    constexpr int kPetals = 10;
    constexpr qreal kNotch = 27.0;
    constexpr qreal kTip = 38.5;
    const qreal top = -M_PI / 2.0;

    QPainterPath petals;
    constexpr int kSteps = 1440;
    for (int i = 0; i <= kSteps; ++i) {
        const qreal f = qreal(i) / kSteps;
        const qreal t = top + 2.0 * M_PI * f;
        const qreal r = kNotch + (kTip - kNotch) * std::pow(std::abs(std::sin(kPetals * M_PI * f)), 0.55);
        const QPointF p = kCentre + QPointF(r * std::cos(t), r * std::sin(t));
        if (i == 0)
            petals.moveTo(p);
        else
            petals.lineTo(p);
    }
    petals.closeSubpath();
    painter.setPen(MarkerPen(red, 3.2));
    painter.setBrush(pink);
    painter.drawPath(petals);

    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(kCentre, 24.0, 24.0);

    // Three turns from the middle out to the white ring's edge.
    QPainterPath swirl;
    constexpr int kSwirlSteps = 600;
    for (int i = 0; i <= kSwirlSteps; ++i) {
        const qreal f = qreal(i) / kSwirlSteps;
        const qreal t = top + 2.0 * M_PI * 3.0 * f;
        const qreal r = 2.0 + 19.0 * f;
        const QPointF p = kCentre + QPointF(r * std::cos(t), r * std::sin(t));
        if (i == 0)
            swirl.moveTo(p);
        else
            swirl.lineTo(p);
    }
    painter.setPen(MarkerPen(red, 4.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(swirl);

    for (const QPointF at : {QPointF(8.0, 8.0), QPointF(73.0, 8.0), QPointF(8.0, 73.0), QPointF(73.0, 73.0)})
        Twinkle(painter, at, 6.5, gold);
    return image;
}

QImage WrongMark()
{
    // A rounded, gently bowed cross in a calm blue.
    QImage image = Frame();
    QPainter painter(&image);
    Begin(painter);
    const QColor blue(0x4f, 0x86, 0xe0);
    const QColor shine(0xa9, 0xc8, 0xf6);

    QPainterPath cross;
    cross.moveTo(21.0, 22.0);
    cross.quadTo(42.0, 38.0, 60.0, 60.0);
    cross.moveTo(60.0, 21.0);
    cross.quadTo(38.0, 40.0, 21.0, 60.0);
    painter.setPen(MarkerPen(blue, 11.0));
    painter.drawPath(cross);

    QPainterPath gleam;
    gleam.moveTo(21.5, 20.0);
    gleam.quadTo(25.0, 22.5, 28.0, 25.0);
    gleam.moveTo(56.0, 21.0);
    gleam.quadTo(54.0, 22.5, 52.0, 24.5);
    painter.setPen(MarkerPen(shine, 3.0));
    painter.drawPath(gleam);
    return image;
}

QImage MarksWrongMark()
{
    // "Almost!": an orange question mark on a soft sunny disc.
    QImage image = Frame();
    QPainter painter(&image);
    Begin(painter);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xff, 0xf3, 0xd2));
    painter.drawEllipse(kCentre, 36.0, 36.0);

    const QColor orange(0xf5, 0x8a, 0x1f);
    QPainterPath hook;
    hook.moveTo(27.0, 28.0);
    hook.cubicTo(27.0, 18.0, 33.5, 12.5, 41.0, 12.5);
    hook.cubicTo(49.0, 12.5, 55.0, 17.5, 55.0, 25.0);
    hook.cubicTo(55.0, 32.0, 49.5, 34.5, 45.5, 37.5);
    hook.cubicTo(42.0, 40.0, 41.0, 43.0, 41.0, 48.5);
    painter.setPen(MarkerPen(orange, 9.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(hook);
    painter.setPen(Qt::NoPen);
    painter.setBrush(orange);
    painter.drawEllipse(QPointF(41.0, 62.5), 5.5, 5.5);

    Twinkle(painter, QPointF(66.0, 16.0), 5.5, QColor(0x5c, 0xbf, 0x5a));
    return image;
}

}  // namespace pomurako::art
