// What a screen reader is told: every control's name, what each picture
// shows, the squares' digits, and the messages as notifications that show
// only while they hold a message.
#include "behaviour/layout.h"
#include "rig.h"

#include <QAccessible>
#include <QTest>

using namespace pomurako;
using namespace pomurako::testing;

namespace {

// A missing interface ends the whole run through qFatal, so the helpers below may use the result
// without a null check.
QAccessibleInterface* Accessible(QWidget* w)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    if (!a) qFatal("no accessible interface");
    return a;
}

QString Name(QWidget* w) { return Accessible(w)->text(QAccessible::Name); }
QString Description(QWidget* w) { return Accessible(w)->text(QAccessible::Description); }
QString Value(QWidget* w) { return Accessible(w)->text(QAccessible::Value); }
// Reads the state a screen reader gets, which is not the same question as QWidget::isVisible.
bool Invisible(QWidget* w) { return Accessible(w)->state().invisible; }

// The text in brackets keeps a control without a text interface from passing as one whose text is
// empty.
QString AllText(QWidget* w)
{
    QAccessibleTextInterface* t = Accessible(w)->textInterface();
    return t ? t->text(0, t->characterCount()) : QStringLiteral("(no text interface)");
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    // One row for each control in Layout(), so a control added there is tested without a change
    // here.
    void everyControlIsNamed_data()
    {
        QTest::addColumn<int>("control");
        for (const ControlLayout& s : Layout())
            QTest::newRow(s.name.c_str()) << Index(s.id);
    }
    void everyControlIsNamed()
    {
        QFETCH(int, control);
        Rig rig;
        const auto c = static_cast<Control>(control);
        // A control belongs to one of the two windows; a null from the practice window means the
        // model-answer window is asked.
        QWidget* w = rig.form1->Widget(c) ? rig.form1->Widget(c) : rig.form2->Widget(c);
        QVERIFY(w);
        const ControlLayout& s = LayoutOf(c);
        // A name given for screen readers goes before the visible caption.
        const QString expected = QString::fromStdString(s.accessibleName.empty() ? s.caption : s.accessibleName);
        // A control without a caption or a name of its own must have a name.
        QVERIFY2(!Name(w).isEmpty(), s.name.c_str());
        // Speed buttons must have some name, but it is not held to the layout's text.
        if (!expected.isEmpty() && s.kind != ControlKind::SpeedButton) QCOMPARE(Name(w), expected);
    }

    void rolesSayWhatEachControlIs()
    {
        Rig rig;
        TForm1& f = *rig.form1;
        QCOMPARE(Accessible(&f)->role(), QAccessible::Window);
        QCOMPARE(Accessible(rig.form2.get())->role(), QAccessible::Window);
        QCOMPARE(Accessible(f.Panel1)->role(), QAccessible::Grouping);
        for (QWidget* image : {static_cast<QWidget*>(f.Image1), static_cast<QWidget*>(f.Image5),
                               static_cast<QWidget*>(f.Image10), static_cast<QWidget*>(rig.form2->Image9)})
            QCOMPARE(Accessible(image)->role(), QAccessible::Graphic);
        // The two message boxes are edits by class, yet must be announced as notifications, while
        // the squares below stay editable text.
        QCOMPARE(Accessible(f.Edit8)->role(), QAccessible::Notification);
        QCOMPARE(Accessible(f.Edit13)->role(), QAccessible::Notification);
        QCOMPARE(Accessible(f.Edit9)->role(), QAccessible::EditableText);
        QCOMPARE(Accessible(f.Edit17)->role(), QAccessible::EditableText);
    }

    void picturesDescribeWhatTheyShow()
    {
        Rig rig;
        TForm1& f = *rig.form1;
        QCOMPARE(Description(f.Image10), QStringLiteral("うさぎ"));  // the start-up rabbit
        QVERIFY(Invisible(f.Image4));

        // 38 + 47 = 85. The upper digits show in Image3 and Image4, the lower ones in Image8 and
        // Image9, and the unused Image1 is hidden.
        rig.Pose(Add(38, 47));
        QCOMPARE(QStringList({Description(f.Image3), Description(f.Image4), Description(f.Image5),
                              Description(f.Image8), Description(f.Image9)}),
                 QStringList({"３", "８", "たす", "４", "７"}));
        QCOMPARE(Value(f.Image4), QStringLiteral("８"));
        // The name tells the place and stays apart from the digit, which is in the value and the
        // description.
        QCOMPARE(Name(f.Image4), QStringLiteral("上のかず　一のくらい"));
        QVERIFY(!Invisible(f.Image4));
        QVERIFY(Invisible(f.Image1));

        // The -1 entries skip the first two squares, so this enters 84 where 85 is right.
        rig.EnterAnswer({-1, -1, 8, 4});
        rig.Click(f.SpeedButton1);
        QCOMPARE(Description(f.Image10), QStringLiteral("こたえがちがう"));
        // Now the answer is 85, but 8 + 7 = 15 carries a 1 that was never entered as a mark.
        rig.EnterAnswer({-1, -1, 8, 5});
        rig.Click(f.SpeedButton1);
        QCOMPARE(Description(f.Image10), QStringLiteral("なおしかたがちがう"));  // the carry is missing

        // 32 + 45 = 77 has no carry, so the answer alone, without marks, is fully right.
        rig.Pose(Add(32, 45));
        QCOMPARE(Description(f.Image10), QStringLiteral("うさぎ"));
        rig.EnterAnswer({-1, -1, 7, 7});
        rig.Click(f.SpeedButton1);
        QCOMPARE(Description(f.Image10), QStringLiteral("せいかい"));
    }

    void struckDigitsSayTheyAreStruck()
    {
        Rig rig;
        // 305 - 8 = 297. The 5 is too small and the tens are 0, so the borrowing starts at the 3:
        // it becomes 2, the 0 becomes 9, and 15 - 8 leaves 7. So 3 and 0 are struck, with 2 and 9
        // as their marks in Edit2 and Edit3.
        rig.Pose(Sub(305, 8));
        rig.Click(rig.form1->Button14);
        TForm2& m = *rig.form2;
        QVERIFY(m.isVisible());
        QCOMPARE(QStringList({Description(m.Image2), Description(m.Image3), Description(m.Image4),
                              Description(m.Image5), Description(m.Image9)}),
                 QStringList({"３　けしてある", "０　けしてある", "５", "ひく", "８"}));
        QVERIFY(Invisible(m.Image1));
        QCOMPARE(QStringList({Value(m.Edit2), Value(m.Edit3), Value(m.Edit5), Value(m.Edit6), Value(m.Edit7)}),
                 QStringList({"２", "９", "２", "９", "７"}));
        QVERIFY(Invisible(m.Edit4));
    }

    void squaresReadTheirDigit()
    {
        Rig rig;
        TForm1& f = *rig.form1;
        rig.Pose(Add(38, 47));
        // The list ends at the third square, so Edit12 is left empty for the click that follows.
        rig.EnterAnswer({-1, -1, 8});
        rig.Click(f.Edit12);  // empty, then ０
        QCOMPARE(AllText(f.Edit11), QStringLiteral("８"));
        QCOMPARE(Value(f.Edit11), QStringLiteral("８"));
        QCOMPARE(AllText(f.Edit12), QStringLiteral("０"));
        // A square nobody filled must read as empty text, not as a zero.
        QCOMPARE(AllText(f.Edit10), QString());
    }

    void messagesShowOnlyWhileTheyHoldOne()
    {
        Rig rig;
        TForm1& f = *rig.form1;
        rig.Pose(Add(32, 45));
        QVERIFY(Invisible(f.Edit8));
        QVERIFY(Invisible(f.Edit13));
        QCOMPARE(Name(f.Edit8), QStringLiteral("こたえのメッセージ"));

        // 78 is entered where 32 + 45 = 77.
        rig.EnterAnswer({-1, -1, 7, 8});
        rig.Click(f.SpeedButton1);
        QVERIFY(!Invisible(f.Edit8));
        QCOMPARE(Value(f.Edit8), QStringLiteral("こたえがちがうよ。"));
        QCOMPARE(AllText(f.Edit8), QStringLiteral("こたえがちがうよ。"));
        // The end position is not included: characters 4, 5 and 6 of the message are ちがう.
        QCOMPARE(Accessible(f.Edit8)->textInterface()->text(4, 7), QStringLiteral("ちがう"));
        QVERIFY(Invisible(f.Edit13));  // no carry, so the marks were right

        // Choose only sets the options and the draws; the problem itself is posed by the click on
        // Button12.
        rig.Choose(Add(38, 47));
        rig.Click(f.Button12);  // starts over with a new problem
        rig.EnterAnswer({-1, -1, 8, 5});
        rig.Click(f.SpeedButton1);
        QVERIFY(Invisible(f.Edit8));  // a right answer with a wrong carry: no answer message
        QVERIFY(!Invisible(f.Edit13));
        QCOMPARE(AllText(f.Edit13), QStringLiteral("上のなおしかたがちがうよ。"));

        rig.Pose(Add(1, 1));  // the next problem empties the messages
        QVERIFY(Invisible(f.Edit13));
        QCOMPARE(AllText(f.Edit13), QString());
    }
};

// Builds the QApplication that the windows and their accessible interfaces need, then runs the
// slots.
QTEST_MAIN(AccessibilityTest)
#include "test_accessibility.moc"
