// Runs the asset generator into a scratch folder and checks what the
// program and the package will read: names, formats, exact sizes, and
// sounds that play cleanly.
#include "art/artwork.h"

#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtMath>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace {

// Runs the real generator once into a temporary folder and then examines the files it left, with a
// small WAV parser and Qt's image readers in place of the drawing code. Other tests call the
// drawing functions directly, to compare them with the pictures built into the program, or start
// the generator again to see it fail. The file tests depend on that first run, so its folder
// layout and the paths used here must change together.
struct Wav {
    int format = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    QVector<std::int16_t> samples;
};

// Walks the RIFF chunks; fails on anything but a well-formed WAVE file.
std::optional<Wav> ReadWav(const QByteArray& bytes)
{
    // The 12 bytes are the RIFF tag, the size and the WAVE tag; the check also keeps the size read
    // below inside the buffer.
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return std::nullopt;
    const auto* base = reinterpret_cast<const uchar*>(bytes.constData());
    // The size field leaves out the tag and itself, hence the 8; a cut-off file or trailing bytes
    // fail here.
    if (qFromLittleEndian<quint32>(base + 4) != quint32(bytes.size() - 8))
        return std::nullopt;
    Wav wav;
    bool haveFormat = false;
    bool haveData = false;
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(base + at + 4);
        // A chunk that claims more bytes than remain is refused before its body is read.
        if (at + 8 + qsizetype(size) > bytes.size())
            return std::nullopt;
        const uchar* body = base + at + 8;
        if (id == "fmt " && size >= 16) {
            wav.format = qFromLittleEndian<quint16>(body);
            wav.channels = qFromLittleEndian<quint16>(body + 2);
            wav.rate = int(qFromLittleEndian<quint32>(body + 4));
            wav.bits = qFromLittleEndian<quint16>(body + 14);
            // Samples can only be decoded once the format is known, so a data chunk that comes
            // before it is passed over and the file fails at the end.
            haveFormat = true;
        } else if (id == "data" && haveFormat && wav.bits == 16) {
            // Stepping by two with i + 1 in range leaves out a lone last byte of an odd-sized
            // chunk.
            for (quint32 i = 0; i + 1 < size; i += 2)
                wav.samples.append(qFromLittleEndian<qint16>(body + i));
            haveData = true;
        }
        // Chunks start on even offsets: one of 5 bytes takes 8 + 5 + 1 = 14, with a pad byte that
        // its size does not count.
        at += 8 + size + (size & 1);
    }
    if (!haveFormat || !haveData)
        return std::nullopt;
    return wav;
}

// Largest magnitude in the half-open range from..to, 0 when it is empty. Samples are widened to
// int first because the magnitude of -32768 does not fit in 16 bits.
int PeakOf(const QVector<std::int16_t>& samples, qsizetype from, qsizetype to)
{
    int peak = 0;
    for (qsizetype i = from; i < to; ++i)
        peak = std::max(peak, std::abs(int(samples[i])));
    return peak;
}

// Names the format, so the file is read as BMP; a failed read gives a null image for the caller to
// notice.
QImage ReadBmp(const QString& path)
{
    QImageReader reader(path, "bmp");
    return reader.read();
}

}  // namespace

// Qt Test calls initTestCase before the other slots, and a slot ending in _data fills the table of
// rows for the slot it is named after.
class ArtworkTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void pictureFiles_data();
    void pictureFiles();
    void digitsAreDistinct();
    void sounds_data();
    void sounds();
    void icons_data();
    void icons();
    void rightMarkIsAHanamaru();
    void rabbitPictures_data();
    void rabbitPictures();
    void builtInPictures();
    void unwritableFolderFails();

private:
    // The bin folder is the DIR argument that initTestCase gives the generator.
    QString Asset(const QString& name) const { return dir_.filePath(QStringLiteral("bin/") + name); }

    // Deletes the folder and all the output in it when the test object goes.
    QTemporaryDir dir_;
};

void ArtworkTest::initTestCase()
{
    QVERIFY(dir_.isValid());
    QProcess tool;
    // One run with all three outputs serves every test that reads files, which keeps the slow part
    // to a single process.
    tool.start(QStringLiteral(POMURAKO_ASSETS_TOOL),
               {dir_.filePath(QStringLiteral("bin")), QStringLiteral("--icons"), dir_.filePath(QStringLiteral("icons")),
                QStringLiteral("--sheet"), dir_.filePath(QStringLiteral("sheet.png"))});
    QVERIFY(tool.waitForFinished(60000));
    // Checked before the exit code, which means nothing after a crash. A failure in this slot
    // makes Qt Test skip the remaining tests.
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());
}

