// The drawings of the きろく view, shared by the window and the printed
// report: the chart, an example as a column sum, and the whole A4 page.
// Sizes are in the painter's logical pixels; the report scales the page.
#pragma once

#include "behaviour/kiroku_view.h"

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <string>
#include <string_view>

class QPagedPaintDevice;

namespace pomurako::kiroku {

// The core's UTF-8 as Qt's text.
inline QString Text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

inline const QColor kBarColour(0x8f, 0xbb, 0xe6);
inline const QColor kLineColour(0xe8, 0x84, 0x3c);
inline const QColor kMarkedBand(0xfb, 0xd9, 0xd9);
inline const QColor kInk(0x33, 0x33, 0x3a);
inline const QColor kSoftInk(0x77, 0x77, 0x80);
inline const QColor kGrid(0xe4, 0xe4, 0xea);

// Per day: a bar for the problems and a dot on a line for the first-try percent.
void PaintChart(QPainter& p, const QRectF& area, const KirokuSummary& s, Span span);

// The example as written on paper, the mistake's column on a soft red band.
void PaintColumnSum(QPainter& p, const QRectF& area, const KirokuRow& example);

// What a report shows.
struct Report {
    std::string child;
    Span span = Span::Week;
    std::string today;  // 2026-12-16
    const KirokuSummary* summary = nullptr;
};

// How many mistakes the view and the report show.
inline constexpr int kMistakesShown = 3;

// The report on one page of the device, scaled to fit; false when the device
// could not be painted on (a file that cannot be written, no printer).
bool PaintReport(QPagedPaintDevice& device, const Report& report);
// The page itself on a painter, scaled to fit size.
void PaintReportPage(QPainter& p, const QSizeF& size, const Report& report);

}  // namespace pomurako::kiroku
