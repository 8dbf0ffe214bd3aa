// The windows draw in their own colours: under a dark desktop palette they
// look exactly as under the default one, text included.
#include "rig.h"

#include <QApplication>
#include <QTest>

using namespace pomurako;
using namespace pomurako::testing;

namespace {

// Light text on dark faces, as a dark desktop theme hands it to Qt.
QPalette DarkPalette()
{
    QPalette p(QColor(53, 53, 53));
    p.setColor(QPalette::Window, QColor(45, 45, 45));
    p.setColor(QPalette::WindowText, QColor(230, 230, 230));
    p.setColor(QPalette::Base, QColor(30, 30, 30));
    p.setColor(QPalette::Text, QColor(240, 240, 240));
    p.setColor(QPalette::ButtonText, QColor(220, 220, 220));
    p.setColor(QPalette::Highlight, QColor(200, 120, 0));
    return p;
}

struct Look {
    QImage practice, answer;
    QMap<QString, QColor> text;
};

// A problem posed, a wrong answer judged and the model answer shown: every
// kind of control with text in it, both windows open.
Look LookOfTheWindows()
{
    Rig rig;
    TForm1& f = *rig.form1;
    rig.Pose(Sub(4052, 17));
    rig.EnterAnswer({4, 0, 3, 4});
    rig.Click(f.SpeedButton1);
    rig.Click(f.Button14);
    // No blinking text cursor in either picture.
    if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
    Look look;
    look.practice = f.grab().toImage();
    look.answer = rig.form2->grab().toImage();
    const std::pair<const char*, QWidget*> controls[] = {
        {"Edit8", f.Edit8},   {"Edit13", f.Edit13}, {"Edit17", f.Edit17},   {"Edit18", f.Edit18},
        {"Edit9", f.Edit9},   {"Edit14", f.Edit14}, {"Label3", f.Label3},   {"Label7", f.Label7},
        {"Button1", f.Button1}, {"Button11", f.Button11}, {"SpeedButton1", f.SpeedButton1},
        {"RadioGroup3", f.RadioGroup3}, {"ひきざん", f.RadioGroup3->Item(1)}};
    for (auto [name, w] : controls) {
        const QPalette::ColorRole role = qobject_cast<QLineEdit*>(w)       ? QPalette::Text
                                         : qobject_cast<QAbstractButton*>(w) ? QPalette::ButtonText
                                                                           : QPalette::WindowText;
        look.text[QString::fromUtf8(name)] = w->palette().color(role);
        look.text[QString::fromUtf8(name) + "/background"] = w->palette().color(w->backgroundRole());
    }
    look.text["window"] = f.palette().color(QPalette::Window);
    look.text["answer window"] = rig.form2->palette().color(QPalette::Window);
    return look;
}

}  // namespace

class DarkPaletteTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QApplication::setPalette(QPalette()); }

    void windowsIgnoreTheDesktopPalette()
    {
        const Look plain = LookOfTheWindows();
        QCOMPARE(plain.text["Edit8"], QColor(0, 0, 0));
        QCOMPARE(plain.text["Edit18"], QColor(255, 0, 0));
        QCOMPARE(plain.text["Edit14"], QColor(0, 0, 255));
        QCOMPARE(plain.text["Button11"], QColor(128, 128, 0));
        QCOMPARE(plain.text["Edit8/background"], QColor(255, 255, 255));

        QApplication::setPalette(DarkPalette());
        const Look dark = LookOfTheWindows();
        for (auto it = plain.text.cbegin(); it != plain.text.cend(); ++it)
            QVERIFY2(dark.text.value(it.key()) == it.value(),
                     qPrintable(it.key() + ": " + dark.text.value(it.key()).name() + " instead of " +
                                it.value().name()));
        QCOMPARE(dark.practice.size(), plain.practice.size());
        QVERIFY(dark.practice == plain.practice);
        QVERIFY(dark.answer == plain.answer);
    }
};

QTEST_MAIN(DarkPaletteTest)
#include "test_dark_palette.moc"
