// The model-answer window: what it shows of a worked solution, and when
// it fills itself.
#include "rig.h"

#include <QTest>

using namespace pomurako;
using namespace pomurako::testing;

namespace {

// Writes worked solutions straight into the exercise state, shows the model-answer window and
// compares the texts and pictures it displays with literal lists. Put copies a Solution into the
// state, while Boxes and Pictures read the window back as string lists in which a hidden control
// becomes "-". The state must be filled before Show, because the window takes its content at the
// moment it becomes visible. A later change of the state appears only after the window has been
// hidden and shown again.
struct Solution {
    Arithmetic operation;
    // Places run from the thousands at index 0 to the ones at index 3, and -1 is an empty place:
    // 27 is {-1, -1, 2, 7}.
    std::array<std::int32_t, 4> upper, lower, answer;
    std::array<std::int32_t, 3> marks;
};

// The state's places are numbered from 1, the arrays of the solution from 0, hence the k - 1 on
// the right-hand sides.
void Put(ExerciseState& s, const Solution& x)
{
    s.Operation = x.operation;
    for (int k = 1; k <= 4; ++k) {
        s.UpperNumber[k] = x.upper[k - 1];
        s.LowerNumber[k] = x.lower[k - 1];
        s.AnswerDigits[k] = x.answer[k - 1];
    }
    for (int k = 1; k <= 3; ++k) s.CorrectionDigits[k] = x.marks[k - 1];
}

QStringList Boxes(const TForm2& w)
{
    QStringList out;
    // A child of a hidden window is not visible in Qt either, so with the window closed every
    // entry would read "-".
    for (const QLineEdit* e : {w.Edit1, w.Edit2, w.Edit3, w.Edit4, w.Edit5, w.Edit6, w.Edit7})
        out << (e->isVisible() ? e->text() : QStringLiteral("-"));
    return out;
}

QStringList Pictures(const TForm2& w)
{
    QStringList out;
    for (const platform::ImageBox* i :
         {w.Image1, w.Image2, w.Image3, w.Image4, w.Image5, w.Image6, w.Image7, w.Image8, w.Image9})
        out << (i->isVisible() ? i->PictureName() : QStringLiteral("-"));
    return out;
}

}  // namespace

// Qt can carry the struct in a test column only once its type is declared; the macro specialises a
// Qt template and so stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Solution)

class AnswerWindowTest : public QObject {
    Q_OBJECT

private slots:
    void fillsFromTheState_data()
    {
        QTest::addColumn<Solution>("solution");
        QTest::addColumn<QStringList>("boxes");     // marks 1-3, answer 1-4; "-" hidden
        QTest::addColumn<QStringList>("pictures");  // upper 1-4, sign, lower 1-4
        QTest::newRow("27 + 35") << Solution{Arithmetic::Addition, {-1, -1, 2, 7}, {-1, -1, 3, 5}, {-1, -1, 6, 2}, {-1, -1, 1}}
                                 << QStringList{"-", "-", "１", "-", "-", "６", "２"}
                                 << QStringList{"-", "-", "n2.bmp", "n7.bmp", "plus.bmp", "-", "-", "n3.bmp", "n5.bmp"};
        // The ones borrow through the 0: the 3 becomes 2, the 0 becomes 9, and both are drawn with
        // their b pictures. 15 - 8 = 7 completes 297.
        QTest::newRow("305 - 8") << Solution{Arithmetic::Subtraction, {-1, 3, 0, 5}, {-1, -1, -1, 8}, {-1, 2, 9, 7}, {-1, 2, 9}}
                                 << QStringList{"-", "２", "９", "-", "２", "９", "７"}
                                 << QStringList{"-", "b3.bmp", "b0.bmp", "n5.bmp", "minus.bmp", "-", "-", "-", "n8.bmp"};
        // The tens lend their only 1, so the mark above them is 0 and has to be seen; 15 - 7 = 8
        // gives 208.
        QTest::newRow("215 - 7 keeps its 0 mark") << Solution{Arithmetic::Subtraction, {-1, 2, 1, 5}, {-1, -1, -1, 7}, {-1, 2, 0, 8}, {-1, -1, 0}}
                                                  << QStringList{"-", "-", "０", "-", "２", "０", "８"}
                                                  << QStringList{"-", "n2.bmp", "b1.bmp", "n5.bmp", "minus.bmp", "-", "-",
                                                                 "-", "n7.bmp"};
        // 0 + 0 in the ones carries nothing, so the 0 mark over the tens is hidden. 5 + 5 = 10
        // puts a 1 over the hundreds.
        QTest::newRow("950 + 50 hides its 0 carry") << Solution{Arithmetic::Addition, {-1, 9, 5, 0}, {-1, -1, 5, 0}, {1, 0, 0, 0}, {-1, 1, 0}}
                                                    << QStringList{"-", "１", "-", "１", "０", "０", "０"}
                                                    << QStringList{"-", "n9.bmp", "n5.bmp", "n0.bmp", "plus.bmp", "-", "-",
                                                                   "n5.bmp", "n0.bmp"};
        // Only the thousands 0 of the answer is hidden; its hundreds 0 and the leading zeros of
        // both numbers are shown.
        QTest::newRow("thousands 0 of the answer") << Solution{Arithmetic::Addition, {0, 0, 1, 2}, {0, 0, 0, 3}, {0, 0, 1, 5}, {-1, -1, -1}}
                                                   << QStringList{"-", "-", "-", "-", "０", "１", "５"}
                                                   << QStringList{"n0.bmp", "n0.bmp", "n1.bmp", "n2.bmp", "plus.bmp",
                                                                  "n0.bmp", "n0.bmp", "n0.bmp", "n3.bmp"};
    }
    void fillsFromTheState()
    {
        QFETCH(Solution, solution);
        Rig rig;
        Put(rig.state, solution);
        rig.form2->Behaviour().Show();
        QVERIFY(rig.errors.shown.isEmpty());
        QTEST(Boxes(*rig.form2), "boxes");
        QTEST(Pictures(*rig.form2), "pictures");
    }

