// Tens of thousands of random presses, clicks, movements and choices over
// every control of both windows; after each, the invariants that hold
// whatever a child does.
#include "platform/cursor.h"
#include "behaviour/glyphs.h"
#include "rig.h"

#include <QApplication>
#include <QRadioButton>
#include <QTest>

#include <random>

using namespace pomurako;
using namespace pomurako::testing;

namespace {

// Left stands twice, so a draw from 0 to 3 gives it half of the presses, and right and middle a
// quarter each.
const Qt::MouseButton kButtons[] = {Qt::LeftButton, Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};

// Pairs a square with the state entry it displays, so that one loop can compare text and number.
// Both pointers are borrowed from the window and the rig, which must outlive the list.
struct SquareRef {
    QLineEdit* box;
    std::int32_t* entry;
    std::int32_t lowest;  // entries range from lowest to 9
};

}  // namespace

class RandomInputTest : public QObject {
    Q_OBJECT

private slots:
    void invariantsHoldUnderRandomInput()
    {
        Rig rig;
        ClockRandomSource draws(20261215);
        // The windows draw real problems; the rig's scripted source is not used.
        TForm1 form1(rig.state, draws, rig.sound, rig.errors, rig.settings, rig.records, rig.clock);
        // The window under test and the rig's panel are joined both ways: the window gets the
        // panel's behaviour and the panel gets this window's input, in place of the rig's own
        // window, hidden next.
        form1.SetModelAnswer(&rig.form2->Behaviour());
        rig.form2->SetInput(form1.Input());
        rig.form1->hide();
        form1.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form1));

        std::vector<SquareRef> squares;
        QLineEdit* answer[] = {form1.Edit9, form1.Edit10, form1.Edit11, form1.Edit12};
        QLineEdit* marks[] = {form1.Edit14, form1.Edit15, form1.Edit16};
        // The entries count from 1 and the arrays from 0, so Edit9 goes with EnteredAnswer[1]. The
        // answers must be added first: they take places 0 to 3 and the marks 4 to 6, which the
        // slash exception below tells apart by q >= 4.
        for (int k = 1; k <= 4; ++k) squares.push_back({answer[k - 1], &rig.state.EnteredAnswer[k], EMPTY_DIGIT});
        for (int k = 1; k <= 3; ++k) squares.push_back({marks[k - 1], &rig.state.EnteredCorrections[k], EMPTY_DIGIT});

        std::vector<QWidget*> targets;
        // findChildren searches all depths but leaves out the window itself, which is therefore
        // added after the loop.
        for (QWidget* w : form1.findChildren<QWidget*>())
            if (w != form1.Button13) targets.push_back(w);
        targets.push_back(&form1);
        for (QWidget* w : rig.form2->findChildren<QWidget*>()) targets.push_back(w);

        // A fixed seed repeats the same sequence with the same standard library, so a failing
        // event can be reached again.
        std::mt19937 gen(7);
        // n must be at least 1, since n - 1 would wrap round for an unsigned 0.
        auto pick = [&gen](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(gen); };
        // Whether a drop or a step set a square's text since the last posing
        // or judgement, which write texts of their own.
        std::vector<bool> owned(squares.size(), false);
        const int events = 30000;
        int posed = 0;
        // i grows only once an event is certain to be sent, so hidden targets and the quit button
        // don't use up the count.
        for (int i = 0; i < events;) {
            QWidget* w = targets[pick(targets.size())];
            if (!w->isVisible()) continue;
            // A copy, because the event changes rig.state in place and the checks need the values
            // from before it.
            const ExerciseState before = rig.state;
            const QPoint at(static_cast<int>(pick(std::max(1, w->width()))),
                            static_cast<int>(pick(std::max(1, w->height()))));
            QWidget* top = w->window();
            QWindow* window = top->windowHandle();
            const QPoint inWindow = w->mapTo(top, at);
            // The control that lies at the point may be a child covering w, or none at all (null),
            // so the checks go by this one and not by w. It also catches the quit button when a
            // point on the form or a panel falls on it.
            QWidget* receiver = top->childAt(inWindow);
            if (receiver == form1.Button13) continue;  // quitting ends the run
            ++i;
            const Qt::MouseButton button = kButtons[pick(4)];
            bool pressed = false, moved = false;
            // Two of the four cases move, so about half of the events are plain movements.
            switch (pick(4)) {
            case 0:
            case 1:
                QTest::mouseMove(window, inWindow);
                moved = true;
                break;
            case 2:
                QTest::mouseClick(window, button, {}, inWindow);
                pressed = true;
                break;
            case 3:
                QTest::mousePress(window, button, {}, inWindow);
                QTest::mouseMove(window, inWindow);
                QTest::mouseRelease(window, button, {}, inWindow);
                pressed = moved = true;
                break;
            }

            const ExerciseState& s = rig.state;
            if (s.ProblemCount != before.ProblemCount) ++posed;
            if (pressed && (receiver == form1.SpeedButton1 || receiver == form1.Button12))
                std::fill(owned.begin(), owned.end(), false);
            // A move alone counts only if a tile was held before the event. The earlier copy is
            // asked because the drop itself may already have cleared HeldTile.
            for (std::size_t q = 0; q < squares.size(); ++q)
                if (receiver == squares[q].box && (pressed || (moved && before.HeldTile != NO_TILE))) owned[q] = true;

            QVERIFY2(s.CorrectCount <= s.ProblemCount, qPrintable(QString::number(i)));
            QVERIFY(s.HeldTile >= NO_TILE && s.HeldTile <= 9);
            // Compares two truths, so it fails both for a drag cursor without a tile and for a
            // tile without the drag cursor.
            QCOMPARE(platform::ScreenCursor() == platform::CursorKind::Drag, s.HeldTile != NO_TILE);
            for (std::size_t q = 0; q < squares.size(); ++q) {
                QVERIFY(*squares[q].entry >= squares[q].lowest && *squares[q].entry <= 9);
                // The one exception: the slash tile empties a mark square and stores 0.
                const bool slashOnMark = q >= 4 && *squares[q].entry == 0 && squares[q].box->text().isEmpty();
                if (owned[q] && !slashOnMark) QCOMPARE(squares[q].box->text(), QString::fromStdString(DigitGlyph(*squares[q].entry)));
            }
            for (int k = 1; k <= 3; ++k) QVERIFY(s.StrikeMarks[k] == Strike::None || s.StrikeMarks[k] == Strike::Struck);
        }
        QVERIFY2(posed > 50, qPrintable(QString::number(posed)));  // the run went through many problems
        QVERIFY2(rig.errors.shown.isEmpty(), qPrintable(rig.errors.shown.value(0)));
        form1.hide();
    }
};

QTEST_MAIN(RandomInputTest)
#include "test_random_input.moc"
