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
#include <QBuffer>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QtEndian>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace pomurako::platform;

namespace {

// Tests loading pictures, guarding handlers against exceptions, the error box, the screen cursor
// and fonts. Each test row runs in a fresh temporary folder that init makes the current one and
// cleanup leaves and removes, so pictures can be loaded by bare name. The helpers at the top build
// bitmap bytes, whole or damaged, and put other things than files in their place; LoadPicture then
// has to give the right reason and leave the image alone. Error texts are collected by a reporter
// that only records, except in the test of the real message box.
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

// Replaces a file already there. False means that nothing usable was written, so callers verify it
// before they load.
bool SaveBmp(const QString& path, QSize size, QColor colour)
{
    return Filled(size, colour).save(path, "BMP");
}

// Encodes in memory, so that a test can cut or patch the bytes before they reach a file.
QByteArray Encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The pixel format decides the layout written: Indexed8 gives a bitmap with a colour table, which
// the row with the cut table needs.
QByteArray BmpBytes(QSize size, QColor colour, QImage::Format format = QImage::Format_RGB32)
{
    return Encoded(Filled(size, colour).convertToFormat(format), "BMP");
}

QByteArray PngBytes(QSize size)
{
    return Encoded(Filled(size, Qt::red), "PNG");
}

QByteArray RandomBytes(int count)
{
    // A fixed seed gives the same bytes on each run, so a failure can be repeated. The count must
    // be at least 1, as the first byte is overwritten below.
    QRandomGenerator random(20240607);
    QByteArray bytes(count, '\0');
    for (char& c : bytes) c = char(random.bounded(256));
    bytes[0] = 'X';  // whatever else comes, not the bitmap's "BM"
    return bytes;
}

// A copy with a little-endian field replaced.
QByteArray WithU16(QByteArray bytes, int at, quint16 value)
{
    // The array came by value, so the caller's bytes stay as they were and calls can be nested to
    // patch several fields. The field must lie wholly within the array.
    qToLittleEndian(value, bytes.data() + at);
    return bytes;
}
QByteArray WithU32(QByteArray bytes, int at, quint32 value)
{
    qToLittleEndian(value, bytes.data() + at);
    return bytes;
}

// A 4 × 2 bitmap coded in 8-bit runs: a blue row over a red one, each a
// run of four pixels and an end of row, then the end of the bitmap. The
// decoder takes it cut short without a word, filling in colour 0.
QByteArray RunLengthBmp()
{
    // The length is given because the data contains zero bytes, at which a plain string would end.
    // The red run comes first, as the file stores the bottom row first.
    const QByteArray runs("\x04\x02\x00\x00\x04\x01\x00\x00\x00\x01", 10);
    // Three entries of four bytes each, in the order blue, green, red and an unused byte; hence
    // the FF comes first for blue and third for red.
    const QByteArray colours("\0\0\0\0" "\xFF\0\0\0" "\0\0\xFF\0", 12);  // black, blue, red
    // A file header of 14 bytes and an info header of 40, all zero until the fields below are set.
    QByteArray b(14 + 40, '\0');
    b[0] = 'B';
    b[1] = 'M';
    // The whole file: 54 bytes of headers, 12 of colours and 10 of runs make 76. The pixel data
    // starts at 66, after the colours. These sums must follow any change to the two arrays above.
    b = WithU32(b, 2, 14 + 40 + 12 + 10);
    b = WithU32(b, 10, 14 + 40 + 12);
    b = WithU32(b, 14, 40);
    b = WithU32(b, 18, 4);
    b = WithU32(b, 22, 2);
    b = WithU16(b, 26, 1);
    b = WithU16(b, 28, 8);
    b = WithU32(b, 30, 1);  // 8-bit runs
    b = WithU32(b, 34, 10);
    // Three colours in the table; a zero here would stand for the full 256 of an 8-bit bitmap.
    b = WithU32(b, 46, 3);
    return b + colours + runs;
}

// Root reads a file whatever its mode. For as long as this lives, the
// calling thread does without the two capabilities that allow it, and so
// meets the file's mode as any user would.
class WithoutFileOverride {
public:
    // If the capabilities cannot be read or set, nothing is changed and dropped_ stays false. The
    // caller has to try the file to learn whether the mode now counts.
    WithoutFileOverride()
    {
        if (::syscall(SYS_capget, &header_, saved_) != 0) return;
        // Only the effective set of a copy is reduced. The permitted set keeps both capabilities,
        // which is what lets the destructor raise them again.
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        // Both capabilities have numbers below 32, so their bits are in the first of the two
        // words.
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        dropped_ = ::syscall(SYS_capset, &header_, reduced) == 0;
    }
    ~WithoutFileOverride()
    {
        // Must run on the thread that built the object, as capabilities belong to a thread and not
        // to the whole process.
        if (dropped_) ::syscall(SYS_capset, &header_, saved_);
    }
    // A copy would restore the saved sets a second time, possibly while the other object still
    // counts on them being reduced.
    WithoutFileOverride(const WithoutFileOverride&) = delete;
    WithoutFileOverride& operator=(const WithoutFileOverride&) = delete;

private:
    // This version of the call passes 64 bits of capabilities as two structures, hence the arrays
    // of two; the 0 means the calling thread.
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool dropped_ = false;
};

// Should a load ever wait on the FIFO, this opens its other end after a
// while, so that the test fails instead of hanging.
class FifoWatchdog {
public:
    explicit FifoWatchdog(QByteArray fifo)
    {
        // With no path there is no thread, so the test can create a watchdog for each row and have
        // it act for the FIFO alone.
        if (fifo.isEmpty()) return;
        thread_ = std::thread([this, fifo] {
            std::unique_lock lock(mutex_);
            // The predicate covers a Stop that comes before this thread begins to wait: stopped_
            // is already true and it returns at once. It returns false only after 10 seconds
            // without a Stop.
            if (wake_.wait_for(lock, std::chrono::seconds(10), [this] { return stopped_; })) return;
            fired_ = true;
            // A reader stuck in open goes on once a writer appears, and closing then gives it the
            // end of the file. O_NONBLOCK keeps this thread from getting stuck itself: with no
            // reader the open fails at once.
            const int fd = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
        });
    }
    // A std::thread still joinable when destroyed ends the program, so a test that returns early
    // must pass through Stop too.
    ~FifoWatchdog() { Stop(); }
    FifoWatchdog(const FifoWatchdog&) = delete;
    FifoWatchdog& operator=(const FifoWatchdog&) = delete;

