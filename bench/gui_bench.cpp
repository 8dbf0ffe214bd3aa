// Time of the practice window's big-button handlers, offscreen:
//   posing a four-digit addition (mascot, sign and 4 + 4 digit pictures, all
//   read from their files), a wrong judgement and a right judgement.
// Usage: pomurako_gui_bench [ASSET_DIR] [ROUNDS]; the asset folder (default:
// the build's bin folder) becomes the current directory, as for the program.
// Any error box aborts the run: a figure from a failed load would be a lie.
// The rounds run twice: with no records kept, and with each judgement
// committed to a record store in a fresh folder, as the program keeps them.

#include "behaviour/kiroku.h"
#include "engine/engine.h"
#include "bench/window_rig.h"
#include "platform/services.h"
#include "practice/form1.h"
#include "store/record_store.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <iostream>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace pomurako;
using Clock = std::chrono::steady_clock;

[[noreturn]] void Fail(const char* what) { bench::Fail("gui_bench", what); }

// Called outside the timed sections, so the checks add nothing to the figures.
void Expect(bool ok, const char* what)
{
    if (!ok) Fail(what);
}

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// Takes its own copy because it sorts, which would otherwise lose the order of the rounds. The
// list must not be empty.
void Report(const char* name, std::vector<double> us)
{
    std::sort(us.begin(), us.end());
    // The position is cut down to a whole index: with 300 values the median is index 149, p10
    // index 29 and p90 index 269.
    auto at = [&us](double q) { return us[static_cast<std::size_t>(q * static_cast<double>(us.size() - 1))]; };
    std::printf("%-34s median %8.1f us   p10 %8.1f   p90 %8.1f   max %8.1f   (n=%zu)\n", name, at(0.5), at(0.1),
                at(0.9), us.back(), us.size());
}

template <typename F>
double Timed(F&& f)
{
    const auto start = Clock::now();
    f();
    return Micros(Clock::now() - start);
}

// Microseconds, one entry per measured round in each list, so equal indices belong to the same
// round.
struct Figures {
    std::vector<double> pose, paint, wrong, right;
};

// With an even count this takes the upper of the two middle values, so index 150 of 300, one above
// the one Report prints.
double Median(std::vector<double> us)
{
    std::sort(us.begin(), us.end());
    return us[us.size() / 2];
}

