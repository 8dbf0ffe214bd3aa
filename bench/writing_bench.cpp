// Writing by hand on the practice window, offscreen: the time from the end
// of the pause after the finger's lift (the Timer's time-out) to the digit
// shown in the square, painted, for every drawing of the repository's
// corpus written on the ones square by raw touch events as the shell
// forwards them. Also the recogniser's share of it (ReadDigit alone), and
// the ink drawn at a move while writing.
// Usage: writing_bench [ASSET_DIR]; the asset folder (default: the build's
// bin folder) becomes the current directory, as for the program.

#include "behaviour/writing.h"
#include "engine/engine.h"
#include "handwriting/tests/stroke_synth.h"
#include "handwriting/zinnia_recogniser.h"
#include "bench/window_rig.h"
#include "platform/services.h"
#include "practice/form1.h"

#include <QApplication>
#include <QDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <vector>

namespace {

using namespace pomurako;
using Steady = std::chrono::steady_clock;

[[noreturn]] void Fail(const char* what) { bench::Fail("writing_bench", what); }

double Millis(Steady::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void Report(const std::string& name, std::vector<double> ms)
{
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    auto at = [&ms](double q) { return ms[static_cast<std::size_t>(q * static_cast<double>(ms.size() - 1))]; };
    std::printf("%-40s median %7.2f ms   p90 %7.2f   max %7.2f   (n=%zu)\n", name.c_str(), at(0.5), at(0.9),
                ms.back(), ms.size());
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString assets = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(POMURAKO_ASSET_DIR);
    if (!QDir::setCurrent(assets)) Fail("cannot enter the asset folder");
    std::ifstream corpusFile(POMURAKO_DIGITS_CORPUS);
    const std::vector<handwriting::Sample> corpus = handwriting::ReadCorpus(corpusFile);
    if (corpus.empty()) Fail("no corpus");

    const handwriting::ZinniaRecogniser recogniser;
    if (!recogniser.Ready()) Fail(recogniser.Error().c_str());
    NoRecords records;
    bench::PracticeRig rig("writing_bench", records, &recogniser);
    TForm1& form = rig.form;
    form.Behaviour().Click(Control::SpeedButton1);
    QApplication::processEvents();

    const QRect square(form.Edit12->mapTo(&form, QPoint(0, 0)), form.Edit12->size());
    const double side = std::min(square.width(), square.height());
    RawInput& input = form.Input();
    std::map<std::string, std::vector<double>> shown;
    std::vector<double> read, ink;
    for (const handwriting::Sample& sample : corpus) {
        const double scale = side / handwriting::kCorpusSide;
        Drawing own{static_cast<double>(square.width()), static_cast<double>(square.height()), {}};
        for (const Stroke& s : sample.drawing.strokes) {
            Stroke& o = own.strokes.emplace_back();
            for (const InkPoint& p : s) o.push_back({p.x * scale, p.y * scale});
        }
        for (const Stroke& s : own.strokes) {
            for (std::size_t i = 0; i < s.size(); ++i) {
                PointerEvent e;
                e.phase = i == 0 ? PointerPhase::Down : i + 1 == s.size() ? PointerPhase::Up : PointerPhase::Move;
                e.by = Pointing::Touch;
                // The first press lands on the square; the rest go to it as the toolkit keeps the finger there.
                e.on = e.over = Control::Edit12;
                e.at = {square.left() + s[i].x, square.top() + s[i].y};
                const auto t0 = Steady::now();
                input.Pointer(e);
                if (e.phase == PointerPhase::Move) {
                    QApplication::processEvents();
                    ink.push_back(Millis(Steady::now() - t0));
                }
            }
        }
        form.Edit12->setText({});
        QApplication::processEvents();
        const auto t0 = Steady::now();
        input.TimerDue();  // the pause has run out
        QApplication::processEvents();  // painted
        const double ms = Millis(Steady::now() - t0);
        const Reading r = ReadDigit(recogniser, own);
        const char* kind = r.kind == Reading::Kind::Digit ? "digit shown" : r.kind == Reading::Kind::Choice ? "two digits offered" : "nothing read";
        shown[std::string("lift+pause -> ") + kind].push_back(ms);
        shown["lift+pause -> anything shown"].push_back(ms);
        const auto r0 = Steady::now();
        (void)ReadDigit(recogniser, own);
        read.push_back(Millis(Steady::now() - r0));
        if (r.kind == Reading::Kind::Choice) input.PickDigit(r.digit);
    }
    std::printf("Writing on the ones square, %zu drawings of the corpus, offscreen, pause %d ms not counted\n",
                corpus.size(), kWritePauseMs);
    for (const auto& [name, ms] : shown) Report(name, ms);
    Report("of it, ReadDigit alone", read);
    Report("a move while writing, ink painted", ink);
    // Where the two digits stand: a phone on its side has no free place
    // next to an answer square, and the nearest free one is searched for.
    for (Arrangement a : {Arrangement::Window, Arrangement::PhonePortrait, Arrangement::PhoneLandscape}) {
        std::vector<double> placed;
        for (int round = 0; round < 20; ++round)
            for (int k = 1; k <= 4; ++k) {
                const auto t0 = Steady::now();
                const auto places = OfferButtons(role::AnswerSquare(k), a);
                placed.push_back(Millis(Steady::now() - t0));
                if (places[0].width != kOfferSide) Fail("an offered digit of the wrong size");
            }
        const char* name[] = {"window", "phone upright", "phone on its side"};
        Report(std::string("OfferButtons, answer squares, ") + name[static_cast<int>(a)], placed);
    }
    return 0;
}
