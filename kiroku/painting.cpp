#include "kiroku/painting.h"

#include "platform/fonts.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>

#include <algorithm>

namespace pomurako::kiroku {

namespace {

QFont Font(int pixels, bool bold = false)
{
    return platform::PixelFont(platform::kProportionalGothic, pixels, bold);
}

}  // namespace

void PaintChart(QPainter& p, const QRectF& area, const KirokuSummary& s, Span span)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QFont small = Font(12);
    p.setFont(small);
    const QFontMetricsF fm(small);

    // Legend above, axis numbers either side, dates below.
    const QRectF plot = area.adjusted(46, 34, -46, -30);
    if (plot.width() < 20 || plot.height() < 20) {
        p.restore();
        return;
    }
    int most = 0;
    for (const DayFigures& d : s.Days) most = std::max(most, d.Problems);
    const int top = ChartTop(most);

    // Legend.
    double x = plot.left();
    const double ly = area.top() + 12;
    p.setPen(Qt::NoPen);
    p.setBrush(kBarColour);
    p.drawRoundedRect(QRectF(x, ly - 6, 14, 12), 2, 2);
    x += 20;
    p.setPen(kInk);
    const QString bars = Text(kBarsLegend);
    p.drawText(QPointF(x, ly + fm.ascent() / 2 - 1), bars);
    x += fm.horizontalAdvance(bars) + 24;
    p.setPen(QPen(kLineColour, 2));
    p.drawLine(QPointF(x, ly), QPointF(x + 22, ly));
    p.setBrush(kLineColour);
    p.drawEllipse(QPointF(x + 11, ly), 3.5, 3.5);
    x += 28;
    p.setPen(kInk);
    p.drawText(QPointF(x, ly + fm.ascent() / 2 - 1), Text(kLineLegend));

    // Grid and both axes' numbers: five steps to the top.
    for (int i = 0; i <= 5; ++i) {
        const double y = plot.bottom() - plot.height() * i / 5;
        p.setPen(QPen(i == 0 ? kSoftInk : kGrid, 1));
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        p.setPen(kSoftInk);
        p.drawText(QRectF(area.left(), y - 8, plot.left() - area.left() - 6, 16), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(top / 5 * i));
        p.drawText(QRectF(plot.right() + 6, y - 8, area.right() - plot.right() - 6, 16),
                   Qt::AlignLeft | Qt::AlignVCenter, QString::number(20 * i) + QStringLiteral("%"));
    }

    const int n = static_cast<int>(s.Days.size());
    if (n == 0 || most == 0) {
        p.setPen(kSoftInk);
        p.setFont(Font(15));
        p.drawText(plot, Qt::AlignCenter, Text(kNoRecordsInSpan));
        p.restore();
        return;
    }
    const double slot = plot.width() / n;
    const double barWidth = std::max(1.0, slot * 0.62);

    p.setPen(Qt::NoPen);
    p.setBrush(kBarColour);
    for (int i = 0; i < n; ++i) {
        const int problems = s.Days[static_cast<std::size_t>(i)].Problems;
        if (problems == 0) continue;
        const double h = plot.height() * problems / top;
        const double cx = plot.left() + slot * (i + 0.5);
        p.drawRect(QRectF(cx - barWidth / 2, plot.bottom() - h, barWidth, h));
    }