void ArtworkTest::pictureFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    const QSize place(41, 35);
    const QSize frame(81, 81);
    // Two rows for each digit, 20 in all; the names below bring the table to 28.
    for (int d = 0; d <= 9; ++d) {
        const QString plain = QStringLiteral("n%1.bmp").arg(d);
        const QString struck = QStringLiteral("b%1.bmp").arg(d);
        QTest::newRow(qPrintable(plain)) << plain << place;
        QTest::newRow(qPrintable(struck)) << struck << place;
    }
    for (const char* name : {"nb.bmp", "plus.bmp", "minus.bmp"})
        QTest::newRow(name) << QString::fromLatin1(name) << place;
    for (const char* name : {"mascot.bmp", "maru1.bmp", "hatena1.bmp", "batu1.bmp", "hanamaru.bmp"})
        QTest::newRow(name) << QString::fromLatin1(name) << frame;
}

void ArtworkTest::pictureFiles()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QImageReader reader(Asset(name));
    // Format and size are asked for ahead of read(), while the reader still stands at the header.
    QCOMPARE(reader.format(), QByteArray("bmp"));
    QCOMPARE(reader.size(), size);
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), size);
    QVERIFY(!image.hasAlphaChannel());
}

void ArtworkTest::digitsAreDistinct()
{
    const QImage blank = ReadBmp(Asset(QStringLiteral("nb.bmp")));
    QVERIFY(!blank.isNull());
    // The paper colour is taken from the blank picture itself, so the test does not fix its value.
    const QRgb paper = blank.pixel(0, 0);
    for (int y = 0; y < blank.height(); ++y)
        for (int x = 0; x < blank.width(); ++x)
            QCOMPARE(blank.pixel(x, y), paper);

    QList<QImage> plain;
    for (int d = 0; d <= 9; ++d) {
        // Appended in digit order, so plain[d] is the picture of digit d here and in the pair
        // check below.
        plain << ReadBmp(Asset(QStringLiteral("n%1.bmp").arg(d)));
        const QImage struck = ReadBmp(Asset(QStringLiteral("b%1.bmp").arg(d)));
        QVERIFY2(plain[d] != blank, qPrintable(QString::number(d)));
        QVERIFY2(struck != plain[d], qPrintable(QString::number(d)));
        // Pictures are shown edge to edge on the window: keep the border paper.
        for (const QImage& image : {plain[d], struck}) {
            for (int x = 0; x < image.width(); ++x) {
                QCOMPARE(image.pixel(x, 0), paper);
                QCOMPARE(image.pixel(x, image.height() - 1), paper);
            }
        }
    }
    // Starting b after a compares each of the 45 pairs once and no picture with itself.
    for (int a = 0; a <= 9; ++a)
        for (int b = a + 1; b <= 9; ++b)
            QVERIFY2(plain[a] != plain[b], qPrintable(QStringLiteral("%1 and %2").arg(a).arg(b)));
}

void ArtworkTest::sounds_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("right") << QStringLiteral("maru1.wav");
    QTest::newRow("wrong") << QStringLiteral("batu1.wav");
}

void ArtworkTest::sounds()
{
    QFETCH(QString, name);
    QFile file(Asset(name));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const std::optional<Wav> wav = ReadWav(file.readAll());
    QVERIFY(wav.has_value());
    QCOMPARE(wav->format, 1);
    QCOMPARE(wav->channels, 1);
    QCOMPARE(wav->bits, 16);
    QVERIFY(wav->rate == 22050 || wav->rate == 44100);

    const qsizetype n = wav->samples.size();
    // Between 0.2 s and 1 s: at 44100 Hz more than 8820 and fewer than 44100 samples. The chime
    // has 35280 and the buzz 31752.
    QVERIFY(n > wav->rate / 5);
    QVERIFY(n < wav->rate);

    // Loud enough to hear, with headroom: about -6 dBFS.
    const double peakDb = 20.0 * std::log10(PeakOf(wav->samples, 0, n) / 32768.0);
    // Finish scales to a peak of 0.5, about 16384 of 32768 or -6.02 dB. Pure silence gives minus
    // infinity and fails as well.
    QVERIFY2(peakDb > -8.0 && peakDb < -4.0, qPrintable(QString::number(peakDb)));

    // Starts and ends at rest: no click on either edge.
    const qsizetype edge = wav->rate / 200;  // 5 ms
    QVERIFY(std::abs(int(wav->samples.front())) < 200);
    // -40 dBFS is about 328. The buzz has the shorter fade, about 2646 samples: 219 samples before
    // the end it lets through 1.7 percent, at most about 275 of a peak of 16384.
    QVERIFY2(PeakOf(wav->samples, n - edge, n) < 330, "tail louder than -40 dBFS");
    QVERIFY(std::abs(int(wav->samples.back())) < 8);
}

