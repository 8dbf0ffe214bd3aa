// Prints the time to draw the pictures the program draws at start-up.
#include "art/artwork.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <cstdio>
#include <functional>

namespace {

// Averages over kRuns calls. The widths are summed so that the result of each draw is used;
// divided by the runs, the sum prints as the picture's width, 81 for the rabbit.
void Measure(const char* what, const std::function<QImage()>& draw)
{
    constexpr int kRuns = 200;
    qint64 pixels = 0;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kRuns; ++i)
        pixels += draw().width();
    const double perCall = double(timer.nsecsElapsed()) / kRuns / 1e3;
    std::printf("%-20s %8.1f us per call (%lld)\n", what, perCall, static_cast<long long>(pixels / kRuns));
}

}  // namespace

int main(int argc, char* argv[])
{
    // Must come before the QGuiApplication, which chooses its platform plugin when constructed;
    // with offscreen the program runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    Measure("StartupRabbit", pomurako::art::StartupRabbit);
    for (int size : pomurako::art::kIconSizes) {
        // Kept in a variable because constData points into it while Measure runs.
        const QByteArray name = "ProgramIcon(" + QByteArray::number(size) + ")";
        Measure(name.constData(), [size] { return pomurako::art::ProgramIcon(size); });
    }
    return 0;
}
