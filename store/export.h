// `pomurako --export-csv FILE`: every record of every child as CSV, with no
// window and no display.
#pragma once

#include "store/record_store.h"

#include <iosfwd>
#include <string>

namespace pomurako {

// Writes the export to target ("-": out). A file is written beside itself
// and renamed into place, so a failed export never leaves half a file where
// an older one was. Returns the exit status: 0, or 1 with the reason told
// on err in Japanese and English.
int ExportCsv(RecordStore& store, const std::string& target, std::ostream& out, std::ostream& err);

}  // namespace pomurako
