// The records as JSON, for a shell that keeps them as objects (the page's
// browser storage): one flat object per row with the export's keys.
#pragma once

#include "behaviour/kiroku.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pomurako {

// {"time":…,"child":…,…,"note":…}; entered and marks_right null when none.
std::string RowJson(const KirokuRow& row);

// An array of such objects. Keys may come in any order; unknown keys are
// skipped, missing ones keep the row's defaults. Nothing for text that is
// not such an array.
std::optional<std::vector<KirokuRow>> RowsFromJson(std::string_view text);

// A JSON string of any UTF-8 text.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace pomurako
