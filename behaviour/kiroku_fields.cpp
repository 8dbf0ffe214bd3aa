/*
 * Holds the one table of a row's fields, with the checks for values read back from an export. Each
 * entry ties a name to a member of KirokuRow, and the member's type picks the handler wherever the
 * table is walked. The order of the entries is therefore the order of the CSV columns and the JSON
 * keys, and moving one changes both.
 */
#include "behaviour/kiroku_fields.h"

#include "behaviour/kiroku_summary.h"
#include "engine/options.h"
#include "engine/places.h"

#include <algorithm>
#include <array>

namespace pomurako {

namespace {

using R = KirokuRow;

bool Dated(std::string_view s) { return ReadDate(s).has_value(); }
// An empty text passes before ValidChildName is asked.
bool NamedOrNone(std::string_view s) { return s.empty() || ValidChildName(std::string(s)); }
bool KindCode(std::string_view s) { return s == "add" || s == "sub"; }
bool ResultCode(std::string_view s) { return s == "right" || s == "wrong" || s == "shown"; }
// A 0 from PlaceOfCode counts as no such place; empty passes first, for rows that name no column.
bool PlaceOrNone(std::string_view s) { return s.empty() || PlaceOfCode(s) != 0; }

constexpr std::string_view kNumbers = "もんだいの数が読めません";

// Constant-initialized: the store builds its statements from it at start-up.
constexpr std::array<KirokuField, 15> kFields = {{
    {.Name = "time", .Member = &R::Time, .Valid = Dated, .Unreadable = "日づけが読めません"},
    {.Name = "child", .Member = &R::Child, .Valid = NamedOrNone, .Unreadable = "なまえが読めません"},
    {.Name = "kind", .Member = &R::Kind, .Valid = KindCode, .Unreadable = "しゅるいが add でも sub でもありません"},
    {.Name = "upper", .Member = &R::Upper, .Unreadable = kNumbers},
    {.Name = "lower", .Member = &R::Lower, .Unreadable = kNumbers},
    {.Name = "answer", .Member = &R::Answer, .Unreadable = kNumbers},
    {.Name = "entered", .Member = &R::Entered, .Unreadable = "こたえの数が読めません"},
    {.Name = "result", .Member = &R::Result, .Valid = ResultCode, .Unreadable = "けっかが読めません"},
    {.Name = "marks_right", .Member = &R::MarksRight, .Unreadable = "marks_right が 1 でも 0 でもありません"},
    {.Name = "first_try", .Member = &R::FirstTry, .Unreadable = "first_try が 1 でも 0 でもありません"},
    {.Name = "seconds", .Member = &R::Seconds, .Unreadable = "びょう数が読めません"},
    {.Name = "mistake", .Member = &R::Mistake},
    {.Name = "column", .Member = &R::Column, .Valid = PlaceOrNone, .Unreadable = "くらいが読めません"},
    {.Name = "note", .Member = &R::Note},
    {.Name = "settings", .Member = &R::Settings, .InCsv = false, .JsonIfEmpty = false},
}};

}  // namespace

// The span looks into a static array, so it stays good for the whole run and callers need no copy.
std::span<const KirokuField> KirokuFields() { return kFields; }

std::size_t CsvFieldCount()
{
    // Counted on the first call and kept. Of the 15 entries only settings stays out of the CSV,
    // which gives 14.
    static const auto count = static_cast<std::size_t>(
        std::count_if(kFields.begin(), kFields.end(), [](const KirokuField& f) { return f.InCsv; }));
    return count;
}

}  // namespace pomurako
