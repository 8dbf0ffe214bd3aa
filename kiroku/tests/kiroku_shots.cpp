// Pictures of the きろく window and its report for a person to look at,
// offscreen, over made-up records: kiroku_shots OUT_DIR.
#include "behaviour/tests/fake_ports.h"
#include "fake_source.h"
#include "kiroku/kiroku_window.h"
#include "kiroku/painting.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <chrono>
#include <cstdio>

using namespace pomurako;

namespace {

// grab() paints the widget into a pixmap, so the picture doesn't depend on what a screen shows.
// The suffix of path picks the image format.
void Save(QWidget& w, const QString& path)
{
    w.grab().save(path);
    std::printf("%s (%dx%d)\n", qPrintable(path), w.width(), w.height());
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/view-shots");
    QDir().mkpath(out);
    // One fixed day feeds the clock, the sample rows and the reports, so the pictures don't change
    // with the day they are made.
    const std::string today = "2026-12-16";
    testing::FakeClock clock;
    clock.time = today + "T18:00:00+09:00";
    testing::AnsweringDialogs dialogs;

    testing::FakeSource source;
    source.rows = testing::SampleRows(100000, today, {"はな", "たろう", ""});
    {
        kiroku::KirokuWindow w(source, clock, dialogs);
        w.show();
        // Handles the pending show and layout events, so that the grab sees the window laid out.
        QApplication::processEvents();
        Save(w, out + "/week.png");
        w.ChooseSpan(Span::FourWeeks);
        Save(w, out + "/month.png");
        w.ChooseSpan(Span::All);
        Save(w, out + "/all.png");
        w.resize(w.minimumSizeHint());
        QApplication::processEvents();
        Save(w, out + "/smallest.png");
        w.ChooseSpan(Span::FourWeeks);
        // The report only points at the window's summary. It has to be painted while w lives, and
        // its span must be the one chosen last, hence the return to FourWeeks above.
        const kiroku::Report report{.child = w.Child(), .span = Span::FourWeeks, .today = today, .summary = &w.Summary()};
        // 210 mm / 25.4 × 96 = 793.7 and 297 mm / 25.4 × 96 = 1122.5, both rounded up.
        QImage page(794, 1123, QImage::Format_RGB32);  // A4 at 96 per inch
        // A new QImage holds undefined pixels until it is filled.
        page.fill(Qt::white);
        QPainter p(&page);
        kiroku::PaintReportPage(p, QSizeF(page.size()), report);
        // The painter must let go of the image before it is saved.
        p.end();
        page.save(out + "/report.png");
        std::printf("%s\n", qPrintable(out + "/report.png"));
    }
    // Practice with gaps of days and weeks, and six kinds of mistake that
    // come and go, an extra carried 1 among them.
    testing::FakeSource gaps;
    {
        // Falls from 80 days ago (27 September) to today, so the rows are appended oldest first.
        const int daysAgo[] = {80, 79, 75, 60, 59, 58, 40, 26, 25, 20, 12, 6, 5, 2, 0};
        std::vector<KirokuRow> base = testing::SampleRows(60, today, {"はな"}, 1);
        KirokuRow extra = base[1];
        extra.Kind = "add";
        extra.Upper = 32;
        extra.Lower = 41;
        // 32 + 41 needs no carry (2 + 1 = 3, 3 + 4 = 7), so the answer is right and only the marks
        // are wrong.
        extra.Answer = 73;
        extra.Entered = 73;
        extra.Result = "right";
        extra.MarksRight = false;
        extra.Mistake = "marks-missing";
        extra.Column = "tens";
        extra.Note = "答えは正しいです。十のくらいの上の小さなマスに、いらない数字が書いてあります。";
        for (int d : daysAgo) {
            for (std::size_t i = 0; i < base.size(); ++i) {
                // With sixty rows a day, i = 4, 13, 22 … 58 makes seven extras a day, from 26 days
                // ago on.
                KirokuRow r = i % 9 == 4 && d < 30 ? extra : base[i];
                // Day 20 still has this mistake; days 12 to 0 don't.
                if (r.Mistake == "carry-dropped" && d < 20) continue;  // going away
                // Repeats the date in today, so the two must change together. Counting in sys_days
                // carries the subtraction across month ends.
                const auto date = std::chrono::sys_days{std::chrono::year{2026} / 12 / 16} - std::chrono::days{d};
                const std::chrono::year_month_day ymd{date};
                char time[64];
                // One row a minute: i = 0 gives 09:00 and i = 59 gives 09:59.
                std::snprintf(time, sizeof time, "%04d-%02u-%02uT%02zu:%02zu:00+09:00", static_cast<int>(ymd.year()),
                              static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), 9 + i / 60,
                              i % 60);
                r.Time = time;
                gaps.rows.push_back(r);
            }
        }
    }
    {
        kiroku::KirokuWindow w(gaps, clock, dialogs);
        w.show();
        w.ChooseSpan(Span::FourWeeks);
        QApplication::processEvents();
        Save(w, out + "/gaps-4weeks.png");
        w.ChooseSpan(Span::Term);
        QApplication::processEvents();
        Save(w, out + "/gaps-term.png");
        // Term matches the last ChooseSpan, which the summary was made for.
        const kiroku::Report report{.child = w.Child(), .span = Span::Term, .today = today, .summary = &w.Summary()};
        QImage page(794, 1123, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter p(&page);
        kiroku::PaintReportPage(p, QSizeF(page.size()), report);
        p.end();
        page.save(out + "/gaps-report.png");
        std::printf("%s\n", qPrintable(out + "/gaps-report.png"));
    }
    testing::FakeSource few;
    // A long name with tags in it, which should appear letter for letter.
    few.rows = testing::SampleRows(12, today, {"<b>とても ながい なまえの こども</b>"}, 3);
    few.problem = "きろくを保存できませんでした（ディスクがいっぱいです）。ドリルはそのままつづけられます。";
    {
        kiroku::KirokuWindow w(few, clock, dialogs);
        w.show();
        QApplication::processEvents();
        Save(w, out + "/few.png");
    }
    testing::FakeSource none;
    {
        kiroku::KirokuWindow w(none, clock, dialogs);
        w.show();
        QApplication::processEvents();
        Save(w, out + "/empty.png");
    }
    return 0;
}
