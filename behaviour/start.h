// The start options as the drill takes them: one mapping both shells use.
#pragma once

#include "behaviour/kiroku.h"
#include "behaviour/ports.h"
#include "engine/options.h"

#include <string>
#include <vector>

namespace pomurako {

// Everything but what comes from the child's records (TakeRecords). The
// words leave out the child's name.
StartSettings SettingsFrom(const StartOptions& options);

// Whether the options want the child's records read before the drill starts.
bool ReadsRecords(const StartOptions& options);
// What the options take from the child's records, in time order: the
// mistake codes to revisit, the history おまかせ picks from.
void TakeRecords(StartSettings& settings, const StartOptions& options, const std::vector<KirokuRow>& rows);
// A record as the mastery model reads it.
mastery::Observation ObservationOf(const KirokuRow& row);

// The mistake codes of these rows, the most frequent first (ties in the
// order first seen), each once, only those a review draw can pose.
std::vector<std::string> ReviewCodes(const std::vector<KirokuRow>& rows);

// What the page says above the drill when its address cannot be read; the
// drill then starts as with none.
std::string AddressNotice(const std::string& error);

}  // namespace pomurako
