// The two verdict sounds, synthesised from a few sine partials.
#include "art/artwork.h"

#include <QtEndian>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace pomurako::art {

namespace {

constexpr double kPeak = 0.5;  // -6 dBFS
constexpr double kTwoPi = 2.0 * M_PI;

using Samples = std::vector<double>;

Samples Silence(double seconds)
{
    return Samples(static_cast<std::size_t>(std::lround(seconds * kSampleRate)), 0.0);
}

// Half-cosine ramp from 0 to 1 over the given length; avoids clicks.
double Ramp(double t, double length)
{
    if (t <= 0.0)
        return 0.0;
    if (t >= length)
        return 1.0;
    return 0.5 - 0.5 * std::cos(M_PI * t / length);
}

// Scales to the target peak and fades the tail to exact silence.
void Finish(Samples& s, double fadeSeconds)
{
    double peak = 0.0;
    for (double v : s)
        peak = std::max(peak, std::abs(v));
    if (peak > 0.0)
        for (double& v : s)
            v *= kPeak / peak;
    const auto fade = static_cast<std::size_t>(fadeSeconds * kSampleRate);
    const std::size_t n = s.size();
    for (std::size_t i = 0; i < std::min(fade, n); ++i)
        s[n - 1 - i] *= Ramp(double(i), double(fade));
}

struct Partial {
    double ratio;
    double amplitude;
    double decay;  // seconds to fall to 1/e
};

// A struck bell note added into s from start.
void Bell(Samples& s, double start, double frequency, double loudness)
{
    static constexpr Partial kPartials[] = {
        {1.0, 1.0, 0.30}, {2.0, 0.32, 0.16}, {3.0, 0.12, 0.10}, {4.16, 0.06, 0.05}};
    const auto first = static_cast<std::size_t>(start * kSampleRate);
    for (std::size_t i = first; i < s.size(); ++i) {
        const double t = double(i - first) / kSampleRate;
        double v = 0.0;
        for (const Partial& p : kPartials)
            v += p.amplitude * std::exp(-t / p.decay) * std::sin(kTwoPi * frequency * p.ratio * t);
        s[i] += loudness * Ramp(t, 0.004) * v;
    }
}

// A soft, round low tone with a slight downward glide and a little wobble,
// fading as it sounds, added into s.
void Hum(Samples& s, double start, double length, double from, double to)
{
    const auto first = static_cast<std::size_t>(start * kSampleRate);
    const auto count = static_cast<std::size_t>(length * kSampleRate);
    double phase = 0.0;
    for (std::size_t k = 0; k < count && first + k < s.size(); ++k) {
        const double t = double(k) / kSampleRate;
        const double wobble = 1.0 + 0.012 * std::sin(kTwoPi * 6.0 * t);
        const double frequency = (from + (to - from) * (t / length)) * wobble;
        phase += kTwoPi * frequency / kSampleRate;
        double v = 0.0;
        for (int h = 1; h <= 6; ++h)
            v += std::sin(h * phase) / std::pow(h, 1.6);
        const double envelope = Ramp(t, 0.015) * Ramp(length - t, 0.07) * (0.45 + 0.55 * std::exp(-t / 0.18));
        s[first + k] += envelope * v;
    }
}

QByteArray EncodeWav(const Samples& s)
{
    const auto dataBytes = static_cast<std::uint32_t>(s.size() * 2);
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
    for (double v : s) {
        const auto sample = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
        u16(static_cast<std::uint16_t>(sample));
    }
    return out;
}

}  // namespace

QByteArray RightChime()
{
    // Do-mi-so-do, quickly rising, the top note left to ring.
    Samples s = Silence(0.80);
    Bell(s, 0.000, 1046.50, 0.70);
    Bell(s, 0.075, 1318.51, 0.75);
    Bell(s, 0.150, 1567.98, 0.80);
    Bell(s, 0.225, 2093.00, 0.90);
    Finish(s, 0.20);
    return EncodeWav(s);
}

QByteArray WrongBuzz()
{
    // "Boo-boop": two low, rounded tones falling a fourth.
    Samples s = Silence(0.72);
    Hum(s, 0.00, 0.24, 196.0, 190.0);
    Hum(s, 0.30, 0.40, 147.0, 136.0);
    Finish(s, 0.06);
    return EncodeWav(s);
}

}  // namespace pomurako::art
