// The audio output over Qt Multimedia: a fresh sink for every sound.
#include "platform/audio_output.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QtGlobal>

#include <memory>

namespace pomurako::platform {

namespace {

QAudioFormat ToAudioFormat(const PcmSound& sound)
{
    QAudioFormat format;
    format.setSampleRate(sound.sampleRate);
    format.setChannelCount(sound.channels);
    format.setSampleFormat(sound.bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    return format;
}

class SinkOutput final : public AudioOutput {
public:
    ~SinkOutput() override { Stop(); }

    bool Start(const PcmSound& sound) override
    {
        Stop();
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) return false;
        auto source = std::make_unique<QBuffer>();
        source->setData(sound.samples);
        if (!source->open(QIODevice::ReadOnly)) return false;
        auto sink = std::make_unique<QAudioSink>(device, ToAudioFormat(sound));
        sink->start(source.get());
        if (sink->error() != QAudio::NoError) {
            sink->stop();
            return false;
        }
        // Left running after it drains: stopping on idle would clip the tail.
        source_ = std::move(source);
        sink_ = std::move(sink);
        return true;
    }

    void Stop() override
    {
        if (sink_) sink_->stop();
        sink_.reset();
        source_.reset();
    }

private:
    std::unique_ptr<QBuffer> source_;  // declared before the sink: outlives it
    std::unique_ptr<QAudioSink> sink_;
};

}  // namespace

}  // namespace pomurako::platform

extern "C" Q_DECL_EXPORT pomurako::platform::AudioOutput* pomurako_create_audio_output()
{
    return new pomurako::platform::SinkOutput();
}
