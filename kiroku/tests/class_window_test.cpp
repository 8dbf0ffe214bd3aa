// The class window offscreen, over three files a teacher collected: はな's
// from a tablet and from a desktop (sharing a day's rows), and たろう's with
// a line cut short.
#include "behaviour/tests/fake_ports.h"
#include "fake_source.h"
#include "kiroku/class_window.h"
#include "kiroku/kiroku_window.h"
#include "kiroku/painting.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPdfWriter>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace pomurako {
namespace {

using kiroku::ClassWindow;
using kiroku::Text;

// The folder comes from a macro that the build must define as a string literal. kPaths is built
// from kFiles, so it has to stay below it.
const QString kFiles = QStringLiteral(POMURAKO_CLASS_FILES);
const QStringList kPaths = {kFiles + "/hana-tablet.csv", kFiles + "/hana-desktop.csv", kFiles + "/taro.csv"};

// A file that cannot be opened gives an empty array, so the checks on its content fail instead of
// the test crashing.
QByteArray Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Reads the cells from top to bottom as the grid shows them, so the result follows the current
// sorting. Each cell needs an item, even a blank one, because item() returns null for a cell
// without one.
QStringList Column(QTableWidget* grid, int column)
{
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r) out << grid->item(r, column)->text();
    return out;
}

// Qt Test runs each private slot as a test of its own, and each builds its own window and dialogs.
// The dialogs are declared before the window so that they outlive it. Widgets are looked up by
// object name, so renaming one in the window breaks these tests.
class ClassWindowTest : public QObject {
    Q_OBJECT
private slots:
    void mergesThreeFilesIntoOneTable()
    {
        testing::AnsweringDialogs dialogs;
        ClassWindow w(kiroku::ReadClassFiles(kPaths), "2026-12-17", dialogs);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("クラスのきろく"));
        // Repeated rows are already left out of the 15. Rows are not problems: the table's problem
        // counts below add up to 2 + 3 + 7 = 12.
        QCOMPARE(w.Merged().Rows.size(), std::size_t{15});
        QCOMPARE(w.Merged().Repeated, 3);
        auto* grid = w.findChild<QTableWidget*>(QStringLiteral("class-table"));
        QCOMPARE(grid->columnCount(), 7);  // name, problems, percent, time, three kinds
        QCOMPARE(grid->horizontalHeaderItem(4)->text(), QStringLiteral("くり上がりの1"));
        QCOMPARE(Column(grid, 0), (QStringList{"+ken", "たろう", "はな"}));  // the guarded name as it was
        QCOMPARE(Column(grid, 1), (QStringList{"2もん", "3もん", "7もん"}));
        // Shares rounded to whole percents: 1 of 2, 1 of 3 and 3 of 7, which is 42.9 and shows as
        // 43.
        QCOMPARE(Column(grid, 2), (QStringList{"50%", "33%", "43%"}));
        // A child without this kind of mistake has a blank cell, not a 0.
        QCOMPARE(Column(grid, 5), (QStringList{"", "", "3"}));  // borrow-no-decrement: はな's three, once each

        const QString notice = w.findChild<QLabel*>(QStringLiteral("notice"))->text();
        QVERIFY2(notice.contains(QStringLiteral("「taro.csv」の 5 行目を読みとばしました")), qPrintable(notice));
        QVERIFY(notice.contains(QStringLiteral("ほかのファイルと同じ 3 行は、1回だけ数えました。")));
        const QString help = w.findChild<QLabel*>(QStringLiteral("help"))->text();
        QCOMPARE(help, QStringLiteral("くり上がりの1：たろう（2）\n"
                                      "かりた位をへらさない：はな（3）\n"
                                      "うっかりミス：+ken（1）、はな（1）"));

