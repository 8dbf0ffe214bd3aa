// The factor the windows are drawn at when the desktop's would not fit.
#include "platform/scale.h"

#include <QTest>

#include <climits>
#include <cmath>
#include <limits>

using namespace pomurako::platform;

namespace {

const QSize kPractice(707, 582);

}  // namespace

class ScaleTest : public QObject {
    Q_OBJECT

private slots:
    void fitting_data()
    {
        QTest::addColumn<double>("desktop");
        QTest::addColumn<QSize>("available");
        QTest::addColumn<double>("expected");
        // The desktop's factor whenever the window and its frame fit.
        QTest::newRow("100 % on a small screen") << 1.0 << QSize(640, 480) << 1.0;
        QTest::newRow("200 % with room") << 2.0 << QSize(2560, 1600) << 2.0;
        QTest::newRow("200 %, frame just fits") << 2.0 << QSize(1430, 1228) << 2.0;
        QTest::newRow("150 % with room") << 1.5 << QSize(1920, 1080) << 1.5;
        QTest::newRow("below 100 % is left alone") << 0.75 << QSize(320, 240) << 0.75;
        // Otherwise the largest quarter step below it that fits.
        QTest::newRow("200 %, frame a pixel too tall") << 2.0 << QSize(1430, 1227) << 1.75;
        QTest::newRow("200 % on 1280x800") << 2.0 << QSize(1280, 800) << 1.25;
        QTest::newRow("200 % on 1024x768") << 2.0 << QSize(1024, 768) << 1.25;
        QTest::newRow("width decides") << 2.0 << QSize(1000, 2000) << 1.25;
        QTest::newRow("off-step desktop factor") << 1.8 << QSize(1366, 768) << 1.25;
        QTest::newRow("300 % on 1920x1040") << 3.0 << QSize(1920, 1040) << 1.5;
        // Never below 100 %.
        QTest::newRow("110 % on 800x600") << 1.1 << QSize(800, 600) << 1.0;
        QTest::newRow("200 % on 800x600") << 2.0 << QSize(800, 600) << 1.0;
        // Factors far beyond any screen, as QT_SCALE_FACTOR may give them:
        // at once, not step by step (2^54 has no quarters left to step by).
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("1e9 on 1024x768") << 1e9 << QSize(1024, 768) << 1.25;
        QTest::newRow("2^54 on 800x600") << std::ldexp(1.0, 54) << QSize(800, 600) << 1.0;
        QTest::newRow("2^54 on 2560x1600") << std::ldexp(1.0, 54) << QSize(2560, 1600) << 2.5;
        QTest::newRow("infinite on 1920x1080") << inf << QSize(1920, 1080) << 1.75;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << QSize(1024, 768) << 1.0;
        // The largest screen there is still gets its exact quarter step.
        QTest::newRow("1e7 on the largest screen") << 1e7 << QSize(INT_MAX, INT_MAX) << 3003473.5;
    }

    void fitting()
    {
        QFETCH(double, desktop);
        QFETCH(QSize, available);
        QFETCH(double, expected);
        QCOMPARE(FittingScale(desktop, kPractice, available), expected);
    }
};

QTEST_GUILESS_MAIN(ScaleTest)
#include "platform_scale_test.moc"