    // Whether it had to step in.
    bool Stop()
    {
        {
            // The lock is held for this block only. The waiting thread needs the mutex to wake up,
            // so joining it with the lock held would never finish.
            const std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        wake_.notify_all();
        // The check allows a second call, as when the test stops the watchdog and the destructor
        // does so again. After the join the thread is finished, so fired_ can be read without the
        // lock.
        if (thread_.joinable()) thread_.join();
        return fired_;
    }

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopped_ = false;
    bool fired_ = false;
    std::thread thread_;
};

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    // Opening for writing empties an existing file, and a short write counts as a failure.
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The path in the form an error should show it: absolute, with the platform's separators.
QString Native(const QDir& dir, const QString& name)
{
    return QDir::toNativeSeparators(dir.absoluteFilePath(name));
}

}  // namespace

enum class Thrown { Picture, Standard, Other };
Q_DECLARE_METATYPE(Thrown)
// What stands under the picture's name: a file with the given bytes, or
// something else that cannot be read as a picture.
enum class Entry { File, Nothing, Folder, Fifo, Device, SymlinkLoop, Unreadable };
Q_DECLARE_METATYPE(Entry)

class ServicesTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void loadFailureKeepsPicture_data();
    void loadFailureKeepsPicture();
    void loadReadsTheFileAnewEachTime();
    void loadDecodesRunLengthBitmaps();
    void loadResolvesAgainstCurrentDirectoryAtCallTime();

