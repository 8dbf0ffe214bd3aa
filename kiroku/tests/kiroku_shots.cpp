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

#include <cstdio>

using namespace pomurako;

namespace {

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
    const std::string today = "2026-12-16";
    testing::FakeClock clock;
    clock.time = today + "T18:00:00+09:00";
    testing::AnsweringDialogs dialogs;

    testing::FakeSource source;
    source.rows = testing::SampleRows(100000, today, {"はな", "たろう", ""});
    {
        kiroku::KirokuWindow w(source, clock, dialogs);
        w.show();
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
        const kiroku::Report report{.child = w.Child(), .span = Span::FourWeeks, .today = today, .summary = &w.Summary()};
        QImage page(794, 1123, QImage::Format_RGB32);  // A4 at 96 per inch
        page.fill(Qt::white);
        QPainter p(&page);
        kiroku::PaintReportPage(p, QSizeF(page.size()), report);
        p.end();
        page.save(out + "/report.png");
        std::printf("%s\n", qPrintable(out + "/report.png"));
    }
    testing::FakeSource few;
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
