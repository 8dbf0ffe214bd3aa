// Carrying digit tiles onto squares, stepping squares by clicks, and
// striking upper digits by click or with the slash tile.
#include "platform/cursor.h"
#include "rig.h"

#include <QApplication>
#include <QTest>

using namespace pomurako;
using namespace pomurako::testing;
using platform::CursorKind;
using platform::ScreenCursor;

namespace {

// Square ids: 1-4 the answer row, 11-13 the working-mark row.
QWidget* Square(Rig& rig, int id) { return id > 10 ? rig.MarkSquare(id - 10) : rig.AnswerSquare(id); }
// What the program has recorded for a square, read from rig.state, whereas Text reads what the
// window shows; the tests compare both, since a blank square can stand for two different entries.
// The rows are indexed from 1, so id 12 reads EnteredCorrections[2].
std::int32_t Entry(const Rig& rig, int id)
{
    return id > 10 ? rig.state.EnteredCorrections[id - 10] : rig.state.EnteredAnswer[id];
}
// The cast is unchecked, so this holds only while Square hands back line edits.
QString Text(Rig& rig, int id) { return static_cast<QLineEdit*>(Square(rig, id))->text(); }

}  // namespace

// Each test builds its own Rig, so no held tile, entry or strike passes from one test or data row
// to the next. A carry is checked from three sides: HeldTile, the screen cursor and the square it
// ends on.
class InputTest : public QObject {
    Q_OBJECT

private slots:
    // The rows walk a ring of eleven steps, EMPTY_DIGIT and 0 to 9, with left going up and right
    // going down. An answer square starts at EMPTY_DIGIT, so left gives 0 and right gives 9. The
    // mark rows fit a start at 0, shown blank: left gives 1, right gives EMPTY_DIGIT.
    void stepping_data()
    {
        QTest::addColumn<int>("square");
        QTest::addColumn<QList<int>>("buttons");  // Qt::MouseButton values
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("entry");
        const int L = Qt::LeftButton, R = Qt::RightButton, M = Qt::MiddleButton;
        QTest::newRow("answer, left") << 4 << QList<int>{L} << "０" << 0;
        QTest::newRow("answer, right") << 4 << QList<int>{R} << "９" << 9;
        QTest::newRow("answer, middle") << 1 << QList<int>{M} << "９" << 9;
        // Once round the ring: the first left gives 0, the tenth 9, the eleventh empties the
        // square again.
        QTest::newRow("answer, eleven lefts") << 2 << QList<int>(11, L) << "" << EMPTY_DIGIT;
        QTest::newRow("answer, left then right") << 3 << QList<int>{L, L, R} << "０" << 0;
        QTest::newRow("mark, left") << 11 << QList<int>{L} << "１" << 1;
        QTest::newRow("mark, right") << 12 << QList<int>{R} << "" << EMPTY_DIGIT;
        QTest::newRow("mark, right twice") << 13 << QList<int>{R, R} << "９" << 9;
        // One click fewer than for an answer square, because the walk starts at 0: nine lefts
        // reach 9 and the tenth reaches EMPTY_DIGIT.
        QTest::newRow("mark, ten lefts") << 11 << QList<int>(10, L) << "" << EMPTY_DIGIT;
    }
    void stepping()
    {
        QFETCH(int, square);
        QFETCH(QList<int>, buttons);
        Rig rig;
        rig.Pose(Add(38, 47));
        // The focus is put elsewhere first, so that finding it on the square at the end shows that
        // the clicks brought it there.
        rig.form1->Button5->setFocus();
        for (int b : buttons) rig.Click(Square(rig, square), Qt::MouseButton(b));
        QTEST(Text(rig, square), "text");
        QTEST(Entry(rig, square), "entry");
        QCOMPARE(QApplication::focusWidget(), Square(rig, square));
        QVERIFY(QApplication::activePopupWidget() == nullptr);  // no context menu
    }

