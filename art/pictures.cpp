// The mascot and the three verdict marks, 81 x 81 on white.
#include "art/artwork.h"
#include "art/canvas.h"

#include <QtMath>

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
    // A round honey-coloured bear cub with a pencil, ready to do sums.
    QImage image = Frame();
    QPainter painter(&image);
    Begin(painter);

    const QColor outline(0x7a, 0x52, 0x30);
    const QColor fur(0xf3, 0xc2, 0x86);
    const QColor light(0xff, 0xf1, 0xdc);
    const QColor dark(0x3e, 0x2a, 0x1e);

    // Ground shadow.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xec, 0xec, 0xf0));
    painter.drawEllipse(QPointF(40.5, 76.5), 25.0, 3.2);

    // Ears behind the head.
    painter.setPen(MarkerPen(outline, 2.0));
    painter.setBrush(fur);
    painter.drawEllipse(QPointF(17.5, 20.5), 9.5, 9.5);
    painter.drawEllipse(QPointF(63.5, 20.5), 9.5, 9.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xf7, 0xb8, 0xb0));
    painter.drawEllipse(QPointF(18.5, 21.5), 5.0, 5.0);
    painter.drawEllipse(QPointF(62.5, 21.5), 5.0, 5.0);

    // Head and body in one ball.
    painter.setPen(MarkerPen(outline, 2.0));
    painter.setBrush(fur);
    painter.drawEllipse(QPointF(40.5, 45.0), 30.0, 29.0);

    // Muzzle, nose, smile.
    painter.setPen(Qt::NoPen);
    painter.setBrush(light);
    painter.drawEllipse(QPointF(40.5, 55.0), 11.5, 8.5);
    painter.setBrush(dark);
    painter.drawEllipse(QPointF(40.5, 50.8), 3.6, 2.6);
    QPainterPath smile;
    smile.moveTo(40.5, 52.5);
    smile.lineTo(40.5, 55.5);
    smile.moveTo(35.0, 55.5);
    smile.quadTo(37.5, 59.5, 40.5, 55.5);
    smile.quadTo(43.5, 59.5, 46.0, 55.5);
    painter.setPen(MarkerPen(dark, 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(smile);

    // Eyes with a shine.
    painter.setPen(Qt::NoPen);
    painter.setBrush(dark);
    painter.drawEllipse(QPointF(28.5, 43.0), 3.3, 4.0);
    painter.drawEllipse(QPointF(52.5, 43.0), 3.3, 4.0);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(29.5, 41.5), 1.3, 1.3);
    painter.drawEllipse(QPointF(53.5, 41.5), 1.3, 1.3);

    // Rosy cheeks.
    painter.setBrush(QColor(0xf4, 0x86, 0x8a, 150));
    painter.drawEllipse(QPointF(21.0, 52.5), 4.8, 3.0);
    painter.drawEllipse(QPointF(60.0, 52.5), 4.8, 3.0);

    // The pencil, point down, held in the right paw.
    painter.save();
    painter.translate(55.0, 77.0);
    painter.rotate(-62.0);
    Pencil(painter);
    painter.restore();
    painter.setPen(MarkerPen(outline, 1.8));
    painter.setBrush(fur);
    painter.drawEllipse(QPointF(62.0, 64.5), 5.5, 5.0);
    painter.drawEllipse(QPointF(20.0, 66.0), 5.5, 5.0);

    return image;
}

QImage RightMark()
{
    // Hanamaru in one stroke: a swirl from the middle that runs out into a
    // ring of round petal loops, as a teacher draws it.
    QImage image = Frame();
    QPainter painter(&image);
    Begin(painter);
    const QColor red(0xe5, 0x2d, 0x2d);

    constexpr int kLoops = 8;
    constexpr qreal kRing = 26.0;   // radius of the ring the loops sit on
    constexpr qreal kLoop = 7.0;    // radius of each loop
    constexpr qreal kWiden = 1.45;  // loops a little wider than tall
    constexpr qreal kTurns = 1.75;
    const qreal top = -M_PI / 2.0;

    QPainterPath flower;
    flower.moveTo(kCentre + QPointF(0.0, -2.5));
    for (int i = 1; i <= 400; ++i) {
        const qreal f = qreal(i) / 400;
        const qreal t = top + 2.0 * M_PI * kTurns * f;
        const qreal r = 2.5 + (kRing - kLoop - 2.5) * f;
        flower.lineTo(kCentre + QPointF(r * std::cos(t), r * std::sin(t)));
    }
    // Around the ring, a small circle turning the other way draws the loops;
    // it starts at its innermost point, where the swirl ended.
    const qreal joint = top + 2.0 * M_PI * kTurns;
    for (int i = 0; i <= 1440; ++i) {
        const qreal t = joint + 2.0 * M_PI * i / 1440;
        const qreal s = M_PI - kLoops * (t - joint);
        const qreal radial = kRing + kLoop * std::cos(s);
        const qreal along = kLoop * kWiden * std::sin(s);
        flower.lineTo(kCentre + QPointF(radial * std::cos(t) - along * std::sin(t),
                                        radial * std::sin(t) + along * std::cos(t)));
    }
    painter.setPen(MarkerPen(red, 3.0));
    painter.drawPath(flower);

    Twinkle(painter, QPointF(8.5, 9.5), 6.0, QColor(0xff, 0xc1, 0x2e));
    Twinkle(painter, QPointF(73.0, 71.5), 5.0, QColor(0xff, 0xc1, 0x2e));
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
