#pragma once

#include "platform/services.h"

#include <memory>

namespace pomurako::platform {

// Plays WAV files on the default audio output. Each play reads the file
// anew and starts a fresh sink; a file it cannot play gives a short beep.
// With no audio device it stays silent.
class WavSoundPlayer final : public SoundPlayer {
public:
    WavSoundPlayer();
    ~WavSoundPlayer() override;
    void Play(const QString& bareName) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace pomurako::platform
