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

class RecordingRecords final : public Records {
public:
    void Add(const JudgementRecord& r) override { added.push_back(r); }
    std::vector<JudgementRecord> added;
};

}  // namespace pomurako::testing
