// The practice window played by the keyboard alone, keys sent where Qt
// sends them (to the widget with the focus): a subtraction with a borrow
// to a right verdict, the model answer put away with Escape, and a ring
// that only the keyboard brings.
#include "rig.h"

#include "platform/keys.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

using namespace pomurako;
using namespace pomurako::testing;

namespace {

// The focus ring shown, if any.
platform::FocusRing* Ring(QWidget& form)
{
    for (QWidget* w : form.findChildren<QWidget*>())
        if (auto* ring = dynamic_cast<platform::FocusRing*>(w); ring && ring->isVisible()) return ring;
    return nullptr;
}

// The colour the ring is drawn in, 1 px outside the control.
QRgb JustOutside(QWidget& form, QWidget* control)
{
    const QPoint at = control->mapTo(&form, QPoint(control->width() / 2, -1));
    return form.grab().toImage().pixel(at);
}

}  // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

    // Keys, space-separated, each to the widget that has the focus (the
    // window when none has); returns the control focused after each.
    static QStringList Keys(TForm1& f, const QString& keys)
    {
        const QMap<QString, std::pair<Qt::Key, Qt::KeyboardModifiers>> named = {
            {"Tab", {Qt::Key_Tab, {}}},        {"ShiftTab", {Qt::Key_Backtab, Qt::ShiftModifier}},
            {"Left", {Qt::Key_Left, {}}},      {"Right", {Qt::Key_Right, {}}},
            {"Up", {Qt::Key_Up, {}}},          {"Down", {Qt::Key_Down, {}}},
            {"Enter", {Qt::Key_Return, {}}},   {"Space", {Qt::Key_Space, {}}},
            {"Escape", {Qt::Key_Escape, {}}}};
        QStringList seen;
        for (const QString& name : keys.split(' ', Qt::SkipEmptyParts)) {
            const auto [key, modifiers] = named.value(name);
            QWidget* to = QApplication::focusWidget();
            QTest::keyClick(to ? to : &f, key, modifiers);
            QWidget* now = QApplication::focusWidget();
            seen << (now ? QString::fromStdString(LayoutOf(f.ControlOf(now)).name) : QStringLiteral("-"));
        }
        return seen;
    }
    static QStringList Names(const QString& names) { return names.split(' ', Qt::SkipEmptyParts); }

