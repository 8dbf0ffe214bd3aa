#include "platform/sound.h"

#include "platform/audio_output.h"
#include "platform/file_read.h"
#include "platform/wav.h"

#include <QApplication>
#include <QDir>
#include <QLibrary>

#include <optional>

namespace pomurako::platform {

namespace {

// Far above any short effect; anything larger is not read at all.
constexpr qint64 kMaxWavBytes = 8 * 1024 * 1024;

// A FIFO, a folder or a device under the name is a sound it cannot play;
// it is never opened in a way that could wait.
std::optional<PcmSound> ReadWav(const QString& bareName)
{
    const FileRead file = ReadRegularFile(QDir::current().absoluteFilePath(bareName), kMaxWavBytes);
    if (file.status != FileRead::Status::Read) return std::nullopt;
    return ParseWav(file.bytes);
}

}  // namespace

QString WavSoundPlayer::ModulePathFor(const QString& programDir)
{
    return QDir::cleanPath(QDir(programDir).absoluteFilePath(QStringLiteral(POMURAKO_AUDIO_MODULE_FROM_BINDIR)));
}

QString WavSoundPlayer::DefaultModulePath()
{
    return ModulePathFor(QCoreApplication::applicationDirPath());
}

struct WavSoundPlayer::Impl {
    QString modulePath;
    bool loadTried = false;
    std::unique_ptr<AudioOutput> output;
    Outcome last = Outcome::None;

    // Loads the audio module once, at the first sound; the module stays
    // loaded for the rest of the run.
    AudioOutput* Output()
    {
        if (!loadTried) {
            loadTried = true;
            QLibrary module(modulePath);
            if (auto create = reinterpret_cast<CreateAudioOutput>(module.resolve(kCreateAudioOutputSymbol)))
                output.reset(create());
        }
        return output.get();
    }
};

WavSoundPlayer::WavSoundPlayer(QString modulePath) : impl_(std::make_unique<Impl>())
{
    impl_->modulePath = modulePath.isEmpty() ? DefaultModulePath() : std::move(modulePath);
}

WavSoundPlayer::~WavSoundPlayer() = default;

WavSoundPlayer::Outcome WavSoundPlayer::LastOutcome() const
{
    return impl_->last;
}

void WavSoundPlayer::Play(const QString& bareName)
{
    // A new play always cuts off the one before, even when it only beeps.
    if (impl_->output) impl_->output->Stop();

    const std::optional<PcmSound> sound = ReadWav(bareName);
    if (!sound) {
        impl_->last = Outcome::Beeped;
        QApplication::beep();
        return;
    }
    AudioOutput* output = impl_->Output();
    impl_->last = output && output->Start(*sound) ? Outcome::Playing : Outcome::Silent;
}

}  // namespace pomurako::platform
