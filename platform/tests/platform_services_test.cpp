// Pictures from files, guarded handlers, the error box, the screen cursor
// and fonts.
#include "platform/controls.h"
#include "platform/cursor.h"
#include "platform/error_box.h"
#include "platform/fonts.h"
#include "platform/picture.h"
#include "platform/services.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <stdexcept>

using namespace pomurako::platform;

namespace {

class RecordingReporter final : public ErrorReporter {
public:
    void ShowError(const QString& text) override { texts << text; }
    QStringList texts;
};

QImage Filled(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

bool SaveBmp(const QString& path, QSize size, QColor colour)
{
    return Filled(size, colour).save(path, "BMP");
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QString Native(const QDir& dir, const QString& name)
{
    return QDir::toNativeSeparators(dir.absoluteFilePath(name));
}

}  // namespace

enum class Thrown { Picture, Standard, Other };
Q_DECLARE_METATYPE(Thrown)

class ServicesTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void loadFailureKeepsPicture_data();
    void loadFailureKeepsPicture();
    void loadReadsTheFileAnewEachTime();
    void loadResolvesAgainstCurrentDirectoryAtCallTime();

    void runGuardedReportsAndGoesOn_data();
    void runGuardedReportsAndGoesOn();
    void guardWrapsCallbacks();

    void errorBoxShowsTitleAndText();

    void screenCursor_data();
    void screenCursor();

    void pixelFont_data();
    void pixelFont();
    void textColour();

private:
    QString startDir_;
    std::unique_ptr<QTemporaryDir> temp_;
};

void ServicesTest::init()
{
    startDir_ = QDir::currentPath();
    temp_ = std::make_unique<QTemporaryDir>();
    QVERIFY(temp_->isValid());
    QVERIFY(QDir::setCurrent(temp_->path()));
}

void ServicesTest::cleanup()
{
    QDir::setCurrent(startDir_);
    temp_.reset();
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

void ServicesTest::loadFailureKeepsPicture_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");  // null: no file at all
    QTest::addColumn<QString>("reasonStart");
    const QString unreadable = QStringLiteral("画像として読み込めません。");
    QTest::newRow("missing") << QStringLiteral("mascot.bmp") << QByteArray() << QStringLiteral("ファイルが見つかりません。");
    QTest::newRow("empty") << QStringLiteral("n1.bmp") << QByteArray("") << unreadable;
    QTest::newRow("not a bitmap") << QStringLiteral("n2.bmp") << QByteArray("just some text, no picture\n") << unreadable;
    QTest::newRow("bitmap header cut short") << QStringLiteral("n3.bmp") << QByteArray("BM\x36\x10\0\0\0\0\0\0\x36\0", 12)
                                             << unreadable;
}

void ServicesTest::loadFailureKeepsPicture()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, reasonStart);
    const QDir dir(temp_->path());
    if (!content.isNull()) QVERIFY(WriteFile(dir.filePath(name), content));

    QWidget parent;
    ImageBox image(&parent, true);
    const QImage before = Filled(QSize(41, 35), Qt::green);
    image.SetPicture(before);
    image.SetPictureName(QStringLiteral("before.bmp"));

    try {
        LoadPicture(image, name);
        QFAIL("no error for a picture that cannot be read");
    } catch (const PictureError& e) {
        QCOMPARE(e.FullPath(), Native(dir, name));
        QVERIFY2(e.Reason().startsWith(reasonStart), qPrintable(e.Reason()));
        QVERIFY(e.Text().contains(e.FullPath()));
        QVERIFY(e.Text().contains(e.Reason()));
        QCOMPARE(QString::fromUtf8(e.what()), e.Text());
    }
    QCOMPARE(image.Picture(), before);
    QCOMPARE(image.size(), QSize(41, 35));
    QCOMPARE(image.PictureName(), QStringLiteral("before.bmp"));
}