    void runGuardedReportsAndGoesOn_data();
    void runGuardedReportsAndGoesOn();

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
    // Remembered for each row, because the test is about to move the process to another folder.
    startDir_ = QDir::currentPath();
    temp_ = std::make_unique<QTemporaryDir>();
    QVERIFY(temp_->isValid());
    QVERIFY(QDir::setCurrent(temp_->path()));
}

void ServicesTest::cleanup()
{
    // The folder is left before it is deleted; the other way round the process would stand in a
    // folder that no longer exists. Override cursors left by a failed test are then taken off one
    // by one, so the next row starts without any.
    QDir::setCurrent(startDir_);
    temp_.reset();
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

void ServicesTest::loadFailureKeepsPicture_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");

    const QString truncated = QStringLiteral("ファイルが途中で切れています。");
    const QString notBitmap = QStringLiteral("ビットマップ（BMP）の画像ではありません。");
    const QString unreadable =
        QStringLiteral("ビットマップとして読み込めません（こわれているか、対応していない形式です）。");
    const QByteArray bmp = BmpBytes(QSize(41, 35), Qt::red);
    // These two helpers keep the table to one line a row: one for files with given bytes, the
    // other for things without content.
    const auto file = [](const char* row, const char* name, const QByteArray& content, const QString& reason) {
        QTest::newRow(row) << QString::fromLatin1(name) << Entry::File << content << reason;
    };
    const auto other = [](const char* row, const char* name, Entry entry, const QString& reason) {
        QTest::newRow(row) << QString::fromLatin1(name) << entry << QByteArray() << reason;
    };

    other("missing", "mascot.bmp", Entry::Nothing, QStringLiteral("ファイルが見つかりません。"));
    // Zero bytes in a file that exists, which must be told apart from a missing one.
    file("empty", "n1.bmp", QByteArray(""), QStringLiteral("ファイルが空です。"));
    file("pixels cut short", "n2.bmp", bmp.left(bmp.size() - 100), truncated);
    // A single missing byte at the end is enough to count as cut short.
    file("one pixel short", "n2.bmp", bmp.chopped(1), truncated);
    // Only 12 bytes, fewer than the 14 of the file header, but they start with BM. So the file
    // counts as a bitmap that is cut short and not as something else.
    file("headers cut short", "n3.bmp", QByteArray("BM\x36\x10\0\0\0\0\0\0\x36\0", 12), truncated);
    // Both headers are complete, but the file ends two bytes into the first colour.
    file("colour table cut short", "n3.bmp", BmpBytes(QSize(8, 8), Qt::red, QImage::Format_Indexed8).left(14 + 40 + 2),
         truncated);
    // The headers take 54 bytes, so pixel data starting at 20 would overlap them. The file has its
    // full length, hence the reason is damage and not a cut.
    file("pixels before the headers' end", "n3.bmp", WithU32(bmp, 10, 20), unreadable);
    file("unknown bit count", "n4.bmp", WithU16(bmp, 28, 7), unreadable);
    file("JPEG inside", "n4.bmp", WithU32(bmp, 30, 4), unreadable);
    // The four bytes removed are the last end of row and the end of the bitmap. All eight pixels
    // are still coded, yet the file must be reported as cut short.
    file("runs cut short", "n4.bmp", RunLengthBmp().chopped(4), truncated);
    file("text", "n5.bmp", QByteArray("just some text, no picture\n"), notBitmap);
    file("random bytes", "n5.bmp", RandomBytes(2000), notBitmap);
    file("PNG named .bmp", "n6.bmp", PngBytes(QSize(41, 35)), notBitmap);
    // One pixel over the limit in one direction is enough, however small the other.
    file("wider than 1024", "n7.bmp", BmpBytes(QSize(1025, 1), Qt::red),
         QStringLiteral("画像が大きすぎます（1025×1 ピクセル。縦も横も 1024 ピクセルまでです）。"));
    // The file holds pixels for 41 × 35 only, so it is also too short for what it claims. The size
    // must win over the cut, and so be judged from the header before the pixels.
    file("header claims 60000 × 60000", "n7.bmp", WithU32(WithU32(bmp, 18, 60000), 22, 60000),
         QStringLiteral("画像が大きすぎます（60000×60000 ピクセル。縦も横も 1024 ピクセルまでです）。"));
    other("no read permission", "n8.bmp", Entry::Unreadable, QStringLiteral("ファイルを読む権限がありません。"));
    other("folder", "n9.bmp", Entry::Folder, QStringLiteral("ファイルではなくフォルダーです。"));
    other("FIFO", "mascot.bmp", Entry::Fifo, QStringLiteral("ふつうのファイルではなく、名前付きパイプ（FIFO）です。"));
    other("device", "b1.bmp", Entry::Device, QStringLiteral("ふつうのファイルではなく、デバイスです。"));
    // An error without a wording of its own is reported by its name and number; the number comes
    // from the system's header, as platforms differ.
    other("symbolic link loop", "b2.bmp", Entry::SymlinkLoop,
          QStringLiteral("ファイルを読めませんでした（ELOOP、エラー番号 %1）。").arg(ELOOP));
}

