// Reading WAV files: what plays, and every way a file can be refused.
#include "platform/wav.h"
#include "wav_bytes.h"

#include <QTest>

#include <cstdint>

using namespace pomurako::platform;

namespace {

// One chunk, padded to an even length; the declared size may lie.
QByteArray Chunk(const char* id, const QByteArray& body, std::int64_t declared = -1)
{
    // Exactly four bytes are taken, so "fmt " keeps its space.
    QByteArray c(id, 4);
    // The 64-bit parameter leaves room for -1 as "use the real size" beside every 32-bit size,
    // 0xFFFFFFFF included.
    c += U32(declared < 0 ? std::uint32_t(body.size()) : std::uint32_t(declared));
    c += body;
    // The pad byte is not counted in the size field: a 7-byte body declares 7 but takes up 8 bytes
    // after the header.
    if (body.size() % 2) c += '\0';
    return c;
}

// The rows fill this by position, as in Fmt{1, 1, 8000, 16, 4}, so reordering the fields would
// change what they test.
struct Fmt {
    std::uint32_t tag = 1;
    std::uint32_t channels = 1;
    std::uint32_t rate = 8000;
    std::uint32_t bits = 16;
    std::int64_t blockAlign = -1;  // -1: consistent with channels and bits
    std::int64_t byteRate = -1;    // -1: consistent with rate and block align

    QByteArray Body() const
    {
        // Mono 16-bit gives 1 * 16 / 8 = 2 bytes a frame, and at 8000 Hz 16000 bytes a second. An
        // override replaces just its own field, but a given block align also feeds the derived
        // byte rate.
        const std::uint32_t align = blockAlign < 0 ? channels * bits / 8 : std::uint32_t(blockAlign);
        const std::uint32_t bytes = byteRate < 0 ? rate * align : std::uint32_t(byteRate);
        return U16(tag) + U16(channels) + U32(rate) + U32(bytes) + U16(align) + U16(bits);
    }
    // The leading :: is needed because this member hides the free function of the same name.
    QByteArray Chunk() const { return ::Chunk("fmt ", Body()); }
};

// WAVE_FORMAT_EXTENSIBLE with the given sub-format tag in the GUID.
QByteArray ExtensibleFmt(std::uint32_t subformat, std::uint32_t channels, std::uint32_t rate, std::uint32_t bits)
{
    Fmt f;
    f.tag = 0xFFFE;
    f.channels = channels;
    f.rate = rate;
    f.bits = bits;
    // The length is given because the bytes contain zeros, where a plain C string would end.
    const QByteArray guidTail("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    // The extension is 2 + 4 + 2 + 14 = 22 bytes, the value written just before it, which makes
    // the body 40 bytes in all. The speaker mask is 3 for front left and right, 4 for front
    // centre.
    return Chunk("fmt ", f.Body() + U16(22) + U16(bits) + U32(channels == 2 ? 3 : 4) + U16(subformat) + guidTail);
}

QByteArray Riff(const QByteArray& chunks, const char* riff = "RIFF", const char* wave = "WAVE")
{
    // The RIFF size counts the WAVE tag and the chunks, but not the 8 bytes of the RIFF header
    // itself.
    return QByteArray(riff, 4) + U32(std::uint32_t(chunks.size() + 4)) + QByteArray(wave, 4) + chunks;
}

// Four frames, with the largest and smallest 16-bit values among them: 1, 32767, -32768 and
// 0x1234, low byte first.
const QByteArray kMono16 = QByteArray("\x01\x00\xFF\x7F\x00\x80\x34\x12", 8);
const QByteArray kStereo8 = QByteArray("\x80\x80\x00\xFF\x10\x20", 6);

}  // namespace

class WavTest : public QObject {
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
};

void WavTest::parse_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("playable");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("bits");
    QTest::addColumn<QByteArray>("samples");

    const QByteArray mono16 = Fmt{}.Chunk();
    const QByteArray stereo8 = Fmt{1, 2, 22050, 8}.Chunk();
    const QByteArray good = Riff(mono16 + Chunk("data", kMono16));
    // The zeros and the empty samples only fill the columns: parse() returns before fetching them
    // when nothing was parsed.
    const auto bad = [](const char* name, const QByteArray& file) {
        QTest::newRow(name) << file << false << 0 << 0 << 0 << QByteArray();
    };

    QTest::newRow("16-bit mono") << good << true << 1 << 8000 << 16 << kMono16;
    QTest::newRow("8-bit stereo") << Riff(stereo8 + Chunk("data", kStereo8)) << true << 2 << 22050 << 8 << kStereo8;
    // The 7-byte body is followed by a pad byte. A parser that did not skip it would look for the
    // data chunk one byte too early.
    QTest::newRow("odd LIST chunk before data")
        << Riff(mono16 + Chunk("LIST", QByteArray("INFOabc", 7)) + Chunk("data", kMono16)) << true << 1 << 8000 << 16
        << kMono16;
    QTest::newRow("chunks after data are ignored")
        << Riff(mono16 + Chunk("data", kMono16) + Chunk("junk", QByteArray(3, 'x'))) << true << 1 << 8000 << 16
        << kMono16;
    QTest::newRow("extensible PCM") << Riff(ExtensibleFmt(1, 2, 44100, 16) + Chunk("data", kMono16)) << true << 2
                                    << 44100 << 16 << kMono16;
    // Nine bytes at two a frame make four whole frames, and the ninth byte must not reach the
    // samples.
    QTest::newRow("partial last frame dropped")
        << Riff(mono16 + Chunk("data", kMono16 + QByteArray(1, '\x55'))) << true << 1 << 8000 << 16 << kMono16;
    QTest::newRow("trailing bytes after the RIFF") << good + QByteArray(5, '\0') << true << 1 << 8000 << 16 << kMono16;

