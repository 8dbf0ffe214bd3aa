// Time of the class view over 40 children × 2,000 records each, offscreen:
// reading and merging the 40 CSV files with the table made (the rules
// alone), the window from its files to its first paint, a sort by each
// column (a click on its header, drawn again), and the one-page PDF.
// Usage: class_bench [ROUNDS]. Each figure is the median over the rounds.

#include "behaviour/class_view.h"
#include "kiroku/class_window.h"
#include "kiroku/tests/fake_source.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QPdfWriter>
#include <QTableWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <vector>

namespace {

using namespace pomurako;

double Median(std::vector<double> xs)
{
    std::sort(xs.begin(), xs.end());
    return xs[xs.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::vector<CsvFile> files;
    std::size_t bytes = 0;
    for (int c = 0; c < 40; ++c) {
        const std::string child = "こども" + std::to_string(c + 1);
        files.push_back({child + ".csv", Csv(testing::SampleRows(2000, "2026-12-17", {child}, 120)), ""});
        bytes += files.back().Text.size();
    }
    // Each child's tablet and desktop share a tenth of the rows.
    for (int c = 0; c < 40; c += 4) {
        const std::string& text = files[static_cast<std::size_t>(c)].Text;
        files.push_back({"copy.csv", text.substr(0, text.size() / 10 / 2 * 2), ""});
    }
    std::printf("class: %zu files, %.1f MB, 40 children x 2,000 records\n", files.size(), bytes / 1e6);

    testing::AnsweringDialogs dialogs;
    std::vector<double> rules, rulesCpu, open, sort, pdf;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        const std::clock_t cpu = std::clock();
        const MergedRows merged = MergeCsvFiles(files);
        const ClassTable table = MakeClassTable(merged.Rows, "2026-12-17");
        rules.push_back(t.nsecsElapsed() / 1e6);
        rulesCpu.push_back(static_cast<double>(std::clock() - cpu) * 1000.0 / CLOCKS_PER_SEC);
        if (table.Rows.size() != 40) return 1;

        t.restart();
        kiroku::ClassWindow w(files, "2026-12-17", dialogs);
        w.show();
        w.repaint();
        QApplication::processEvents();
        open.push_back(t.nsecsElapsed() / 1e6);

        auto* grid = w.findChild<QTableWidget*>(QStringLiteral("class-table"));
        t.restart();
        for (int column = 0; column < grid->columnCount(); ++column) {
            w.SortBy(column);
            grid->viewport()->repaint();
        }
        sort.push_back(t.nsecsElapsed() / 1e6 / grid->columnCount());

        QTemporaryDir dir;
        QPdfWriter writer(dir.filePath("class.pdf"));
        t.restart();
        kiroku::PaintClassReport(writer, w.Table(), ClassSummaryLine(w.Table(), 50), "2026-12-17");
        pdf.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("read, merge and table (rules only): %8.1f ms (%.1f ms of CPU)\n", Median(rules), Median(rulesCpu));
    std::printf("window open to first paint:         %8.1f ms\n", Median(open));
    std::printf("sort by a column, drawn again:      %8.2f ms (mean over the columns)\n", Median(sort));
    std::printf("one-page PDF:                       %8.1f ms\n", Median(pdf));
    return 0;
}