void ServicesTest::loadReadsTheFileAnewEachTime()
{
    const QDir dir(temp_->path());
    QWidget parent;
    ImageBox image(&parent, true);

    QVERIFY(SaveBmp(dir.filePath(QStringLiteral("n7.bmp")), QSize(41, 35), Qt::red));
    LoadPicture(image, QStringLiteral("n7.bmp"));
    QCOMPARE(image.PictureName(), QStringLiteral("n7.bmp"));
    QCOMPARE(image.size(), QSize(41, 35));
    QCOMPARE(image.Picture().pixelColor(5, 5), QColor(Qt::red));

    // Same name, same size: only the content tells the two apart.
    QVERIFY(SaveBmp(dir.filePath(QStringLiteral("n7.bmp")), QSize(41, 35), Qt::blue));
    LoadPicture(image, QStringLiteral("n7.bmp"));
    QCOMPARE(image.Picture().pixelColor(5, 5), QColor(Qt::blue));

    QVERIFY(SaveBmp(dir.filePath(QStringLiteral("n7.bmp")), QSize(20, 10), Qt::yellow));
    LoadPicture(image, QStringLiteral("n7.bmp"));
    QCOMPARE(image.size(), QSize(20, 10));
    QCOMPARE(image.Picture().pixelColor(5, 5), QColor(Qt::yellow));

    QVERIFY(QFile::remove(dir.filePath(QStringLiteral("n7.bmp"))));
    QVERIFY_THROWS_EXCEPTION(PictureError, LoadPicture(image, QStringLiteral("n7.bmp")));
    QCOMPARE(image.Picture().pixelColor(5, 5), QColor(Qt::yellow));
}

void ServicesTest::loadResolvesAgainstCurrentDirectoryAtCallTime()
{
    const QDir first(temp_->path());
    QVERIFY(first.mkdir(QStringLiteral("other")));
    const QDir second(first.filePath(QStringLiteral("other")));
    QVERIFY(SaveBmp(first.filePath(QStringLiteral("plus.bmp")), QSize(41, 35), Qt::red));
    QVERIFY(SaveBmp(second.filePath(QStringLiteral("plus.bmp")), QSize(41, 35), Qt::blue));

    QWidget parent;
    ImageBox image(&parent, true);
    LoadPicture(image, QStringLiteral("plus.bmp"));
    QCOMPARE(image.Picture().pixelColor(1, 1), QColor(Qt::red));

    QVERIFY(QDir::setCurrent(second.path()));
    LoadPicture(image, QStringLiteral("plus.bmp"));
    QCOMPARE(image.Picture().pixelColor(1, 1), QColor(Qt::blue));

    try {
        LoadPicture(image, QStringLiteral("minus.bmp"));
        QFAIL("no error for a missing picture");
    } catch (const PictureError& e) {
        QCOMPARE(e.FullPath(), Native(second, QStringLiteral("minus.bmp")));
    }
}

void ServicesTest::runGuardedReportsAndGoesOn_data()
{
    QTest::addColumn<Thrown>("thrown");
    QTest::addColumn<QString>("expected");  // empty: any non-empty text
    const PictureError picture(QStringLiteral("/nowhere/batu1.bmp"), QStringLiteral("ファイルが見つかりません。"));
    QTest::newRow("picture error") << Thrown::Picture << picture.Text();
    QTest::newRow("standard exception") << Thrown::Standard << QStringLiteral("まちがい");
    QTest::newRow("anything else") << Thrown::Other << QString();
}

void ServicesTest::runGuardedReportsAndGoesOn()
{
    QFETCH(Thrown, thrown);
    QFETCH(QString, expected);
    RecordingReporter errors;
    bool stepAfterThrowRan = false;

    RunGuarded(errors, [&] {
        switch (thrown) {
        case Thrown::Picture:
            throw PictureError(QStringLiteral("/nowhere/batu1.bmp"), QStringLiteral("ファイルが見つかりません。"));
        case Thrown::Standard:
            throw std::runtime_error("まちがい");
        case Thrown::Other:
            throw 42;
        }
        stepAfterThrowRan = true;
    });
    QVERIFY(!stepAfterThrowRan);
    QCOMPARE(errors.texts.size(), 1);
    if (expected.isEmpty())
        QVERIFY(!errors.texts.front().isEmpty());
    else
        QCOMPARE(errors.texts.front(), expected);

    bool laterRan = false;
    RunGuarded(errors, [&] { laterRan = true; });
    QVERIFY(laterRan);
    QCOMPARE(errors.texts.size(), 1);
}

