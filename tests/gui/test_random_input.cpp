// Tens of thousands of random presses, clicks, movements and choices over
// every control of both windows; after each, the invariants that hold
// whatever a child does.
#include "platform/cursor.h"
#include "practice/glyphs.h"
#include "rig.h"

#include <QApplication>
#include <QRadioButton>
#include <QtTest>

#include <random>

using namespace pomurako;
using namespace pomurako::testing;

namespace {

const Qt::MouseButton kButtons[] = {Qt::LeftButton, Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};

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
        TForm1& f = *rig.form1;
        ClockRandomSource draws(20261215);
        // The windows draw real problems; the rig's scripted source is not used.
        TForm1 form1(rig.state, draws, rig.sound, rig.errors);
        form1.SetAnswerView(rig.form2.get());
        rig.form1->hide();
        form1.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form1));
        (void)f;

        std::vector<SquareRef> squares;
        QLineEdit* answer[] = {form1.Edit9, form1.Edit10, form1.Edit11, form1.Edit12};
        QLineEdit* marks[] = {form1.Edit14, form1.Edit15, form1.Edit16};
        for (int k = 1; k <= 4; ++k) squares.push_back({answer[k - 1], &rig.state.EnteredAnswer[k], -1});
        for (int k = 1; k <= 3; ++k) squares.push_back({marks[k - 1], &rig.state.EnteredCorrections[k], -1});

        std::vector<QWidget*> targets;
        for (QWidget* w : form1.findChildren<QWidget*>())
            if (w != form1.Button13) targets.push_back(w);
        targets.push_back(&form1);
        for (QWidget* w : rig.form2->findChildren<QWidget*>()) targets.push_back(w);

        std::mt19937 gen(7);
        auto pick = [&gen](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(gen); };
        // What last set each square's text: nothing checkable, a drop or
        // step (the glyph of its entry), or the slash tile on a mark square
        // (empty text, entry 0).
        enum class Setter { Other, Glyph, SlashOnMark };
        std::vector<Setter> setter(squares.size(), Setter::Other);
        const int events = 20000;
        for (int i = 0; i < events; ++i) {
            QWidget* w = targets[pick(targets.size())];
            if (!w->isVisible()) continue;
            const ExerciseState before = rig.state;
            const QPoint at(static_cast<int>(pick(std::max(1, w->width()))),
                            static_cast<int>(pick(std::max(1, w->height()))));
            QWidget* top = w->window();
            QWindow* window = top->windowHandle();
            const QPoint inWindow = w->mapTo(top, at);
            QWidget* receiver = top->childAt(inWindow);
            const Qt::MouseButton button = kButtons[pick(4)];
            bool pressed = false, moved = false;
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
            if (pressed && (receiver == form1.SpeedButton1 || receiver == form1.Button12))
                std::fill(setter.begin(), setter.end(), Setter::Other);  // posing and judging rewrite texts
            for (std::size_t q = 0; q < squares.size(); ++q) {
                if (receiver != squares[q].box) continue;
                const bool dropped = moved && before.HeldTile != NO_TILE;
                if (dropped && before.HeldTile == SLASH_TILE && q >= 4)
                    setter[q] = Setter::SlashOnMark;
                else if (dropped || pressed)
                    setter[q] = Setter::Glyph;
            }

            QVERIFY2(s.CorrectCount <= s.ProblemCount, qPrintable(QString::number(i)));
            QVERIFY(s.HeldTile >= NO_TILE && s.HeldTile <= 9);
            QCOMPARE(platform::ScreenCursor() == platform::CursorKind::Drag, s.HeldTile != NO_TILE);
            for (std::size_t q = 0; q < squares.size(); ++q) {
                QVERIFY(*squares[q].entry >= squares[q].lowest && *squares[q].entry <= 9);
                if (setter[q] == Setter::Glyph) QCOMPARE(squares[q].box->text(), DigitGlyph(*squares[q].entry));
                if (setter[q] == Setter::SlashOnMark) QVERIFY(squares[q].box->text().isEmpty());
            }
            for (int k = 1; k <= 3; ++k) QVERIFY(s.StrikeMarks[k] == 0 || s.StrikeMarks[k] == -1);
        }
        QVERIFY(rig.state.ProblemCount > 10);
        QVERIFY2(rig.errors.shown.isEmpty(), qPrintable(rig.errors.shown.value(0)));
        form1.hide();
    }
};

QTEST_MAIN(RandomInputTest)
#include "test_random_input.moc"
