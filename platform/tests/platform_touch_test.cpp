// What made a mouse event, as the touch filter tells it: a finger on a
// touch screen, a pen (which may write), or a mouse (which never does).
#include "platform/touch.h"

#include <QMouseEvent>
#include <QPointingDevice>
#include <QTest>

using namespace pomurako;

class TouchTest : public QObject {
    Q_OBJECT

private slots:
    void pointingOf_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("synthesised");
        QTest::addColumn<int>("by");
        using T = QInputDevice::DeviceType;
        QTest::newRow("mouse") << int(T::Mouse) << false << int(Pointing::Mouse);
        QTest::newRow("touch screen") << int(T::TouchScreen) << true << int(Pointing::Touch);
        QTest::newRow("stylus") << int(T::Stylus) << true << int(Pointing::Pen);
        QTest::newRow("airbrush") << int(T::Airbrush) << true << int(Pointing::Pen);
        // A touchpad moves the pointer like a mouse.
        QTest::newRow("touchpad") << int(T::TouchPad) << false << int(Pointing::Mouse);
        // Qt's hover move where a finger lands comes from the core pointer.
        QTest::newRow("hover made by Qt") << int(T::Mouse) << true << int(Pointing::Touch);
    }
    void pointingOf()
    {
        QFETCH(int, type);
        QFETCH(bool, synthesised);
        const QPointingDevice device("test", 1000 + type, QInputDevice::DeviceType(type),
                                     QPointingDevice::PointerType::Generic, QInputDevice::Capability::Position, 1, 3);
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                      Qt::LeftButton, {}, synthesised ? Qt::MouseEventSynthesizedByQt : Qt::MouseEventNotSynthesized,
                      &device);
        QTEST(int(platform::PointingOf(e)), "by");
    }
};

QTEST_MAIN(TouchTest)
#include "platform_touch_test.moc"
