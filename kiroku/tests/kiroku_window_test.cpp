// The きろく window offscreen, over a source in memory and dialogs the test
// answers.
#include "behaviour/tests/fake_ports.h"
#include "fake_source.h"
#include "kiroku/kiroku_window.h"
#include "kiroku/painting.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace pomurako {
namespace {

using kiroku::KirokuWindow;
using kiroku::Text;
using testing::AnsweringDialogs;
using testing::FakeClock;
using testing::FakeSource;

// A Wednesday. The clock, the sample rows and the expected counts all start from it, so the
// results don't depend on the real date.
const std::string kToday = "2026-12-16";

// A window with all it is given. A test fills source and dialogs first, calls Open, then works
// through Find and Click or the window's own methods. Rows changed after Open reach the view only
// when the window reads the source again.
struct Rig {
    Rig() { clock.time = kToday + "T18:00:00+09:00"; }
    // Builds the window over the current rows and waits until it is exposed, so that visibility
    // checks and grabs have something real to look at. Find and Click need this to have run.
    KirokuWindow& Open()
    {
        window = std::make_unique<KirokuWindow>(source, clock, dialogs);
        window->show();
        (void)QTest::qWaitForWindowExposed(window.get());
        return *window;
    }
    // Looks a widget up by object name and type together. The result is null when either doesn't
    // match, and the first match when several widgets share the name.
    template <typename T>
    T* Find(const char* name) const
    {
        return window->findChild<T*>(QString::fromLatin1(name));
    }
    // Sends a real press and release, so the test goes through the button's own signal and not
    // straight to the window's method.
    void Click(const char* name) { QTest::mouseClick(Find<QAbstractButton>(name), Qt::LeftButton); }

    FakeSource source;
    FakeClock clock;
    AnsweringDialogs dialogs;
    // Declared last so that it is destroyed first, while the source, clock and dialogs it was
    // built with still exist.
    std::unique_ptr<KirokuWindow> window;
};

// A file that can't be opened reads as empty, so a test expecting content fails at its own
// comparison.
QByteArray Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Pixels of a colour in a picture of the widget.
int CountColour(QWidget* w, const QColor& colour)
{
    // RGB32 pixels read back with full alpha, as an opaque colour's rgb() has, so whole values can
    // be compared. Only exact matches count: a blended edge pixel is left out, which is why
    // callers ask for more than 100 and not for an exact number.
    const QImage image = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour.rgb();
    return n;
}

// The count expected for one child, made by filtering the full rows here and summarising them
// afresh. It checks that the window picked the right rows and span; the arithmetic of Summarise
// itself is taken as given. The name is compared exactly, so "" selects only the rows without a
// name.
int Problems(const std::vector<KirokuRow>& all, const std::string& child, Span span)
{
    std::vector<KirokuRow> mine;
    for (const KirokuRow& r : all)
        if (r.Child == child) mine.push_back(r);
    return Summarise(mine, kToday, span).Problems;
}

// Qt Test runs the private slots one by one. Each test makes its own Rig, so no rows, answers or
// windows carry over and the order of the tests doesn't matter.
class KirokuWindowTest : public QObject {
    Q_OBJECT
private slots:
    void opensFriendlyOnAnEmptySource()
    {
        Rig rig;
        KirokuWindow& w = rig.Open();
        QCOMPARE(w.windowTitle(), QStringLiteral("ぽむらこ きろく"));
        QVERIFY(w.isWindow());
        auto* empty = rig.Find<QLabel>("empty");
        QVERIFY(empty->isVisible());
        QCOMPARE(empty->text(), QStringLiteral("まだきろくがありません。"));
        QVERIFY(!rig.Find<QWidget>("chart")->isVisible());
        // Each of these acts on records, so none may be pressed while there are none. The name is
        // passed on as the message to tell which one failed.
        for (const char* name : {"delete", "pdf", "print", "export"})
            QVERIFY2(!rig.Find<QPushButton>(name)->isEnabled(), name);
        QVERIFY(!rig.Find<QLabel>("problem")->isVisible());
        // Nothing to delete, nothing asked.
        w.DeleteChild();
        QVERIFY(rig.dialogs.questions.isEmpty());
        QVERIFY(rig.source.deleted.empty());
    }