void ServicesTest::guardWrapsCallbacks()
{
    RecordingReporter errors;
    const Handler click = Guard(errors, [] { throw std::runtime_error("click"); });
    click();
    click();
    QCOMPARE(errors.texts, (QStringList{QStringLiteral("click"), QStringLiteral("click")}));

    MouseButton seen = MouseButton::Other;
    const ButtonHandler down = Guard(errors, [&seen](MouseButton b) {
        seen = b;
        if (b == MouseButton::Middle) throw std::runtime_error("middle");
    });
    down(MouseButton::Right);
    QCOMPARE(seen, MouseButton::Right);
    down(MouseButton::Middle);
    QCOMPARE(errors.texts.size(), 3);
    QCOMPARE(errors.texts.back(), QStringLiteral("middle"));

    // A control must still see that it has no handler at all.
    QVERIFY(!Guard(errors, Handler{}));
    QVERIFY(!Guard(errors, ButtonHandler{}));
}

void ServicesTest::errorBoxShowsTitleAndText()
{
    QWidget window;
    window.resize(200, 100);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QWidget* parent = nullptr;
    int attempts = 0;
    // Closes the box once it is up; gives up (and fails below) after a while.
    std::function<void()> inspect = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            if (++attempts < 500) QTimer::singleShot(10, inspect);
            return;
        }
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->standardButtons();
        parent = box->parentWidget();
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->reject();
    };
    QTimer::singleShot(0, inspect);

    MessageBoxErrorReporter reporter(QStringLiteral("ぽむらこ"));
    reporter.ShowError(QStringLiteral("画像ファイルを読み込めませんでした。\n/tmp/x.bmp"));

    QCOMPARE(title, QStringLiteral("ぽむらこ"));
    QCOMPARE(text, QStringLiteral("画像ファイルを読み込めませんでした。\n/tmp/x.bmp"));
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(parent, &window);
}

void ServicesTest::screenCursor_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<bool>("dragging");
    QTest::newRow("drag") << QStringLiteral("drag") << true;
    QTest::newRow("drag twice") << QStringLiteral("drag drag") << true;
    QTest::newRow("drag drag default") << QStringLiteral("drag drag default") << false;
    QTest::newRow("default alone") << QStringLiteral("default") << false;
    QTest::newRow("default twice then drag") << QStringLiteral("default default drag") << true;
    QTest::newRow("drag default drag") << QStringLiteral("drag default drag") << true;
}

// Qt stacks override cursors: one Default must always end a carry, however
// many Drags came before it.
void ServicesTest::screenCursor()
{
    QFETCH(QString, steps);
    QFETCH(bool, dragging);
    for (const QString& step : steps.split(QLatin1Char(' ')))
        SetScreenCursor(step == QLatin1String("drag") ? CursorKind::Drag : CursorKind::Default);

    QCOMPARE(ScreenCursor(), dragging ? CursorKind::Drag : CursorKind::Default);
    const QCursor* override = QGuiApplication::overrideCursor();
    QCOMPARE(override != nullptr, dragging);
    if (override) {
        QCOMPARE(override->shape(), Qt::DragMoveCursor);
        QGuiApplication::restoreOverrideCursor();
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }
}

void ServicesTest::pixelFont_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("family");
    QTest::newRow("proportional 12") << kProportionalGothic << 12 << false << QStringLiteral("IPAPGothic");
    QTest::newRow("proportional 24") << kProportionalGothic << 24 << false << QStringLiteral("IPAPGothic");
    QTest::newRow("monospaced 61 bold") << kMonospacedGothic << 61 << true << QStringLiteral("IPAGothic");
    QTest::newRow("monospaced 17") << kMonospacedGothic << 17 << false << QStringLiteral("IPAGothic");
}

void ServicesTest::pixelFont()
{
    QFETCH(QString, face);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QFETCH(QString, family);
    const QFont font = PixelFont(face, pixels, bold);
    QCOMPARE(font.pixelSize(), pixels);
    QCOMPARE(font.pointSize(), -1);
    QCOMPARE(font.bold(), bold);
    const QFontInfo info(font);
    QCOMPARE(info.family(), family);
    QCOMPARE(info.pixelSize(), pixels);
}

void ServicesTest::textColour()
{
    QWidget parent;
    QLineEdit edit(&parent);
    const QColor blue(0, 0, 255);
    SetTextColor(edit, blue);
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        QCOMPARE(edit.palette().color(QPalette::Active, role), blue);
    QCOMPARE(parent.palette().color(QPalette::Text), QApplication::palette().color(QPalette::Text));
}

QTEST_MAIN(ServicesTest)
#include "platform_services_test.moc"
