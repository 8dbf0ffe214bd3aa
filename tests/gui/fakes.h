// Recording stand-ins for the services the windows are handed.
#pragma once

#include "behaviour/tests/fake_ports.h"
#include "engine/engine.h"
#include "engine/tests/scripted_random.h"
#include "platform/services.h"

#include <QString>
#include <QStringList>

namespace pomurako::testing {

// Makes no sound and keeps the names in call order, so a test can see what was played and how
// often.
class RecordingSound final : public platform::SoundPlayer {
public:
    void Play(const QString& bareName) override { played.append(bareName); }
    QStringList played;
};

// Keeps the texts in order and opens no dialog that would hold up a test.
class RecordingErrors final : public platform::ErrorReporter {
public:
    void ShowError(const QString& text) override { shown.append(text); }
    QStringList shown;
};

}  // namespace pomurako::testing
