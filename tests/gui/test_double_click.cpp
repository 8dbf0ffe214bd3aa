// Quick presses on an upper digit while subtracting. Qt turns every second
// quick press into a double click; a double click is not a click, so it
// neither strikes nor unstrikes the digit, and the press after it starts
// afresh.
#include "rig.h"

#include <QStyleHints>
#include <QTest>

using namespace pomurako;
using namespace pomurako::testing;

namespace {

// A press and its release, as the window system hands them to Qt, the
// given time after the previous press. The test library's own clicks are
// spaced so that they never make a double click.
void PressAndRelease(QWidget* w, int afterMs)
{
    QWindow* window = w->window()->windowHandle();
    const QPointF local = w->mapTo(w->window(), w->rect().center());
    const QPointF global = window->mapToGlobal(local);
    QTest::lastMouseTimestamp += afterMs;
    qt_handleMouseEvent(window, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, {},
                        QTest::lastMouseTimestamp);
    qt_handleMouseEvent(window, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease, {},
                        QTest::lastMouseTimestamp + 20);
    QCoreApplication::processEvents();
}

}  // namespace

class DoubleClickTest : public QObject {
    Q_OBJECT

private slots:
    void quickPressesOnADigit_data()
    {
        QTest::addColumn<int>("place");          // 1 thousands .. 3 tens
        QTest::addColumn<QList<int>>("bursts");  // quick presses, bursts far apart
        QTest::addColumn<QList<bool>>("struck");  // after each press
        QTest::newRow("1 press") << 1 << QList<int>{1} << QList<bool>{true};
        QTest::newRow("2 quick presses") << 2 << QList<int>{2} << QList<bool>{true, true};
        QTest::newRow("3 quick presses") << 3 << QList<int>{3} << QList<bool>{true, true, false};
        QTest::newRow("4 quick presses") << 1 << QList<int>{4} << QList<bool>{true, true, false, false};
        QTest::newRow("2 quick, then 1 later") << 2 << QList<int>{2, 1} << QList<bool>{true, true, false};
        QTest::newRow("1, then 2 quick later") << 3 << QList<int>{1, 2} << QList<bool>{true, false, false};
    }
    void quickPressesOnADigit()
    {
        QFETCH(int, place);
        QFETCH(QList<int>, bursts);
        QFETCH(QList<bool>, struck);
        Rig rig;
        TForm1& f = *rig.form1;
        rig.Pose(Sub(4052, 17));
        f.RadioGroup3->SetItemIndex(KIND_SUBTRACTION);
        const int digit = rig.state.UpperNumber[place];
        platform::ImageBox* image[] = {f.Image1, f.Image2, f.Image3};
        platform::Label* hint[] = {f.Label4, f.Label5, f.Label6};
        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();

        int press = 0;
        for (int burst : bursts) {
            for (int i = 0; i < burst; ++i) {
                PressAndRelease(image[place - 1], i == 0 ? 2 * interval : interval / 4);
                const bool on = struck[press++];
                const QString at = QStringLiteral("after press %1").arg(press);
                QVERIFY2(rig.state.StrikeMarks[place] == (on ? Strike::Struck : Strike::None), qPrintable(at));
                QVERIFY2(image[place - 1]->PictureName() ==
                             QStringLiteral("%1%2.bmp").arg(on ? 'b' : 'n').arg(digit),
                         qPrintable(at));
                QVERIFY2(hint[place - 1]->text() == (on ? QStringLiteral("10") : QString()), qPrintable(at));
            }
        }
        QCOMPARE(press, struck.size());
        for (int k = 1; k <= 3; ++k) {
            if (k == place) continue;
            QCOMPARE(rig.state.StrikeMarks[k], Strike::None);
            QVERIFY(hint[k - 1]->text().isEmpty());
        }
        QVERIFY(rig.errors.shown.isEmpty());
        QTest::lastMouseTimestamp += 2 * interval;
    }

    // Squares count every press, however quick: four quick presses step
    // an empty square to 3.
    void quickPressesOnASquare()
    {
        Rig rig;
        rig.Pose(Sub(4052, 17));
        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        for (int i = 0; i < 4; ++i) PressAndRelease(rig.form1->Edit12, i == 0 ? 2 * interval : interval / 4);
        QCOMPARE(rig.state.EnteredAnswer[4], 3);
        QCOMPARE(rig.form1->Edit12->text(), QStringLiteral("３"));
        QTest::lastMouseTimestamp += 2 * interval;
    }
};

QTEST_MAIN(DoubleClickTest)
#include "test_double_click.moc"
