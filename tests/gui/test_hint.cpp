// The hint after a wrong answer on the real window: the first wrong
// column's squares framed and the sentence in a bubble beside the mascot;
// without the hint the screen is as it always was.
#include "platform/hint.h"
#include "rig.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

using namespace pomurako;
using namespace pomurako::testing;

namespace {

const QString kTensHint = QStringLiteral("十のくらいを見てごらん。かりたら、１へらすよ。");

StartSettings WithHint(bool hint)
{
    StartSettings s;
    s.hint = hint;
    return s;
}

// 143 − 28 answered 125: the tens not reduced after borrowing.
void AnswerWrong(Rig& rig)
{
    rig.Pose(Sub(143, 28));
    rig.EnterAnswer({-1, 1, 2, 5});
    rig.Click(rig.form1->SpeedButton1);
}

QImage Look(TForm1& f)
{
    // No blinking text cursor and no button under the pointer in the picture.
    if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
    QTest::mouseMove(f.windowHandle(), QPoint(2, f.height() - 2));
    return f.grab().toImage();
}

// The widgets of a class without a meta-object of its own.
template <class T>
QList<T*> Made(TForm1& f)
{
    QList<T*> out;
    for (QWidget* w : f.findChildren<QWidget*>())
        if (auto* t = dynamic_cast<T*>(w)) out << t;
    return out;
}

QList<QRect> ShownFrames(TForm1& f)
{
    QList<QRect> out;
    for (auto* frame : Made<platform::HintFrame>(f))
        if (frame->isVisible()) out << QRect(frame->mapTo(&f, QPoint(0, 0)), frame->size());
    return out;
}

platform::SpeechBubble* Bubble(TForm1& f)
{
    const auto bubbles = Made<platform::SpeechBubble>(f);
    return bubbles.isEmpty() ? nullptr : bubbles.front();
}

QRect InForm(TForm1& f, QWidget* w) { return QRect(w->mapTo(&f, QPoint(0, 0)), w->size()); }

}  // namespace

class HintTest : public QObject {
    Q_OBJECT

private slots:
    void theTensFramedAndTheSentenceSaid()
    {
        Rig rig(WithHint(true));
        TForm1& f = *rig.form1;
        AnswerWrong(rig);
        QList<QRect> frames = ShownFrames(f);
        std::sort(frames.begin(), frames.end(), [](const QRect& a, const QRect& b) { return a.top() < b.top(); });
        // The mark square above the tens, then the tens answer, each ringed just outside.
        QCOMPARE(frames, (QList<QRect>{InForm(f, f.Edit16).adjusted(-3, -3, 3, 3),
                                       InForm(f, f.Edit11).adjusted(-3, -3, 3, 3)}));
        const QImage look = Look(f);
        const QColor ring = look.pixelColor(InForm(f, f.Edit11).left() - 2, InForm(f, f.Edit11).center().y());
        QVERIFY2(ring.red() > 200 && ring.blue() < 160, qPrintable(ring.name()));

        platform::SpeechBubble* bubble = Bubble(f);
        QVERIFY(bubble && bubble->isVisible());
        QCOMPARE(bubble->Sentence(), kTensHint);
        // Beside the mascot, over the messages, clear of the squares.
        const QRect at = InForm(f, bubble);
        QVERIFY(!at.intersects(InForm(f, f.Image10)));
        QVERIFY(at.contains(InForm(f, f.Edit8)) && at.contains(InForm(f, f.Edit13)));
        for (QWidget* square : {f.Edit14, f.Edit15, f.Edit16}) QVERIFY(!at.intersects(InForm(f, square)));
        QCOMPARE(at.right() + 1, InForm(f, f.Image10).left());
        QAccessibleInterface* said = QAccessible::queryAccessibleInterface(bubble);
        QCOMPARE(said->role(), QAccessible::Notification);
        QCOMPARE(said->text(QAccessible::Value), kTensHint);
        QVERIFY(!said->state().invisible);
        // The verdict is the same as without the hint.
        QCOMPARE(f.Edit8->text(), QStringLiteral("こたえがちがうよ。"));
        QCOMPARE(f.Image10->PictureName(), QStringLiteral("batu1.bmp"));
    }

    // Pixel for pixel the same screen without the hint; with it, the same
    // outside the bubble and the frames.
    void withoutTheHintTheScreenIsUnchanged()
    {
        Rig plain(WithHint(false));
        AnswerWrong(plain);
        QVERIFY(Made<platform::HintFrame>(*plain.form1).isEmpty());
        QVERIFY(!Bubble(*plain.form1));
        const QImage before = Look(*plain.form1);

        Rig hinted(WithHint(true));
        AnswerWrong(hinted);
        TForm1& f = *hinted.form1;
        const QImage with = Look(f);
        QCOMPARE(with.size(), before.size());
        const QList<QRect> drawn = ShownFrames(f) << InForm(f, Bubble(f));
        int changed = 0;
        for (int y = 0; y < with.height(); ++y)
            for (int x = 0; x < with.width(); ++x) {
                if (with.pixel(x, y) == before.pixel(x, y)) continue;
                ++changed;
                const bool inHint = std::any_of(drawn.begin(), drawn.end(), [&](const QRect& r) { return r.contains(x, y); });
                QVERIFY2(inHint, qPrintable(QStringLiteral("%1,%2 changed outside the hint").arg(x).arg(y)));
            }
        QVERIFY(changed > 1000);

        // Both taken away with the model answer: the screen as without the
        // hint. Asked of the handler, so that no button is left under the
        // pointer in one window and not the other.
        for (Rig* rig : {&plain, &hinted}) {
            rig->form1->Behaviour().Button14Click();
            rig->form2->hide();
        }
        QVERIFY(ShownFrames(f).isEmpty());
        QVERIFY(!Bubble(f)->isVisible());
        QCOMPARE(Look(f), Look(*plain.form1));
    }

    // A tile on the framed column takes its frame; the sentence stays until the next verdict.
    void theFrameGoesWithItsColumn()
    {
        Rig rig(WithHint(true));
        TForm1& f = *rig.form1;
        AnswerWrong(rig);
        rig.Carry(rig.Tile(5), f.Edit12);
        QCOMPARE(ShownFrames(f).size(), 2);
        rig.Carry(rig.Tile(1), f.Edit11);
        QVERIFY(ShownFrames(f).isEmpty());
        QVERIFY(Bubble(f)->isVisible());
        rig.EnterMarks({-1, -1, 3});
        rig.Click(f.Image3);
        rig.Click(f.SpeedButton1);
        QCOMPARE(f.Edit8->text(), QStringLiteral("せいかい！"));
        QVERIFY(!Bubble(f)->isVisible());
    }
};

QTEST_MAIN(HintTest)
#include "test_hint.moc"
