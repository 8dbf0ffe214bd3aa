// Settings the test chooses, and records kept for the test to read.
#pragma once

#include "behaviour/ports.h"

#include <vector>

namespace pomurako::testing {

class FixedSettings final : public Settings {
public:
    StartSettings Start() const override { return start; }
    StartSettings start;
};

// A clock the test moves by hand.
class FakeClock final : public Clock {
public:
    std::string LocalTime() const override { return time; }
    double Seconds() const override { return seconds; }
    std::string time = "2026-12-16T09:00:00+09:00";
    double seconds = 0;
};

class RecordingRecords final : public Records {
public:
    void Add(const JudgementRecord& r) override { added.push_back(r); }
    std::vector<JudgementRecord> added;
};

}  // namespace pomurako::testing
