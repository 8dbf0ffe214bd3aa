// The life of a problem on the practice window: posing, judging, the
// counters, restart, the model answer and quitting.
#include "rig.h"

#include <QApplication>
#include <QTimer>
#include <QTest>

using namespace pomurako;
using namespace pomurako::testing;

namespace {

// Plays a child's session through clicks and keys and checks the window's texts and pictures
// together with the exercise state behind them. Posing takes a round from ROUND_READY to
// ROUND_POSED; a wrong answer leads to ROUND_WRONG, where the same problem can be judged again,
// and a right answer or the model answer leads back to ROUND_READY. The two counters change when a
// problem ends: one gives the number finished, the other the percentage that was right at the
// first judgement. Helpers reduce rows of controls to string lists, so that a whole row is
// compared at once.
QString NameOrHidden(const platform::ImageBox* image)
{
    return image->isVisible() ? image->PictureName() : QString();
}

// Reads the texts whether or not the boxes are visible; a test that cares about visibility has to
// check it separately.
QStringList Texts(std::initializer_list<const QLineEdit*> boxes)
{
    QStringList out;
    for (const QLineEdit* b : boxes) out << b->text();
    return out;
}

}  // namespace

class FlowTest : public QObject {
    Q_OBJECT

private slots:
    void startupShowsNoProblem()
    {
        Rig rig;
        TForm1& f = *rig.form1;
        QCOMPARE(f.windowTitle(), QStringLiteral("ぽむらこ　Ver.2.00"));
        QCOMPARE(f.size(), QSize(707, 582));
        for (QWidget* w : std::initializer_list<QWidget*>{f.Image1, f.Image2, f.Image3, f.Image4, f.Image5, f.Image6,
                                                          f.Image7, f.Image8, f.Image9, f.Edit9, f.Edit10, f.Edit11,
                                                          f.Edit12, f.Edit14, f.Edit15, f.Edit16})
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
        QCOMPARE(Texts({f.Edit17, f.Edit18}), QStringList({"", ""}));
        for (QLabel* l : {f.Label4, f.Label5, f.Label6}) QVERIFY(l->text().isEmpty());
        QCOMPARE(f.SpeedButton1->text(), QStringLiteral("はじめる"));
        QCOMPARE(f.Image10->Picture().size(), QSize(81, 81));
        QCOMPARE(rig.state.RoundState, ROUND_READY);
        QCOMPARE(rig.state.HeldTile, NO_TILE);
        // The one hover hint of the window.
        for (QWidget* w : f.findChildren<QWidget*>())
            QCOMPARE(w->toolTip(), w == f.Button12 ? QStringLiteral("１もんめにします") : QString());
        QVERIFY(rig.errors.shown.isEmpty());
    }

