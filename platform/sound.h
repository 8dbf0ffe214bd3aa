#pragma once

#include "platform/services.h"

#include <QString>

#include <memory>

namespace pomurako::platform {

// Plays WAV files on the default audio output. Each play reads the file
// anew and starts a fresh sink; a file it cannot play gives a short beep.
// With no audio device, or no audio module, it stays silent.
class WavSoundPlayer final : public SoundPlayer {
public:
    // The audio module is looked for at modulePath, by default where the
    // program is installed relative to its own folder.
    explicit WavSoundPlayer(QString modulePath = {});
    static QString DefaultModulePath();
    // Where the audio module is for a program in programDir.
    static QString ModulePathFor(const QString& programDir);
    ~WavSoundPlayer() override;
    void Play(const QString& bareName) override;

    // What the last Play did: started a sink, beeped for a file it cannot
    // play, or stayed silent for want of a working audio output.
    enum class Outcome { None, Playing, Beeped, Silent };
    Outcome LastOutcome() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace pomurako::platform
