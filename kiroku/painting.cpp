/*
 * Draws counts of sums, the percent right at the first try and the kinds of mistake with QPainter,
 * for a window or for paper. PaintReport opens a painter on the device and hands it to
 * PaintReportPage, which lays out a fixed logical page, scales the painter to fit and calls
 * PaintChart, PaintColumnSum and PaintTrend for its parts. Layout helpers supply fractions and
 * texts, and the code here turns them into pixels. These four painter methods save and restore the
 * painter's state, so they can follow one another in any order. PaintOneSum does not, and relies
 * on PaintColumnSum to do it.
 */
#include "kiroku/painting.h"

#include "platform/fonts.h"
#include "platform/paper.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>

#include <algorithm>

namespace pomurako::kiroku {

namespace {

// Sizes are in pixels rather than points, so text keeps its proportion to the coordinates around
// it when PaintReportPage scales the painter.
QFont Font(int pixels, bool bold = false)
{
    return platform::PixelFont(platform::kProportionalGothic, pixels, bold);
}

}  // namespace

void PaintChart(QPainter& p, const QRectF& area, const KirokuSummary& s, Span span)
{
    // Three ways out follow this save(), each with its own restore(). An added return needs one
    // too, or the caller's painter keeps these pens and fonts.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QFont small = Font(12);
    p.setFont(small);
    const QFontMetricsF fm(small);

    // Legend above, axis numbers either side, dates below.
    const QRectF plot = area.adjusted(46, 34, -46, -30);
    // The margins take 92 pixels of the width and 64 of the height, so the report's 703 × 270 area
    // leaves a plot of 611 × 206. Below 20 either way nothing is drawn, not even the legend.
    if (plot.width() < 20 || plot.height() < 20) {
        p.restore();
        return;
    }
    const std::vector<DayFigures>& bars = s.Bars();
    const QString sample =
        bars.empty() ? QString() : Text(s.Weekly ? WeekLabel(bars.back().Date) : DayLabel(bars.back().Date, span));
    // The last bar's label stands for the width of them all, with 12 pixels between neighbours: a
    // label 38 wide in a plot of 611 gives 611 / 50 = 12. Without bars the label is empty, and the
    // 12 keeps the divisor above zero. A plot narrower than one label gives 0, which is raised to
    // 1 for LayOutChart.
    const int fit = static_cast<int>(plot.width() / (fm.horizontalAdvance(sample) + 12));
    const ChartLayout chart = LayOutChart(s, span, std::max(1, fit));
    const auto x = [&](double across) { return plot.left() + plot.width() * across; };
    // Heights are fractions counted from the bottom, while Qt's y grows downwards, hence the
    // subtraction: 0.25 in a plot 206 high lands 51.5 above the bottom edge.
    const auto y = [&](double up) { return plot.bottom() - plot.height() * up; };

    // Legend, and what one bar is.
    double lx = plot.left();
    // ly is the shared middle of the legend's swatch, line and texts, while lx moves right past
    // each item. The measured width of the first text decides where the line sample starts.
    const double ly = area.top() + 12;
    p.setPen(Qt::NoPen);
    p.setBrush(kBarColour);
    p.drawRoundedRect(QRectF(lx, ly - 6, 14, 12), 2, 2);
    lx += 20;
    p.setPen(kInk);
    const QString barsLegend = Text(kBarsLegend);
    // A text drawn at a point stands on its baseline, so it goes about half an ascent below ly to
    // look centred on it.
    p.drawText(QPointF(lx, ly + fm.ascent() / 2 - 1), barsLegend);
    lx += fm.horizontalAdvance(barsLegend) + 24;
    p.setPen(QPen(kLineColour, 2));
    p.drawLine(QPointF(lx, ly), QPointF(lx + 22, ly));
    p.setBrush(kLineColour);
    p.drawEllipse(QPointF(lx + 11, ly), 3.5, 3.5);
    lx += 28;
    p.setPen(kInk);
    p.drawText(QPointF(lx, ly + fm.ascent() / 2 - 1), Text(kLineLegend));
    p.setPen(kSoftInk);
    p.drawText(QRectF(area.left(), ly - 9, area.width(), 18), Qt::AlignRight | Qt::AlignVCenter, Text(chart.Unit));

    // Grid and both axes' numbers on the same lines.
    for (std::size_t i = 0; i < chart.Problems.size(); ++i) {
        const double at = y(chart.Problems[i].Up);
        // The first tick's line is darker than the others. Percent adds numbers but no lines of
        // its own, so its ticks have to share the heights of these.
        p.setPen(QPen(i == 0 ? kSoftInk : kGrid, 1));
        p.drawLine(QPointF(plot.left(), at), QPointF(plot.right(), at));
        p.setPen(kSoftInk);
        p.drawText(QRectF(area.left(), at - 8, plot.left() - area.left() - 6, 16), Qt::AlignRight | Qt::AlignVCenter,
                   Text(chart.Problems[i].Text));
    }
    for (const ChartTick& t : chart.Percent)
        p.drawText(QRectF(plot.right() + 6, y(t.Up) - 8, area.right() - plot.right() - 6, 16),
                   Qt::AlignLeft | Qt::AlignVCenter, Text(t.Text));

    // When there is a message to show, the legend and grid stay, but the bars, the line and the
    // dates are left out.
    if (!chart.Empty.empty()) {
        p.setPen(kSoftInk);
        p.setFont(Font(15));
        p.drawText(plot, Qt::AlignCenter, Text(chart.Empty));
        p.restore();
        return;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(kBarColour);
    for (const ChartBar& b : chart.Bars) {
        if (b.Height <= 0) continue;
        // A bar is at least one pixel wide: a Width of 0.001 in a plot of 611 would come to 0.6
        // and fade under antialiasing.
        const double w = std::max(1.0, plot.width() * b.Width);
        p.drawRect(QRectF(x(b.Centre) - w / 2, y(b.Height), w, plot.height() * b.Height));
    }

    // The percents joined in order, over the bars with problems.
    QPolygonF line;
    // A bar without a dot adds no point, so the line runs straight from the dot before it to the
    // one after instead of dropping to zero.
    for (const ChartBar& b : chart.Bars)
        if (b.Dot) line << QPointF(x(b.Centre), y(b.DotUp));
    p.setPen(QPen(kLineColour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(line);
    // In a plot of 611, 30 bars give slots of 20.4 and dots at the full radius of 4, 100 bars give
    // 6.1 and a radius of 1.8, and 365 bars give 1.7 and no dots. With no bars the 0 avoids a
    // division by zero.
    const double slot = chart.Bars.empty() ? 0 : plot.width() / static_cast<double>(chart.Bars.size());
    if (slot >= 6) {  // dots only where they stay apart
        const double r = std::min(slot * 0.3, 4.0);
        p.setPen(QPen(Qt::white, 1.5));
        p.setBrush(kLineColour);
        for (const QPointF& at : line) p.drawEllipse(at, r, r);
    }

    p.setPen(kSoftInk);
    p.setFont(small);
    // The box is 120 wide whatever the slot, so a label can spread over neighbours that have none.
    for (const ChartBar& b : chart.Bars)
        if (!b.Label.empty())
            p.drawText(QRectF(x(b.Centre) - 60, plot.bottom() + 4, 120, 20), Qt::AlignHCenter | Qt::AlignTop,
                       Text(b.Label));
    p.restore();
}

namespace {

// One column sum in area: the small mark squares, the two numbers, the
// line and an answer. childSide: what the child wrote, else the right answer.
void PaintOneSum(QPainter& p, const QRectF& area, const ColumnSum& sum, bool childSide)
{
    // The answer starts 2.25 rows below the top of the numbers, so it ends at 0.6 + 2.25 + 1 =
    // 3.85, just inside the 3.9.
    const double rows = 3.9;  // the marks' row (0.6), two numbers, the line, the answer
    // Every example at the size the widest sum needs, so that the cards read alike.
    const int columns = std::max(sum.Columns, 4);
    // The tighter side decides the size, with one extra cell for the operator. For four columns in
    // 71 × 120, the height would allow 30.8 but the width only 71 / (5 × 0.8) = 17.75, so a row is
    // 17.75 and a cell 14.2.
    const double row = std::min(area.height() / rows, area.width() / ((columns + 1) * 0.8));
    const double cell = row * 0.8;
    // The block is centred by the sum's own columns, not by the four or more used for the scale:
    // three columns of 14.2 and the operator take 56.8, leaving 7.1 on either side of 71.
    const double width = cell * (sum.Columns + 1);
    const double left = area.left() + (area.width() - width) / 2;
    const double top = area.top() + (area.height() - row * rows) / 2;
    const double numbers = top + row * 0.6;
    // Column 0 is the leftmost digit. The cell before it belongs to the operator, hence the + 1.
    const auto cellRect = [&](int column, double at) { return QRectF(left + cell * (column + 1), at, cell, row); };
    const auto column = [](const std::string& text, int c) { return text[static_cast<std::size_t>(c)]; };

    // MarkedIsMark tells whether the mistake lies in the small square or in the answer's digit.
    // This is the digit case, and a negative Marked marks nothing.
    const bool markedAnswer = childSide && sum.Marked >= 0 && !sum.MarkedIsMark;
    if (childSide && sum.Marked >= 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(kMarkedBand);
        // Three rows added to a one-row cell make a band four rows tall, from the small square to
        // just past the answer. It is drawn first so that the ink lies on top.
        p.drawRoundedRect(cellRect(sum.Marked, top).adjusted(0, 0, 0, row * 3.0), cell * 0.2, cell * 0.2);
    }

    // The small squares and what the working writes in them.
    const bool marksShown = !childSide || sum.ChildMarksKnown;
    QFont small = platform::PixelFont(platform::kMonospacedGothic, std::max(5, static_cast<int>(row * 0.42)));
    for (int c = 0; c < sum.Columns; ++c) {
        const bool wanted = column(sum.Marks, c) != ' ';
        // A flagged square is drawn even where the working wants no mark, and stays empty even
        // where it wants one, so that its red outline shows the mistake.
        const bool flagged = childSide && sum.MarkedIsMark && c == sum.Marked;
        if (!wanted && !flagged) continue;
        const QRectF square(left + cell * (c + 1) + cell * 0.2, top + row * 0.02, cell * 0.6, row * 0.52);
        p.setPen(QPen(flagged ? kWrongInk : kSoftInk, flagged ? std::max(1.5, row * 0.06) : 1));
        p.setBrush(flagged && sum.ExtraMark ? QColor(0xf6, 0xc4, 0xc0) : QColor(Qt::white));
        p.drawRect(square);
        if (marksShown && wanted && !flagged) {
            p.setFont(small);
            p.setPen(childSide ? QColor(0x2c, 0x5a, 0x9e) : kRightInk);
            p.drawText(square, Qt::AlignCenter, QString(QChar(column(sum.Marks, c))));
        }
    }

    QFont digits = platform::PixelFont(platform::kMonospacedGothic, std::max(6, static_cast<int>(row * 0.78)));
    p.setFont(digits);
    // A text's index is its column, so leading spaces line up a short number. isAnswer keeps the
    // wrong digit's colour out of the upper and lower rows, which are drawn with the same columns.
    const auto drawRow = [&](const std::string& text, double at, const QColor& colour, bool isAnswer) {
        for (int c = 0; c < sum.Columns && c < static_cast<int>(text.size()); ++c) {
            if (column(text, c) == ' ') continue;
            p.setPen(isAnswer && markedAnswer && c == sum.Marked ? kWrongInk : colour);
            p.drawText(cellRect(c, at), Qt::AlignCenter, QString(QChar(column(text, c))));
        }
    };
    drawRow(sum.Upper, numbers, kInk, false);
    drawRow(sum.Lower, numbers + row, kInk, false);
    p.setPen(kInk);
    p.drawText(QRectF(left, numbers + row, cell, row), Qt::AlignCenter, Text(sum.Operator));
    if (marksShown) {  // the strikes through the digits borrowed from
        p.setPen(QPen(childSide ? QColor(0x2c, 0x5a, 0x9e) : kRightInk, std::max(1.0, row * 0.07)));
        for (int c = 0; c < sum.Columns; ++c) {
            // A blank cell gets no strike. Struck needs an entry for each of the sum's columns.
            if (!sum.Struck[static_cast<std::size_t>(c)] || column(sum.Upper, c) == ' ') continue;
            const QRectF r = cellRect(c, numbers).adjusted(cell * 0.2, row * 0.2, -cell * 0.2, -row * 0.2);
            p.drawLine(r.bottomLeft(), r.topRight());
        }
    }
    const double lineY = numbers + row * 2.1;
    p.setPen(QPen(kInk, std::max(1.0, row * 0.06)));
    p.drawLine(QPointF(left, lineY), QPointF(left + width, lineY));
    drawRow(childSide ? sum.Entered : sum.Right, numbers + row * 2.25,
            childSide ? QColor(0x2c, 0x5a, 0x9e) : kRightInk, true);
}

}  // namespace

void PaintColumnSum(QPainter& p, const QRectF& area, const KirokuRow& example)
{
    // Both halves are painted from this one sum in areas of equal size, so their digits come out
    // at the same scale.
    const ColumnSum sum = ColumnSumOf(example);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // A tenth of the height, held between 9 and 13: a height of 138 gives 13.8, cut to 13, and the
    // sums start 18.2 below the top.
    const double caption = std::clamp(area.height() * 0.1, 9.0, 13.0);
    const double half = area.width() / 2;
    p.setFont(Font(static_cast<int>(caption)));
    p.setPen(kSoftInk);
    p.drawText(QRectF(area.left(), area.top(), half, caption * 1.3), Qt::AlignCenter, Text(kChildAnswer));
    p.setPen(kRightInk);
    p.drawText(QRectF(area.left() + half, area.top(), half, caption * 1.3), Qt::AlignCenter, Text(kRightAnswer));
    const double top = area.top() + caption * 1.4;
    PaintOneSum(p, QRectF(area.left(), top, half - 4, area.bottom() - top), sum, true);
    PaintOneSum(p, QRectF(area.left() + half + 4, top, half - 4, area.bottom() - top), sum, false);
    p.setPen(QPen(kGrid, 1));
    p.drawLine(QPointF(area.left() + half, top + 4), QPointF(area.left() + half, area.bottom() - 4));
    p.restore();
}

void PaintTrend(QPainter& p, const QRectF& area, const TrendLayout& trend)
{
    // No weeks would mean a division by zero below. The width can be tiny or negative, since
    // PaintReportPage passes what the count's text leaves over.
    if (trend.Counts.empty() || area.width() < 4) return;
    p.save();
    const double slot = area.width() / static_cast<double>(trend.Counts.size());
    // Eight weeks in 120 pixels give slots of 15 and bars of 10.5, with 2.25 free on either side.
    const double bar = std::max(1.0, slot * 0.7);
    p.setPen(QPen(kGrid, 1));
    p.drawLine(QPointF(area.left(), area.bottom()), QPointF(area.right(), area.bottom()));
    p.setPen(Qt::NoPen);
    p.setBrush(kLineColour);
    // Counts and Heights are read by the same index and must be equally long. A week with mistakes
    // gets at least two pixels, so 14 × 0.05 = 0.7 becomes 2 and still stands above an empty
    // week's 1.
    for (std::size_t i = 0; i < trend.Counts.size(); ++i) {
        // A week without this mistake keeps a sliver, so the weeks still read as weeks.
        const double h = trend.Counts[i] == 0 ? 1.0 : std::max(2.0, area.height() * trend.Heights[i]);
        p.setBrush(trend.Counts[i] == 0 ? kGrid : kLineColour);
        p.drawRect(QRectF(area.left() + slot * static_cast<double>(i) + (slot - bar) / 2, area.bottom() - h, bar, h));
    }
    p.restore();
}

bool PaintReport(QPagedPaintDevice& device, const Report& report)
{
    // The paper is set before begin(), because the first page takes the layout the device has at
    // that moment, and before width() and height() are read.
    platform::SetA4(device, 12);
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
    // The smaller ratio keeps both sides on the page: a size of 1406 × 2100 gives 2.0 and about
    // 2.03, so 2.0 is used. Spare room stays at the right or the bottom, as nothing is centred.
    const double scale = std::min(size.width() / logical.width(), size.height() / logical.height());
    p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing);

    // summary is null by default and is followed without a check, so the caller must set it and
    // keep it alive until the page is painted.
    const KirokuSummary& s = *report.summary;
    p.setPen(kInk);
    p.setFont(Font(13));
    p.drawText(QRectF(0, 0, logical.width(), 20), Qt::AlignLeft | Qt::AlignVCenter,
               Text(kKirokuTitle));
    p.drawText(QRectF(0, 0, logical.width(), 20), Qt::AlignRight | Qt::AlignVCenter, Text(report.today));
    p.setFont(Font(22, true));
    // The heading has one line here, so its line breaks become spaces, and one that is too wide
    // loses its middle. It is measured with p.font(), so the font has to be set first.
    const QString heading =
        Text(ReportHeading(report.child, report.span, report.today, s.From)).replace(QLatin1Char('\n'), QLatin1Char(' '));
    p.drawText(QRectF(0, 28, logical.width(), 36), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               QFontMetricsF(p.font()).elidedText(heading, Qt::ElideMiddle, logical.width()));
    p.setPen(QPen(kGrid, 2));
    p.drawLine(QPointF(0, 72), QPointF(logical.width(), 72));

    PaintChart(p, QRectF(0, 82, logical.width(), 270), s, report.span);

    // The totals in three boxes under the chart.
    double y = 362;
    const std::vector<Total> totals = Totals(s);
    // Three boxes and two gaps of 12 fill the width: (703 - 24) / 3 = 226.3. A fourth total would
    // start at 715, off the page.
    const double boxWidth = (logical.width() - 24) / 3;
    for (std::size_t i = 0; i < totals.size(); ++i) {
        const QRectF box(static_cast<double>(i) * (boxWidth + 12), y, boxWidth, 58);
        p.setPen(QPen(kGrid, 1.5));
        p.setBrush(QColor(0xfc, 0xfb, 0xf7));
        p.drawRoundedRect(box, 8, 8);
        p.setPen(kSoftInk);
        p.setFont(Font(13));
        p.drawText(box.adjusted(12, 6, -8, 0), Qt::AlignLeft | Qt::AlignTop, Text(totals[i].Label));
        p.setPen(kInk);
        p.setFont(Font(20, true));
        p.drawText(box.adjusted(12, 0, -8, -6), Qt::AlignLeft | Qt::AlignBottom, Text(totals[i].Value));
    }
    // This y is the heading's baseline, 450, and the cards then start at 460.
    y += 58 + 30;
    p.setFont(Font(18, true));
    p.setPen(kInk);
    p.drawText(QPointF(0, y), Text(kMistakesHeading));
    y += 10;
    if (s.Mistakes.empty()) {
        p.setFont(Font(15));
        p.setPen(kSoftInk);
        p.drawText(QPointF(0, y + 24), Text(kNoMistakes));
    }

    // Every kind, two to a row, as tall as the page leaves room for.
    const int kinds = static_cast<int>(s.Mistakes.size());
    const int rows = (kinds + 1) / 2;
    const double gap = 8;
    const double cardWidth = (logical.width() - gap) / 2;
    // From 460 down, 572 pixels are left. Six kinds make three rows, (572 - 16) / 3 = 185, cut to
    // 150, and twelve make six rows, (572 - 40) / 6 = 88.7. With no kinds the 0 avoids dividing by
    // no rows.
    const double cardHeight = rows == 0 ? 0 : std::min(150.0, (logical.height() - y - gap * (rows - 1)) / rows);
    for (int i = 0; i < kinds; ++i) {
        const MistakeFigures& m = s.Mistakes[static_cast<std::size_t>(i)];
        const QRectF box((i % 2) * (cardWidth + gap), y + (i / 2) * (cardHeight + gap), cardWidth, cardHeight);
        p.setPen(QPen(kGrid, 1.5));
        p.setBrush(QColor(0xfc, 0xfb, 0xf7));
        p.drawRoundedRect(box, 8, 8);
        const double sumWidth = std::min(150.0, cardHeight * 1.45);
        PaintColumnSum(p, QRectF(box.left() + 6, box.top() + 6, sumWidth, box.height() - 12), m.Example);
        const QRectF text = box.adjusted(sumWidth + 14, 6, -8, -6);
        p.setPen(kInk);
        p.setFont(Font(12, true));
        const QString title = Text(m.Title.empty() ? m.Code : m.Title);
        QRectF used;
        // used comes back as the rectangle the wrapped title took, so the count below starts under
        // it however many lines it needed.
        p.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, title, &used);
        double at = used.bottom() + 3;
        const TrendLayout trend = LayOutTrend(s, m);
        p.setFont(Font(12));
        p.setPen(kLineColour.darker(130));
        const QString count = Text(CountText(m.Count));
        p.drawText(QRectF(text.left(), at, text.width(), 16), Qt::AlignLeft | Qt::AlignVCenter, count);
        const double countWidth = QFontMetricsF(p.font()).horizontalAdvance(count) + 8;
        // A single week has nothing to be compared with, so the count stands alone. Otherwise the
        // bars take what the count leaves of the line, up to 120.
        if (trend.Counts.size() > 1)
            PaintTrend(p, QRectF(text.left() + countWidth, at + 1, std::min(text.width() - countWidth, 120.0), 14),
                       trend);
        at += 19;
        p.setPen(kSoftInk);
        p.setFont(Font(11));
        p.drawText(QRectF(text.left(), at, text.width(), text.bottom() - at),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, Text(m.Example.Note));
    }
    p.restore();
}

}  // namespace pomurako::kiroku