    void carrying_data()
    {
        QTest::addColumn<int>("tile");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("square");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("entry");
        QTest::newRow("7 onto the tens") << 7 << int(Qt::LeftButton) << 3 << "７" << 7;
        QTest::newRow("0 onto the ones") << 0 << int(Qt::LeftButton) << 4 << "０" << 0;
        QTest::newRow("carried with the right button") << 2 << int(Qt::RightButton) << 1 << "２" << 2;
        // The slash blanks either kind of square, but leaves EMPTY_DIGIT in an answer square and 0
        // in a mark square; only the entry column tells them apart.
        QTest::newRow("slash onto an answer square") << SLASH_TILE << int(Qt::LeftButton) << 4 << "" << EMPTY_DIGIT;
        QTest::newRow("3 onto a mark square") << 3 << int(Qt::LeftButton) << 11 << "３" << 3;
        QTest::newRow("slash onto a mark square") << SLASH_TILE << int(Qt::LeftButton) << 12 << "" << 0;
    }
    void carrying()
    {
        QFETCH(int, tile);
        QFETCH(int, button);
        QFETCH(int, square);
        Rig rig;
        rig.Pose(Add(38, 47));
        rig.Click(Square(rig, square));  // something to replace
        // Typed text must not survive the drop either: an x left beside the digit would fail the
        // exact text comparison below.
        QTest::keyClicks(Square(rig, square), "x");

        // The carry begins with the press, before any movement or release.
        rig.Press(rig.Tile(tile), Qt::MouseButton(button));
        QCOMPARE(rig.state.HeldTile, tile);
        QCOMPARE(ScreenCursor(), CursorKind::Drag);
        QWidget* target = Square(rig, square);
        rig.MoveTo(target);
        rig.Release(target, Qt::MouseButton(button));
        QCOMPARE(rig.state.HeldTile, tile);  // dropped at the first movement after the release
        // A point off the centre, so that the pointer has somewhere new to go even if it already
        // rests on the centre.
        rig.MoveTo(target, target->rect().center() + QPoint(2, 1));
        QTEST(Text(rig, square), "text");
        QTEST(Entry(rig, square), "entry");
        QCOMPARE(rig.state.HeldTile, NO_TILE);
        QCOMPARE(ScreenCursor(), CursorKind::Default);

        // Nothing is carried any more: the next square stays as it was.
        QWidget* next = Square(rig, square == 4 ? 3 : 4);
        // Square 4 serves as the neighbour unless it was the target, then square 3, so the two are
        // never the same.
        const QString before = static_cast<QLineEdit*>(next)->text();
        rig.MoveTo(next);
        QCOMPARE(static_cast<QLineEdit*>(next)->text(), before);
    }

    // The points crossed here are the ones that end a carry in movementsThatCancel; the difference
    // is that the button is still down.
    void aHeldButtonKeepsTheCarryAcrossBackgrounds()
    {
        Rig rig;
        TForm1& f = *rig.form1;
        rig.Pose(Add(38, 47));
        rig.Press(f.Button7);
        rig.MoveTo(f.Panel2, {3, 3});
        rig.MoveTo(&f, {2, 400});
        rig.MoveTo(f.Panel1, {10, 100});
        QCOMPARE(rig.state.HeldTile, 7);
        rig.MoveTo(f.Edit11);  // still held: the tile has the pointer
        QVERIFY(f.Edit11->text().isEmpty());
        rig.Release(f.Edit11);
        rig.MoveTo(f.Edit11, {5, 5});
        QCOMPARE(f.Edit11->text(), QStringLiteral("７"));
    }

