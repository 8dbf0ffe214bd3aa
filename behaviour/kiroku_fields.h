// The record row's fields, once. The export's header and lines, the page's
// JSON and the desktop store's binds and reads all walk this table in its
// order; the type of a field's member says how each of them writes and
// reads its value.
#pragma once

#include "behaviour/kiroku.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace pomurako {

using KirokuMember =
    std::variant<std::string KirokuRow::*, std::int32_t KirokuRow::*, std::optional<std::int32_t> KirokuRow::*,
                 bool KirokuRow::*, std::optional<bool> KirokuRow::*, double KirokuRow::*>;

struct KirokuField {
    std::string_view Name;  // the CSV header's, the JSON key and the store's column
    KirokuMember Member;
    bool InCsv = true;        // the start options stay out of the export
    bool JsonIfEmpty = true;  // false: an empty text is left out, so rows read as before it existed
    // Reading an export back: the values the field takes (nullptr: any), and
    // why a row whose field is not one of them is skipped.
    bool (*Valid)(std::string_view) = nullptr;
    std::string_view Unreadable = {};
};

std::span<const KirokuField> KirokuFields();

// The fields of one CSV line.
std::size_t CsvFieldCount();

// One handler per member type, for std::visit over a field's Member.
template <class... F>
struct PerType : F... {
    using F::operator()...;
};
template <class... F>
PerType(F...) -> PerType<F...>;

}  // namespace pomurako