    void refillsOnlyWhenItBecomesVisible()
    {
        Rig rig;
        TForm2& w = *rig.form2;
        QCOMPARE(w.windowTitle(), QStringLiteral("おてほん"));
        QCOMPARE(w.size(), QSize(440, 405));
        Put(rig.state, {Arithmetic::Addition, {-1, -1, 2, 7}, {-1, -1, 3, 5}, {-1, -1, 6, 2}, {-1, -1, 1}});
        rig.form2->Behaviour().Show();
        // 1 + 2 = 3 ends in another digit than 27 + 35 = 62, so Edit7 alone tells which problem
        // the window holds.
        Put(rig.state, {Arithmetic::Addition, {-1, -1, -1, 1}, {-1, -1, -1, 2}, {-1, -1, -1, 3}, {-1, -1, -1}});
        rig.form2->Behaviour().Show();
        QCOMPARE(w.Edit7->text(), QStringLiteral("２"));  // still the first problem

        rig.Click(w.Button1);
        QVERIFY(!w.isVisible());
        rig.form2->Behaviour().Show();
        QCOMPARE(w.Edit7->text(), QStringLiteral("３"));
        // The first problem had a carry of 1 in this box; 1 + 2 has none, so the refill must also
        // hide what was shown before.
        QVERIFY(!w.Edit3->isVisible());

        w.close();  // the close box only hides it
        QVERIFY(!w.isVisible());
        rig.form2->Behaviour().Show();
        QVERIFY(w.isVisible());
    }

    void aMissingPictureEndsTheFilling()
    {
        Rig rig;
        // This is the struck 3 of 305, the first upper digit to be drawn, since the thousands are
        // empty.
        rig.RemoveFile("b3.bmp");
        Put(rig.state, {Arithmetic::Subtraction, {-1, 3, 0, 5}, {-1, -1, -1, 8}, {-1, 2, 9, 7}, {-1, 2, 9}});
        rig.form2->Behaviour().Show();
        QCOMPARE(rig.errors.shown.size(), 1);
        QVERIFY(rig.errors.shown[0].contains(rig.FullPath("b3.bmp")));
        // Boxes and sign came before the upper number; nothing after it.
        QCOMPARE(Boxes(*rig.form2), QStringList({"-", "２", "９", "-", "２", "９", "７"}));
        QCOMPARE(Pictures(*rig.form2), QStringList({"-", "-", "-", "-", "minus.bmp", "-", "-", "-", "-"}));
    }
};

QTEST_MAIN(AnswerWindowTest)
#include "test_answer_window.moc"