// Every way a picture file can be bad gives its own reason, in Japanese,
// and the image keeps what it showed. Nothing waits on a FIFO.
void ServicesTest::loadFailureKeepsPicture()
{
    QFETCH(QString, name);
    QFETCH(Entry, entry);
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    const QDir dir(temp_->path());
    // The system calls below take the name in the file system's encoding, not as a QString.
    const QByteArray path = QFile::encodeName(dir.filePath(name));
    switch (entry) {
    case Entry::File:
        QVERIFY(WriteFile(dir.filePath(name), content));
        break;
    case Entry::Nothing:
        break;
    case Entry::Folder:
        QVERIFY(dir.mkdir(name));
        break;
    case Entry::Fifo:
        QCOMPARE(::mkfifo(path.constData(), 0644), 0);
        break;
    case Entry::Device:
        // A link to a device counts as the device, so the type must be judged after following
        // links.
        QCOMPARE(::symlink("/dev/null", path.constData()), 0);
        break;
    case Entry::SymlinkLoop:
        // The link points to itself, so following it ends in ELOOP.
        QCOMPARE(::symlink(path.constData(), path.constData()), 0);
        break;
    case Entry::Unreadable:
        // A good bitmap, so that the missing permission is the only thing that can make the load
        // fail.
        QVERIFY(SaveBmp(dir.filePath(name), QSize(41, 35), Qt::red));
        QVERIFY(QFile::setPermissions(dir.filePath(name), {}));
        break;
    }
    // Filled in for one kind of row only, and after the file is made. The capabilities return when
    // this goes out of scope, before cleanup removes the folder.
    std::optional<WithoutFileOverride> asAnyone;
    if (entry == Entry::Unreadable) {
        asAnyone.emplace();
        // Tries the file directly. If it still opens, the mode does not bind this process and the
        // row is skipped, as the load would succeed.
        const int fd = ::open(path.constData(), O_RDONLY);
        if (fd >= 0) {
            ::close(fd);
            QSKIP("this process may read any file, whatever its mode");
        }
    }

    QWidget parent;
    ImageBox image(&parent, true);
    const QImage before = Filled(QSize(41, 35), Qt::green);
    // Green differs from the red used in the files, and the name from any in the table, so a load
    // that changed the image halfway would be noticed below.
    image.SetPicture(before);
    image.SetPictureName(QStringLiteral("before.bmp"));

    // Created before the load, as its time has to run while the load may be waiting.
    FifoWatchdog watchdog(entry == Entry::Fifo ? path : QByteArray());
    try {
        LoadPicture(image, name);
        QFAIL("no error for a picture that cannot be read");
    } catch (const PictureError& e) {
        // Stopped first, so its thread is gone before any check can leave the function. A true
        // result means that the load came back only because the other end was opened.
        QVERIFY2(!watchdog.Stop(), "the load waited on the FIFO");
        // The load was given a bare name; the error must name the full path in the current folder,
        // which init set.
        QCOMPARE(e.FullPath(), Native(dir, name));
        QCOMPARE(e.Reason(), reason);
        QVERIFY(e.Text().contains(e.FullPath()));
        QVERIFY(e.Text().contains(e.Reason()));
        // The same text has to come out of what() as UTF-8, for handlers that know only standard
        // exceptions.
        QCOMPARE(QString::fromUtf8(e.what()), e.Text());
    }
    // Compares the pixels, not just the size, which would match a newly loaded 41 × 35 picture as
    // well.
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
    // An image or a cache that went by the name would still show red here.
    LoadPicture(image, QStringLiteral("n7.bmp"));
    QCOMPARE(image.Picture().pixelColor(5, 5), QColor(Qt::blue));

    QVERIFY(SaveBmp(dir.filePath(QStringLiteral("n7.bmp")), QSize(20, 10), Qt::yellow));
    LoadPicture(image, QStringLiteral("n7.bmp"));
    // A new size under the same name is taken over too: the automatic image shrinks from 41 × 35
    // to 20 × 10.
    QCOMPARE(image.size(), QSize(20, 10));
    QCOMPARE(image.Picture().pixelColor(5, 5), QColor(Qt::yellow));

    // With the file gone, the earlier success must not help: the load throws, and the image keeps
    // the yellow it had.
    QVERIFY(QFile::remove(dir.filePath(QStringLiteral("n7.bmp"))));
    QVERIFY_THROWS_EXCEPTION(PictureError, LoadPicture(image, QStringLiteral("n7.bmp")));
    QCOMPARE(image.Picture().pixelColor(5, 5), QColor(Qt::yellow));
}

