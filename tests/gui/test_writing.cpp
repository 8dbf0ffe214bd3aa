// Writing by hand on the real window, offscreen, with the program's own
// recogniser: a finger writes a digit on an answer square and the square
// shows it, then the verdict is right; a slash strikes an upper digit; an
// unsure drawing offers two big digits to tap; a mouse drag over a square
// does what it did before. The digits are the stroke synthesiser's.
//
// With POMURAKO_WRITING_SHOTS set to a folder, the window is also saved
// there with the ink, halfway through its fade and with the two digits
// offered, at its real size.
#include "rig.h"

#include "behaviour/glyphs.h"
#include "behaviour/writing.h"
#include "handwriting/tests/stroke_synth.h"
#include "handwriting/zinnia_recogniser.h"

#include <QPointingDevice>
#include <QPushButton>
#include <QTest>

#include <cmath>

using namespace pomurako;
using namespace pomurako::testing;

namespace {

using handwriting::Hand;

// The first synthesised drawing of `digit` over a square of `side` that
// the recogniser reads as `kind` (a neat one read sure, a young one it is
// unsure of), its points on whole pixels as a touch screen gives them and
// every stroke starting on the square.
Drawing DrawingRead(const Recogniser& recogniser, int digit, Hand hand, Reading::Kind kind, double side)
{
    handwriting::Seeded random(7);
    for (int tries = 0; tries < 400; ++tries) {
        const auto styles = handwriting::Styles(digit);
        const std::string& style = styles[static_cast<std::size_t>(tries) % styles.size()];
        Drawing d = handwriting::Synthesise(digit, style, hand, side, random).drawing;
        bool onSquare = true;
        for (Stroke& s : d.strokes) {
            for (InkPoint& p : s) p = {std::round(p.x), std::round(p.y)};
            onSquare = onSquare && s.front().x >= 1 && s.front().y >= 1 && s.front().x < side - 1 &&
                       s.front().y < side - 1;
        }
        if (!onSquare) continue;
        const Reading r = ReadDigit(recogniser, d);
        if (r.kind == kind && (kind != Reading::Kind::Digit || r.digit == digit)) return d;
    }
    return {};
}

void Shoot(QWidget& w, const char* name)
{
    const QByteArray folder = qgetenv("POMURAKO_WRITING_SHOTS");
    if (!folder.isEmpty()) w.grab().save(QString::fromLocal8Bit(folder) + "/" + name);
}

struct Pen {
    Rig& rig;
    QPointingDevice* device;

    QWindow* Window() const { return rig.WindowOf(rig.form1.get()); }
    QPoint At(QWidget* over, const InkPoint& p) const
    {
        return rig.InWindow(over, QPoint(qRound(p.x), qRound(p.y)));
    }
    // The strokes, in the control's own pixels, each a press, moves and a lift.
    void Write(QWidget* over, const Drawing& d)
    {
        for (const Stroke& s : d.strokes) {
            QTest::touchEvent(Window(), device).press(0, At(over, s.front()));
            for (std::size_t i = 1; i < s.size(); ++i) QTest::touchEvent(Window(), device).move(0, At(over, s[i]));
            QTest::touchEvent(Window(), device).release(0, At(over, s.back()));
        }
    }
    void Tap(QWidget* w)
    {
        QTest::touchEvent(Window(), device).press(0, rig.InWindow(w));
        QTest::touchEvent(Window(), device).release(0, rig.InWindow(w));
    }
};

double Side(QWidget* w) { return std::min(w->width(), w->height()); }

}  // namespace

class WritingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(recogniser_.Ready(), recogniser_.Error().c_str()); }

    void aWrittenDigitIsJudged()
    {
        Rig rig({}, nullptr, &recogniser_);
        TForm1& f = *rig.form1;
        std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
        Pen pen{rig, device.get()};
        rig.Pose(Add(3, 4));
        const Drawing seven = DrawingRead(recogniser_, 7, Hand::Neat, Reading::Kind::Digit, Side(f.Edit12));
        QVERIFY(!seven.strokes.empty());
        pen.Write(f.Edit12, seven);
        QVERIFY(f.Ink() && f.Ink()->isVisible());
        QCOMPARE(f.Edit12->text(), QString());
        Shoot(f, "ink.png");
        QTRY_COMPARE_WITH_TIMEOUT(f.Edit12->text(), QString("７"), kWritePauseMs + 1000);
        // The ink fades out once the digit has landed.
        QVERIFY(f.Ink()->Fading());
        QTest::qWait(kInkFadeMs / 2);
        Shoot(f, "fading.png");
        QTRY_VERIFY_WITH_TIMEOUT(!f.Ink()->isVisible(), kInkFadeMs + 1000);
        QCOMPARE(rig.state.EnteredAnswer[4], 7);
        rig.Click(f.SpeedButton1);
        QCOMPARE(f.Edit8->text(), QString("せいかい！"));
        QVERIFY(rig.errors.shown.isEmpty());
    }

    void aSlashStrikesAnUpperDigit()
    {
        Rig rig({}, nullptr, &recogniser_);
        TForm1& f = *rig.form1;
        std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
        Pen pen{rig, device.get()};
        rig.Pose(Sub(52, 38));
        const QSize s = f.Image3->size();
        Stroke slash;
        for (int i = 0; i <= 12; ++i)
            slash.push_back({s.width() * (0.8 - 0.05 * i), s.height() * (0.1 + 0.065 * i)});
        pen.Write(f.Image3, Drawing{0, 0, {slash}});
        QTRY_COMPARE_WITH_TIMEOUT(int(rig.state.StrikeMarks[3]), int(Strike::Struck), kWritePauseMs + 1000);
        QCOMPARE(f.Edit12->text(), QString());
    }

    void unsureOffersTwoDigits()
    {
        Rig rig({}, nullptr, &recogniser_);
        TForm1& f = *rig.form1;
        std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
        Pen pen{rig, device.get()};
        rig.Pose(Add(3, 4));
        const Drawing unsure = DrawingRead(recogniser_, 7, Hand::Young, Reading::Kind::Choice, Side(f.Edit11));
        QVERIFY(!unsure.strokes.empty());
        const Reading reading = ReadDigit(recogniser_, unsure);
        pen.Write(f.Edit11, unsure);
        QTRY_VERIFY_WITH_TIMEOUT(f.Offer() && f.Offer()->Button(1).isVisible(), kWritePauseMs + 1000);
        QCOMPARE(f.Offer()->Button(0).text(), QString::fromStdString(DigitGlyph(reading.digit)));
        QCOMPARE(f.Offer()->Button(1).text(), QString::fromStdString(DigitGlyph(reading.other)));
        QVERIFY(f.Ink()->isVisible());
        QCOMPARE(f.Edit11->text(), QString());
        Shoot(f, "choice.png");
        // Beside the square, inside the window, and no smaller than a fingertip.
        const QRect square(f.Edit11->mapTo(&f, QPoint(0, 0)), f.Edit11->size());
        for (int i = 0; i < 2; ++i) {
            const QRect b = f.Offer()->Button(i).geometry();
            QVERIFY(f.rect().contains(b));
            QVERIFY(!b.intersects(square));
            QVERIFY(b.width() >= 48 && b.height() >= 48);
        }
        pen.Tap(const_cast<QPushButton*>(&f.Offer()->Button(1)));
        QTRY_COMPARE(f.Edit11->text(), QString::fromStdString(DigitGlyph(reading.other)));
        QVERIFY(!f.Offer()->Button(0).isVisible());
        QVERIFY(f.Ink()->Fading());
        QTRY_VERIFY_WITH_TIMEOUT(!f.Ink()->isVisible(), kInkFadeMs + 1000);
        QCOMPARE(rig.state.EnteredAnswer[3], reading.other);
    }

    // The mouse presses, drags over the square and lets go: the square
    // steps once, as without writing, and no ink is ever made.
    void aMouseDragDoesNothingNew()
    {
        QStringList texts;
        for (const Recogniser* recogniser : {static_cast<const Recogniser*>(&recogniser_),
                                             static_cast<const Recogniser*>(nullptr)}) {
            Rig rig({}, nullptr, recogniser);
            TForm1& f = *rig.form1;
            rig.Pose(Add(3, 4));
            const Drawing seven = DrawingRead(recogniser_, 7, Hand::Neat, Reading::Kind::Digit, Side(f.Edit12));
            const Stroke& s = seven.strokes.front();
            QWindow* window = rig.WindowOf(&f);
            QTest::mousePress(window, Qt::LeftButton, {}, rig.InWindow(f.Edit12, QPoint(s[0].x, s[0].y)));
            for (const InkPoint& p : s) QTest::mouseMove(window, rig.InWindow(f.Edit12, QPoint(p.x, p.y)));
            QTest::mouseRelease(window, Qt::LeftButton, {}, rig.InWindow(f.Edit12, QPoint(s.back().x, s.back().y)));
            QTest::qWait(kWritePauseMs + 100);
            QVERIFY(!f.Ink());
            QVERIFY(!f.Offer());
            texts << f.Edit12->text();
        }
        QCOMPARE(texts, QStringList({"０", "０"}));
    }

private:
    const handwriting::ZinniaRecogniser recogniser_;
};

QTEST_MAIN(WritingTest)
#include "test_writing.moc"
