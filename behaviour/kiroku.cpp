/*
 * Turns one judgement into a stored row, and rows into CSV text. MakeRow brings the digit places,
 * the outcome and the diagnosis down to plain numbers and codes. CsvHeader and CsvLine both walk
 * the table of KirokuFields, so names and values keep the same order without a second list. Each
 * value of a line then goes through Field, which guards it as a formula first and quotes it after.
 * Nothing is kept between calls.
 */
#include "behaviour/kiroku.h"

#include "behaviour/kiroku_fields.h"
#include "engine/diagnosis.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace pomurako {

namespace {

// The number a row of digit places shows; blanks inside count as 0.
std::optional<std::int32_t> NumberOf(const PlaceRow& row)
{
    std::optional<std::int32_t> n;
    for (std::int32_t k = 1; k <= PlaceRow::Size(); ++k) {
        // Blanks before the first digit leave n empty, so an all-blank row gives none and not 0.
        // After a digit a blank holds its place: 4, blank, 2 reads as 402.
        if (IsBlank(row[k]) && !n) continue;
        n = n.value_or(0) * 10 + (IsBlank(row[k]) ? 0 : row[k]);
    }
    return n;
}

std::string_view ResultCode(Outcome o)
{
    switch (o) {
    case Outcome::Right: return "right";
    case Outcome::Wrong: return "wrong";
    case Outcome::Shown: return "shown";
    }
    return "wrong";
}

// What a spreadsheet takes for the start of a formula.
bool Triggers(std::string_view text)
{
    // Looks past leading quotes, so a text that already carries a guard still counts: '=1 triggers
    // just as =1 does. An empty text, or one of quotes alone, does not.
    const std::size_t first = text.find_first_not_of('\'');
    return first != std::string_view::npos && std::string_view("=+-@\t\r").find(text[first]) != std::string_view::npos;
}

// RFC 4180: a field holding a comma, a quote or a line break is quoted,
// its quotes doubled; a guarded one is quoted too.
std::string Field(std::string_view raw)
{
    const std::string text = GuardFormula(raw);
    // GuardFormula adds one character or none, so a longer text means a guard went on, and that
    // alone is enough to quote the field.
    if (text.size() == raw.size() && text.find_first_of(",\"\r\n") == std::string_view::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

// Unknown (NaN) is an empty field, as a spreadsheet's empty cell.
std::string Seconds(double s) { return std::isfinite(s) ? PlainNumber("%.1f", s) : std::string(); }

}  // namespace

std::string PlainNumber(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    std::string out = text;
    const char* point = std::localeconv()->decimal_point;
    // The locale's point may be longer than one byte, hence strlen. Replacing the first one is
    // enough, as a number has a single decimal point.
    if (point != nullptr && *point != '\0' && std::strcmp(point, ".") != 0) {
        if (const auto at = out.find(point); at != std::string::npos) out.replace(at, std::strlen(point), ".");
    }
    return out;
}

std::string GuardFormula(std::string_view text)
{
    // One more quote goes on even where some stand already: '=1 becomes ''=1. Without it
    // UnguardFormula would take off a quote that was part of the text.
    return Triggers(text) ? "'" + std::string(text) : std::string(text);
}

std::string UnguardFormula(std::string_view text)
{
    // The quote comes off only if a trigger follows the quotes. 'abc stays whole, since
    // GuardFormula puts no quote there.
    return text.starts_with('\'') && Triggers(text) ? std::string(text.substr(1)) : std::string(text);
}

std::string RecordKind(Arithmetic operation) { return operation == Arithmetic::Subtraction ? "sub" : "add"; }

Arithmetic KindOfRecord(std::string_view kind)
{
    return kind == "sub" ? Arithmetic::Subtraction : Arithmetic::Addition;
}

Attempt AttemptOf(const JudgementRecord& r)
{
    return {.Operation = r.Operation,
            .UpperNumber = r.UpperNumber,
            .LowerNumber = r.LowerNumber,
            .EnteredAnswer = r.EnteredAnswer,
            .EnteredCorrections = r.EnteredCorrections,
            .StrikeMarks = r.StrikeMarks};
}

KirokuRow MakeRow(const JudgementRecord& r)
{
    const Attempt attempt = AttemptOf(r);
    // A diagnosis already in the record is kept; only without one is the attempt diagnosed here.
    const Diagnosis d = r.Diagnosed ? *r.Diagnosed : Diagnose(attempt);
    KirokuRow row;
    row.Time = r.Time;
    row.Child = r.Child;
    row.Settings = r.Settings;
    row.Kind = RecordKind(r.Operation);
    // Blank rows count as 0 in these three, while Entered stays none, so an untouched answer can
    // be told from a written 0.
    row.Upper = NumberOf(r.UpperNumber).value_or(0);
    row.Lower = NumberOf(r.LowerNumber).value_or(0);
    row.Answer = NumberOf(r.AnswerDigits).value_or(0);
    row.Entered = NumberOf(r.EnteredAnswer);
    row.Result = ResultCode(r.Result);
    if (r.Result != Outcome::Shown) row.MarksRight = r.MarksRight;
    row.FirstTry = r.FirstJudgement;
    row.Seconds = r.Seconds;
    row.Mistake = MistakeCode(d.Code);
    row.Column = ColumnName(d.Column);
    row.Note = MistakeNote(attempt, d);
    return row;
}

std::string CsvHeader()
{
    std::string names;
    for (const KirokuField& f : KirokuFields()) {
        if (!f.InCsv) continue;
        if (!names.empty()) names += ',';
        names += f.Name;
    }
    return "\xEF\xBB\xBF" + names + "\r\n";
}

std::string CsvLine(const KirokuRow& r)
{
    std::string line;
    // A flag, not a look at whether the line is empty: when the first field is empty, the comma
    // after it must still be written or every column would shift.
    bool first = true;
    for (const KirokuField& f : KirokuFields()) {
        if (!f.InCsv) continue;
        if (!first) line += ',';
        first = false;
        // Empty for none; every field, numbers too, is guarded and quoted alike.
        const std::string text = std::visit(
            PerType{
                [&](std::string KirokuRow::*m) { return r.*m; },
                [&](std::int32_t KirokuRow::*m) { return std::to_string(r.*m); },
                [&](std::optional<std::int32_t> KirokuRow::*m) {
                    return r.*m ? std::to_string(*(r.*m)) : std::string();
                },
                [&](bool KirokuRow::*m) { return std::string(r.*m ? "1" : "0"); },
                [&](std::optional<bool> KirokuRow::*m) {
                    return r.*m ? std::string(*(r.*m) ? "1" : "0") : std::string();
                },
                [&](double KirokuRow::*m) { return Seconds(r.*m); },
            },
            f.Member);
        line += Field(text);
    }
    return line + "\r\n";
}

std::string Csv(const std::vector<KirokuRow>& rows)
{
    std::string text = CsvHeader();
    for (const KirokuRow& r : rows) text += CsvLine(r);
    return text;
}

}  // namespace pomurako
