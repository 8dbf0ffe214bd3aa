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

inline const QColor kWrongInk(0xc0, 0x39, 0x2b);
inline const QColor kRightInk(0x2e, 0x7d, 0x4f);

// Per day or per week: a bar for the problems and a dot on a line for the
// first-try percent, as LayOutChart places them.
void PaintChart(QPainter& p, const QRectF& area, const KirokuSummary& s, Span span);

// The example as written on paper, what the child wrote on the left (the
// mistake's column on a soft red band) and the right answer on the right,
// each with its small mark squares and strikes.
void PaintColumnSum(QPainter& p, const QRectF& area, const KirokuRow& example);

// A mistake kind's count per week as mini bars over area.
void PaintTrend(QPainter& p, const QRectF& area, const TrendLayout& trend);

// What a report shows.
struct Report {
    std::string child;
    Span span = Span::Week;
    std::string today;  // 2026-12-16
    const KirokuSummary* summary = nullptr;
};

// The report on one page of the device, scaled to fit; false when the device
// could not be painted on (a file that cannot be written, no printer).
bool PaintReport(QPagedPaintDevice& device, const Report& report);
// The page itself on a painter, scaled to fit size.
void PaintReportPage(QPainter& p, const QSizeF& size, const Report& report);

}  // namespace pomurako::kiroku