// Runs the same cycle each round on a window of its own: pose, judge the empty answer, fill in the
// digits, judge again. That makes two judgements a round, warm-up included, which main relies on
// when it counts the stored rows.
Figures Play(Records& records, int rounds, int warmUp)
{
    bench::PracticeRig rig("gui_bench", records);
    ExerciseState& state = rig.state;
    TForm1& form = rig.form;

    // The upper number's four boxes, then the lower number's, in the same order as digitNames;
    // together they must show 1234 + 4321.
    platform::ImageBox* const digits[] = {form.Image1, form.Image2, form.Image3, form.Image4,
                                          form.Image6, form.Image7, form.Image8, form.Image9};
    const char* const digitNames[] = {"n1.bmp", "n2.bmp", "n3.bmp", "n4.bmp", "n4.bmp", "n3.bmp", "n2.bmp", "n1.bmp"};
    PracticeBehaviour& behaviour = form.Behaviour();
    // The handler for answer place k sits at k - 1, from the thousands to the ones.
    void (PracticeBehaviour::*const dropOn[])() = {&PracticeBehaviour::Edit9MouseMove, &PracticeBehaviour::Edit10MouseMove,
                                                   &PracticeBehaviour::Edit11MouseMove, &PracticeBehaviour::Edit12MouseMove};
    // One button does everything: what a click does depends on the round's state, so the three
    // timed clicks below must stay in this order.
    auto bigButton = [&] { platform::RunGuarded(rig.errors, [&] { behaviour.SpeedButton1Click(); }); };

    Figures f;
    for (int i = 0; i < warmUp + rounds; ++i) {
        const double tPose = Timed(bigButton);
        Expect(state.RoundState == ROUND_POSED, "the big button did not pose");
        for (std::size_t k = 0; k < 8; ++k)
            Expect(digits[k]->isVisibleTo(&form) && digits[k]->PictureName() == QLatin1String(digitNames[k]),
                   "a digit picture of 1234 + 4321 is missing");
        Expect(form.Image5->PictureName() == QLatin1String("plus.bmp"), "no plus sign");
        Expect(form.Image10->PictureName() == QLatin1String("mascot.bmp"), "no mascot");
        // Posing only leaves the window waiting to be redrawn; the drawing is done here and timed
        // apart from the handler.
        const double tPaint = Timed([] { QApplication::processEvents(); });

        // An untouched problem is judged wrong.
        const double tWrong = Timed(bigButton);
        Expect(state.RoundState == ROUND_WRONG && form.Image10->PictureName() == QLatin1String("batu1.bmp"),
               "an untouched problem was not judged wrong");
        // Clears the pending redraw now, so that it can't leak into the next timed click.
        QApplication::processEvents();

        // Carry the right digits onto the squares, then judge again.
        for (std::int32_t k = 1; k <= 4; ++k) {
            // Sets the held digit directly, as if a tile had been picked up, and lets the window's
            // own handler put it down.
            state.HeldTile = state.AnswerDigits[k];
            (behaviour.*dropOn[k - 1])();
        }
        const double tRight = Timed(bigButton);
        Expect(state.RoundState == ROUND_READY && form.Image10->PictureName() == QLatin1String("maru1.bmp"),
               "the right answer 5555 was not judged right");
        QApplication::processEvents();

        // Warm-up rounds go through every check and are only left out of the figures.
        if (i < warmUp) continue;
        f.pose.push_back(tPose);
        f.paint.push_back(tPaint);
        f.wrong.push_back(tWrong);
        f.right.push_back(tRight);
    }

    return f;
}

}  // namespace

int main(int argc, char** argv)
{
    // Must be set before the QApplication is built, which is when Qt picks its platform. A
    // platform already chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);

    const QString assets = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(POMURAKO_ASSET_DIR);
    // At least one round, even for text that is no number, because Report and Median need a value
    // to pick.
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 300;
    const int warmUp = 20;
    Expect(QDir::setCurrent(assets), "cannot enter the asset folder");

    NoRecords none;
    const Figures bare = Play(none, rounds, warmUp);
    // Declared before the store, so it is destroyed after it: the folder is removed only once the
    // store is gone.
    QTemporaryDir folder;
    Expect(folder.isValid(), "no temporary folder");
    RecordStore store(folder.filePath(QStringLiteral("records.sqlite3")).toStdString());
    StoreRecords kept(store, MakeRow, std::cerr);
    const Figures recorded = Play(kept, rounds, warmUp);
    // Two judgements for every round, warm-up included: 640 rows for the default 300 rounds.
    Expect(store.AllRows().size() == static_cast<std::size_t>(2 * (warmUp + rounds)), "a record was not kept");

    std::printf("practice window handlers, %d rounds after %d warm-up rounds, pictures from %s\n", rounds, warmUp,
                qPrintable(QDir::currentPath()));
    Report("pose (10 picture loads)", bare.pose);
    Report("judge, wrong (batu1.bmp)", bare.wrong);
    Report("judge, right (maru1.bmp)", bare.right);
    Report("repaint after posing (offscreen)", bare.paint);
    std::printf("with each judgement committed to %s:\n", store.File().c_str());
    Report("judge, wrong, recorded", recorded.wrong);
    Report("judge, right, recorded", recorded.right);
    // Compares medians, so a few slow commits hardly move the figure. The targets are printed for
    // the reader and don't affect the exit code.
    std::printf("recording adds to the median judgement: wrong %+.1f us, right %+.1f us (target: under 1000 us)\n",
                Median(recorded.wrong) - Median(bare.wrong), Median(recorded.right) - Median(bare.right));
    std::printf("target: pose and judge under 2000 us each\n");
    return 0;
}
