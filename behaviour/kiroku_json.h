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

// An array of such objects. Keys may come in any order; unknown keys, of any
// JSON type, are skipped, missing ones keep the row's defaults; a null
// seconds is not known (NaN). A row with a value of the wrong type for its
// key, or an element that is not an object, is left out alone. Nothing for
// text that is not a JSON array.
std::optional<std::vector<KirokuRow>> RowsFromJson(std::string_view text);

// A JSON string of any UTF-8 text.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace pomurako
