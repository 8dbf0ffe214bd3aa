// Reading PCM WAV files for playback.
#pragma once

#include <QByteArray>

#include <optional>

namespace pomurako::platform {

struct PcmSound {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;  // 8 or 16
    QByteArray samples;     // interleaved, little-endian
};

// Parses a RIFF/WAVE file holding uncompressed PCM. Anything else
// (truncated, wrong header, absurd sizes, other encodings) gives nothing.
std::optional<PcmSound> ParseWav(const QByteArray& file);

}  // namespace pomurako::platform
