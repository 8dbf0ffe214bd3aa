// The two pictures the program shows without a file: the rabbit shown
// before the first problem, and the window icon. They are drawn at build
// time into the program (pomurako_embed_art). The rabbit's face is shared
// with the mascot file, so the child meets one character.
#include "art/artwork.h"
#include "art/canvas.h"

#include <algorithm>
#include <cmath>

namespace pomurako::art {

namespace {

using detail::MarkerPen;

using detail::kBlack;
using detail::kRabbitCheek;
using detail::kRabbitEye;
using detail::kRabbitInner;
using detail::kRabbitLine;

// Builds at most 5 * 34 + 12 + 12 + 8 = 202 colours, fewer after AddBlends drops repeats such as
// the shared white. The total must stay within 256, the limit of the indexed image that
// StartupRabbit makes from it.
QList<QRgb> RabbitPalette()
{
    QList<QRgb> palette;
    const QColor white(Qt::white);
    for (const QColor& ink : {kRabbitLine, kRabbitInner, kRabbitEye, kRabbitCheek, kBlack})
        detail::AddBlends(palette, ink, white, 34);
    // These cover smoothed edges where two inks touch with no white between them; without them
    // such pixels would snap to a blend with white.
    detail::AddBlends(palette, kRabbitLine, kRabbitInner, 12);
    detail::AddBlends(palette, kBlack, kRabbitLine, 12);
    detail::AddBlends(palette, kRabbitEye, kRabbitLine, 8);
    return palette;
}

// Draws one ear round its own centre, with a pink inner ellipse set slightly lower than the white
// one. px is the length of one picture pixel in the painter's units and affects just the outline
// width. The painter's state is restored, so the tilt doesn't reach the next ear.
void RabbitEar(QPainter& painter, QPointF centre, qreal tilt, qreal px)
{
    painter.save();
    // Moving before rotating makes the ear turn about its own centre, not about the corner of the
    // picture.
    painter.translate(centre);
    painter.rotate(tilt);
    painter.setPen(MarkerPen(kRabbitLine, 2.0 * px));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(0.0, 0.0), 7.5, 19.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kRabbitInner);
    painter.drawEllipse(QPointF(0.0, 1.5), 3.6, 14.0);
    painter.restore();
}

}  // namespace

namespace detail {

// Paints from back to front, so the order of the blocks decides what covers what. It fills no
// background and leaves the painter's pen and brush changed. The painter's transform must not have
// a zero determinant, since the line width divides by its root.
void RabbitFace(QPainter& painter)
{
    // Lines keep their width on the picture when the face is drawn smaller.
    const qreal px = 1.0 / std::sqrt(std::abs(painter.worldTransform().determinant()));

    // Negative angles turn anticlockwise in Qt, so this ear leans left and the next one right.
    RabbitEar(painter, QPointF(29.0, 22.0), -11.0, px);
    RabbitEar(painter, QPointF(52.0, 22.0), 11.0, px);

    painter.setPen(MarkerPen(kRabbitLine, 2.0 * px));
    painter.setBrush(Qt::white);
    // The face reaches up to y = 31.5 while the ears end near 41, so drawing it after them hides
    // their lower ends.
    painter.drawEllipse(QPointF(40.5, 53.0), 27.0, 21.5);

    painter.setPen(Qt::NoPen);
    painter.setBrush(kRabbitCheek);
    painter.drawEllipse(QPointF(24.0, 60.0), 5.0, 3.2);
    painter.drawEllipse(QPointF(57.0, 60.0), 5.0, 3.2);

    painter.setBrush(kRabbitEye);
    painter.drawEllipse(QPointF(30.0, 49.0), 3.4, 4.2);
    painter.drawEllipse(QPointF(51.0, 49.0), 3.4, 4.2);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(31.0, 47.5), 1.3, 1.3);
    painter.drawEllipse(QPointF(52.0, 47.5), 1.3, 1.3);

    QPainterPath mouth;
    mouth.moveTo(40.5, 58.5);
    mouth.lineTo(40.5, 61.0);
    mouth.moveTo(36.0, 61.0);
    mouth.quadTo(38.3, 64.5, 40.5, 61.0);
    mouth.quadTo(42.7, 64.5, 45.0, 61.0);
    painter.setPen(MarkerPen(kRabbitLine, 1.4 * px));
    // An open path would still be filled with the current brush, here the white of the eye
    // highlights.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(mouth);

    QPainterPath nose;
    nose.moveTo(37.5, 55.3);
    nose.quadTo(40.5, 54.3, 43.5, 55.3);
    nose.quadTo(42.0, 58.8, 40.5, 58.8);
    nose.quadTo(39.0, 58.8, 37.5, 55.3);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kBlack);
    painter.drawPath(nose);

    QPainterPath whiskers;
    whiskers.moveTo(27.0, 57.0);
    whiskers.lineTo(7.0, 53.5);
    whiskers.moveTo(27.0, 60.5);
    whiskers.lineTo(6.5, 60.5);
    whiskers.moveTo(27.5, 63.0);
    whiskers.lineTo(8.0, 67.5);
    whiskers.moveTo(54.0, 57.0);
    whiskers.lineTo(74.0, 53.5);
    whiskers.moveTo(54.0, 60.5);
    whiskers.lineTo(74.5, 60.5);
    whiskers.moveTo(53.5, 63.0);
    whiskers.lineTo(73.0, 67.5);
    painter.setPen(MarkerPen(kBlack, 1.0 * px));
    painter.drawPath(whiskers);
}

}  // namespace detail

QImage StartupRabbit()
{
    QImage image = detail::PaperCanvas(kFrameSize);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    detail::RabbitFace(painter);
    // Painting has to end before ToPalette reads the image.
    painter.end();

    return detail::ToPalette(image, RabbitPalette());
}

