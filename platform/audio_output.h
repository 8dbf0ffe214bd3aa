// The audio output lives in a module of its own, loaded on the first sound,
// so that start-up does not pay for loading the audio libraries.
#pragma once

#include "platform/wav.h"

namespace pomurako::platform {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Starts the sound on the default output and returns at once; false
    // when there is no output that plays it.
    virtual bool Start(const PcmSound& sound) = 0;
    // Cuts off the sound playing, if any.
    virtual void Stop() = 0;
};

// The module's one entry point, looked up by this name.
using CreateAudioOutput = AudioOutput* (*)();
inline constexpr const char* kCreateAudioOutputSymbol = "pomurako_create_audio_output";

}  // namespace pomurako::platform