    void drawsAHundredThousandRowsAndSwitchesChild()
    {
        Rig rig;
        rig.source.rows = testing::SampleRows(100000, kToday, {"はな", "たろう", ""});
        KirokuWindow& w = rig.Open();
        QCOMPARE(w.Children(), (std::vector<std::string>{"はな", "たろう", ""}));
        auto* list = rig.Find<QListWidget>("children");
        QCOMPARE(list->item(2)->text(), QStringLiteral("（なまえなし）"));
        QCOMPARE(w.Child(), std::string("はな"));
        QCOMPARE(rig.source.rowsCalls, 1);  // one child read, not every one
        QCOMPARE(w.Summary().Days.size(), std::size_t{3});  // Monday 14th to Wednesday 16th
        QCOMPARE(w.Summary().Problems, Problems(rig.source.rows, "はな", Span::Week));
        QVERIFY(w.Summary().Problems > 0);
        QVERIFY2(CountColour(rig.Find<QWidget>("chart"), kiroku::kBarColour) > 100, "no bars drawn");
        QVERIFY(!w.Summary().Mistakes.empty());
        QVERIFY(rig.Find<QWidget>("mistake")->isVisible());

        // Selecting a row in the list stands for the user's choice; the window has to follow the
        // list's signal.
        list->setCurrentRow(1);
        QCOMPARE(w.Child(), std::string("たろう"));
        QCOMPARE(w.Summary().Problems, Problems(rig.source.rows, "たろう", Span::Week));
        // The heading is also checked as its accessible name, so that a screen reader hears the
        // same child and span as the eye sees.
        QVERIFY(rig.Find<QLabel>("heading")->text().startsWith(QStringLiteral("たろう　今週")));
        QVERIFY(rig.Find<QLabel>("heading")->accessibleName().startsWith(QStringLiteral("たろう　今週")));

        rig.Click("span-3");  // ぜんぶ
        QCOMPARE(w.CurrentSpan(), Span::All);
        // Weekly doesn't shrink Days: the summary still holds one entry for each of the 400 days
        // while the flag is set.
        QCOMPARE(w.Summary().Days.size(), std::size_t{400});
        QVERIFY(w.Summary().Weekly);
        QCOMPARE(w.Summary().Problems, Problems(rig.source.rows, "たろう", Span::All));
        QVERIFY(CountColour(rig.Find<QWidget>("chart"), kiroku::kBarColour) > 100);
        QCOMPARE(rig.Find<QLabel>("total-0")->text(), Text(std::to_string(w.Summary().Problems) + "もん"));
    }

    // Every kind the child made has its card, not only the first few.
    void showsEveryKindOfMistake()
    {
        Rig rig;
        rig.source.rows = testing::SampleRows(2000, kToday, {"はな"}, 60);
        KirokuWindow& w = rig.Open();
        w.ChooseSpan(Span::FourWeeks);
        // Measured against the sample table itself, so a kind added there raises the expected
        // number here too.
        QCOMPARE(w.Summary().Mistakes.size(), std::size(testing::kSampleMistakes));
        int shown = 0;
        // All cards share one object name, so findChildren is needed to get every one. Adding
        // isVisible() counts only the shown cards; a card scrolled out of sight still counts as
        // visible in Qt.
        for (QWidget* card : w.findChildren<QWidget*>(QStringLiteral("mistake"))) shown += card->isVisible();
        QCOMPARE(shown, static_cast<int>(std::size(testing::kSampleMistakes)));
        // Four weeks: each card has its four weeks' counts.
        auto* weeks = w.findChild<QLabel*>(QStringLiteral("mistake-weeks"));
        QVERIFY(weeks->isVisible());
        // Four counts are joined by three separators.
        QVERIFY2(weeks->text().startsWith(QStringLiteral("週ごと: ")) && weeks->text().count(QStringLiteral("・")) == 3,
                 qPrintable(weeks->text()));
    }

