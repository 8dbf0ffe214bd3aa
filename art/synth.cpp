// The two verdict sounds, synthesised from a few sine partials. Standard
// C++ only: the browser page runs the same code in WebAssembly, so both
// shells play the same samples.
#include "art/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pomurako::art {

namespace {

constexpr double kPeak = 0.5;  // -6 dBFS
constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * kPi;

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
    return 0.5 - 0.5 * std::cos(kPi * t / length);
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

// h^1.6 for the harmonics h = 1..6: the values of std::pow(h, 1.6), written
// out so that the page's WebAssembly carries no pow and its tables.
constexpr double kHarmonicWeight[] = {0.0,
    0x1p+0, 0x1.8406003b2ae5dp+1, 0x1.732bc38d25b1cp+2, 0x1.2611186bae675p+3, 0x1.a43e9430b7d19p+3,
    0x1.194b83df25dc6p+4};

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
            v += std::sin(h * phase) / kHarmonicWeight[h];
        const double envelope = Ramp(t, 0.015) * Ramp(length - t, 0.07) * (0.45 + 0.55 * std::exp(-t / 0.18));
        s[first + k] += envelope * v;
    }
}

Sound ToPcm(const Samples& s)
{
    Sound out;
    out.reserve(s.size());
    for (double v : s)
        out.push_back(static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0)));
    return out;
}

}  // namespace

Sound RightChime()
{
    // Do-mi-so-do, quickly rising, the top note left to ring.
    Samples s = Silence(0.80);
    Bell(s, 0.000, 1046.50, 0.70);
    Bell(s, 0.075, 1318.51, 0.75);
    Bell(s, 0.150, 1567.98, 0.80);
    Bell(s, 0.225, 2093.00, 0.90);
    Finish(s, 0.20);
    return ToPcm(s);
}

Sound WrongBuzz()
{
    // "Boo-boop": two low, rounded tones falling a fourth.
    Samples s = Silence(0.72);
    Hum(s, 0.00, 0.24, 196.0, 190.0);
    Hum(s, 0.30, 0.40, 147.0, 136.0);
    Finish(s, 0.06);
    return ToPcm(s);
}

const std::vector<SoundFile>& SoundFiles()
{
    static const std::vector<SoundFile> files{{"maru1.wav", RightChime}, {"batu1.wav", WrongBuzz}};
    return files;
}

Sound SoundSamples(std::string_view name)
{
    for (const SoundFile& f : SoundFiles())
        if (f.name == name)
            return f.make();
    return {};
}

}  // namespace pomurako::art