void ServicesTest::loadDecodesRunLengthBitmaps()
{
    QVERIFY(WriteFile(QStringLiteral("n0.bmp"), RunLengthBmp()));
    QWidget parent;
    ImageBox image(&parent, true);
    LoadPicture(image, QStringLiteral("n0.bmp"));
    QCOMPARE(image.Picture().size(), QSize(4, 2));
    // Colour 0 of the table is black, so blue at the end of the top row shows that the second run
    // was decoded and not filled in.
    QCOMPARE(image.Picture().pixelColor(3, 0), QColor(0, 0, 255));
    QCOMPARE(image.Picture().pixelColor(0, 1), QColor(255, 0, 0));  // the file's rows run bottom up
}

void ServicesTest::loadResolvesAgainstCurrentDirectoryAtCallTime()
{
    const QDir first(temp_->path());
    QVERIFY(first.mkdir(QStringLiteral("other")));
    const QDir second(first.filePath(QStringLiteral("other")));
    // The same name in both folders with different colours, so the colour tells which file was
    // read.
    QVERIFY(SaveBmp(first.filePath(QStringLiteral("plus.bmp")), QSize(41, 35), Qt::red));
    QVERIFY(SaveBmp(second.filePath(QStringLiteral("plus.bmp")), QSize(41, 35), Qt::blue));

    QWidget parent;
    ImageBox image(&parent, true);
    LoadPicture(image, QStringLiteral("plus.bmp"));
    QCOMPARE(image.Picture().pixelColor(1, 1), QColor(Qt::red));

    // The image already holds a picture of this name; the change of folder alone must lead the
    // next load to the other file.
    QVERIFY(QDir::setCurrent(second.path()));
    LoadPicture(image, QStringLiteral("plus.bmp"));
    QCOMPARE(image.Picture().pixelColor(1, 1), QColor(Qt::blue));

    try {
        LoadPicture(image, QStringLiteral("minus.bmp"));
        QFAIL("no error for a missing picture");
    } catch (const PictureError& e) {
        // The error also names the folder that is current now, not the one where the program or
        // the first load was.
        QCOMPARE(e.FullPath(), Native(second, QStringLiteral("minus.bmp")));
    }
}