    // The percent of days with problems, joined in order.
    QPolygonF line;
    for (int i = 0; i < n; ++i) {
        const DayFigures& d = s.Days[static_cast<std::size_t>(i)];
        if (d.Problems == 0) continue;
        line << QPointF(plot.left() + slot * (i + 0.5), plot.bottom() - plot.height() * d.Percent() / 100.0);
    }
    p.setPen(QPen(kLineColour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(line);
    if (slot >= 6) {  // dots only where they stay apart
        const double r = std::min(slot * 0.3, 4.0);
        p.setPen(QPen(Qt::white, 1.5));
        p.setBrush(kLineColour);
        for (const QPointF& at : line) p.drawEllipse(at, r, r);
    }

    // Dates, as many as fit.
    const QString sample = Text(DayLabel(s.Days.front().Date, span));
    const int fit = static_cast<int>(plot.width() / (fm.horizontalAdvance(sample) + 10));
    const int every = LabelEvery(n, std::max(1, fit));
    p.setPen(kSoftInk);
    for (int i = 0; i < n; i += every) {
        const double cx = plot.left() + slot * (i + 0.5);
        p.drawText(QRectF(cx - 60, plot.bottom() + 4, 120, 20), Qt::AlignHCenter | Qt::AlignTop,
                   Text(DayLabel(s.Days[static_cast<std::size_t>(i)].Date, span)));
    }
    p.restore();
}

void PaintColumnSum(QPainter& p, const QRectF& area, const KirokuRow& example)
{
    const ColumnSum sum = ColumnSumOf(example);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Three rows of digits and the line; cells a little narrower than tall.
    const double row = std::min(area.height() / 3.5, area.width() / ((sum.Columns + 1) * 0.8));
    const double cell = row * 0.8;
    const double width = cell * (sum.Columns + 1);
    const double left = area.left() + (area.width() - width) / 2;
    const double top = area.top() + (area.height() - row * 3.5) / 2;
    const auto cellRect = [&](int column, double y) { return QRectF(left + cell * (column + 1), y, cell, row); };

    if (sum.Marked >= 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(kMarkedBand);
        p.drawRoundedRect(cellRect(sum.Marked, top).adjusted(0, -row * 0.1, 0, row * 2.6), cell * 0.2, cell * 0.2);
    }
    QFont digits = platform::PixelFont(platform::kMonospacedGothic, std::max(6, static_cast<int>(row * 0.78)));
    p.setFont(digits);
    const auto drawRow = [&](const std::string& text, double y, const QColor& colour) {
        for (int c = 0; c < sum.Columns && c < static_cast<int>(text.size()); ++c) {
            if (text[static_cast<std::size_t>(c)] == ' ') continue;
            p.setPen(c == sum.Marked && &text == &sum.Entered ? QColor(0xc0, 0x39, 0x2b) : colour);
            p.drawText(cellRect(c, y), Qt::AlignCenter, QString(QChar(text[static_cast<std::size_t>(c)])));
        }
    };
    drawRow(sum.Upper, top, kInk);
    drawRow(sum.Lower, top + row, kInk);
    p.setPen(kInk);
    p.drawText(QRectF(left, top + row, cell, row), Qt::AlignCenter, Text(sum.Operator));
    const double lineY = top + row * 2.15;
    p.setPen(QPen(kInk, std::max(1.0, row * 0.06)));
    p.drawLine(QPointF(left, lineY), QPointF(left + width, lineY));
    drawRow(sum.Entered, top + row * 2.4, QColor(0x2c, 0x5a, 0x9e));
    p.restore();
}

bool PaintReport(QPagedPaintDevice& device, const Report& report)
{
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageOrientation(QPageLayout::Portrait);
    device.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    QPainter p;
    if (!p.begin(&device)) return false;
    PaintReportPage(p, QSizeF(device.width(), device.height()), report);
    return p.end();
}

void PaintReportPage(QPainter& p, const QSizeF& size, const Report& report)
{
    p.save();
    // A4 inside the margins, as 186 × 273 mm at 96 per inch: 703 × 1032.
    const QRectF logical(0, 0, 703, 1032);
    const double scale = std::min(size.width() / logical.width(), size.height() / logical.height());
    p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing);

    const KirokuSummary& s = *report.summary;
    p.setPen(kInk);
    p.setFont(Font(13));
    p.drawText(QRectF(0, 0, logical.width(), 20), Qt::AlignLeft | Qt::AlignVCenter,
               Text(kKirokuTitle));
    p.drawText(QRectF(0, 0, logical.width(), 20), Qt::AlignRight | Qt::AlignVCenter, Text(report.today));
    p.setFont(Font(22, true));
    const QString heading =
        Text(ReportHeading(report.child, report.span, report.today)).replace(QLatin1Char('\n'), QLatin1Char(' '));
    p.drawText(QRectF(0, 28, logical.width(), 36), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               QFontMetricsF(p.font()).elidedText(heading, Qt::ElideMiddle, logical.width()));
    p.setPen(QPen(kGrid, 2));
    p.drawLine(QPointF(0, 72), QPointF(logical.width(), 72));

    PaintChart(p, QRectF(0, 86, logical.width(), 300), s, report.span);

    // The totals in three boxes under the chart.
    double y = 400;
    const std::vector<Total> totals = Totals(s);
    const double boxWidth = (logical.width() - 24) / 3;
    for (std::size_t i = 0; i < totals.size(); ++i) {
        const QRectF box(i * (boxWidth + 12), y, boxWidth, 64);
        p.setPen(QPen(kGrid, 1.5));
        p.setBrush(QColor(0xfc, 0xfb, 0xf7));
        p.drawRoundedRect(box, 8, 8);
        p.setPen(kSoftInk);
        p.setFont(Font(13));
        p.drawText(box.adjusted(12, 8, -8, 0), Qt::AlignLeft | Qt::AlignTop, Text(totals[i].Label));
        p.setPen(kInk);
        p.setFont(Font(20, true));
        p.drawText(box.adjusted(12, 0, -8, -8), Qt::AlignLeft | Qt::AlignBottom, Text(totals[i].Value));
    }
    y += 64;
    y += 36;
    p.setFont(Font(18, true));
    p.drawText(QPointF(0, y), Text(kMistakesHeading));
    y += 14;
    if (s.Mistakes.empty()) {
        p.setFont(Font(15));
        p.setPen(kSoftInk);
        p.drawText(QPointF(0, y + 24), Text(kNoMistakes));
    }
    const int shown = std::min<int>(kMistakesShown, static_cast<int>(s.Mistakes.size()));
    for (int i = 0; i < shown; ++i) {
        const MistakeFigures& m = s.Mistakes[static_cast<std::size_t>(i)];
        const QRectF box(0, y + i * 160, logical.width(), 150);
        p.setPen(QPen(kGrid, 1.5));
        p.setBrush(QColor(0xfc, 0xfb, 0xf7));
        p.drawRoundedRect(box, 8, 8);
        PaintColumnSum(p, QRectF(box.left() + 12, box.top() + 12, 170, box.height() - 24), m.Example);
        const QRectF text = box.adjusted(200, 14, -14, -10);
        p.setPen(kInk);
        p.setFont(Font(16, true));
        p.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   Text(m.Title.empty() ? m.Code : m.Title) + QStringLiteral("　") + Text(CountText(m.Count)));
        p.setFont(Font(15));
        p.drawText(text.adjusted(0, 52, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, Text(m.Example.Note));
    }
    p.restore();
}

}  // namespace pomurako::kiroku
