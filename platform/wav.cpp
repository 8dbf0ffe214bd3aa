/*
 * Walks the chunks of an in-memory RIFF file until the sound data is reached, then returns its
 * whole frames with their format. ParseWav checks that a range lies inside the file before Bytes
 * reads from it, since the reads themselves check nothing. ParseFormat turns the format chunk into
 * a Format, and the walk goes on only if that succeeds. The first broken rule ends the parse with
 * nothing.
 */
#include "platform/wav.h"

#include <cstdint>
#include <cstring>

namespace pomurako::platform {

namespace {

constexpr std::uint16_t kFormatPcm = 0x0001;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
// The tail of the KSDATAFORMAT_SUBTYPE_PCM GUID, after its first two bytes.
constexpr unsigned char kPcmSubformatTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
constexpr int kMinSampleRate = 8000;
constexpr int kMaxSampleRate = 192000;

// Little-endian reads over a byte range whose bounds the caller has checked.
class Bytes {
public:
    // Keeps a bare pointer into data, so the QByteArray must outlive this object and stay
    // unchanged.
    explicit Bytes(const QByteArray& data)
        : data_(reinterpret_cast<const unsigned char*>(data.constData())), size_(data.size())
    {
    }
    qint64 Size() const { return size_; }
    // Subtracting instead of adding offset and count avoids overflow; an offset past the end
    // leaves a negative remainder, which no count fits.
    bool Has(qint64 offset, qint64 count) const { return offset >= 0 && count >= 0 && count <= size_ - offset; }
    std::uint16_t U16(qint64 at) const { return static_cast<std::uint16_t>(data_[at] | (data_[at + 1] << 8)); }
    std::uint32_t U32(qint64 at) const
    {
        // Each byte is widened before the shift: as a plain int, a top byte of 0x80 or more
        // shifted by 24 would reach the sign bit.
        return static_cast<std::uint32_t>(data_[at]) | (static_cast<std::uint32_t>(data_[at + 1]) << 8) |
               (static_cast<std::uint32_t>(data_[at + 2]) << 16) | (static_cast<std::uint32_t>(data_[at + 3]) << 24);
    }
    bool Tag(qint64 at, const char (&tag)[5]) const { return std::memcmp(data_ + at, tag, 4) == 0; }
    const unsigned char* At(qint64 at) const { return data_ + at; }

private:
    const unsigned char* data_;
    qint64 size_;
};

struct Format {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    int blockAlign = 0;
};

// The caller has checked that size bytes from at are in the file; the size tests here keep the
// reads within them.
std::optional<Format> ParseFormat(const Bytes& b, qint64 at, qint64 size)
{
    if (size < 16) return std::nullopt;
    const std::uint16_t tag = b.U16(at);
    Format f;
    f.channels = b.U16(at + 2);
    const std::uint32_t rate = b.U32(at + 4);
    const std::uint32_t byteRate = b.U32(at + 8);
    f.blockAlign = b.U16(at + 12);
    f.bitsPerSample = b.U16(at + 14);

    if (tag == kFormatExtensible) {
        // cbSize, valid bits, channel mask, then the sub-format GUID.
        if (size < 40 || b.U16(at + 16) < 22) return std::nullopt;
        const int validBits = b.U16(at + 18);
        // Zero valid bits is accepted as unstated; otherwise samples must fill their container, so
        // 12 bits in 16 is refused.
        if (validBits != 0 && validBits != f.bitsPerSample) return std::nullopt;
        if (b.U16(at + 24) != kFormatPcm) return std::nullopt;
        if (std::memcmp(b.At(at + 26), kPcmSubformatTail, sizeof kPcmSubformatTail) != 0) return std::nullopt;
    } else if (tag != kFormatPcm) {
        return std::nullopt;
    }

    if (f.channels < 1 || f.channels > 2) return std::nullopt;
    if (f.bitsPerSample != 8 && f.bitsPerSample != 16) return std::nullopt;
    if (rate < kMinSampleRate || rate > kMaxSampleRate) return std::nullopt;
    f.sampleRate = static_cast<int>(rate);
    // 16-bit stereo must give 2 * 16 / 8 = 4. Passing this also means blockAlign is at least 1, so
    // ParseWav can divide by it.
    if (f.blockAlign != f.channels * f.bitsPerSample / 8) return std::nullopt;
    if (byteRate != static_cast<std::uint32_t>(f.sampleRate) * static_cast<std::uint32_t>(f.blockAlign))
        return std::nullopt;
    return f;
}

}  // namespace

std::optional<PcmSound> ParseWav(const QByteArray& file)
{
    const Bytes b(file);
    if (!b.Has(0, 12) || !b.Tag(0, "RIFF") || !b.Tag(8, "WAVE")) return std::nullopt;
    const qint64 riffSize = b.U32(4);
    // The RIFF size leaves out the first 8 bytes but counts the 4 of "WAVE", hence the minimum.
    // Bytes beyond it are ignored.
    if (riffSize < 4 || !b.Has(8, riffSize)) return std::nullopt;
    const qint64 end = 8 + riffSize;

    std::optional<Format> format;
    qint64 at = 12;
    while (at + 8 <= end) {
        const qint64 body = at + 8;
        const qint64 size = b.U32(at + 4);
        if (size > end - body) return std::nullopt;

        if (b.Tag(at, "fmt ")) {
            if (format) return std::nullopt;
            format = ParseFormat(b, body, size);
            if (!format) return std::nullopt;
        } else if (b.Tag(at, "data")) {
            // The format must come before the data, because the frame size is needed to cut it.
            if (!format) return std::nullopt;
            // A trailing partial frame cannot be played.
            const qint64 frames = size / format->blockAlign;
            // With 4-byte frames, 10 bytes of data give 2 frames and 8 bytes are kept; 3 bytes
            // give none and the file is refused.
            if (frames == 0) return std::nullopt;
            PcmSound sound;
            sound.channels = format->channels;
            sound.sampleRate = format->sampleRate;
            sound.bitsPerSample = format->bitsPerSample;
            sound.samples = file.mid(body, frames * format->blockAlign);
            return sound;
        }
        // Chunks are word-aligned: an odd size is followed by a pad byte.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

}  // namespace pomurako::platform
