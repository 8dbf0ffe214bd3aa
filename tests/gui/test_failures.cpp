// A picture that cannot be read ends the handler at that step; the steps
// before stay done and the window goes on working.
#include "rig.h"

#include <QTest>

using namespace pomurako;
using namespace pomurako::testing;

// Removes one picture file, drives the practice window to the step that loads it, and checks what
// the interrupted handler leaves behind. A failed pose leaves the round ready and the problem
// uncounted, a failed verdict picture leaves the round judged wrong, and a failed struck digit
// leaves the digit as it was. The file must go before the step that reads it, so the last two
// tests pose first and remove afterwards. Every test expects exactly one reported error.
class FailureTest : public QObject {
    Q_OBJECT

private slots:
    void missingMascotStopsPosingBeforeAnyDigit()
    {
        Rig rig;
        TForm1& f = *rig.form1;
        rig.RemoveFile("mascot.bmp");
        rig.Pose(Add(38, 47));
        QCOMPARE(rig.errors.shown.size(), 1);
        QVERIFY2(rig.errors.shown[0].contains(rig.FullPath("mascot.bmp")), qPrintable(rig.errors.shown[0]));
        // Not shown in part, not counted: no digit, sign or square.
        QCOMPARE(rig.state.ProblemCount, 0);
        QCOMPARE(rig.state.RoundState, ROUND_READY);
        for (QWidget* w : std::initializer_list<QWidget*>{f.Image1, f.Image2, f.Image3, f.Image4, f.Image5, f.Image6,
                                                          f.Image7, f.Image8, f.Image9, f.Edit12})
            QVERIFY(!w->isVisible());
        QCOMPARE(f.SpeedButton1->text(), QStringLiteral("はじめる"));

        // The window goes on: the big button poses again.
        QFile::copy(AssetDir() + "/mascot.bmp", rig.FullPath("mascot.bmp"));
        rig.Pose(Add(38, 47));
        // Still the single error of the first attempt: the second pose added none.
        QCOMPARE(rig.errors.shown.size(), 1);
        QCOMPARE(f.Image10->PictureName(), QStringLiteral("mascot.bmp"));
        QCOMPARE(f.Image4->PictureName(), QStringLiteral("n8.bmp"));
        QCOMPARE(rig.state.ProblemCount, 1);
        QCOMPARE(rig.state.RoundState, ROUND_POSED);
        QCOMPARE(f.SpeedButton1->text(), QStringLiteral("はんてい"));
    }

    void missingDigitWithdrawsTheProblem()
    {
        Rig rig;
        TForm1& f = *rig.form1;
        rig.RemoveFile("n4.bmp");
        rig.Pose(Add(38, 47));  // n4.bmp is the lower tens
        QCOMPARE(rig.errors.shown.size(), 1);
        QVERIFY(rig.errors.shown[0].contains(rig.FullPath("n4.bmp")));
        // The pictures of 38, the sign and the 7 are all readable, yet none may stay visible
        // without the 4.
        for (QWidget* w : std::initializer_list<QWidget*>{f.Image3, f.Image4, f.Image5, f.Image8, f.Image9, f.Edit12})
            QVERIFY(!w->isVisible());
        QCOMPARE(rig.state.ProblemCount, 0);
        QCOMPARE(rig.state.RoundState, ROUND_READY);
    }

    void missingVerdictPictureStillRecordsTheVerdict()
    {
        Rig rig;
        TForm1& f = *rig.form1;
        rig.Pose(Add(38, 47));
        rig.RemoveFile("batu1.bmp");
        // Nothing was entered, so the verdict is wrong and asks for the cross that was just
        // removed.
        rig.Click(f.SpeedButton1);
        QCOMPARE(rig.errors.shown.size(), 1);
        QCOMPARE(f.Edit8->text(), QStringLiteral("こたえがちがうよ。"));
        // The message is set before the picture is loaded and the sound would follow it, so the
        // text is there and the sound is not.
        QVERIFY(rig.sound.played.isEmpty());
        QCOMPARE(rig.state.RoundState, ROUND_WRONG);  // judged wrong, though the cross could not be shown
        QCOMPARE(f.Image10->PictureName(), QStringLiteral("mascot.bmp"));
    }

    void missingStruckPictureKeepsTheMark()
    {
        Rig rig;
        TForm1& f = *rig.form1;
        rig.Pose(Sub(52, 17));
        // The struck form of the 5 in 52, which Image3 shows in the tens.
        rig.RemoveFile("b5.bmp");
        f.RadioGroup3->SetItemIndex(KIND_SUBTRACTION);
        rig.Click(f.Image3);
        QCOMPARE(rig.errors.shown.size(), 1);
        // The picture is loaded before the mark and the hint are set, so a failed load leaves both
        // untouched.
        QCOMPARE(rig.state.StrikeMarks[3], Strike::None);
        QVERIFY(f.Label6->text().isEmpty());
        QCOMPARE(f.Image3->PictureName(), QStringLiteral("n5.bmp"));
    }
};

QTEST_MAIN(FailureTest)
#include "test_failures.moc"