    // A record written by a drill elsewhere shows without a click; the
    // child and the span stay as chosen.
    void reloadsWhenTheStoreChanges()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("records.sqlite3");
        // Append creates a missing file and lengthens an existing one, so the same helper serves
        // for a first write and for a later change.
        const auto write = [](const QString& path, const char* bytes) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::Append));
            f.write(bytes);
        };
        // The store exists before it is watched; the test after this one covers a store that
        // doesn't.
        write(file, "one");
        Rig rig;
        rig.source.rows = testing::SampleRows(40, kToday, {"はな", "たろう"}, 5);
        KirokuWindow& w = rig.Open();
        w.WatchStore(file);
        w.ChooseChildNamed("たろう");
        w.ChooseSpan(Span::Term);
        // Taken after the child and span are chosen, because the count belongs to both.
        const int before = w.Summary().Problems;

        // A copy of a sample row, moved to the watched child and to today, so it falls inside the
        // term. Each time it is pushed the count should rise by exactly one, even though the
        // copies are identical.
        KirokuRow more = rig.source.rows.back();
        more.Child = "たろう";
        more.Time = kToday + "T19:00:00+09:00";
        more.FirstTry = true;
        rig.source.rows.push_back(more);
        // Another file of the folder (the store's shared memory, which
        // reading touches) changes nothing: no reload, so no reload loop.
        write(file + "-shm", "shm");
        // The new row is already in the source, so the wait gives an unwanted reload time to show
        // itself. Zero refreshes also means that opening, watching and choosing don't count as
        // refreshes.
        QTest::qWait(800);
        QCOMPARE(w.Refreshes(), 0);

        // Generous waits: the machine may be busy; the reload itself takes a moment.
        constexpr int kWait = 20000;
        write(file + "-wal", "wal");  // the write-ahead log appears: the folder tells
        // Polls and goes on as soon as the value matches; the full twenty seconds pass only on
        // failure.
        QTRY_COMPARE_WITH_TIMEOUT(w.Summary().Problems, before + 1, kWait);
        QCOMPARE(w.Child(), std::string("たろう"));
        QCOMPARE(w.CurrentSpan(), Span::Term);
        // At least one, not exactly one: a single write may be announced more than once.
        QVERIFY(w.Refreshes() >= 1);

        // The log file exists by now, so this change is growth of a known file, not a new name in
        // the folder.
        rig.source.rows.push_back(more);
        write(file + "-wal", "more");
        QTRY_COMPARE_WITH_TIMEOUT(w.Summary().Problems, before + 2, kWait);

        // The store replaced by another file, then written again: still watched.
        rig.source.rows.push_back(more);
        QVERIFY(QFile::remove(file));
        write(file, "new");
        QTRY_COMPARE_WITH_TIMEOUT(w.Summary().Problems, before + 3, kWait);
        rig.source.rows.push_back(more);
        // The step above could succeed on the folder's change alone. This second write, to a file
        // already in place, shows that the replacement is watched as well.
        write(file, "again");
        QTRY_COMPARE_WITH_TIMEOUT(w.Summary().Problems, before + 4, kWait);
        QCOMPARE(w.Child(), std::string("たろう"));
    }

    // Opened before any record: the store's folder comes with the first one.
    void reloadsWhenTheFirstRecordMakesTheStore()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath("pomurako");
        Rig rig;
        KirokuWindow& w = rig.Open();
        // Neither the file nor its folder exists yet, so the watch has to begin further up and
        // move down as they appear.
        w.WatchStore(folder + "/records.sqlite3");
        QVERIFY(w.Children().empty());
        // The window was opened on no rows and keeps showing none until the new file makes it read
        // again.
        rig.source.rows = testing::SampleRows(4, kToday, {"はな"}, 1);
        QVERIFY(QDir().mkpath(folder));
        QFile store(folder + "/records.sqlite3");
        QVERIFY(store.open(QIODevice::WriteOnly));
        store.write("store");
        store.close();
        QTRY_COMPARE_WITH_TIMEOUT(w.Children(), std::vector<std::string>{"はな"}, 20000);
    }

    void opensOnTheChildNamed()
    {
        Rig rig;
        rig.source.rows = testing::SampleRows(40, kToday, {"はな", "たろう", ""}, 5);
        KirokuWindow& w = rig.Open();
        // The empty name is a child like the others, not a sign for "no choice": it selects the
        // third row.
        w.ChooseChildNamed("");
        QCOMPARE(w.Child(), std::string(""));
        QCOMPARE(rig.Find<QListWidget>("children")->currentRow(), 2);
        w.ChooseChildNamed("だれか");  // no records: the view stays where it was
        QCOMPARE(w.Child(), std::string(""));
    }

    void deletesOnlyThatChildAfterYes()
    {
        Rig rig;
        rig.source.rows = testing::SampleRows(400, kToday, {"はな", "たろう"}, 20);
        KirokuWindow& w = rig.Open();
        rig.Find<QListWidget>("children")->setCurrentRow(1);
        // A full copy, since the deletion changes the source's rows in place.
        const std::vector<KirokuRow> before = rig.source.rows;

        rig.dialogs.yes = false;
        rig.Click("delete");
        // Exactly one question, naming the selected child. The answer no must leave the source and
        // the list untouched.
        QCOMPARE(rig.dialogs.questions, QStringList{Text(DeleteQuestion("たろう"))});
        QVERIFY(rig.source.deleted.empty());
        QCOMPARE(rig.source.rows, before);
        QCOMPARE(w.Children().size(), std::size_t{2});

        rig.dialogs.yes = true;
        rig.Click("delete");
        QCOMPARE(rig.source.deleted, std::vector<std::string>{"たろう"});
        QCOMPARE(w.Children(), std::vector<std::string>{"はな"});
        // With the chosen child gone, the view moves to the one that is left.
        QCOMPARE(w.Child(), std::string("はな"));
        QCOMPARE(rig.Find<QListWidget>("children")->count(), 1);
        // Built from the earlier copy in its order, so the comparison finds a lost, changed or
        // reordered row of the other child.
        std::vector<KirokuRow> hana;
        for (const KirokuRow& r : before)
            if (r.Child == "はな") hana.push_back(r);
        QCOMPARE(rig.source.rows, hana);
        QCOMPARE(rig.Find<QLabel>("status")->text(), Text(DeletedLine("たろう")));

        // The last child gone: the friendly empty view.
        rig.Click("delete");
        // The fake dialogs still answer yes from the step before.
        QVERIFY(rig.source.rows.empty());
        QVERIFY(rig.Find<QLabel>("empty")->isVisible());
    }

    void aFailedDeletionIsToldGently()
    {
        Rig rig;
        rig.source.rows = testing::SampleRows(40, kToday, {"はな"}, 5);
        rig.source.failDelete = true;
        // Set before Open, because the line about the store's trouble should be there from the
        // start. The failed deletion is told separately, in the status line.
        rig.source.problem = "きろくを保存できません（ディスクがいっぱいです）。";
        rig.dialogs.yes = true;
        KirokuWindow& w = rig.Open();
        auto* problem = rig.Find<QLabel>("problem");
        QVERIFY(problem->isVisible());
        QCOMPARE(problem->text(), Text(rig.source.problem));
        w.DeleteChild();
        QCOMPARE(rig.Find<QLabel>("status")->text(), Text(kDeleteFailed));
        // The child stays listed, as its rows are still in the source.
        QCOMPARE(w.Children(), std::vector<std::string>{"はな"});
    }

    void exportWritesTheExactCsv()
    {
        Rig rig;
        // The second name has a comma and quotes, the characters that need care in CSV.
        rig.source.rows = testing::SampleRows(50, kToday, {"はな", "Sato, \"Hana\""}, 5);
        QTemporaryDir dir;
        rig.dialogs.savePath = dir.filePath("out.csv");
        rig.Open();
        rig.Click("export");
        QCOMPARE(rig.dialogs.suggestions, QStringList{QStringLiteral("pomurako-kiroku-2026-12-16.csv")});
        const QByteArray written = Read(rig.dialogs.savePath);
        // Expected from the same Csv function over all rows. So the test shows that both children
        // reach the file byte for byte; it doesn't check the quoting rules themselves.
        const std::string want = Csv(rig.source.rows);
        QCOMPARE(written, QByteArray(want.data(), static_cast<qsizetype>(want.size())));
        // The UTF-8 byte order mark, by which spreadsheet programs recognise the encoding of the
        // Japanese text.
        QVERIFY(written.startsWith("\xEF\xBB\xBF"));
        QCOMPARE(rig.Find<QLabel>("status")->text(), Text(SavedLine(rig.dialogs.savePath.toStdString())));

        // Cancelled: nothing written, nothing said.
        rig.dialogs.savePath.clear();
        // Clears the line of the first export, which would otherwise hide whether the cancelled
        // one said something.
        rig.Find<QLabel>("status")->clear();
        rig.Click("export");
        QVERIFY(rig.Find<QLabel>("status")->text().isEmpty());

        // A folder that is not there: told gently, the view goes on.
        rig.dialogs.savePath = dir.filePath("missing/out.csv");
        rig.Click("export");
        QCOMPARE(rig.Find<QLabel>("status")->text(), Text(kSaveFailed));
        QVERIFY(!QFile::exists(rig.dialogs.savePath));
    }

    // Supplies the rows for the test of the same name, which runs once for each: the button to
    // press and how many records to make.
    void pdfAndPrintMakeOnePage_data()
    {
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<int>("rows");
        QTest::newRow("pdf") << QByteArray("pdf") << 100000;
        QTest::newRow("print") << QByteArray("print") << 2000;
        QTest::newRow("pdf, no mistakes") << QByteArray("pdf") << 1;
    }
    void pdfAndPrintMakeOnePage()
    {
        QFETCH(QByteArray, button);
        QFETCH(int, rows);
        Rig rig;
        rig.source.rows = testing::SampleRows(rows, kToday, {"はな"}, 60);
        QTemporaryDir dir;
        rig.dialogs.savePath = dir.filePath("report.pdf");
        rig.dialogs.printPath = dir.filePath("printed.pdf");
        // The span is chosen before the click because the report shows the current one.
        rig.Open().ChooseSpan(Span::FourWeeks);
        rig.Click(button.constData());
        // The fake print dialog directs printing into a PDF file, so both ways can be checked
        // alike.
        const QByteArray pdf = Read(button == "pdf" ? rig.dialogs.savePath : rig.dialogs.printPath);
        QVERIFY(pdf.startsWith("%PDF"));
        // The page tree gives the number of pages after /Count. The newline or space must follow,
        // or "/Count 1" would also match 10 or 12 pages.
        QVERIFY2(pdf.contains("/Count 1\n") || pdf.contains("/Count 1 "), "not one page");
        QVERIFY(!pdf.contains("/Count 2"));
        QVERIFY(pdf.size() > 5000);  // text and drawing, not a blank page
        // An A4 page: 595 × 842 points.
        QVERIFY(pdf.contains("/MediaBox [0 0 595 842]") || pdf.contains("/MediaBox [0 0 595.") ||
                pdf.contains("/MediaBox [0 0 594."));
    }

    // プリントをつくる: the child's sheet and its answers, two A4 pages,
    // saved under the name it suggests or printed.
    void sheetButtonWritesTwoPages()
    {
        Rig rig;
        rig.source.rows = testing::SampleRows(400, kToday, {"はな", "たろう"}, 20);
        QTemporaryDir dir;
        rig.dialogs.savePath = dir.filePath("sheet.pdf");
        rig.dialogs.printPath = dir.filePath("printed-sheet.pdf");
        KirokuWindow& w = rig.Open();
        w.ChooseChildNamed("はな");
        auto* button = rig.Find<QPushButton>("sheet");
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("プリントをつくる"));
        QVERIFY(button->isEnabled() && button->isVisible());
        QVERIFY(button->menu());
        // The button opens a menu, so its two actions are found by name and triggered without
        // popping it up.
        for (const char* action : {"sheetPdf", "sheetPrint"}) {
            auto* a = button->menu()->findChild<QAction*>(QString::fromLatin1(action));
            QVERIFY2(a, action);
            a->trigger();
        }
        QCOMPARE(rig.dialogs.suggestions.back(), QStringLiteral("pomurako-print-はな-2026-12-16.pdf"));
        // Printing came last, yet the line about the saved file is still there.
        QCOMPARE(rig.Find<QLabel>("status")->text(), Text(SavedLine(rig.dialogs.savePath.toStdString())));
        for (const QString& path : {rig.dialogs.savePath, rig.dialogs.printPath}) {
            const QByteArray pdf = Read(path);
            QVERIFY2(pdf.startsWith("%PDF"), qPrintable(path));
            QVERIFY2(pdf.contains("/Count 2\n") || pdf.contains("/Count 2 "), "not two pages");
            // A4 is 210 / 25.4 × 72 = 595.28 points wide, so the whole number, the fraction and a
            // value rounded just below are all accepted.
            QVERIFY(pdf.contains("/MediaBox [0 0 595 842]") || pdf.contains("/MediaBox [0 0 595.") ||
                    pdf.contains("/MediaBox [0 0 594."));
        }
    }

    // No mistake to revisit: the choices the view was started with.
    void sheetWithoutMistakesTakesTheOptions()
    {
        Rig rig;
        // One correct answer, 3 + 4 = 7, is the child's whole record: enough to make a sheet from,
        // with no mistake to build it around.
        KirokuRow right;
        right.Time = kToday + "T09:00:00+09:00";
        right.Child = "はな";
        right.Kind = "add";
        right.Upper = 3;
        right.Lower = 4;
        right.Answer = 7;
        right.Result = "right";
        rig.source.rows = {right};
        KirokuWindow& w = rig.Open();
        QCOMPARE(w.CurrentSheet().problems.size(), std::size_t{12});
        // Before any options are set the sheet is all additions, so the subtractions below can
        // only come from SetSheetOptions.
        for (const SheetProblem& p : w.CurrentSheet().problems) QCOMPARE(p.state.Operation, Arithmetic::Addition);
        StartOptions options;
        options.kind = KIND_SUBTRACTION;
        options.range = 2;
        options.count = 30;  // the drill's set, not the sheet's
        w.SetSheetOptions(options);
        const Worksheet sheet = w.CurrentSheet();
        QCOMPARE(sheet.problems.size(), std::size_t{12});
        for (const SheetProblem& p : sheet.problems) {
            QCOMPARE(p.state.Operation, Arithmetic::Subtraction);
            // No mistake lies behind these problems, so their code is empty.
            QCOMPARE(p.code, std::string());
        }
    }

    void sheetButtonWaitsForRecords()
    {
        Rig rig;
        rig.Open();
        QVERIFY(!rig.Find<QPushButton>("sheet")->isEnabled());
        // Called directly, since the button is disabled. No suggested name means that the save
        // dialog was never reached.
        rig.window->SaveSheetPdf();
        QVERIFY(rig.dialogs.suggestions.isEmpty());
    }

    void printCancelledPrintsNothing()
    {
        Rig rig;
        rig.source.rows = testing::SampleRows(10, kToday, {"はな"}, 5);
        rig.Open();
        rig.Click("print");  // the dialog answers no
        // A cancelled print leaves no message, neither of success nor of failure.
        QVERIFY(!rig.Find<QLabel>("status")->isVisible());
    }

    void hostileNamesArePlainText()
    {
        // Tags, an entity and a line break in one name: each would change the display if it were
        // read as markup.
        const std::string hostile = "<b>ボールド</b><img src=\"x\">&amp;\nつぎのぎょう";
        Rig rig;
        rig.source.rows = testing::SampleRows(20, kToday, {hostile}, 3);
        KirokuWindow& w = rig.Open();
        QCOMPARE(w.Child(), hostile);
        auto* heading = rig.Find<QLabel>("heading");
        QCOMPARE(heading->textFormat(), Qt::PlainText);
        // The line break becomes a space, while the tags and &amp; stay as typed. Child() above
        // still returns the name unchanged, as the records are found by it.
        QVERIFY(heading->accessibleName().startsWith(QStringLiteral("<b>ボールド</b><img src=\"x\">&amp; つぎのぎょう")));
        QVERIFY(heading->text().startsWith(QStringLiteral("<b>ボールド</b>")));
        QVERIFY(rig.Find<QListWidget>("children")->item(0)->text().startsWith(QStringLiteral("<b>ボールド</b>")));
        // Goes over every label, not only those with a name in them. QLabel's default format
        // guesses from the text whether it is markup, so each must be set to plain text.
        for (QLabel* label : w.findChildren<QLabel*>())
            QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->text()));
        rig.Click("delete");
        // value(0) gives an empty string if no question was asked, so the check fails without
        // reading past the end of the list.
        QVERIFY(rig.dialogs.questions.value(0).contains(Text(hostile)));
    }
};

}  // namespace
}  // namespace pomurako

// Makes the application object and runs the slots. The .moc include below is needed because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(pomurako::KirokuWindowTest)
#include "kiroku_window_test.moc"
