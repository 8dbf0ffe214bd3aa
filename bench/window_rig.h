// What the window benches hand the practice window: no sound, an error box
// that aborts the run (a figure from a failed load would be a lie), and
// draws that always pose 1234 + 4321; and the window itself, set to
// additions up to 9999 and shown.
#pragma once

#include "behaviour/ports.h"
#include "engine/engine.h"
#include "platform/services.h"
#include "practice/form1.h"

#include <QApplication>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace pomurako::bench {

[[noreturn]] inline void Fail(const char* program, const char* what)
{
    std::fprintf(stderr, "%s: %s\n", program, what);
    std::abort();
}

class SilentSound final : public platform::SoundPlayer {
public:
    void Play(const QString&) override {}
};

class AbortOnError final : public platform::ErrorReporter {
public:
    explicit AbortOnError(const char* program) : program_(program) {}
    void ShowError(const QString& text) override
    {
        std::fprintf(stderr, "%s: the window reported an error: %s\n", program_, qPrintable(text));
        std::abort();
    }

private:
    const char* program_;
};

// 1234 + 4321 on every draw pair: four digits in both rows, no carry.
class FixedDraws final : public RandomSource {
public:
    explicit FixedDraws(const char* program) : program_(program) {}
    std::int32_t Uniform(std::int32_t n) override
    {
        const std::int32_t v = (next_++ % 2 == 0) ? 1234 : 4321;
        if (v >= n) Fail(program_, "a draw did not fit the chosen range");
        return v;
    }

private:
    const char* program_;
    std::uint32_t next_ = 0;
};

struct PracticeRig {
    PracticeRig(const char* program, Records& records, const Recogniser* recogniser = nullptr)
        : random(program), errors(program), form(state, random, sound, errors, settings, records, clock, recogniser)
    {
        form.RadioGroup3->SetItemIndex(0);  // addition
        form.RadioGroup1->SetItemIndex(4);  // up to 9999
        form.RadioGroup2->SetItemIndex(2);  // either
        form.show();
        QApplication::processEvents();
    }

    ExerciseState state;
    FixedDraws random;
    SilentSound sound;
    AbortOnError errors;
    DefaultSettings settings;
    SystemClock clock;
    TForm1 form;
};

}  // namespace pomurako::bench
