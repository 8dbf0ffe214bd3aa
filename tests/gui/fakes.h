// Recording stand-ins for the services the windows are handed.
#pragma once

#include "engine/engine.h"
#include "platform/services.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <stdexcept>

namespace pomurako::testing {

class RecordingSound final : public platform::SoundPlayer {
public:
    void Play(const QString& bareName) override { played.append(bareName); }
    QStringList played;
};

class RecordingErrors final : public platform::ErrorReporter {
public:
    void ShowError(const QString& text) override { shown.append(text); }
    QStringList shown;
};

// Hands out the values it was given, in order; each must fit the draw.
class ScriptedRandom final : public RandomSource {
public:
    std::int32_t Uniform(std::int32_t n) override
    {
        if (values.empty()) throw std::logic_error("scripted random source ran dry");
        const std::int32_t v = values.front();
        values.pop_front();
        if (v < 0 || v >= n) throw std::logic_error("scripted value out of range");
        return v;
    }
    std::deque<std::int32_t> values;
};

}  // namespace pomurako::testing
