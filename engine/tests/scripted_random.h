// A random source that hands out a fixed script and records every request.
#pragma once

#include "engine/engine.h"

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <vector>

namespace pomurako::testing {

class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<std::int32_t> script = {}) : script_(script.begin(), script.end()) {}

    std::int32_t Uniform(std::int32_t n) override
    {
        requests.push_back(n);
        // Throwing ends a draw loop that would otherwise wait forever.
        if (script_.empty()) throw std::logic_error("scripted random source ran dry");
        const std::int32_t v = script_.front();
        script_.pop_front();
        if (v < 0 || v >= n) throw std::logic_error("scripted value outside [0, n)");
        return v;
    }

    // Replaces what is left of the script.
    void Script(const std::vector<std::int32_t>& values) { script_.assign(values.begin(), values.end()); }
    std::size_t Left() const { return script_.size(); }

    std::vector<std::int32_t> requests;

private:
    std::deque<std::int32_t> script_;
};

}  // namespace pomurako::testing
