// Finger gestures on a touch screen: drop at the lift, tap a tile then a
// square, tap to step or strike, long press to step down. The mouse tables
// of the other tests show that the mouse keeps its own rules.
#include "rig.h"

#include <QPointingDevice>
#include <QTest>

using namespace pomurako;
using namespace pomurako::testing;

namespace {

// One finger: a gesture is a list of steps on widgets of the practice window.
struct Finger {
    Rig& rig;
    QPointingDevice* device;

    QWindow* Window() const { return rig.WindowOf(rig.form1.get()); }
    void Down(QWidget* w, QPoint at = {-1, -1}) { QTest::touchEvent(Window(), device).press(0, rig.InWindow(w, at)); }
    void Slide(QWidget* w) { QTest::touchEvent(Window(), device).move(0, rig.InWindow(w)); }
    void Up(QWidget* w, QPoint at = {-1, -1}) { QTest::touchEvent(Window(), device).release(0, rig.InWindow(w, at)); }
    void Tap(QWidget* w, QPoint at = {-1, -1})
    {
        Down(w, at);
        Up(w, at);
        QTest::qWait(40);  // two taps, not a double tap
    }
    void Drag(QWidget* from, QWidget* to)
    {
        Down(from);
        Slide(to);
        Up(to);
    }
    void Hold(QWidget* w)
    {
        Down(w);
        QTest::qWait(kLongPressMs + 150);
        Up(w);
    }
};

}  // namespace

class TouchTest : public QObject {
    Q_OBJECT

private slots:
    void gestures_data()
    {
        // Steps: "tN" tap tile N (10 the slash), "dN>x" drag tile N to x,
        // "ax" tap x, "hx" hold x; x is a1..a4 (answer), m1..m3 (marks),
        // u1..u3 (upper digits), p1 (problem panel), t5 (a tile).
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("answer");  // Edit9..Edit12
        QTest::addColumn<QString>("mark");        // Edit15
        QTest::addColumn<int>("tensStrike");
        QTest::addColumn<QString>("tensLabel");
        QTest::addColumn<int>("held");
        QTest::newRow("drag a tile, lift over a square") << QStringList{"d7>a3"} << QStringList{"", "", "７", ""} << ""
                                                        << int(Strike::None) << "" << NO_TILE;
        QTest::newRow("drag a tile onto a mark square") << QStringList{"d2>m2"} << QStringList{"", "", "", ""} << "２"
                                                        << int(Strike::None) << "" << NO_TILE;
        QTest::newRow("lifted elsewhere, the carry ends") << QStringList{"d7>p1", "aa4"} << QStringList{"", "", "", "０"}
                                                          << "" << int(Strike::None) << "" << NO_TILE;
        QTest::newRow("tap a tile, then a square") << QStringList{"t5", "aa4"} << QStringList{"", "", "", "５"} << ""
                                                   << int(Strike::None) << "" << NO_TILE;
        QTest::newRow("tap a square twice") << QStringList{"aa1", "aa1"} << QStringList{"１", "", "", ""} << ""
                                            << int(Strike::None) << "" << NO_TILE;
        QTest::newRow("long press steps down") << QStringList{"ha2"} << QStringList{"", "９", "", ""} << ""
                                               << int(Strike::None) << "" << NO_TILE;
        QTest::newRow("tap a digit strikes it") << QStringList{"au3"} << QStringList{"", "", "", ""} << "" << int(Strike::Struck)
                                                << "10" << NO_TILE;
        QTest::newRow("slash dragged onto a digit") << QStringList{"d10>u3"} << QStringList{"", "", "", ""} << ""
                                                    << int(Strike::Struck) << "" << NO_TILE;
        QTest::newRow("a tapped tile stays carried") << QStringList{"t3"} << QStringList{"", "", "", ""} << ""
                                                     << int(Strike::None) << "" << 3;
    }
    void gestures()
    {
        QFETCH(QStringList, steps);
        Rig rig;
        TForm1& f = *rig.form1;
        std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
        Finger finger{rig, device.get()};
        rig.Pose(Sub(4321, 1234));
        f.RadioGroup3->SetItemIndex(KIND_SUBTRACTION);

        const auto target = [&](const QString& x) -> QWidget* {
            const int k = x.mid(1).toInt();
            if (x[0] == 'a') return rig.AnswerSquare(k);
            if (x[0] == 'm') return rig.MarkSquare(k);
            if (x[0] == 'u') return rig.UpperImage(k);
            if (x[0] == 't') return rig.Tile(k == 10 ? SLASH_TILE : k);
            return f.Panel1;
        };
        for (const QString& step : steps) {
            if (step[0] == 't') finger.Tap(target(step));
            if (step[0] == 'a') finger.Tap(target(step.mid(1)));
            if (step[0] == 'h') finger.Hold(target(step.mid(1)));
            if (step[0] == 'd') {
                const QStringList parts = step.mid(1).split('>');
                finger.Drag(target("t" + parts[0]), target(parts[1]));
            }
        }
        QFETCH(QStringList, answer);
        QCOMPARE(QStringList({f.Edit9->text(), f.Edit10->text(), f.Edit11->text(), f.Edit12->text()}), answer);
        QTEST(f.Edit15->text(), "mark");
        QTEST(int(rig.state.StrikeMarks[3]), "tensStrike");
        QTEST(f.Label6->text(), "tensLabel");
        QTEST(int(rig.state.HeldTile), "held");
        QVERIFY(rig.errors.shown.isEmpty());
    }

    void buttonsAndChoicesWorkByTap()
    {
        Rig rig;
        TForm1& f = *rig.form1;
        std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
        Finger finger{rig, device.get()};
        rig.Choose(Add(38, 47));
        // On the round mark: a radio item takes a press on its mark or caption.
        const QPoint mark(6, f.RadioGroup3->Item(KIND_SUBTRACTION)->height() / 2);
        finger.Tap(f.RadioGroup3->Item(KIND_SUBTRACTION), mark);
        QCOMPARE(f.RadioGroup3->ItemIndex(), KIND_SUBTRACTION);
        finger.Tap(f.RadioGroup3->Item(KIND_ADDITION), mark);
        QCOMPARE(f.RadioGroup3->ItemIndex(), KIND_ADDITION);
        finger.Tap(f.SpeedButton1);
        QCOMPARE(rig.state.RoundState, ROUND_POSED);
        QCOMPARE(f.Image4->PictureName(), QStringLiteral("n8.bmp"));
        finger.Tap(f.Button14);
        QVERIFY(rig.form2->isVisible());
    }
};

QTEST_MAIN(TouchTest)
#include "test_touch.moc"