private slots:
    // 52 - 17 = 35: the tens struck, ４ over them, ３ and ５ below.
    void aSubtractionWithABorrowByKeys()
    {
        Rig rig;
        TForm1& f = *rig.form1;
        rig.Choose(Sub(52, 17));
        QCOMPARE(Keys(f, "Tab Enter"), Names("SpeedButton1 SpeedButton1"));
        QCOMPARE(f.SpeedButton1->text(), QStringLiteral("はんてい"));
        QCOMPARE(f.Image3->PictureName(), QStringLiteral("n5.bmp"));

        QCOMPARE(Keys(f, "ShiftTab ShiftTab"), Names("Button14 Image3"));
        // A screen reader is told the picture has the focus, and its name.
        QAccessibleInterface* digit = QAccessible::queryAccessibleInterface(f.Image3);
        QVERIFY(digit->state().focused);
        QCOMPARE(digit->text(QAccessible::Name), QString::fromStdString(LayoutOf(Control::Image3).accessibleName));
        QCOMPARE(Keys(f, "Enter"), Names("Image3"));
        QCOMPARE(f.Image3->PictureName(), QStringLiteral("b5.bmp"));
        QCOMPARE(f.Label6->text(), QStringLiteral("10"));
        QCOMPARE(Keys(f, "Tab Tab Tab Tab Tab Tab Space"),
                 Names("Button14 SpeedButton1 Button1 Button2 Button3 Button4 Button4"));
        QCOMPARE(rig.state.HeldTile, 4);
        QCOMPARE(Keys(f, "Up Right Right Up Up Enter"), Names("Edit9 Edit10 Edit11 Image3 Edit16 Edit16"));
        QCOMPARE(f.Edit16->text(), QStringLiteral("４"));
        QCOMPARE(Keys(f, "Down Down Down Left Space Up Right Right Enter"),
                 Names("Image3 Edit11 Button6 Button5 Button5 Edit10 Edit11 Edit12 Edit12"));
        QCOMPARE(Keys(f, "Down Left Left Left Left Space Up Right Right Enter"),
                 Names("Button7 Button6 Button5 Button4 Button3 Button3 Edit9 Edit10 Edit11 Edit11"));
        QCOMPARE(f.Edit11->text(), QStringLiteral("３"));
        QCOMPARE(f.Edit12->text(), QStringLiteral("５"));
        QVERIFY(rig.errors.shown.isEmpty());

        QCOMPARE(Keys(f, "Right Right Enter"), Names("Edit12 SpeedButton1 SpeedButton1"));
        QCOMPARE(f.Edit8->text(), QStringLiteral("せいかい！"));
        QCOMPARE(f.Edit13->text(), QString());
        QCOMPARE(f.Image10->PictureName(), QStringLiteral("maru1.bmp"));
        QCOMPARE(rig.sound.played, QStringList({"maru1.wav"}));
        QCOMPARE(f.Edit18->text(), QStringLiteral("100"));
        QCOMPARE(f.SpeedButton1->text(), QStringLiteral("つぎをやる"));
    }

    void escapePutsTheModelAnswerAway_data()
    {
        QTest::addColumn<bool>("inAnswerWindow");  // otherwise in the practice window
        QTest::newRow("in the model answer") << true;
        QTest::newRow("in the practice window") << false;
    }
    void escapePutsTheModelAnswerAway()
    {
        QFETCH(bool, inAnswerWindow);
        Rig rig;
        TForm1& f = *rig.form1;
        rig.Pose(Add(38, 47));
        f.SpeedButton1->setFocus();
        QCOMPARE(Keys(f, "ShiftTab Enter"), Names("Button14 Button14"));
        QVERIFY(rig.form2->isVisible());
        if (inAnswerWindow) QVERIFY(QTest::qWaitForWindowActive(rig.form2.get()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!rig.form2->isVisible());
        QVERIFY(f.isVisible());
    }

    // A mouse user never sees the ring: only Tab brings it, a click takes it away.
    void theRingComesWithTheKeyboardOnly()
    {
        Rig rig;
        TForm1& f = *rig.form1;
        const QRgb before = JustOutside(f, f.Button12);
        rig.Pose(Add(38, 47));
        rig.EnterAnswer({-1, -1, 8, 5});
        rig.Click(f.SpeedButton1);
        rig.Click(f.Edit12);
        QCOMPARE(Ring(f), nullptr);

        f.Button13->setFocus();
        QCOMPARE(Keys(f, "Tab"), Names("Button12"));
        QVERIFY(Ring(f));
        QCOMPARE(Ring(f)->geometry(), f.Button12->geometry().adjusted(-2, -2, 2, 2));
        QCOMPARE(JustOutside(f, f.Button12), qRgb(0, 95, 204));
        // Enter on it acts as a click: a new first problem.
        rig.Choose(Add(2, 3));
        QCOMPARE(Keys(f, "Enter"), Names("Button12"));
        QCOMPARE(rig.state.ProblemCount, 1);
        QCOMPARE(f.Edit17->text(), QString());

        rig.Click(f.Panel3);
        QCOMPARE(Ring(f), nullptr);
        QCOMPARE(JustOutside(f, f.Button12), before);
        // Without the ring, Space on a tile is Qt's again: a tile only hears the mouse.
        f.Button3->setFocus();
        QTest::keyClick(f.Button3, Qt::Key_Space);
        QCOMPARE(rig.state.HeldTile, NO_TILE);
        QCOMPARE(Ring(f), nullptr);
    }
};

QTEST_MAIN(KeyboardTest)
#include "test_keyboard.moc"