void ArtworkTest::icons_data()
{
    QTest::addColumn<int>("size");
    // Rows come from the shared list of sizes, so a size added there is tested without a change
    // here.
    for (int size : pomurako::art::kIconSizes)
        QTest::newRow(qPrintable(QString::number(size))) << size;
}

void ArtworkTest::icons()
{
    QFETCH(int, size);
    // Both %1 marks are filled by the one argument: 32 gives
    // icons/hicolor/32x32/apps/pomurako.png.
    const QString path = dir_.filePath(QStringLiteral("icons/hicolor/%1x%1/apps/pomurako.png").arg(size));
    QImageReader reader(path);
    QCOMPARE(reader.format(), QByteArray("png"));
    // One known format lets alpha be read alike however the PNG stores its pixels; a null image
    // stays null and fails the size check.
    const QImage icon = reader.read().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(icon.size(), QSize(size, size));
    // A shape on a transparent ground, not a filled square.
    QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(icon.pixel(size / 2, size / 2)), 255);
}

namespace {

// Ink of the red hanamaru: at least half covered, and red, not pink or orange.
bool IsRedInk(QRgb pixel)
{
    // The pen's green is 45, so at half cover on white it is (45 + 255) / 2 = 150 and the pixel
    // just misses. The pink of the finish mark, with green 196, fails too.
    return qRed(pixel) > 170 && qGreen(pixel) < 150 && qBlue(pixel) < 150;
}

}  // namespace

void ArtworkTest::rightMarkIsAHanamaru()
{
    const QImage mark = ReadBmp(Asset(QStringLiteral("maru1.bmp"))).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(mark.size(), QSize(81, 81));
    const QPointF centre(40.5, 40.5);

    // One colour: every pixel with real ink is red.
    int ink = 0;
    int red = 0;
    for (int y = 0; y < mark.height(); ++y) {
        for (int x = 0; x < mark.width(); ++x) {
            const QRgb p = mark.pixel(x, y);
            // The lowest channel finds ink of any hue. The limit is stricter than the 150 in
            // IsRedInk, so a soft edge of the red pen that counts as ink also counts as red.
            if (std::min({qRed(p), qGreen(p), qBlue(p)}) < 140) {
                ++ink;
                red += IsRedInk(p) ? 1 : 0;
            }
        }
    }
    // Without a least amount, an empty picture would pass the next check with 0 of 0.
    QVERIFY2(ink > 600, qPrintable(QString::number(ink)));
    QVERIFY2(red == ink, qPrintable(QStringLiteral("%1 of %2 inked pixels red").arg(red).arg(ink)));

    // One unbroken stroke: the red pixels are a single 8-connected piece.
    QVector<bool> seen(mark.width() * mark.height(), false);
    QVector<QPoint> stack;
    int pieces = 0;
    for (int y = 0; y < mark.height(); ++y) {
        for (int x = 0; x < mark.width(); ++x) {
            // A red pixel not yet seen belongs to a new piece; the fill below marks the whole of
            // it before the scan goes on.
            if (seen[y * mark.width() + x] || !IsRedInk(mark.pixel(x, y)))
                continue;
            ++pieces;
            stack.append(QPoint(x, y));
            seen[y * mark.width() + x] = true;
            while (!stack.isEmpty()) {
                const QPoint at = stack.takeLast();
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const QPoint n = at + QPoint(dx, dy);
                        // The bounds test must come first, since the index into seen and the pixel
                        // read are valid only inside the picture.
                        if (!mark.rect().contains(n) || seen[n.y() * mark.width() + n.x()] || !IsRedInk(mark.pixel(n)))
                            continue;
                        // Marked when pushed, not when popped, so a pixel enters the stack only
                        // once.
                        seen[n.y() * mark.width() + n.x()] = true;
                        stack.append(n);
                    }
                }
            }
        }
    }
    // No red at all gives 0 pieces and fails too.
    QCOMPARE(pieces, 1);

    // Along every ray from the centre: a swirl inside (red, then white, more
    // than once), and the outermost red, the petal outline, apart from it.
    // That outline swells into petals: its radius rises above the halfway
    // mark in separate runs of angles, one per petal.
    QVector<double> outer;
    int swirlRays = 0;
    for (int degree = 0; degree < 360; ++degree) {
        const double a = qDegreesToRadians(double(degree));
        int crossings = 0;
        bool inRed = false;
        double last = 0.0;
        for (double r = 0.0; r < 40.5; r += 0.25) {
            const QPoint p = (centre + QPointF(r * std::cos(a), r * std::sin(a))).toPoint();
            if (!mark.rect().contains(p))
                break;
            const bool isRed = IsRedInk(mark.pixel(p));
            // Counts entries into red, not red samples, so the width of a stroke does not matter.
            if (isRed && !inRed)
                ++crossings;
            // Overwritten up to the edge, so it ends as the radius of the outermost red on this
            // ray.
            if (isRed)
                last = r;
            inRed = isRed;
        }
        outer.append(last);
        // The swirl makes two turns, 7.5 apart in radius, so a ray meets it twice and the petal
        // outline third.
        swirlRays += crossings >= 3 ? 1 : 0;
    }
    // Up to 20 of the 360 rays may fall short, which leaves room for places where strokes touch.
    QVERIFY2(swirlRays >= 340, qPrintable(QString::number(swirlRays)));
    const auto [low, high] = std::minmax_element(outer.cbegin(), outer.cend());
    // With half the pen width of 4 added, the notches reach about 25.5 and the tips about 39,
    // inside both limits and some 13.5 apart.
    QVERIFY2(*low > 18.0 && *high < 40.5, qPrintable(QStringLiteral("%1..%2").arg(*low).arg(*high)));
    QVERIFY2(*high - *low > 8.0, "petals stand out of the ring");
    const double half = (*low + *high) / 2.0;
    int petals = 0;
    // Counts the rises through the halfway radius. Adding 359 modulo 360 gives the previous
    // degree, so degree 0 is compared with 359 and a run across the seam counts once.
    for (int degree = 0; degree < 360; ++degree)
        petals += (outer[degree] > half && outer[(degree + 359) % 360] <= half) ? 1 : 0;
    QCOMPARE(petals, 8);
}

