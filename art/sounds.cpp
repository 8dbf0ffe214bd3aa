// The sounds as WAV files: 16-bit PCM mono, the samples of synth.cpp.
#include "art/artwork.h"

#include <QtEndian>

namespace pomurako::art {

// Builds a 44-byte header and then the samples in one reserved buffer, each number appended low
// byte first whatever the host's byte order.
QByteArray EncodeWav(const Sound& samples)
{
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    QByteArray out;
    out.reserve(44 + int(dataBytes));
    auto u32 = [&out](std::uint32_t v) {
        const std::uint32_t le = qToLittleEndian(v);
        out.append(reinterpret_cast<const char*>(&le), 4);
    };
    auto u16 = [&out](std::uint16_t v) {
        const std::uint16_t le = qToLittleEndian(v);
        out.append(reinterpret_cast<const char*>(&le), 2);
    };
    out.append("RIFF", 4);
    // Counts what follows this field, the 44 header bytes less 8: the 0.80 s chime has 35280
    // samples, 70560 data bytes, and 70596 here.
    u32(36 + dataBytes);
    out.append("WAVE", 4);
    out.append("fmt ", 4);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kSampleRate);
    u32(kSampleRate * 2);
    u16(2);
    u16(16);
    out.append("data", 4);
    u32(dataBytes);
    for (std::int16_t sample : samples)
        u16(static_cast<std::uint16_t>(sample));
    return out;
}

}  // namespace pomurako::art
