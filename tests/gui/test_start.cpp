// The practice window started with settings: the choices selected and
// locked, and a set that ends.
#include "rig.h"

#include <QRadioButton>
#include <QTest>

using namespace pomurako;
using namespace pomurako::testing;

namespace {

// WCAG's relative luminance contrast of two colours.
double Contrast(const QColor& a, const QColor& b)
{
    // Undoes the gamma of each channel, given as 0 to 1, before weighting. The weights add up to
    // 1, so black gives 0 and white 1.
    auto lum = [](const QColor& c) {
        auto ch = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * ch(c.redF()) + 0.7152 * ch(c.greenF()) + 0.0722 * ch(c.blueF());
    };
    const double x = lum(a), y = lum(b);
    // The lighter colour goes on top, so the order of the arguments doesn't matter, and 0.05 keeps
    // the divisor above zero. White on black gives 1.05 / 0.05 = 21, equal colours give 1.
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

StartSettings Locked()
{
    // The values are places in the radio groups, counted from 0: the test reads range back as item
    // 2 of RadioGroup1 and carry as item 1 of RadioGroup2.
    StartSettings s;
    s.kind = KIND_SUBTRACTION;
    s.range = 2;
    s.carry = 1;
    s.lock = true;
    return s;
}

}  // namespace

class StartTest : public QObject {
    Q_OBJECT

private slots:
    void choicesSelectedAndLockedYetReadable()
    {
        Rig rig(Locked());
        TForm1& f = *rig.form1;
        QCOMPARE(f.RadioGroup3->ItemIndex(), KIND_SUBTRACTION);
        QCOMPARE(f.RadioGroup1->ItemIndex(), 2);
        QCOMPARE(f.RadioGroup2->ItemIndex(), 1);
        for (platform::RadioGroup* g : {f.RadioGroup1, f.RadioGroup2, f.RadioGroup3}) {
            QVERIFY(!g->isEnabled());
            // The Disabled colours are asked for by name, since those are what a locked group is
            // painted with. The group's own background serves for its items too.
            const QColor face = g->palette().color(QPalette::Disabled, QPalette::Window);
            // 4.5 to 1 is WCAG's AA minimum for text of normal size.
            QVERIFY(Contrast(g->palette().color(QPalette::Disabled, QPalette::WindowText), face) >= 4.5);
            for (int i = 0; i < g->Count(); ++i) {
                QRadioButton* item = g->Item(i);
                QVERIFY(!item->isEnabled());
                QVERIFY(!item->text().isEmpty());
                QVERIFY(Contrast(item->palette().color(QPalette::Disabled, QPalette::WindowText), face) >= 4.5);
                // Both text roles are checked, so the caption stays readable whichever of them the
                // style paints with.
                QVERIFY(Contrast(item->palette().color(QPalette::Disabled, QPalette::ButtonText), face) >= 4.5);
            }
        }
        // A click on another item changes nothing.
        f.RadioGroup3->Item(KIND_ADDITION)->click();
        // Item 4 differs from the selected 2, so a click that got through would show.
        f.RadioGroup1->Item(4)->click();
        QCOMPARE(f.RadioGroup3->ItemIndex(), KIND_SUBTRACTION);
        QCOMPARE(f.RadioGroup1->ItemIndex(), 2);
    }

    void withoutSettingsNothingIsLocked()
    {
        Rig rig;
        TForm1& f = *rig.form1;
        for (platform::RadioGroup* g : {f.RadioGroup1, f.RadioGroup2, f.RadioGroup3}) QVERIFY(g->isEnabled());
        // The same kind of click that the locked window ignores must select here.
        f.RadioGroup3->Item(KIND_SUBTRACTION)->click();
        QCOMPARE(f.RadioGroup3->ItemIndex(), KIND_SUBTRACTION);
    }

    void countEndsTheSetWithTheFinishPicture()
    {
        StartSettings s;
        s.count = 2;
        Rig rig(s);
        TForm1& f = *rig.form1;
        for (int i = 0; i < 2; ++i) {
            // Read before posing: the first round expects the starting label, the second the one
            // left by the first judgement.
            QCOMPARE(f.SpeedButton1->text(), i == 0 ? QStringLiteral("はじめる") : QStringLiteral("つぎをやる"));
            rig.Pose(Add(38, 47));
            // 38 + 47 = 85 gives the digits 8 and 5, and 8 + 7 = 15 in the ones gives the carry 1
            // entered next.
            rig.EnterAnswer({-1, -1, 8, 5});
            rig.EnterMarks({-1, -1, 1});
            rig.Click(f.SpeedButton1);
        }
        QCOMPARE(f.SpeedButton1->text(), QStringLiteral("おわり"));
        QCOMPARE(f.Image10->PictureName(), QStringLiteral("hanamaru.bmp"));
        QVERIFY(f.Image10->isVisible());
        QCOMPARE(f.Edit8->text(), QStringLiteral("おわり！"));
        QCOMPARE(f.Edit13->text(), QStringLiteral("よくがんばったね。"));
        // Both problems were answered rightly, hence 2 and 100.
        QCOMPARE(f.Edit17->text(), QStringLiteral("2"));
        QCOMPARE(f.Edit18->text(), QStringLiteral("100"));

        rig.Click(f.SpeedButton1);  // nothing scripted: a draw would throw
        // Still 2: a click after the end poses nothing.
        QCOMPARE(rig.state.ProblemCount, 2);
        QCOMPARE(f.Image10->PictureName(), QStringLiteral("hanamaru.bmp"));

        // Scripted before the click, because Button12 draws a new problem at once.
        rig.random.Script({12, 34});
        rig.Click(f.Button12);
        // 1 and not 3: the counters restart before the new problem is posed, and the picture of
        // the count in Edit17 is cleared with them.
        QCOMPARE(rig.state.ProblemCount, 1);
        QCOMPARE(f.SpeedButton1->text(), QStringLiteral("はんてい"));
        QCOMPARE(f.Edit17->text(), QString());
    }
};

QTEST_MAIN(StartTest)
#include "test_start.moc"
