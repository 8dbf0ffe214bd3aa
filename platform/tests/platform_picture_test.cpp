// Pictures read by bare name when the current folder has been removed
// while the program runs.
#include "platform/controls.h"
#include "platform/picture.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace pomurako::platform;

class PictureTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QDir::setCurrent(QCoreApplication::applicationDirPath()); }

    // The error names the folder the program was in and says that it is
    // gone, not a file missing at the root.
    void currentFolderGone()
    {
        const QTemporaryDir parent;
        QVERIFY(parent.isValid());
        const QString folder = QFileInfo(parent.filePath(QStringLiteral("きょうざい"))).absoluteFilePath();
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(QDir::setCurrent(folder));
        const QString path = QDir::currentPath();  // as the kernel names it
        QVERIFY(QDir().rmdir(folder));

        QWidget window;
        ImageBox image(&window, true);
        try {
            LoadPicture(image, QStringLiteral("mascot.bmp"));
            QFAIL("no error for a picture in a folder that is gone");
        } catch (const PictureError& e) {
            QCOMPARE(e.FullPath(), path + QStringLiteral("/mascot.bmp"));
            QCOMPARE(e.Reason(), QStringLiteral("フォルダー（%1）がなくなっています。").arg(path));
        }
        QVERIFY(image.Picture().isNull());
    }
};

QTEST_MAIN(PictureTest)
#include "platform_picture_test.moc"
