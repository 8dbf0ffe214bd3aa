#include "platform/sound.h"

#include "platform/wav.h"

#include <QApplication>
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QMediaDevices>

#include <optional>

namespace pomurako::platform {

namespace {

// Far above any short effect; anything larger is not read at all.
constexpr qint64 kMaxWavBytes = 8 * 1024 * 1024;

std::optional<PcmSound> ReadWav(const QString& bareName)
{
    QFile file(QDir::current().absoluteFilePath(bareName));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    if (file.size() > kMaxWavBytes) return std::nullopt;
    // read() bounded by the limit, in case the file grew since size().
    return ParseWav(file.read(kMaxWavBytes + 1));
}

QAudioFormat ToAudioFormat(const PcmSound& sound)
{
    QAudioFormat format;
    format.setSampleRate(sound.sampleRate);
    format.setChannelCount(sound.channels);
    format.setSampleFormat(sound.bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    return format;
}

}  // namespace

// The Qt Multimedia objects are made on the first Play, not at start-up.
struct WavSoundPlayer::Impl {
    std::unique_ptr<QBuffer> source;   // declared before the sink: outlives it
    std::unique_ptr<QAudioSink> sink;
    Outcome last = Outcome::None;

    void Stop()
    {
        if (sink) sink->stop();
        sink.reset();
        source.reset();
    }
};

WavSoundPlayer::WavSoundPlayer() : impl_(std::make_unique<Impl>()) {}

WavSoundPlayer::~WavSoundPlayer()
{
    impl_->Stop();
}

WavSoundPlayer::Outcome WavSoundPlayer::LastOutcome() const
{
    return impl_->last;
}

void WavSoundPlayer::Play(const QString& bareName)
{
    // A new play always cuts off the one before, even when it only beeps.
    impl_->Stop();

    const std::optional<PcmSound> sound = ReadWav(bareName);
    if (!sound) {
        impl_->last = Outcome::Beeped;
        QApplication::beep();
        return;
    }

    impl_->last = Outcome::Silent;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return;

    auto source = std::make_unique<QBuffer>();
    source->setData(sound->samples);
    if (!source->open(QIODevice::ReadOnly)) return;
    auto sink = std::make_unique<QAudioSink>(device, ToAudioFormat(*sound));
    sink->start(source.get());
    if (sink->error() != QAudio::NoError) {
        sink->stop();
        return;
    }
    // Left running after it drains: stopping on idle would clip the tail.
    impl_->source = std::move(source);
    impl_->sink = std::move(sink);
    impl_->last = Outcome::Playing;
}

}  // namespace pomurako::platform
