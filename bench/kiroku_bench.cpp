// Time of the きろく window over 100,000 records, offscreen: from making
// the window to its first painted chart, each span (the term and all of
// them drawn by weeks), a change of child, a reload as when a drill wrote
// a record, the CSV export's bytes and the one-page PDF.
// Then the same window opened over a record store of 100,000 records on
// the disk, as `pomurako --kiroku` opens it.
// Usage: kiroku_bench [ROUNDS]. Each figure is the median over the rounds.

#include "behaviour/tests/fake_ports.h"
#include "kiroku/kiroku_window.h"
#include "kiroku/tests/fake_source.h"
#include "store/kiroku_source.h"
#include "store/record_store.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPrinter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace pomurako;

// Notes the first paint of a widget.
class PaintWatch final : public QObject {
public:
    // Set by the filter and polled by the waiting loops. Nothing sets it back, so each window
    // needs a watch of its own.
    bool painted = false;

protected:
    // Returning false lets the event go on to the widget. The filter sees the paint before the
    // widget draws, but the loop looks at the flag only after processEvents has returned, when
    // that paint is done.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) painted = true;
        return false;
    }
};

// Sorts its own copy, so the caller's order stays. It needs at least one value, and for an even
// count takes the upper of the middle two: 1, 2, 3, 4 gives v[2], which is 3.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication is made, since the platform plugin is chosen in its
    // constructor.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // At least one round runs even for 0 or a word that is no number, so Median never gets an
    // empty list.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    // A fixed day, shared by the clock and the sample rows, keeps the spans over the same dates on
    // every run.
    const std::string today = "2026-12-16";
    testing::FakeClock clock;
    clock.time = today + "T18:00:00+09:00";
    testing::AnsweringDialogs dialogs;
    // The folder and what is in it are removed when this object goes, so it has to outlive the
    // store and the windows opened on its files.
    QTemporaryDir dir;
    dialogs.savePath = dir.filePath("report.pdf");

    struct Case {
        const char* name;
        std::vector<std::string> children;
    };
    for (const Case& c : {Case{"one child, 100000 rows", {"はな"}},
                          Case{"three children, 100000 rows", {"はな", "たろう", ""}}}) {
        testing::FakeSource source;
        source.rows = testing::SampleRows(100000, today, c.children, 730);
        // Keyed by the step's label. The labels pushed in the round and those in the printing list
        // must match to the letter, or Median is handed an empty vector.
        std::map<std::string, std::vector<double>> ms;
        for (int round = 0; round < rounds; ++round) {
            QElapsedTimer t;
            t.start();
            const std::vector<KirokuRow> rows = source.Rows(c.children.front());
            ms["the fake source's Rows()"].push_back(t.nsecsElapsed() / 1e6);
            t.restart();
            const KirokuSummary summary = Summarise(rows, today, Span::Week);
            ms["Summarise, one child"].push_back(t.nsecsElapsed() / 1e6);
            // Looking at the result keeps the timed call from being dropped as dead code.
            if (summary.Problems < 0) return 1;
            t.restart();
            const KirokuSummary weekly = Summarise(rows, today, Span::All);
            ms["Summarise all, by weeks"].push_back(t.nsecsElapsed() / 1e6);
            // The label says "by weeks", so the run stops if the summary of all records was not
            // made weekly.
            if (!weekly.Weekly) return 1;

            t.restart();
            kiroku::KirokuWindow window(source, clock, dialogs);
            ms["make the window"].push_back(t.nsecsElapsed() / 1e6);
            PaintWatch watch;
            // The pointer is used unchecked, so the window must have a child widget named "chart".
            // The watch is declared after the window and goes first; Qt then takes it off the
            // chart's filters by itself.
            window.findChild<QWidget*>(QStringLiteral("chart"))->installEventFilter(&watch);
            window.show();
            while (!watch.painted) QApplication::processEvents();
            // The timer was not restarted after the window was made, so this figure contains that
            // step as well.
            ms["to the first painted chart"].push_back(t.nsecsElapsed() / 1e6);

            t.restart();
            window.ChooseSpan(Span::FourWeeks);
            // repaint() draws before it returns, where update() would only queue a paint, so the
            // drawing falls inside the measured time.
            window.repaint();
            ms["span 4 weeks, painted"].push_back(t.nsecsElapsed() / 1e6);

            t.restart();
            window.ChooseSpan(Span::Term);
            window.repaint();
            ms["span term (weeks), painted"].push_back(t.nsecsElapsed() / 1e6);

            t.restart();
            window.ChooseSpan(Span::All);
            window.repaint();
            ms["span All (weeks), painted"].push_back(t.nsecsElapsed() / 1e6);

            t.restart();
            window.Refresh();
            window.repaint();
            ms["reload on a new record"].push_back(t.nsecsElapsed() / 1e6);

            t.restart();
            // Picks the last entry of the window's own list of children.
            window.ChooseChild(static_cast<int>(window.Children().size()) - 1);
            window.repaint();
            ms["change of child, painted"].push_back(t.nsecsElapsed() / 1e6);

            t.restart();
            const std::string csv = Csv(source.AllRows());
            ms["CSV bytes of every row"].push_back(t.nsecsElapsed() / 1e6);
            // 100,000 rows with at least a line end each cannot take fewer bytes than this, so a
            // shorter text means rows are absent.
            if (csv.size() < 100000) return 1;

            t.restart();
            window.SavePdf();
            ms["one-page PDF"].push_back(t.nsecsElapsed() / 1e6);
        }
        std::printf("%s (%d rounds, median ms):\n", c.name, rounds);
        // Listed by hand to print in the order the steps ran; going through the map would sort
        // them by label.
        for (const char* step :
             {"the fake source's Rows()", "Summarise, one child", "Summarise all, by weeks", "make the window",
              "to the first painted chart", "span 4 weeks, painted", "span term (weeks), painted",
              "span All (weeks), painted", "reload on a new record", "change of child, painted",
              "CSV bytes of every row", "one-page PDF"})
            std::printf("  %-28s %8.1f\n", step, Median(ms[step]));
    }

    // The real store: opened afresh each round, as the program opens it.
    const std::filesystem::path file = dir.filePath("records.sqlite3").toStdString();
    {
        // The block closes this store before the timed rounds, so each of them opens the file with
        // no other store object on it.
        RecordStore fill(file);
        QElapsedTimer t;
        t.start();
        for (const KirokuRow& r : testing::SampleRows(100000, today, {"はな"}, 730))
            if (!fill.Add(r)) return 1;
        std::printf("filled a store with 100000 records in %.1f s\n", t.nsecsElapsed() / 1e9);
    }
    std::vector<double> open;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer t;
        t.start();
        // Store, source and window refer to one another in this order, so they must be declared in
        // it and are destroyed in reverse. The time is taken before that, and closing is not part
        // of it.
        RecordStore store(file);
        StoreKirokuSource source(store);
        kiroku::KirokuWindow window(source, clock, dialogs);
        PaintWatch watch;
        window.findChild<QWidget*>(QStringLiteral("chart"))->installEventFilter(&watch);
        window.show();
        while (!watch.painted) QApplication::processEvents();
        open.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("record store on disk, one child, 100000 rows (%d rounds, median ms):\n", rounds);
    std::printf("  %-28s %8.1f   (aim: under 300)\n", "open the store, first paint", Median(open));
    return 0;
}
