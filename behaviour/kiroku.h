// The records of each child's work: one row per judgement or look at the
// model answer, its CSV export, and the figures the きろく view draws.
// Both shells store these rows as they are; every rule about them is here.
#pragma once

#include "behaviour/ports.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pomurako {

// The child a record belongs to when none was named.
inline constexpr std::string_view kDefaultChild = "";

// One stored record. Texts are the stable codes of the export.
struct KirokuRow {
    std::string Time;   // local time with offset, 2026-12-16T09:05:31+09:00
    std::string Child;  // kDefaultChild when none was named
    std::string Kind;   // "add" or "sub"
    std::int32_t Upper = 0;
    std::int32_t Lower = 0;
    std::int32_t Answer = 0;
    std::optional<std::int32_t> Entered;  // what the answer squares show; none when all are empty
    std::string Result;                   // "right", "wrong" or "shown"
    std::optional<bool> MarksRight;       // none for "shown"
    bool FirstTry = false;
    double Seconds = 0;   // since the problem was posed
    std::string Mistake;  // a code of engine/diagnosis.h, "" when all was right
    std::string Column;   // "ones" .. "thousands", or ""
    std::string Note;     // one line of Japanese for a parent
    std::string Settings; // the start options in words; "" when none were given. Not in the CSV.

    bool operator==(const KirokuRow&) const = default;
};

// A row's Kind and back: the one conversion of the records' kind codes.
// Anything but "sub" reads as an addition.
std::string RecordKind(Arithmetic operation);
Arithmetic KindOfRecord(std::string_view kind);

// The row a judgement makes, diagnosed.
// What the child left on the paper, as the diagnosis reads it.
Attempt AttemptOf(const JudgementRecord& record);
KirokuRow MakeRow(const JudgementRecord& record);

// The export: UTF-8 with a byte-order mark, one header row, RFC 4180 quoting.
// A field a spreadsheet would run as a formula is guarded (GuardFormula).
std::string CsvHeader();  // with the byte-order mark and the line end
std::string CsvLine(const KirokuRow& row);  // with the line end
std::string Csv(const std::vector<KirokuRow>& rows);

// A number through printf's format with a point, never the locale's comma:
// the desktop's toolkit sets the user's LC_NUMERIC, and files are read
// everywhere.
std::string PlainNumber(const char* format, double value);

// A field that begins, after any single quotes, with = + - @, a tab or a CR
// gets one more single quote in front, so that no spreadsheet runs it;
// UnguardFormula takes exactly that quote off again.
std::string GuardFormula(std::string_view text);
std::string UnguardFormula(std::string_view text);

}  // namespace pomurako