void ArtworkTest::rabbitPictures_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::newRow("start-up") << pomurako::art::StartupRabbit();
    // The other row is drawn in memory; this one goes through the written file, and a missing file
    // fails the size check.
    QTest::newRow("mascot.bmp") << ReadBmp(Asset(QStringLiteral("mascot.bmp")));
}

void ArtworkTest::rabbitPictures()
{
    // The child meets one character: a white rabbit with pink lines, ears and
    // eyes, a black nose and whiskers.
    QFETCH(QImage, picture);
    QCOMPARE(picture.size(), QSize(81, 81));
    QCOMPARE(picture.pixel(0, 0), qRgb(255, 255, 255));
    int black = 0;
    int pink = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            // Lightness is the mean of the highest and lowest channel, so red above 200 puts it at
            // 100 or more: no pixel could fit both tests.
            if (c.lightness() < 40)
                ++black;
            else if (c.red() > 200 && c.green() < 150 && c.blue() > 120)
                ++pink;
        }
    }
    QVERIFY2(black >= 10, "nose and whiskers");
    QVERIFY2(pink >= 100, "outlines, ears and eyes");
}

void ArtworkTest::builtInPictures()
{
    const QImage rabbit = pomurako::art::StartupRabbit();
    // The embedding tool writes a picture as raw bits plus a colour table, and this format has one
    // byte a pixel and at most 256 colours.
    QCOMPARE(rabbit.format(), QImage::Format_Indexed8);
    QVERIFY(rabbit.colorCount() <= 256);

    const QImage icon = pomurako::art::ProgramIcon(32);
    QCOMPARE(icon.size(), QSize(32, 32));
    QCOMPARE(icon.format(), QImage::Format_Indexed8);
    QVERIFY(icon.colorCount() <= 16);

    // What the program shows is what these draw, to the pixel and palette.
    QCOMPARE(pomurako::art::BuiltStartupRabbit(), rabbit);
    // Image equality compares the colours the pixels resolve to, so a palette that differs in
    // order or in unused entries shows only here.
    QCOMPARE(pomurako::art::BuiltStartupRabbit().colorTable(), rabbit.colorTable());
    QCOMPARE(pomurako::art::BuiltProgramIcon(), icon);
    QCOMPARE(pomurako::art::BuiltProgramIcon().colorTable(), icon.colorTable());

    QImageReader sheet(dir_.filePath(QStringLiteral("sheet.png")));
    // Only the header is read. A missing sheet has an invalid size with width -1 and fails as
    // well.
    QVERIFY(sheet.size().width() > 81 * 3);
}

void ArtworkTest::unwritableFolderFails()
{
    // A folder below a plain file cannot be made: the build must stop, not go on without pictures.
    const QString blocker = dir_.filePath(QStringLiteral("blocker"));
    // Opened and closed just to make an empty file where the generator would need a folder.
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QProcess tool;
    tool.start(QStringLiteral(POMURAKO_ASSETS_TOOL), {blocker + QStringLiteral("/bin")});
    QVERIFY(tool.waitForFinished(60000));
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    // Status 1 is the generator's failed job; 2 would mean it had refused the arguments and never
    // tried to write.
    QCOMPARE(tool.exitCode(), 1);
    QVERIFY(!tool.readAllStandardError().isEmpty());
}

// Runs on a core application without a display, which is enough for QImage; a test using QPixmap
// would need the GUI main.
QTEST_GUILESS_MAIN(ArtworkTest)
#include "tst_artwork.moc"