    bad("empty file", QByteArray());
    // The good file is 12 + 24 + 16 = 52 bytes. Twenty bytes end right after the fmt chunk's
    // header, before its body.
    bad("truncated header", good.left(20));
    bad("truncated fmt", good.left(12 + 8 + 10));
    bad("truncated data", good.left(good.size() - 3));
    bad("wrong RIFF", Riff(mono16 + Chunk("data", kMono16), "RIFX"));
    bad("wrong WAVE", Riff(mono16 + Chunk("data", kMono16), "RIFF", "AVI "));
    bad("no fmt", Riff(Chunk("data", kMono16)));
    bad("no data", Riff(mono16));
    bad("data before fmt", Riff(Chunk("data", kMono16) + mono16));
    bad("two fmt chunks", Riff(mono16 + stereo8 + Chunk("data", kMono16)));
    // Fourteen bytes stop just short of the bits per sample.
    bad("fmt too short", Riff(Chunk("fmt ", Fmt{}.Body().left(14)) + Chunk("data", kMono16)));
    bad("float samples", Riff(Fmt{3, 1, 8000, 32}.Chunk() + Chunk("data", kMono16)));
    bad("extensible float", Riff(ExtensibleFmt(3, 2, 44100, 16) + Chunk("data", kMono16)));
    bad("ADPCM", Riff(Fmt{2, 1, 8000, 4}.Chunk() + Chunk("data", kMono16)));
    bad("24-bit", Riff(Fmt{1, 1, 8000, 24}.Chunk() + Chunk("data", QByteArray(6, '\0'))));
    bad("0 channels", Riff(Fmt{1, 0, 8000, 16}.Chunk() + Chunk("data", kMono16)));
    // Two whole frames of 12 bytes, so the data itself gives no reason to refuse the file.
    bad("6 channels", Riff(Fmt{1, 6, 8000, 16}.Chunk() + Chunk("data", QByteArray(24, '\0'))));
    bad("0 Hz", Riff(Fmt{1, 1, 0, 16}.Chunk() + Chunk("data", kMono16)));
    // Here the derived byte rate wraps around in 32 bits, to 0xFFFFFFE0, and so still matches the
    // rate in 32-bit arithmetic.
    bad("4 GHz", Riff(Fmt{1, 1, 0xFFFFFFF0u, 16}.Chunk() + Chunk("data", kMono16)));
    bad("block align mismatch", Riff(Fmt{1, 1, 8000, 16, 4}.Chunk() + Chunk("data", kMono16)));
    bad("byte rate mismatch", Riff(Fmt{1, 1, 8000, 16, -1, 1}.Chunk() + Chunk("data", kMono16)));
    bad("empty data", Riff(mono16 + Chunk("data", QByteArray())));
    // A stereo 8-bit frame takes two bytes. The pad byte makes two available, but the declared
    // size is one.
    bad("data smaller than one frame", Riff(stereo8 + Chunk("data", QByteArray(1, '\x80'))));
    bad("huge declared data size", Riff(mono16 + Chunk("data", kMono16, 0x7FFFFFFF)));
    // Rounding 0xFFFFFFFF up to an even size gives 0 in 32 bits, which would make the chunk look
    // empty and the walk go on inside its body.
    bad("unknown chunk overflowing offsets", Riff(mono16 + Chunk("LIST", QByteArray(4, 'x'), 0xFFFFFFFF) +
                                                  Chunk("data", kMono16)));
    QByteArray riffTooLong = good;
    // The size field is at offset 4. The right value is 44, the file's 52 bytes less the 8 of the
    // header, so 52 claims 8 bytes too many.
    riffTooLong.replace(4, 4, U32(std::uint32_t(good.size())));
    bad("RIFF size beyond the file", riffTooLong);
    QByteArray riffHuge = good;
    riffHuge.replace(4, 4, U32(0xFFFFFFFF));
    bad("RIFF size 4 GiB", riffHuge);
}

void WavTest::parse()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, playable);
    const std::optional<PcmSound> sound = ParseWav(file);
    QCOMPARE(sound.has_value(), playable);
    // A refused file has nothing more to compare, and the check above has already confirmed that
    // refusal was expected.
    if (!sound) return;
    QFETCH(int, channels);
    QFETCH(int, rate);
    QFETCH(int, bits);
    QFETCH(QByteArray, samples);
    QCOMPARE(sound->channels, channels);
    QCOMPARE(sound->sampleRate, rate);
    QCOMPARE(sound->bitsPerSample, bits);
    QCOMPARE(sound->samples, samples);
}

QTEST_APPLESS_MAIN(WavTest)
#include "platform_wav_test.moc"
