// Drawing helpers shared by the artwork sources (not part of the public API).
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QSize>

namespace pomurako::art::detail {

inline const QColor kPaper{255, 255, 255};
inline const QColor kInk{0x24, 0x2a, 0x4a};  // pencil-dark navy

// The rabbit: white fur, pink lines, inner ears, eyes and cheeks, black nose.
inline const QColor kRabbitLine{0xe8, 0x6f, 0x98};
inline const QColor kRabbitInner{0xff, 0xb9, 0xcc};
inline const QColor kRabbitEye{0xee, 0x4f, 0x8c};
inline const QColor kRabbitCheek{0xff, 0xd6, 0xe2};
inline const QColor kBlack{0x10, 0x10, 0x14};

// An opaque canvas filled with the paper colour.
QImage PaperCanvas(QSize size, const QColor& paper = kPaper);
// A transparent canvas for pictures with an alpha channel.
QImage ClearCanvas(QSize size);

// A pen with round caps and joins, as a marker leaves it.
QPen MarkerPen(const QColor& colour, qreal width);

// The rabbit's face with its ears, in the 81 x 81 frame: the start-up
// picture and the mascot draw the same character. Its lines keep their
// width under a scaled painter.
void RabbitFace(QPainter& painter);

// Maps an image to Format_Indexed8 over a fixed palette: each pixel takes
// the nearest palette colour; pixels less than half covered take the
// palette's transparent entry when it has one.
QImage ToPalette(const QImage& image, const QList<QRgb>& palette);

// Blends of each ink with a background, steps entries each (both ends
// included), for a palette that keeps antialiased edges smooth.
void AddBlends(QList<QRgb>& palette, const QColor& ink, const QColor& background, int steps);

}  // namespace pomurako::art::detail
