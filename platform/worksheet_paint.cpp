/*
 * Draws a worksheet layout, measured in millimetres, with a QPainter. PaintWorksheet prepares the
 * device, works out its scale once and hands each page to PaintWorksheetPage, which multiplies
 * every position, pen width and text size by that scale. Squares are drawn first, then lines, then
 * texts, so later kinds lie over earlier ones.
 */
#include "platform/worksheet_paint.h"

#include "platform/fonts.h"
#include "platform/paper.h"

#include <QColor>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

#include <cmath>

namespace pomurako::platform {

namespace {

QColor Colour(SheetInk ink)
{
    switch (ink) {
    case SheetInk::Soft: return {0x77, 0x77, 0x80};
    case SheetInk::Answer: return {0xc0, 0x39, 0x2b};  // a teacher's red pen
    case SheetInk::Ink: break;
    }
    // Reached for Ink, and for any value outside the enum.
    return {0x22, 0x22, 0x28};
}

Qt::Alignment Aligned(SheetAlign align)
{
    switch (align) {
    case SheetAlign::Left: return Qt::AlignLeft | Qt::AlignVCenter;
    case SheetAlign::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case SheetAlign::Centre: break;
    }
    return Qt::AlignCenter;
}

}  // namespace

void PaintWorksheetPage(QPainter& p, const SheetPage& page, double unitsPerMm)
{
    const auto rect = [unitsPerMm](const SheetBox& b) {
        return QRectF(b.x * unitsPerMm, b.y * unitsPerMm, b.w * unitsPerMm, b.h * unitsPerMm);
    };
    // Paired with the restore at the end, so pen, font and brush do not leak to the caller or the
    // next page.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    for (const SheetSquare& s : page.squares) {
        // The answer squares in a firm line; the small ones lighter, as on the drill's window.
        p.setPen(QPen(s.mark ? QColor(0x88, 0x88, 0x90) : QColor(0x44, 0x44, 0x4a),
                      (s.mark ? 0.25 : 0.35) * unitsPerMm));
        p.drawRect(rect(s.box));
    }
    for (const SheetLine& line : page.lines) {
        p.setPen(QPen(Colour(line.ink), line.width * unitsPerMm, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(line.x1 * unitsPerMm, line.y1 * unitsPerMm), QPointF(line.x2 * unitsPerMm, line.y2 * unitsPerMm));
    }
    for (const SheetText& t : page.texts) {
        // Pixel sizes are whole numbers: a size of 4.26 at 10 units per millimetre is 42.6 and
        // becomes 43. The minimum of 1 keeps tiny scales from rounding to 0.
        p.setFont(PixelFont(kProportionalGothic, std::max(1, static_cast<int>(std::lround(t.size * unitsPerMm))), t.bold));
        p.setPen(Colour(t.ink));
        p.drawText(rect(t.box), Aligned(t.align) | Qt::TextSingleLine, QString::fromStdString(t.text));
    }
    p.restore();
}

bool PaintWorksheet(QPagedPaintDevice& device, const WorksheetLayout& layout)
{
    // The page must be set up before painting begins and before width() is read, since the scale
    // comes from it: 2100 units across 210 mm give 10.
    SetA4(device, 0);
    QPainter p;
    if (!p.begin(&device)) return false;
    // The painter's page is the whole sheet: device units to a millimetre.
    const double unitsPerMm = device.width() / layout.width;
    for (std::size_t i = 0; i < layout.pages.size(); ++i) {
        // begin has already opened the first page, so three pages need two newPage calls. On
        // failure the painter's destructor ends the painting.
        if (i > 0 && !device.newPage()) return false;
        PaintWorksheetPage(p, layout.pages[i], unitsPerMm);
    }
    return p.end();
}

}  // namespace pomurako::platform
