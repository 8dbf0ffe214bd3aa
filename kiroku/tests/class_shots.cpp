// Pictures of the class window and its printed page for a person to look
// at, offscreen, over the three test files: class_shots OUT_DIR.
#include "kiroku/class_window.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <cstdio>

int main(int argc, char** argv)
{
    using namespace pomurako;
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/class-shots");
    QDir().mkpath(out);
    const QString files = QStringLiteral(POMURAKO_CLASS_FILES);
    // Refuses whatever it is asked, so no dialog can stop the run. OpenFiles is not overridden, so
    // the base class has to supply it.
    struct NoDialogs final : kiroku::Dialogs {
        bool Confirm(QWidget*, const QString&) override { return false; }
        QString SaveFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
        bool ChoosePrinter(QWidget*, QPrinter&) override { return false; }
    } dialogs;
    kiroku::ClassWindow w(kiroku::ReadClassFiles({files + "/hana-tablet.csv", files + "/hana-desktop.csv",
                                                  files + "/taro.csv"}),
                          "2026-12-17", dialogs);
    w.show();
    // Handles the events that show() queued, so that the window is laid out before it is grabbed.
    app.processEvents();
    w.grab().save(out + "/class-window.png");
    // A whole A4 sheet at 96 per inch. The page of 703 × 1032 is moved in by 45, about half of the
    // 794 - 703 = 91 left over.
    QImage page(794, 1123, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        // The braces end the painter before the image is saved.
        QPainter p(&page);
        p.translate(45, 45);
        kiroku::PaintClassPage(p, QSizeF(703, 1032), w.Table(), ClassSummaryLine(w.Table(), 3), "2026-12-17");
    }
    page.save(out + "/class-page.png");
    std::printf("%s/class-window.png %s/class-page.png\n", qPrintable(out), qPrintable(out));
    return 0;
}
