// Services the windows are handed, so that tests can pass recording fakes.
#pragma once

#include <QString>

#include <functional>

namespace pomurako::platform {

class ErrorReporter {
public:
    virtual ~ErrorReporter() = default;
    virtual void ShowError(const QString& text) = 0;
};

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Starts a WAV file, found by bare name in the current directory, and
    // returns at once; a sound still playing is cut off.
    virtual void Play(const QString& bareName) = 0;
};

// Runs one event handler. An exception ends it there and is shown in the
// error box; it never reaches Qt's event loop.
void RunGuarded(ErrorReporter& errors, const std::function<void()>& handler) noexcept;

}  // namespace pomurako::platform