    void posingShowsTheProblem_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        // Picture names from the thousands to the ones; an empty string is a hidden place.
        QTest::addColumn<QStringList>("upper");
        QTest::addColumn<QStringList>("lower");
        QTest::addColumn<QString>("sign");
        QTest::newRow("38 + 47") << KIND_ADDITION << 38 << 47 << QStringList{"", "", "n3.bmp", "n8.bmp"}
                                 << QStringList{"", "", "n4.bmp", "n7.bmp"} << "plus.bmp";
        // Leading places are hidden, but the ones are shown even when the whole number is 0.
        QTest::newRow("0 + 5") << KIND_ADDITION << 0 << 5 << QStringList{"", "", "", "n0.bmp"}
                               << QStringList{"", "", "", "n5.bmp"} << "plus.bmp";
        // The zeros behind the 1 belong to the number and are drawn, whereas the three places
        // before the lower 1 stay hidden.
        QTest::newRow("1000 - 1") << KIND_SUBTRACTION << 1000 << 1
                                  << QStringList{"n1.bmp", "n0.bmp", "n0.bmp", "n0.bmp"}
                                  << QStringList{"", "", "", "n1.bmp"} << "minus.bmp";
        QTest::newRow("4567 + 2345") << KIND_ADDITION << 4567 << 2345
                                     << QStringList{"n4.bmp", "n5.bmp", "n6.bmp", "n7.bmp"}
                                     << QStringList{"n2.bmp", "n3.bmp", "n4.bmp", "n5.bmp"} << "plus.bmp";
    }
    void posingShowsTheProblem()
    {
        QFETCH(int, kind);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(QStringList, upper);
        QFETCH(QStringList, lower);
        QFETCH(QString, sign);
        Rig rig;
        TForm1& f = *rig.form1;
        rig.Pose(kind == KIND_ADDITION ? Add(a, b) : Sub(a, b));

        QVERIFY(rig.errors.shown.isEmpty());
        QCOMPARE(QStringList({NameOrHidden(f.Image1), NameOrHidden(f.Image2), NameOrHidden(f.Image3),
                              NameOrHidden(f.Image4)}),
                 upper);
        QCOMPARE(QStringList({NameOrHidden(f.Image6), NameOrHidden(f.Image7), NameOrHidden(f.Image8),
                              NameOrHidden(f.Image9)}),
                 lower);
        QCOMPARE(NameOrHidden(f.Image5), sign);
        QCOMPARE(f.Image10->PictureName(), QStringLiteral("mascot.bmp"));
        for (QLineEdit* e : {f.Edit9, f.Edit10, f.Edit11, f.Edit12, f.Edit14, f.Edit15, f.Edit16}) {
            QVERIFY(e->isVisible());
            QVERIFY(e->text().isEmpty());
        }
        QCOMPARE(f.SpeedButton1->text(), QStringLiteral("はんてい"));
        QCOMPARE(rig.state.ProblemCount, 1);
        QCOMPARE(rig.state.RoundState, ROUND_POSED);
        // The state already counts the posed problem, but the counters on the window stay empty
        // until a problem has ended.
        QCOMPARE(Texts({f.Edit17, f.Edit18}), QStringList({"", ""}));
    }

    void judging_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        // Digits from the thousands to the ones, with -1 for a square left empty; an empty list
        // enters nothing at all.
        QTest::addColumn<QList<int>>("answer");
        QTest::addColumn<QList<int>>("marks");
        QTest::addColumn<QList<int>>("struck");  // upper places clicked to strike
        // The choice can be changed between posing and judging, and the check of the marks follows
        // the choice, not the problem posed.
        QTest::addColumn<int>("kindAtJudging");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("marksMessage");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("sound");
        QTest::addColumn<int>("roundState");
        // Problems finished, then the percentage of them right at the first judgement; both are
        // empty while none is finished.
        QTest::addColumn<QStringList>("counters");

        const QString right = "せいかい！", wrong = "こたえがちがうよ。", marks = "上のなおしかたがちがうよ。";
        const QList<int> none;
        QTest::newRow("untouched") << KIND_ADDITION << 38 << 47 << QList<int>{} << none << none << KIND_ADDITION
                                   << wrong << marks << "batu1.bmp" << "batu1.wav" << ROUND_WRONG
                                   << QStringList{"", ""};
        QTest::newRow("answer and carry right") << KIND_ADDITION << 38 << 47 << QList<int>{-1, -1, 8, 5}
                                                << QList<int>{-1, -1, 1} << none << KIND_ADDITION << right << ""
                                                << "maru1.bmp" << "maru1.wav" << ROUND_READY
                                                << QStringList{"1", "100"};
        // The answer digits alone decide the sound, the counters and the end of the round: 85
        // counts as right without its carry, and only the picture and the marks message tell the
        // difference.
        QTest::newRow("carry missing") << KIND_ADDITION << 38 << 47 << QList<int>{-1, -1, 8, 5} << none << none
                                       << KIND_ADDITION << "" << marks << "hatena1.bmp" << "maru1.wav" << ROUND_READY
                                       << QStringList{"1", "100"};
        // 3 + 5 carries nothing, so empty marks are correct here and only the 69 in place of 68 is
        // faulted.
        QTest::newRow("answer wrong, marks right") << KIND_ADDITION << 23 << 45 << QList<int>{-1, -1, 6, 9} << none
                                                   << none << KIND_ADDITION << wrong << "" << "batu1.bmp"
                                                   << "batu1.wav" << ROUND_WRONG << QStringList{"", ""};
        // The tens lend one: the 5 at place 3 is struck and 4 is marked above it, then 12 - 7 = 5
        // and 4 - 1 = 3.
        QTest::newRow("borrow marked and struck") << KIND_SUBTRACTION << 52 << 17 << QList<int>{-1, -1, 3, 5}
                                                  << QList<int>{-1, -1, 4} << QList<int>{3} << KIND_SUBTRACTION
                                                  << right << "" << "maru1.bmp" << "maru1.wav" << ROUND_READY
                                                  << QStringList{"1", "100"};
        QTest::newRow("borrow marked, not struck") << KIND_SUBTRACTION << 52 << 17 << QList<int>{-1, -1, 3, 5}
                                                   << QList<int>{-1, -1, 4} << none << KIND_SUBTRACTION << ""
                                                   << marks << "hatena1.bmp" << "maru1.wav" << ROUND_READY
                                                   << QStringList{"1", "100"};
        // The same entries as in the row before, but with addition chosen no strike is asked for
        // and the marks pass.
        QTest::newRow("kind switched to addition") << KIND_SUBTRACTION << 52 << 17 << QList<int>{-1, -1, 3, 5}
                                                   << QList<int>{-1, -1, 4} << none << KIND_ADDITION << right << ""
                                                   << "maru1.bmp" << "maru1.wav" << ROUND_READY
                                                   << QStringList{"1", "100"};
        // Zeros before the first digit change nothing: 0085 is judged as 85.
        QTest::newRow("leading zeros entered") << KIND_ADDITION << 38 << 47 << QList<int>{0, 0, 8, 5}
                                               << QList<int>{-1, -1, 1} << none << KIND_ADDITION << right << ""
                                               << "maru1.bmp" << "maru1.wav" << ROUND_READY
                                               << QStringList{"1", "100"};
    }
    void judging()
    {
        QFETCH(int, kind);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(QList<int>, answer);
        QFETCH(QList<int>, marks);
        QFETCH(QList<int>, struck);
        QFETCH(int, kindAtJudging);
        Rig rig;
        TForm1& f = *rig.form1;
        rig.Pose(kind == KIND_ADDITION ? Add(a, b) : Sub(a, b));
        rig.EnterAnswer(answer);
        rig.EnterMarks(marks);
        for (int k : struck) rig.Click(rig.UpperImage(k));
        // Set after all entries and strikes, so that a changed kind can act on the verdict alone.
        f.RadioGroup3->SetItemIndex(kindAtJudging);
        rig.Click(f.SpeedButton1);

        QVERIFY(rig.errors.shown.isEmpty());
        // QTEST compares with the column of that name in the current row, so these columns need no
        // QFETCH.
        QTEST(f.Edit8->text(), "message");
        QTEST(f.Edit13->text(), "marksMessage");
        QTEST(f.Image10->PictureName(), "picture");
        QTEST(rig.sound.played.join(","), "sound");
        QTEST(rig.state.RoundState, "roundState");
        QTEST(Texts({f.Edit17, f.Edit18}), "counters");
        QFETCH(int, roundState);
        QCOMPARE(f.SpeedButton1->text(), roundState == ROUND_READY ? QStringLiteral("つぎをやる") : QStringLiteral("はんてい"));
        // Each row judges one problem once, so a right answer is also right at the first judgement
        // and gives 1.
        QCOMPARE(rig.state.CorrectCount, roundState == ROUND_READY ? 1 : 0);
    }

    void impliedZerosFillTextsOnly_data()
    {
        QTest::addColumn<QList<int>>("answer");
        QTest::addColumn<QStringList>("texts");
        // The gaps behind the first digit are filled with zeros on the screen.
        QTest::newRow("1 _ _ 5") << QList<int>{1, -1, -1, 5} << QStringList{"１", "０", "０", "５"};
        // The empty thousands lie before the first digit and stay empty; only the tens and ones
        // are filled.
        QTest::newRow("_ 2 _ _") << QList<int>{-1, 2, -1, -1} << QStringList{"", "２", "０", "０"};
        // With no digit to start from, only the ones receive a zero.
        QTest::newRow("all empty") << QList<int>{} << QStringList{"", "", "", "０"};
    }
    void impliedZerosFillTextsOnly()
    {
        QFETCH(QList<int>, answer);
        QFETCH(QStringList, texts);
        Rig rig;
        TForm1& f = *rig.form1;
        rig.Pose(Add(1000, 5));  // 1005: a zero inside the answer must be entered
        rig.EnterAnswer(answer);
        // A copy from before the judgement, needed to show that the fill leaves the entered digits
        // alone.
        const ExerciseState before = rig.state;
        rig.Click(f.SpeedButton1);
        QCOMPARE(Texts({f.Edit9, f.Edit10, f.Edit11, f.Edit12}), texts);
        QVERIFY(rig.state.EnteredAnswer == before.EnteredAnswer);
        // In the first row the window now reads 1005, the right sum, yet the verdict is wrong
        // because the two zeros were never entered.
        QCOMPARE(f.Edit8->text(), QStringLiteral("こたえがちがうよ。"));
        // The filled zeros are only texts: the same verdict again.
        rig.Click(f.SpeedButton1);
        QCOMPARE(rig.sound.played, QStringList({"batu1.wav", "batu1.wav"}));
        QCOMPARE(rig.state.RoundState, ROUND_WRONG);
    }

    void typedTextCountsOnlyForTheZeroFill()
    {
        Rig rig;
        TForm1& f = *rig.form1;
        rig.Pose(Add(38, 47));
        rig.Click(f.Edit9);  // steps the empty square to "０"
        rig.Click(f.Edit9, Qt::RightButton);  // and back down to empty
        // Typing reaches only the text box, not the stepping done by clicks, so the digit in the
        // state stays empty.
        QTest::keyClicks(f.Edit9, "3");
        QCOMPARE(f.Edit9->text(), QStringLiteral("3"));
        QCOMPARE(rig.state.EnteredAnswer[1], EMPTY_DIGIT);
        rig.Click(f.SpeedButton1);
        // The typed 3 serves as the first digit for the fill, so all three squares behind it get a
        // zero; without it only the ones would.
        QCOMPARE(Texts({f.Edit9, f.Edit10, f.Edit11, f.Edit12}), QStringList({"3", "０", "０", "０"}));
    }

    // Three problems: right at once, wrong then right, right at once.
    void scoreCountsFirstJudgementsOnly()
    {
        Rig rig;
        TForm1& f = *rig.form1;
        rig.Pose(Add(38, 47));
        rig.EnterAnswer({-1, -1, 8, 5});
        rig.Click(f.SpeedButton1);
        QCOMPARE(Texts({f.Edit17, f.Edit18}), QStringList({"1", "100"}));

        rig.Pose(Add(23, 45));
        // Judged with empty squares, which uses up the first judgement of this problem on a wrong
        // answer.
        rig.Click(f.SpeedButton1);
        QCOMPARE(Texts({f.Edit17, f.Edit18}), QStringList({"1", "100"}));  // a wrong answer shows nothing new
        rig.EnterAnswer({-1, -1, 6, 8});
        rig.Click(f.SpeedButton1);
        QCOMPARE(f.Edit8->text(), QStringLiteral("せいかい！"));
        QCOMPARE(f.Image10->PictureName(), QStringLiteral("maru1.bmp"));
        // Two problems finished, one of them right at once: 100 * 1 / 2 = 50. The later correction
        // adds to the first counter only.
        QCOMPARE(Texts({f.Edit17, f.Edit18}), QStringList({"2", "50"}));

        rig.Pose(Add(1, 1));
        rig.EnterAnswer({-1, -1, -1, 2});
        rig.Click(f.SpeedButton1);
        // Two of three is 66.67 percent, shown without its fraction as 66.
        QCOMPARE(Texts({f.Edit17, f.Edit18}), QStringList({"3", "66"}));
        QCOMPARE(rig.state.CorrectCount, 2);
    }

    void showAnswerEndsTheProblem()
    {
        Rig rig;
        TForm1& f = *rig.form1;
        rig.Pose(Add(38, 47));
        rig.EnterAnswer({-1, -1, 8});
        rig.Click(f.Button14);
        QCOMPARE(rig.state.RoundState, ROUND_READY);
        // The problem counts as finished but not as right: 0 of 1 gives 0 percent.
        QCOMPARE(Texts({f.Edit17, f.Edit18}), QStringList({"1", "0"}));
        QCOMPARE(f.SpeedButton1->text(), QStringLiteral("つぎをやる"));
        QVERIFY(rig.form2->isVisible());
        QCOMPARE(f.Edit11->text(), QStringLiteral("８"));  // the child's entries stay

        rig.Pose(Add(1, 1));
        // Posing the next problem puts the answer window away, so its solution does not stay open
        // beside new work.
        QVERIFY(!rig.form2->isVisible());
        QCOMPARE(rig.state.ProblemCount, 2);
        QCOMPARE(rig.state.CorrectCount, 0);
        QVERIFY(f.Edit11->text().isEmpty());
    }

    void showAnswerBeforeTheFirstProblem()
    {
        Rig rig;
        TForm1& f = *rig.form1;
        rig.Click(f.Button14);
        QVERIFY(rig.errors.shown.isEmpty());
        QCOMPARE(rig.state.RoundState, ROUND_READY);
        // No problem has been posed, so the count reads 0 and there is no percentage to show.
        QCOMPARE(Texts({f.Edit17, f.Edit18}), QStringList({"0", ""}));
        QVERIFY(!rig.form2->isVisible());
        rig.Pose(Add(2, 3));  // the big button still poses
        QCOMPARE(rig.state.ProblemCount, 1);
    }

    void restartWhileTheAnswerIsOpen()
    {
        Rig rig;
        TForm1& f = *rig.form1;
        rig.Pose(Add(38, 47));
        rig.EnterAnswer({-1, -1, 8, 5});
        // One right answer brings the counters above zero, so that the restart has something to
        // clear.
        rig.Click(f.SpeedButton1);
        rig.Pose(Add(2, 3));
        rig.Click(f.Button14);
        QVERIFY(rig.form2->isVisible());

        rig.Choose(Add(4, 4));
        rig.Click(f.Button12);
        QVERIFY(!rig.form2->isVisible());
        QCOMPARE(Texts({f.Edit17, f.Edit18}), QStringList({"", ""}));
        // The restart clears the count and poses 4 + 4 in the same click, hence 1 and not 0.
        QCOMPARE(rig.state.ProblemCount, 1);
        QCOMPARE(rig.state.CorrectCount, 0);
        QCOMPARE(rig.state.RoundState, ROUND_POSED);
        QCOMPARE(f.SpeedButton1->text(), QStringLiteral("はんてい"));
        QCOMPARE(f.Image9->PictureName(), QStringLiteral("n4.bmp"));
    }

    void keysClickOnlyTheRunButtons()
    {
        Rig rig;
        TForm1& f = *rig.form1;
        rig.Choose(Add(38, 47));
        f.Button12->setFocus();
        QTest::keyClick(f.Button12, Qt::Key_Return);
        QCOMPARE(rig.state.ProblemCount, 1);
        f.Button3->setFocus();
        // Button3 is one of the tile buttons; neither Space nor Return on it may pick up a tile.
        QTest::keyClick(f.Button3, Qt::Key_Space);
        QTest::keyClick(f.Button3, Qt::Key_Return);
        QCOMPARE(rig.state.HeldTile, NO_TILE);
        // Escape closes a plain Qt dialog by default; this window has to stay open.
        QTest::keyClick(f.Button3, Qt::Key_Escape);
        QVERIFY(f.isVisible());
    }

    void tabOrderFollowsTheLayout()
    {
        Rig rig;
        TForm1& f = *rig.form1;
        // Presses Tab or Backtab the given number of times and notes where the focus lands after
        // each press. The key goes to whichever widget has the focus at that moment; the starting
        // widget is listed only if the walk comes round to it.
        auto walk = [&](QWidget* from, int steps, bool back) {
            QList<QWidget*> seen;
            from->setFocus();
            for (int i = 0; i < steps; ++i) {
                QTest::keyClick(QApplication::focusWidget(), back ? Qt::Key_Backtab : Qt::Key_Tab);
                seen << QApplication::focusWidget();
            }
            return seen;
        };
        const QList<QWidget*> tiles = {f.Button1, f.Button2, f.Button3, f.Button4, f.Button5, f.Button6,
                                       f.Button7, f.Button8, f.Button9, f.Button10, f.Button11};
        // Each radio group is a single stop, reached at its first item. The big button, 11 tiles,
        // these 7 stops and Button14 itself make up the 20 steps of a full round.
        const QList<QWidget*> rest = QList<QWidget*>{f.Edit17, f.Button13, f.Button12, f.Edit18,
                                                     f.RadioGroup1->Item(0), f.RadioGroup2->Item(0),
                                                     f.RadioGroup3->Item(0)};
        // Before the first problem the squares and digits are hidden and skipped.
        QCOMPARE(walk(f.Button14, 20, false),
                 QList<QWidget*>({f.SpeedButton1}) + tiles + rest + QList<QWidget*>({f.Button14}));
        // One step back from Button14 wraps to the last radio group, as the hidden squares between
        // them are skipped.
        QCOMPARE(walk(f.Button14, 1, true), QList<QWidget*>({f.RadioGroup3->Item(0)}));

        rig.Pose(Add(38, 47));
        // The answer squares are visited from the ones to the thousands, the way a sum is worked.
        // These 7 squares, the tens digit and three buttons make the 11 steps.
        const QList<QWidget*> squares = {f.Edit12, f.Edit11, f.Edit10, f.Edit9, f.Edit16, f.Edit15, f.Edit14};
        // Then the upper digits that can be struck, from the tens (here only the tens).
        QCOMPARE(walk(f.RadioGroup3->Item(0), 11, false),
                 squares + QList<QWidget*>({f.Image3, f.Button14, f.SpeedButton1, f.Button1}));
        for (QWidget* w : squares + tiles + rest) QVERIFY(w != f.Edit8 && w != f.Edit13);
    }

    void resizingMovesNothing()
    {
        Rig rig;
        TForm1& f = *rig.form1;
        QList<QRect> before;
        // The same list serves both passes, so the two lists of rectangles match index by index.
        const QList<QWidget*> all = f.findChildren<QWidget*>();
        for (QWidget* w : all) before << w->geometry();
        // Once larger and once smaller than the 707 by 582 at the start, as a stretching layout
        // could give way in either direction.
        f.resize(1000, 800);
        f.resize(300, 200);
        QList<QRect> after;
        for (QWidget* w : all) after << w->geometry();
        QCOMPARE(after, before);
        // Fixed figures as well, since the comparison above would also pass if a control had been
        // misplaced from the start.
        QCOMPARE(f.Panel1->geometry(), QRect(199, 8, 473, 385));
        QCOMPARE(f.Edit12->geometry(), QRect(264, 308, 57, 61));
    }

    // Last: it runs the application's event loop until the program ends.
    void quitEndsTheProgramAlsoWithTheAnswerOpen()
    {
        Rig rig;
        TForm1& f = *rig.form1;
        rig.Pose(Add(38, 47));
        rig.Click(f.Button14);
        QVERIFY(rig.form2->isVisible());
        QTimer quit, watchdog;
        quit.setSingleShot(true);
        watchdog.setSingleShot(true);
        // The click must happen while the event loop is running, because a quit requested before
        // exec() has no effect; the zero timer fires once the loop has begun.
        connect(&quit, &QTimer::timeout, qApp, [&] { rig.Click(f.Button13); });
        // If quitting fails to end the loop, this ends it after 5 seconds with code 1, so the test
        // fails instead of hanging.
        connect(&watchdog, &QTimer::timeout, qApp, [] { qApp->exit(1); });
        quit.start(0);
        watchdog.start(5000);
        QCOMPARE(qApp->exec(), 0);
        QVERIFY(!f.isVisible());
    }
};

// Qt Test runs the slots in the order of their declaration, which is what keeps the quitting test
// last; new tests belong above it.
QTEST_MAIN(FlowTest)
#include "test_flow.moc"
