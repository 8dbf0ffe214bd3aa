// Digits and signs as a child writes them: one or two marker strokes each,
// drawn in a 16 x 24 writing box and placed on a common baseline.
#include "art/artwork.h"
#include "art/canvas.h"

namespace pomurako::art {

namespace {

using detail::kInk;

constexpr qreal kBoxWidth = 16.0;
constexpr qreal kBoxHeight = 24.0;
constexpr qreal kStroke = 4.0;
// Writing box in the picture: 27 px high, top edge 4 px down, which leaves
// a clear paper margin round the strokes.
constexpr qreal kScale = 27.0 / kBoxHeight;
// The box ends at 4 + 24 * 1.125 = 31 px; half the stroke adds 2 more, so ink stops at 33 of the
// 35 px.
constexpr qreal kTop = 4.0;

// Returns the centre lines of the strokes in writing-box units, with y growing downwards from 0 to
// 24. Each moveTo lifts the pen and starts a new stroke. Any other number gives an empty path.
QPainterPath DigitStrokes(int digit)
{
    QPainterPath p;
    switch (digit) {
    case 0:
        p.moveTo(8.5, 0.0);
        p.cubicTo(3.0, 0.0, 0.5, 6.0, 0.5, 12.0);
        p.cubicTo(0.5, 18.5, 3.5, 24.0, 8.0, 24.0);
        p.cubicTo(12.8, 24.0, 15.5, 18.5, 15.5, 12.0);
        p.cubicTo(15.5, 5.5, 13.0, 0.0, 8.5, 0.0);
        p.cubicTo(7.8, 0.0, 7.2, 0.2, 6.8, 0.5);
        break;
    case 1:
        p.moveTo(4.0, 4.5);
        p.lineTo(9.5, 0.0);
        p.lineTo(9.5, 24.0);
        break;
    case 2:
        p.moveTo(1.5, 6.0);
        p.cubicTo(2.0, 2.0, 5.0, 0.0, 8.2, 0.0);
        p.cubicTo(12.5, 0.0, 15.0, 2.8, 15.0, 6.2);
        p.cubicTo(15.0, 10.5, 10.0, 15.0, 1.0, 24.0);
        p.lineTo(15.5, 24.0);
        break;
    case 3:
        p.moveTo(1.5, 3.5);
        p.cubicTo(3.0, 1.0, 5.5, 0.0, 8.0, 0.0);
        p.cubicTo(12.0, 0.0, 14.5, 2.5, 14.5, 5.5);
        p.cubicTo(14.5, 9.0, 11.5, 11.0, 7.0, 11.0);
        p.cubicTo(12.0, 11.0, 15.5, 13.5, 15.5, 17.5);
        p.cubicTo(15.5, 21.5, 12.0, 24.0, 8.0, 24.0);
        p.cubicTo(5.0, 24.0, 2.5, 22.8, 1.0, 20.5);
        break;
    case 4:
        p.moveTo(9.5, 0.0);
        p.lineTo(0.5, 16.5);
        p.lineTo(16.0, 16.5);
        // The second stroke, the upright, crosses the bar drawn just before it.
        p.moveTo(12.0, 5.0);
        p.lineTo(12.0, 24.0);
        break;
    case 5:
        p.moveTo(3.0, 0.5);
        p.lineTo(2.0, 10.5);
        p.cubicTo(4.0, 9.0, 6.0, 8.5, 8.0, 8.5);
        p.cubicTo(12.5, 8.5, 15.5, 11.5, 15.5, 16.0);
        p.cubicTo(15.5, 21.0, 12.0, 24.0, 7.5, 24.0);
        p.cubicTo(4.5, 24.0, 2.3, 22.8, 1.0, 20.8);
        // Goes back to the starting corner for the top bar, which is a stroke of its own.
        p.moveTo(3.0, 0.5);
        p.lineTo(14.5, 0.5);
        break;
    case 6:
        p.moveTo(12.8, 0.5);
        p.cubicTo(5.5, 2.5, 1.0, 9.0, 1.0, 16.0);
        p.cubicTo(1.0, 21.0, 4.0, 24.0, 8.0, 24.0);
        p.cubicTo(12.5, 24.0, 15.2, 21.0, 15.2, 17.0);
        p.cubicTo(15.2, 13.0, 12.2, 10.3, 8.3, 10.3);
        p.cubicTo(5.0, 10.3, 2.3, 12.3, 1.2, 15.0);
        break;
    case 7:
        p.moveTo(1.0, 4.5);
        p.lineTo(1.0, 1.0);
        p.lineTo(15.0, 1.0);
        p.cubicTo(11.5, 7.0, 8.5, 14.0, 7.0, 24.0);
        break;
    case 8:
        p.moveTo(13.8, 4.5);
        p.cubicTo(13.0, 1.5, 10.5, 0.0, 8.0, 0.0);
        p.cubicTo(4.5, 0.0, 2.0, 2.2, 2.0, 5.3);
        p.cubicTo(2.0, 8.5, 5.0, 10.0, 8.0, 11.3);
        p.cubicTo(12.0, 13.0, 15.3, 15.0, 15.3, 18.5);
        p.cubicTo(15.3, 22.0, 12.0, 24.0, 8.0, 24.0);
        p.cubicTo(4.0, 24.0, 0.7, 22.0, 0.7, 18.5);
        // Comes back up to (8.0, 11.3), the point passed on the way down, so the two loops meet in
        // the middle.
        p.cubicTo(0.7, 15.0, 4.0, 13.0, 8.0, 11.3);
        p.cubicTo(11.0, 10.0, 14.0, 8.5, 14.0, 5.5);
        break;
    case 9:
        p.moveTo(14.5, 6.0);
        p.cubicTo(14.5, 2.5, 11.5, 0.0, 8.0, 0.0);
        p.cubicTo(4.0, 0.0, 1.3, 2.8, 1.3, 6.5);
        p.cubicTo(1.3, 10.3, 4.3, 12.8, 8.0, 12.8);
        p.cubicTo(11.3, 12.8, 14.5, 10.5, 14.5, 6.0);
        p.cubicTo(14.5, 12.0, 14.0, 18.0, 13.5, 24.0);
        break;
    default:
        break;
    }
    return p;
}

// From writing-box units to picture pixels, centred across the place.
QTransform BoxToPlace()
{
    // Qt applies the later call first: a point is scaled, then shifted. The box becomes 18 px
    // wide, so the shift is (41 - 18) / 2 = 11.5 px and the box spans x from 11.5 to 29.5.
    QTransform t;
    t.translate((kPlaceSize.width() - kBoxWidth * kScale) / 2.0, kTop);
    t.scale(kScale, kScale);
    return t;
}

// Shared by digits and signs, so they get the same ink, stroke width and position. box is in
// writing-box units, not pixels.
QImage Stroked(const QPainterPath& box)
{
    QImage image = detail::PaperCanvas(kPlaceSize);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(detail::MarkerPen(kInk, kStroke));
    painter.setBrush(Qt::NoBrush);
    // The path is mapped rather than the painter scaled, so the pen stays 4 px wide; under a
    // scaled painter it would grow to 4.5.
    painter.drawPath(BoxToPlace().map(box));
    return image;
}

}  // namespace

QImage BlankPlace()
{
    return detail::PaperCanvas(kPlaceSize);
}

QImage PlainDigit(int digit)
{
    if (digit < 0 || digit > 9)
        return BlankPlace();
    return Stroked(DigitStrokes(digit));
}

QImage StruckDigit(int digit)
{
    // PlainDigit makes the same check, but without this one the slash would still be drawn across
    // the blank place.
    if (digit < 0 || digit > 9)
        return BlankPlace();
    QImage image = PlainDigit(digit);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // A quick slash from lower left to upper right, a little bowed, thinner
    // than the digit so the digit stays readable under it.
    QPainterPath slash;
    // These points are picture pixels, not writing-box units, as this painter has no transform.
    // The slash starts left of the box and ends right of it, so it crosses the whole digit.
    slash.moveTo(9.5, 31.0);
    slash.quadTo(19.0, 19.0, 31.5, 4.0);
    painter.setPen(detail::MarkerPen(QColor(0xe8, 0x4a, 0x2c), 3.0));
    painter.drawPath(slash);
    return image;
}

// Both arms are 16 units long, 18 px in the picture: the bar runs across the full box and the
// upright from 4 to 20.
QImage PlusSign()
{
    const qreal mid = kBoxHeight / 2.0;
    QPainterPath p;
    p.moveTo(0.0, mid);
    p.lineTo(kBoxWidth, mid);
    p.moveTo(kBoxWidth / 2.0, mid - 8.0);
    p.lineTo(kBoxWidth / 2.0, mid + 8.0);
    return Stroked(p);
}

// Uses the same bar as PlusSign, at 4 + 12 * 1.125 = 17.5 px, exactly half the height of the
// place.
QImage MinusSign()
{
    const qreal mid = kBoxHeight / 2.0;
    QPainterPath p;
    p.moveTo(0.0, mid);
    p.lineTo(kBoxWidth, mid);
    return Stroked(p);
}

}  // namespace pomurako::art