void ServicesTest::runGuardedReportsAndGoesOn_data()
{
    QTest::addColumn<Thrown>("thrown");
    QTest::addColumn<QString>("expected");  // empty: any non-empty text
    // Built with the same arguments as the one thrown in the test, so its text is what the
    // reporter should get.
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

    // The throw leaves the whole handler, so the line after the switch must not run, but
    // RunGuarded itself returns normally and the test goes on.
    RunGuarded(errors, [&] {
        switch (thrown) {
        case Thrown::Picture:
            throw PictureError(QStringLiteral("/nowhere/batu1.bmp"), QStringLiteral("ファイルが見つかりません。"));
        case Thrown::Standard:
            throw std::runtime_error("まちがい");
        case Thrown::Other:
            // An int has no message to show, so any text will do as long as it is not empty.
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
    // A handler that does not throw runs to its end and reports nothing: the count stays at 1 from
    // the first call.
    RunGuarded(errors, [&] { laterRan = true; });
    QVERIFY(laterRan);
    QCOMPARE(errors.texts.size(), 1);
}

void ServicesTest::errorBoxShowsTitleAndText()
{
    QWidget window;
    window.resize(200, 100);
    window.show();
    window.activateWindow();
    // The reporter is given a title but no window. It should pick the active one as parent, so one
    // has to be active before the error is shown.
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
            // Looks again every 10 ms, at most 499 times, so for about five seconds. The function
            // refers to itself and to the locals here, which stay alive while ShowError runs.
            if (++attempts < 500) QTimer::singleShot(10, inspect);
            return;
        }
        // Everything is copied while the box is open, as it may be gone once the button is
        // clicked.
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
    // Queued before ShowError, because that call returns only after the box is closed and nothing
    // after it could close the box.
    QTimer::singleShot(0, inspect);

    MessageBoxErrorReporter reporter(QStringLiteral("ぽむらこ"));
    reporter.ShowError(QStringLiteral("画像ファイルを読み込めませんでした。\n/tmp/x.bmp"));

    QCOMPARE(title, QStringLiteral("ぽむらこ"));
    QCOMPARE(text, QStringLiteral("画像ファイルを読み込めませんでした。\n/tmp/x.bmp"));
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // Null if the box was not found in time, so this check also fails when nothing appeared.
    QCOMPARE(parent, &window);
}

void ServicesTest::screenCursor_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<bool>("dragging");
    QTest::newRow("drag") << QStringLiteral("drag") << true;
    QTest::newRow("drag twice") << QStringLiteral("drag drag") << true;
    // The case that needs care: two Drags and one Default must end with no override, though a
    // plain push for each Drag would leave one behind.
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
    // The steps are words separated by single spaces, and any word other than drag counts as a
    // Default.
    for (const QString& step : steps.split(QLatin1Char(' ')))
        SetScreenCursor(step == QLatin1String("drag") ? CursorKind::Drag : CursorKind::Default);

    QCOMPARE(ScreenCursor(), dragging ? CursorKind::Drag : CursorKind::Default);
    const QCursor* override = QGuiApplication::overrideCursor();
    // The normal state is no override at all, so that widgets keep their own cursors, and not an
    // arrow laid over them.
    QCOMPARE(override != nullptr, dragging);
    if (override) {
        QCOMPARE(override->shape(), Qt::DragMoveCursor);
        // Taking off one override must leave none, which shows that repeated Drags did not pile
        // up. It also leaves the stack empty for the next row.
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
    // The family is the font that must really be used on this machine, so these rows pass only
    // where the IPA fonts are installed.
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
    // Qt gives -1 for the point size of a font set in pixels; a font set in points would change in
    // size with the screen's resolution.
    QCOMPARE(font.pointSize(), -1);
    QCOMPARE(font.bold(), bold);
    // QFont repeats what was asked for, while QFontInfo tells which font was found. Only this
    // shows a silent replacement by another family.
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
    // Different widgets take their text colour from different roles, so the colour has to be in
    // all three and not just the one a line edit uses.
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        QCOMPARE(edit.palette().color(QPalette::Active, role), blue);
    // The change must stay with the one widget; the parent still has the application's colour.
    QCOMPARE(parent.palette().color(QPalette::Text), QApplication::palette().color(QPalette::Text));
}

QTEST_MAIN(ServicesTest)
#include "platform_services_test.moc"
