// Playing WAV files by name. The test machine may have no audio output:
// the player must then stay silent and go on working.
#include "platform/sound.h"
#include "platform/audio_output.h"
#include "wav_bytes.h"

#include <QApplication>
#include <QAudioDevice>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QTest>

#include <cstdint>
#include <memory>

#include <sys/stat.h>

using namespace pomurako::platform;
using Outcome = WavSoundPlayer::Outcome;

namespace {

// A 16-bit mono 8 kHz WAV header for the given number of sample bytes.
QByteArray WavHeader(std::uint32_t dataBytes)
{
    const QByteArray fmt = U16(1) + U16(1) + U32(8000) + U32(16000) + U16(2) + U16(16);
    return QByteArray("RIFF") + U32(4 + 8 + 16 + 8 + dataBytes) + QByteArray("WAVE") + QByteArray("fmt ") +
           U32(16) + fmt + QByteArray("data") + U32(dataBytes);
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// What a file that can be played leads to on this machine.
Outcome PlayableOutcome()
{
    return QMediaDevices::defaultAudioOutput().isNull() ? Outcome::Silent : Outcome::Playing;
}

}  // namespace

class SoundTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void play_data();
    void play();
    void rapidPlaysOfEveryKind();
    void programFindsTheAudioModule();
    void withoutTheAudioModule();

private:
    QString startDir_;
    QTemporaryDir temp_;
};

void SoundTest::initTestCase()
{
    QVERIFY(temp_.isValid());
    const QDir dir(temp_.path());
    // A tenth of a second of a quiet ramp.
    QByteArray samples;
    for (int i = 0; i < 800; ++i) samples += U16(std::uint32_t(i * 8));
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("maru1.wav")), WavHeader(std::uint32_t(samples.size())) + samples));
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("empty.wav")), QByteArray()));
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("text.wav")), QByteArray("not a sound at all\n")));
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("cut.wav")), (WavHeader(1600) + samples).left(60)));

    // Well formed, but far too large to be read for a sound effect.
    const std::uint32_t hugeData = 16 * 1024 * 1024;
    QFile huge(dir.filePath(QStringLiteral("huge.wav")));
    QVERIFY(huge.open(QIODevice::WriteOnly));
    QVERIFY(huge.write(WavHeader(hugeData)) == 44);
    QVERIFY(huge.resize(44 + hugeData));
    huge.close();

    // Not files at all: opening the FIFO for reading would wait for a writer.
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo.wav"))).constData(), 0644), 0);
    QVERIFY(dir.mkdir(QStringLiteral("folder.wav")));
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), dir.filePath(QStringLiteral("device.wav"))));

    startDir_ = QDir::currentPath();
    QVERIFY(QDir::setCurrent(temp_.path()));
}

void SoundTest::cleanupTestCase()
{
    QDir::setCurrent(startDir_);
}

void SoundTest::play_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("playable");
    QTest::newRow("valid") << QStringLiteral("maru1.wav") << true;
    QTest::newRow("missing") << QStringLiteral("batu1.wav") << false;
    QTest::newRow("empty") << QStringLiteral("empty.wav") << false;
    QTest::newRow("not a WAV") << QStringLiteral("text.wav") << false;
    QTest::newRow("truncated") << QStringLiteral("cut.wav") << false;
    QTest::newRow("too large") << QStringLiteral("huge.wav") << false;
    QTest::newRow("FIFO") << QStringLiteral("fifo.wav") << false;
    QTest::newRow("folder") << QStringLiteral("folder.wav") << false;
    QTest::newRow("device") << QStringLiteral("device.wav") << false;
}

void SoundTest::play()
{
    QFETCH(QString, name);
    QFETCH(bool, playable);
    WavSoundPlayer player(QStringLiteral(POMURAKO_AUDIO_MODULE));
    QCOMPARE(player.LastOutcome(), Outcome::None);
    player.Play(name);
    QCOMPARE(player.LastOutcome(), playable ? PlayableOutcome() : Outcome::Beeped);
    // Again, cutting off the first.
    player.Play(name);
    QCOMPARE(player.LastOutcome(), playable ? PlayableOutcome() : Outcome::Beeped);
}

// Judgements in quick succession, each cutting off the sound before; the
// player is destroyed while a sound may still be playing.
void SoundTest::rapidPlaysOfEveryKind()
{
    const QStringList names = {QStringLiteral("maru1.wav"), QStringLiteral("batu1.wav"), QStringLiteral("text.wav"),
                               QStringLiteral("maru1.wav"), QStringLiteral("huge.wav"),  QStringLiteral("empty.wav")};
    auto player = std::make_unique<WavSoundPlayer>(QStringLiteral(POMURAKO_AUDIO_MODULE));
    for (int round = 0; round < 20; ++round) {
        for (const QString& name : names) {
            player->Play(name);
            const Outcome expected = name == QLatin1String("maru1.wav") ? PlayableOutcome() : Outcome::Beeped;
            QCOMPARE(player->LastOutcome(), expected);
            QCoreApplication::processEvents();
        }
    }
    player->Play(QStringLiteral("maru1.wav"));
    QCOMPARE(player->LastOutcome(), PlayableOutcome());
    player.reset();
    QCoreApplication::processEvents();
}

// The program finds the module where the build and the install put it,
// and the module offers its entry point.
void SoundTest::programFindsTheAudioModule()
{
    QCOMPARE(WavSoundPlayer::ModulePathFor(QStringLiteral(POMURAKO_PROGRAM_DIR)),
             QFileInfo(QStringLiteral(POMURAKO_AUDIO_MODULE)).absoluteFilePath());
    QLibrary module(QStringLiteral(POMURAKO_AUDIO_MODULE));
    QVERIFY2(module.resolve(kCreateAudioOutputSymbol), qPrintable(module.errorString()));
}

// Without its audio module the program still runs: silent, but a file it
// cannot play still beeps.
void SoundTest::withoutTheAudioModule()
{
    WavSoundPlayer player(QDir::current().absoluteFilePath(QStringLiteral("no-such-module.so")));
    player.Play(QStringLiteral("maru1.wav"));
    QCOMPARE(player.LastOutcome(), Outcome::Silent);
    player.Play(QStringLiteral("text.wav"));
    QCOMPARE(player.LastOutcome(), Outcome::Beeped);
}

QTEST_MAIN(SoundTest)
#include "platform_sound_test.moc"
