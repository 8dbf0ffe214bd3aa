// The start options as the drill takes them: one mapping both shells use.
#pragma once

#include "behaviour/kiroku.h"
#include "behaviour/ports.h"
#include "engine/options.h"

#include <string>
#include <vector>

namespace pomurako {

// Everything but the mistake codes to revisit, which come from the
// child's records (ReviewCodes). The words leave out the child's name.
StartSettings SettingsFrom(const StartOptions& options);

// The mistake codes of these rows, the most frequent first (ties in the
// order first seen), each once, only those a review draw can pose.
std::vector<std::string> ReviewCodes(const std::vector<KirokuRow>& rows);

// What the page says above the drill when its address cannot be read; the
// drill then starts as with none.
std::string AddressNotice(const std::string& error);

}  // namespace pomurako