    // Each name picks a branch in the test; for the images the last character is also the index
    // given to UpperImage, so "image3" moves over picture 3.
    void movementsThatCancel_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("window") << "window";
        QTest::newRow("problem panel") << "panel1";
        QTest::newRow("tile panel") << "panel2";
        QTest::newRow("upper thousands") << "image1";
        QTest::newRow("upper hundreds") << "image2";
        QTest::newRow("upper tens") << "image3";
    }
    void movementsThatCancel()
    {
        QFETCH(QString, where);
        Rig rig;
        TForm1& f = *rig.form1;
        // Four digits, so that the upper thousands, hundreds and tens hold 4, 0 and 3.
        rig.Pose(Add(4038, 1047));
        rig.Press(f.Button6);
        if (where == "window") {
            rig.Release(&f);  // released where the pointer is, then moved over the window
            rig.MoveTo(&f, {2, 400});
        } else if (where == "panel1") {
            rig.Release(f.Button6);
            rig.MoveTo(f.Panel1, {10, 100});
        } else if (where == "panel2") {
            rig.Release(f.Button6);
            rig.MoveTo(f.Panel2, {3, 3});
        } else {
            rig.Release(f.Button6);
            rig.MoveTo(rig.UpperImage(where.back().digitValue()));
        }
        QCOMPARE(rig.state.HeldTile, NO_TILE);
        QCOMPARE(ScreenCursor(), CursorKind::Default);
        QCOMPARE(rig.state.StrikeMarks, StrikeRow());  // a digit tile strikes nothing
        // A square reached afterwards must stay empty, which shows the tile is gone and not merely
        // the cursor reset.
        rig.MoveTo(f.Edit12);
        QVERIFY(f.Edit12->text().isEmpty());
    }

    // Here the tile is clicked and not held down, so the carry has to last with no button pressed.
    void movementsOverOtherControlsKeepTheCarry()
    {
        Rig rig;
        TForm1& f = *rig.form1;
        rig.Pose(Add(4038, 1047));
        rig.Click(f.Button8);
        const std::initializer_list<QWidget*> others = {
            f.Label3, f.Label7, f.Image4, f.Image5, f.Image6, f.Image9, f.Image10, f.Edit8, f.Edit13, f.Edit17,
            f.Button14, f.SpeedButton1, f.Shape1, f.Button1, f.Button12, f.RadioGroup1, f.RadioGroup3->Item(1)};
        for (QWidget* w : others) {
            rig.MoveTo(w);
            // Checked after each control, so that a failure names the class of the one that
            // dropped the tile.
            QVERIFY2(rig.state.HeldTile == 8, qPrintable(w->metaObject()->className()));
        }
        // These two panels keep the carry, unlike Panel1 and Panel2.
        rig.MoveTo(f.Panel3, {3, 3});
        rig.MoveTo(f.Panel4, {3, 3});
        QCOMPARE(rig.state.HeldTile, 8);
        QCOMPARE(ScreenCursor(), CursorKind::Drag);
        // The drop at the end shows that the tile was still usable after the whole tour.
        rig.MoveTo(f.Edit10);
        QCOMPARE(f.Edit10->text(), QStringLiteral("８"));
    }

    // Both directions are covered: the slash replaces digit 3, then digit 9 replaces the slash,
    // and only the last one lands.
    void aSecondTileReplacesTheFirst()
    {
        Rig rig;
        TForm1& f = *rig.form1;
        rig.Pose(Add(38, 47));
        rig.Click(f.Button3);
        rig.Click(f.Button11);
        QCOMPARE(rig.state.HeldTile, SLASH_TILE);
        rig.Click(f.Button9);
        rig.MoveTo(f.Edit16);
        QCOMPARE(f.Edit16->text(), QStringLiteral("９"));
        QCOMPARE(rig.state.EnteredCorrections[3], 9);
    }

    // A click strikes only in subtraction and also sets or clears the "10"; the slash toggles the
    // strike under either kind and leaves the label alone. The picture name is b for struck or n
    // for plain, followed by the digit.
    void striking_data()
    {
        QTest::addColumn<int>("kind");     // item of RadioGroup3 while acting
        QTest::addColumn<QString>("acts");  // c: click, s: slash tile
        QTest::addColumn<int>("mark");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("hint");
        QTest::newRow("addition, click") << KIND_ADDITION << "c" << int(Strike::None) << "n0.bmp" << "";
        QTest::newRow("addition, slash") << KIND_ADDITION << "s" << int(Strike::Struck) << "b0.bmp" << "";
        QTest::newRow("subtraction, click") << KIND_SUBTRACTION << "c" << int(Strike::Struck) << "b0.bmp" << "10";
        QTest::newRow("subtraction, two clicks") << KIND_SUBTRACTION << "cc" << int(Strike::None) << "n0.bmp" << "";
        // The click strikes and writes "10"; the slash then takes the strike off but not the
        // label, so the two disagree at the end.
        QTest::newRow("click, then slash") << KIND_SUBTRACTION << "cs" << int(Strike::None) << "n0.bmp" << "10";
        // The slash strikes without a label, and the click undoes the strike, leaving no "10".
        QTest::newRow("slash, then click") << KIND_SUBTRACTION << "sc" << int(Strike::None) << "n0.bmp" << "";
        QTest::newRow("slash twice") << KIND_ADDITION << "ss" << int(Strike::None) << "n0.bmp" << "";
    }
    void striking()
    {
        QFETCH(int, kind);
        QFETCH(QString, acts);
        Rig rig;
        TForm1& f = *rig.form1;
        rig.Pose(Sub(4052, 17));  // upper hundreds digit 0
        // Set after posing, so the addition rows act on the same subtraction digits and only the
        // chosen kind differs.
        f.RadioGroup3->SetItemIndex(kind);
        for (QChar act : acts) {
            if (act == 'c')
                rig.Click(f.Image2);
            else
                rig.Carry(f.Button11, f.Image2);
        }
        QTEST(int(rig.state.StrikeMarks[2]), "mark");
        QTEST(f.Image2->PictureName(), "picture");
        QTEST(f.Label5->text(), "hint");
        // The strike must stay on the hundreds: the marks and labels on both sides are untouched.
        QCOMPARE(rig.state.StrikeMarks[1], Strike::None);
        QCOMPARE(rig.state.StrikeMarks[3], Strike::None);
        QVERIFY(f.Label4->text().isEmpty() && f.Label6->text().isEmpty());
        QCOMPARE(rig.state.HeldTile, NO_TILE);
        QCOMPARE(ScreenCursor(), CursorKind::Default);
    }

    void aNewProblemClearsStrikes()
    {
        Rig rig;
        TForm1& f = *rig.form1;
        rig.Pose(Sub(4052, 17));
        f.RadioGroup3->SetItemIndex(KIND_SUBTRACTION);
        rig.Click(f.Image1);
        rig.Click(f.Image3);
        f.RadioGroup3->SetItemIndex(KIND_ADDITION);  // switching the kind keeps the marks
        QCOMPARE(f.Image3->PictureName(), QStringLiteral("b5.bmp"));
        QCOMPARE(rig.state.StrikeMarks[1], Strike::Struck);
        rig.Click(f.Button14);
        // The same problem again, so the digits are equal and a changed picture can only come from
        // the strike: b5 goes back to n5.
        rig.Pose(Sub(4052, 17));
        QCOMPARE(rig.state.StrikeMarks, StrikeRow());
        QCOMPARE(f.Image1->PictureName(), QStringLiteral("n4.bmp"));
        QCOMPARE(f.Image3->PictureName(), QStringLiteral("n5.bmp"));
        QVERIFY(f.Label4->text().isEmpty() && f.Label6->text().isEmpty());
    }
};

// Supplies main with a QApplication and runs the private slots, each once per row of its _data
// slot. The moc output is included below because the Q_OBJECT class is defined in this source
// file.
QTEST_MAIN(InputTest)
#include "test_input.moc"