namespace {

const QColor kBirdRed(0x9e, 0x1b, 0x32);
const QColor kBirdDark(0x5c, 0x0d, 0x1c);
const QColor kBirdWing(0x7c, 0x14, 0x27);
const QColor kBirdWhite(0xff, 0xff, 0xff);
const QColor kBeak(0x8c, 0x90, 0x98);
const QColor kBeakDark(0x5a, 0x5e, 0x66);

// The sixteen colours of the 32 px icon.
QList<QRgb> IconPalette()
{
    // The entry with alpha 0 is the one ToPalette looks for and gives to pixels that are less than
    // half covered. The others are opaque, so the 32 px icon has hard edges without partial
    // transparency.
    return {
        qRgba(0, 0, 0, 0),    kBirdDark.rgb(), kBirdRed.rgb(),  kBirdWing.rgb(),
        qRgb(0xb9, 0x4d, 0x60), qRgb(0xd6, 0x8d, 0x9a), qRgb(0xef, 0xcb, 0xd1), kBirdWhite.rgb(),
        qRgb(0xe4, 0xe5, 0xe8), qRgb(0xbc, 0xbf, 0xc5), kBeak.rgb(),     kBeakDark.rgb(),
        qRgb(0x10, 0x10, 0x14), qRgb(0x9a, 0x6c, 0x75), qRgb(0x74, 0x4a, 0x54), qRgb(0x36, 0x0a, 0x14),
    };
}

// The bird in a 32 x 32 design box, facing right. pixel is the size of one
// output pixel in design units: small icons get fewer, bolder details.
void Bird(QPainter& painter, qreal pixel)
{
    // ProgramIcon passes 32 / size, so sizes 16, 22 and 24 (2.0, 1.45 and 1.33) count as small,
    // while 32 and above (1.0 or less) get the outline, cheek and eye highlight.
    const bool small = pixel > 1.2;
    const qreal line = small ? 0.0 : 1.2;

    QPainterPath tail;
    tail.moveTo(9.0, 18.0);
    tail.lineTo(1.5, 13.5);
    tail.quadTo(1.0, 17.5, 3.0, 21.5);
    tail.lineTo(10.0, 23.0);
    tail.closeSubpath();

    QPainterPath body;
    body.addEllipse(QPointF(15.0, 19.0), 11.0, 9.0);
    QPainterPath head;
    head.addEllipse(QPointF(21.0, 11.5), 7.0, 7.0);
    // Uniting the three shapes gives a single outline; stroked one by one, they would show seams
    // inside the bird.
    const QPainterPath bird = body.united(head).united(tail).simplified();

    // Legs first, so the body hides their tops.
    painter.setPen(MarkerPen(kBeakDark, std::max(1.3, pixel)));
    painter.drawLine(QPointF(13.5, 26.0), QPointF(12.5, 30.5));
    painter.drawLine(QPointF(18.0, 26.0), QPointF(18.5, 30.5));

    painter.setPen(Qt::NoPen);
    painter.setBrush(kBirdRed);
    painter.drawPath(bird);

    // White breast and cheek, kept inside the outline.
    painter.save();
    // The breast ellipse reaches x = 29, beyond the body's edge at 26, so it needs the clip. The
    // restore below lifts the clip again before the beak, which sticks out of the outline.
    painter.setClipPath(bird);
    painter.setBrush(kBirdWhite);
    painter.drawEllipse(QPointF(21.0, 22.0), 8.0, 6.5);
    if (!small)
        painter.drawEllipse(QPointF(24.5, 14.5), 3.4, 2.4);
    painter.restore();

    // Folded wing.
    QPainterPath wing;
    wing.moveTo(7.5, 16.5);
    wing.quadTo(14.0, 12.5, 19.0, 17.5);
    wing.quadTo(16.0, 23.5, 8.5, 22.0);
    wing.closeSubpath();
    // The outline goes on after the breast so the white can't cover it, and its pen then also
    // edges the wing. Small icons still have no pen set here and get a plain, darker wing.
    if (line > 0.0) {
        painter.setPen(MarkerPen(kBirdDark, line));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(bird);
        painter.setBrush(kBirdWing);
    } else {
        painter.setBrush(kBirdDark);
    }
    painter.drawPath(wing);

    // Beak and eye.
    QPainterPath beak;
    beak.moveTo(26.5, 9.5);
    beak.lineTo(31.5, 12.0);
    beak.lineTo(26.5, 14.5);
    beak.closeSubpath();
    painter.setPen(small ? QPen(Qt::NoPen) : MarkerPen(kBeakDark, 0.9));
    painter.setBrush(kBeak);
    painter.drawPath(beak);

    // The minimum of 1.9 units holds from size 22 up; at 16 the eye grows to 2.2 units, a radius
    // of 1.1 output pixels.
    const qreal eye = std::max(1.9, pixel * 1.1);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x10, 0x10, 0x14));
    painter.drawEllipse(QPointF(22.5, 10.0), eye, eye);
    if (!small) {
        painter.setBrush(kBirdWhite);
        painter.drawEllipse(QPointF(23.1, 9.4), 0.6, 0.6);
    }
}

}  // namespace

// Scales the 32-unit design box to the asked size. A size of zero or less gives a null image. Size
// 32 alone is reduced to the fixed palette; the others keep their smooth alpha edges.
QImage ProgramIcon(int size)
{
    if (size <= 0)
        return {};
    QImage image = detail::ClearCanvas(QSize(size, size));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 32.0, size / 32.0);
    Bird(painter, 32.0 / size);
    painter.end();
    if (size == 32)
        return detail::ToPalette(image, IconPalette());
    return image;
}

}  // namespace pomurako::art