        // A click on a header sorts by it, the largest first; again, the other way.
        QHeaderView* header = grid->horizontalHeader();
        // The click goes to the header's viewport, which is the widget that receives the mouse, at
        // the middle of the section and clear of the edges that resize it.
        const auto click = [&](int section) {
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                                     header->height() / 2));
        };
        click(2);
        // Largest first: 50, 43, 33. The second click on the same header turns this round.
        QCOMPARE(Column(grid, 0), (QStringList{"+ken", "はな", "たろう"}));
        QCOMPARE(header->sortIndicatorSection(), 2);
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
        click(2);
        QCOMPARE(Column(grid, 0), (QStringList{"たろう", "はな", "+ken"}));
        // A newly chosen column starts with the largest again, although the last sort was
        // ascending: 7, 3, 2.
        click(1);
        QCOMPARE(Column(grid, 0), (QStringList{"はな", "たろう", "+ken"}));
    }

    void exportsOneCsvAndOnePage()
    {
        testing::AnsweringDialogs dialogs;
        ClassWindow w(kiroku::ReadClassFiles(kPaths), "2026-12-17", dialogs);
        w.show();
        QTemporaryDir dir;
        // Set after the window was built, and still seen by it, since the window works with this
        // same object.
        dialogs.savePath = dir.filePath("class.csv");
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("export")), Qt::LeftButton);
        QCOMPARE(dialogs.suggestions, QStringList{QStringLiteral("pomurako-kiroku-class-2026-12-17.csv")});
        const QByteArray csv = Read(dialogs.savePath);
        const std::string want = Csv(w.Merged().Rows);
        // The file has to match Csv() byte for byte, so a changed line ending or an added byte
        // order mark would fail here.
        QCOMPARE(csv, QByteArray(want.data(), static_cast<qsizetype>(want.size())));
        QVERIFY(csv.startsWith(QByteArray::fromStdString(CsvHeader())));
        // The file keeps the apostrophe before the plus sign, while the table shows the name
        // without it. Reading the file again below must take it off, or the rows would not compare
        // equal.
        QVERIFY(csv.contains(",\"'+ken\",add,"));  // still guarded
        // Read again, the merged file is the same class.
        const MergedRows again = MergeCsvFiles(kiroku::ReadClassFiles({dialogs.savePath}));
        QCOMPARE(again.Rows.size(), w.Merged().Rows.size());
        QVERIFY(again.Rows == w.Merged().Rows);

        dialogs.savePath = dir.filePath("class.pdf");
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("pdf")), Qt::LeftButton);
        const QByteArray pdf = Read(dialogs.savePath);
        QVERIFY(pdf.startsWith("%PDF"));
        // The character after Page matters: the page tree's "/Type /Pages" contains the same text
        // and must not be counted.
        QCOMPARE(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 1);
        // With this path set, the dialogs turn the printer into a PDF file, so printing is tested
        // without a printer.
        dialogs.printPath = dir.filePath("printed.pdf");
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("print")), Qt::LeftButton);
        QVERIFY(Read(dialogs.printPath).startsWith("%PDF"));
    }

    void forFortyChildrenThePageStaysOne()
    {
        // 40 children, every kind: all on the one page, scaled to fit.
        std::vector<CsvFile> files;
        for (int c = 0; c < 40; ++c) {
            const std::string child = "こども" + std::to_string(c);
            // 200 rows for one child hold 40 mistakes, enough to reach all five samples, spread
            // over the 30 days up to the given date.
            files.push_back({child + ".csv", Csv(testing::SampleRows(200, "2026-12-17", {child}, 30)), ""});
        }
        testing::AnsweringDialogs dialogs;
        ClassWindow w(files, "2026-12-17", dialogs);
        QCOMPARE(w.Table().Rows.size(), std::size_t{40});
        QTemporaryDir dir;
        QPdfWriter pdf(dir.filePath("forty.pdf"));
        QVERIFY(kiroku::PaintClassReport(pdf, w.Table(), "x", "2026-12-17"));
        // The file is read while pdf is still in scope, so PaintClassReport must have ended its
        // painting by the time it returns.
        const QByteArray bytes = Read(dir.filePath("forty.pdf"));
        QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 1);
    }

    void unreadableFilesAreNamed()
    {
        QTemporaryDir dir;
        testing::AnsweringDialogs dialogs;
        // The missing file comes first and must not keep the second from being read. taro.csv
        // alone gives two children, so a file may hold more than one.
        ClassWindow w(kiroku::ReadClassFiles({dir.filePath("missing.csv"), kPaths[2]}), "2026-12-17", dialogs);
        const QString notice = w.findChild<QLabel*>(QStringLiteral("notice"))->text();
        QVERIFY2(notice.startsWith(QStringLiteral("「missing.csv」を読めませんでした（ひらけないファイルです）。")),
                 qPrintable(notice));
        QCOMPARE(w.Table().Rows.size(), std::size_t{2});
    }

    void theKirokuViewOpensIt()
    {
        testing::FakeSource source;
        testing::FakeClock clock;
        clock.time = "2026-12-17T18:00:00+09:00";
        testing::AnsweringDialogs dialogs;
        kiroku::KirokuWindow view(source, clock, dialogs);
        view.show();
        auto* button = view.findChild<QPushButton*>(QStringLiteral("class"));
        // The source has no rows at this point, and the button must work all the same.
        QVERIFY(button->isEnabled());  // a teacher's computer may keep no records of its own
        QTest::mouseClick(button, Qt::LeftButton);  // cancelled: nothing opens
        QVERIFY(view.findChildren<ClassWindow*>().isEmpty());
        dialogs.openPaths = kPaths;
        QTest::mouseClick(button, Qt::LeftButton);
        // The class window is found as a child of the view, so the view owns it, and isWindow()
        // checks that it is still a window of its own.
        const QList<ClassWindow*> opened = view.findChildren<ClassWindow*>();
        QCOMPARE(opened.size(), 1);
        QVERIFY(opened[0]->isWindow());
        QCOMPARE(opened[0]->Table().Rows.size(), std::size_t{3});
    }
};

}  // namespace
}  // namespace pomurako

// Supplies main() with the application object that the widgets need. The moc file included after
// it holds the code for Q_OBJECT, which a class declared in a .cpp file needs there.
QTEST_MAIN(pomurako::ClassWindowTest)
#include "class_window_test.moc"
