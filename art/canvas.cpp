/*
 * Supplies blank canvases and a round-ended pen for drawing, and reduces finished pictures to a
 * fixed palette. A picture is painted in full colour on a canvas first; its palette, which
 * AddBlends can build up from inks, then goes with it to ToPalette. Nothing is kept between calls,
 * so the functions can be used in any order, but a palette must not exceed 256 entries because
 * each pixel is stored as a one-byte index.
 */
#include "art/canvas.h"

#include <QHash>

#include <limits>

namespace pomurako::art::detail {

QImage PaperCanvas(QSize size, const QColor& paper)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(paper);
    return image;
}

QImage ClearCanvas(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QPen MarkerPen(const QColor& colour, qreal width)
{
    QPen pen(colour, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

namespace {

int Distance(QRgb a, QRgb b)
{
    // Weighted towards green, as the eye is; plenty for picking a palette entry.
    const int dr = qRed(a) - qRed(b);
    const int dg = qGreen(a) - qGreen(b);
    const int db = qBlue(a) - qBlue(b);
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

}  // namespace

QImage ToPalette(const QImage& image, const QList<QRgb>& palette)
{
    // Undoes the premultiplied alpha of ClearCanvas, so edge pixels are compared by their real
    // colour, and guarantees the 32-bit pixels that the cast below relies on.
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    QImage out(source.size(), QImage::Format_Indexed8);
    out.setColorTable(palette);

    int transparent = -1;
    for (int i = 0; i < palette.size(); ++i) {
        if (qAlpha(palette[i]) == 0) {
            transparent = i;
            break;
        }
    }

    // Remembers the answer for each exact colour, so the palette is searched once per distinct
    // colour and not once per pixel.
    QHash<QRgb, int> nearest;
    for (int y = 0; y < source.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        uchar* line = out.scanLine(y);
        for (int x = 0; x < source.width(); ++x) {
            const QRgb pixel = in[x];
            if (transparent >= 0 && qAlpha(pixel) < 128) {
                line[x] = static_cast<uchar>(transparent);
                continue;
            }
            auto found = nearest.constFind(pixel);
            if (found == nearest.constEnd()) {
                int best = 0;
                int bestDistance = std::numeric_limits<int>::max();
                for (int i = 0; i < palette.size(); ++i) {
                    // Its colour part may be black, as in the icon palette, and would otherwise
                    // attract dark pixels that should stay opaque.
                    if (i == transparent)
                        continue;
                    const int d = Distance(pixel, palette[i]);
                    if (d < bestDistance) {
                        bestDistance = d;
                        best = i;
                    }
                }
                found = nearest.insert(pixel, best);
            }
            line[x] = static_cast<uchar>(*found);
        }
    }
    return out;
}

void AddBlends(QList<QRgb>& palette, const QColor& ink, const QColor& background, int steps)
{
    for (int i = 0; i < steps; ++i) {
        // Runs from pure background at 0 to pure ink at 1. A single step would divide zero by
        // zero, so it gives the ink itself.
        const double t = steps == 1 ? 1.0 : double(i) / (steps - 1);
        auto mix = [t](int a, int b) { return static_cast<int>(a * t + b * (1.0 - t) + 0.5); };
        const QRgb colour = qRgb(mix(ink.red(), background.red()), mix(ink.green(), background.green()),
                                 mix(ink.blue(), background.blue()));
        // Keeps existing indexes stable and saves room when several inks share a background.
        if (!palette.contains(colour))
            palette.append(colour);
    }
}

}  // namespace pomurako::art::detail
