// The program's sounds as samples, in standard C++: the desktop writes them
// into WAV files at build time, the browser page synthesises them at start.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace pomurako::art {

inline constexpr int kSampleRate = 44100;

// 16-bit PCM, mono, at kSampleRate.
using Sound = std::vector<std::int16_t>;
Sound RightChime();
Sound WrongBuzz();

struct SoundFile {
    const char* name;  // the bare file name the program plays it by
    Sound (*make)();
};
const std::vector<SoundFile>& SoundFiles();
// The sound of that file name; empty when there is none.
Sound SoundSamples(std::string_view name);

}  // namespace pomurako::art
