/*
 * Turns the text of CSV record files into a class table with one row a child, and gives that table
 * as labels, cells and JSON. ReadCsv splits and checks one file, MergeCsvFiles joins several
 * without repeated rows, and MakeClassTable sums up each child and lists who made which mistake.
 * Mistake counts are held by position in ClassKinds, and table.Kinds holds the positions that have
 * a column, so labels, sorting and cells all go through those two lists. Input that cannot be read
 * is kept as a SkippedLine with its reason and does not stop the rest.
 */
#include "behaviour/class_view.h"

#include "behaviour/kiroku_fields.h"
#include "behaviour/kiroku_json.h"
#include "behaviour/kiroku_summary.h"
#include "behaviour/kiroku_view.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <map>
#include <optional>
#include <unordered_set>

namespace pomurako {

namespace {

// The UTF-8 byte order mark. ReadCsv drops it from the input if it is there, and cuts the same
// three bytes from CsvHeader before comparing.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// One record of the file, its fields unquoted, and the line it starts on.
struct Record {
    std::vector<std::string> Fields;
    int Line = 0;
    std::string Fault;  // "" when the quoting was sound
};

// RFC 4180, read leniently about line ends: CRLF or LF end a record outside
// quotes; inside quotes they are the field's.
class CsvReader {
public:
    explicit CsvReader(std::string_view text) : text_(text) {}

    // Replaces r with the next record and returns false only at the end of the text. Bad quoting
    // does not stop the reading: the record comes back with Fault set. A last record without a
    // line end is still returned, and a line end at the very end of the text adds no empty record.
    bool Next(Record& r)
    {
        if (at_ >= text_.size()) return false;
        r = Record{};
        r.Line = line_;
        std::string field;
        bool quoted = false;  // inside quotes
        bool wasQuoted = false;
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (quoted) {
                if (c == '"') {
                    // A doubled quote stands for one quote, a single one closes: \"a\"\"b\" is
                    // read as a\"b.
                    if (at_ < text_.size() && text_[at_] == '"') field += '"', ++at_;
                    else quoted = false;
                } else {
                    // Line breaks inside quotes are counted too, or the line numbers of later
                    // records would be too low.
                    if (c == '\n') ++line_;
                    field += c;
                }
                continue;
            }
            if (c == ',') {
                r.Fields.push_back(std::move(field));
                field.clear();
                wasQuoted = false;
            } else if (c == '\n' || (c == '\r' && at_ < text_.size() && text_[at_] == '\n')) {
                // Steps over the LF of a CRLF so that the pair ends one record, not two. A CR
                // without LF is not a line end and falls through to the plain text below.
                if (c == '\r') ++at_;
                ++line_;
                r.Fields.push_back(std::move(field));
                return true;
            } else if (c == '"') {
                // Covers a quote in the middle of a plain field, as in ab\"c, and a second quoted
                // part after a closed one. The text that follows is still read as quoted.
                if (!field.empty() || wasQuoted) Fault(r, "\" のつかいかたがちがいます");
                quoted = wasQuoted = true;
            } else {
                if (wasQuoted) Fault(r, "\" のあとに文字があります");
                // The rest of a plain run at once.
                const std::size_t end = std::min(text_.find_first_of(",\r\n\"", at_), text_.size());
                // The character c is already behind at_, hence the minus and plus one. For
                // \"abc,\" c is a and at_ is 1; end is 3, so three characters are copied and at_
                // stops on the comma for the next turn.
                field.append(text_.data() + at_ - 1, end - at_ + 1);
                at_ = end;
            }
        }
        // An open quote takes in all the text to the end, line breaks included, so the whole
        // remainder becomes this one faulty record.
        if (quoted) Fault(r, "\" がとじていません");
        r.Fields.push_back(std::move(field));
        return true;
    }

private:
    static void Fault(Record& r, const char* what)
    {
        // The first fault is kept; later ones in the same record are often only its result.
        if (r.Fault.empty()) r.Fault = what;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    int line_ = 1;
};

// Takes the whole string or nothing: an empty field, 12a, a leading space or plus sign, and a
// value too large for 32 bits all give nullopt. A minus sign is accepted, so callers that want no
// negatives must check for themselves.
std::optional<std::int32_t> WholeNumber(std::string_view s)
{
    std::int32_t n = 0;
    const auto read = std::from_chars(s.data(), s.data() + s.size(), n);
    if (s.empty() || read.ec != std::errc{} || read.ptr != s.data() + s.size()) return std::nullopt;
    return n;
}

// 12.5, or 12,5 as a spreadsheet in some languages writes it back.
std::optional<double> Decimal(std::string_view s)
{
    const std::size_t point = s.find_first_of(".,");
    const std::string_view whole = s.substr(0, point);
    const std::string_view part = point == std::string_view::npos ? std::string_view{} : s.substr(point + 1);
    const auto digits = [](std::string_view d) {
        return std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // A separator needs digits on both sides, so .5 and 12. are refused. A second separator, as in
    // 1.2.3, fails because it lands in part and is not a digit.
    if (whole.empty() || whole.size() > 9 || !digits(whole) || !digits(part) ||
        (point != std::string_view::npos && part.empty()))
        return std::nullopt;
    // At most nine digits have passed the check above, so the value fits 32 bits and the optional
    // is never empty here.
    double value = *WholeNumber(whole);
    double scale = 0.1;
    // Each digit adds a tenth of the weight before it: 12.5 is 12 + 5 × 0.1. Digits past the sixth
    // must still be digits but add nothing.
    for (const char c : part.substr(0, 6)) value += (c - '0') * scale, scale /= 10;
    return value;
}

std::optional<bool> Flag(std::string_view s)
{
    if (s == "1") return true;
    if (s == "0") return false;
    return std::nullopt;
}

// The row, or why the fields make none; the fields are taken.
std::string RowOf(std::vector<std::string>& v, KirokuRow& r)
{
    const std::size_t fields = CsvFieldCount();
    // Must come before the loop, which takes v by position without checking its length.
    if (v.size() != fields)
        return "らんの数が " + std::to_string(v.size()) + " こです（" + std::to_string(fields) + " こ のはず）";
    std::size_t at = 0;
    for (const KirokuField& f : KirokuFields()) {
        if (!f.InCsv) continue;
        std::string& text = v[at++];
        // Done before the field is read as its type, so it holds for number and flag fields as
        // well as for text.
        if (text.starts_with('\'')) text = UnguardFormula(text);
        // Numbers are never negative; an empty field is none where none may be.
        const bool read = std::visit(
            PerType{
                [&](std::string KirokuRow::*m) {
                    // The text is moved into the row before it is checked, so a refused field
                    // leaves r partly filled. A field without a Valid function takes any text.
                    r.*m = std::move(text);
                    return f.Valid == nullptr || f.Valid(r.*m);
                },
                [&](std::int32_t KirokuRow::*m) {
                    const auto n = WholeNumber(text);
                    if (n) r.*m = *n;
                    return n && *n >= 0;
                },
                [&](std::optional<std::int32_t> KirokuRow::*m) {
                    // An empty field counts as read and leaves the optional unset; only a field
                    // with something unreadable in it is refused.
                    if (text.empty()) return true;
                    r.*m = WholeNumber(text);
                    return r.*m && *(r.*m) >= 0;
                },
                [&](bool KirokuRow::*m) {
                    const auto flag = Flag(text);
                    if (flag) r.*m = *flag;
                    return flag.has_value();
                },
                [&](std::optional<bool> KirokuRow::*m) {
                    if (text.empty()) return true;
                    r.*m = Flag(text);
                    return (r.*m).has_value();
                },
                [&](double KirokuRow::*m) {
                    const auto seconds = Decimal(text);
                    if (seconds) r.*m = *seconds;
                    return seconds.has_value();
                },
            },
            f.Member);
        // The first field that cannot be read decides the reason, and the fields after it are not
        // looked at. The caller must then drop r.
        if (!read) return std::string(f.Unreadable);
    }
    return {};
}

// Compares names byte by byte, not by the rules of a language.
bool NameBefore(const ClassRow& a, const ClassRow& b) { return a.Child < b.Child; }

}  // namespace

// Reads one file into good rows and skipped lines. Without the expected header nothing of the file
// is taken; after it, each bad record is skipped alone and the good ones around it are kept.
ReadRows ReadCsv(std::string_view text, std::string_view file)
{
    ReadRows out;
    const std::string f(file);
    if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
    // Relies on CsvHeader starting with the byte order mark and ending in a line end of two
    // characters; if either changed, no file would match.
    std::string header = CsvHeader().substr(kBom.size());
    header.resize(header.size() - 2);  // the line end
    CsvReader reader(text);
    Record r;
    if (!reader.Next(r)) {
        out.Skipped.push_back({f, 1, "からのファイルです"});
        return out;
    }
    std::string first;
    // Joined again from the unquoted fields, so a header whose names were put in quotes by another
    // program still matches. The names and their order must be the same.
    for (const std::string& field : r.Fields) first += (first.empty() ? "" : ",") + field;
    if (!r.Fault.empty() || first != header) {
        out.Skipped.push_back({f, 1, "ぽむらこのきろくのCSVではありません（1行目の見出しがちがいます）"});
        return out;
    }
    while (reader.Next(r)) {
        if (r.Fields.size() == 1 && r.Fields[0].empty() && r.Fault.empty()) continue;  // a blank line
        KirokuRow row;
        // A quoting fault goes first, since the fields of such a record may be split in the wrong
        // places; RowOf is then not run.
        const std::string fault = r.Fault.empty() ? RowOf(r.Fields, row) : r.Fault;
        if (fault.empty()) out.Rows.push_back(std::move(row));
        else out.Skipped.push_back({f, r.Line, fault});
    }
    return out;
}

// Joins the files in the order given, keeps the first of equal rows and returns the rows by time.
// A repeat is dropped whether it comes from another file or the same one.
MergedRows MergeCsvFiles(const std::vector<CsvFile>& files)
{
    MergedRows out;
    // Rows by their place in out.Rows, equal when every field is.
    const auto hash = [&rows = out.Rows](std::size_t i) {
        const KirokuRow& r = rows[i];
        // Only some of the fields go into the hash. Rows that differ elsewhere may collide, which
        // costs time but not correctness, as equal compares the whole row.
        std::size_t h = std::hash<std::string>{}(r.Time);
        for (const std::string* text : {&r.Child, &r.Note, &r.Mistake})
            h = h * 1000003 ^ std::hash<std::string>{}(*text);
        const auto number = [](std::int64_t n) { return static_cast<std::size_t>(n); };
        return h * 1000003 ^ (number(r.Upper) * 31 + number(r.Lower) * 7 + number(r.Entered.value_or(-1)));
    };
    const auto equal = [&rows = out.Rows](std::size_t a, std::size_t b) { return rows[a] == rows[b]; };
    // The set holds positions and not pointers, because out.Rows moves its rows when it grows.
    std::unordered_set<std::size_t, decltype(hash), decltype(equal)> seen(1024, hash, equal);
    for (const CsvFile& file : files) {
        if (!file.Problem.empty()) {
            out.Skipped.push_back({file.Name, 0, file.Problem});
            continue;
        }
        ReadRows read = ReadCsv(file.Text, file.Name);
        out.Skipped.insert(out.Skipped.end(), read.Skipped.begin(), read.Skipped.end());
        out.Rows.reserve(out.Rows.size() + read.Rows.size());
        for (KirokuRow& row : read.Rows) {
            // The row has to be in out.Rows before the insert, since hash and equal look it up by
            // position. When an equal row is already there, the set stays as it was and the new
            // last row is taken off again.
            out.Rows.push_back(std::move(row));
            if (!seen.insert(out.Rows.size() - 1).second) {
                out.Rows.pop_back();
                ++out.Repeated;
            }
        }
    }
    // Sorted by index, then moved once: a row is large.
    std::vector<std::size_t> order(out.Rows.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Time is compared as text. Rows with the same time stay in the order they were read.
    std::stable_sort(order.begin(), order.end(),
                     [&rows = out.Rows](std::size_t a, std::size_t b) { return rows[a].Time < rows[b].Time; });
    std::vector<KirokuRow> sorted;
    sorted.reserve(order.size());
    // This empties the rows in out.Rows, so seen must not be used from here on: its positions no
    // longer fit.
    for (const std::size_t i : order) sorted.push_back(std::move(out.Rows[i]));
    out.Rows = std::move(sorted);
    return out;
}

// The order matters: ClassRow::Mistakes is indexed by it, and the kind columns and help lists
// follow it. A code that is not in this list gets no column.
const std::vector<std::string>& ClassKinds()
{
    static const std::vector<std::string> kinds = {
        "carry-dropped", "borrow-no-decrement", "smaller-from-larger", "borrow-across-zero",
        "zero-minus-digit-is-digit", "stops-borrow-at-zero", "zero-column-is-zero", "operation-swapped",
        "whole-column-sum", "wrong-digit-carried", "carry-always-added", "fact-slip", "marks-missing", "unknown",
    };
    return kinds;
}

std::string ClassKindLabel(std::string_view code)
{
    static const std::map<std::string_view, std::string_view> labels = {
        {"carry-dropped", "くり上がりの1"},
        {"borrow-no-decrement", "かりた位をへらさない"},
        {"smaller-from-larger", "大きい数から小さい数"},
        {"borrow-across-zero", "0をまたぐくり下がり"},
        {"zero-minus-digit-is-digit", "0からひく位"},
        {"stops-borrow-at-zero", "0でかりるのをやめる"},
        {"zero-column-is-zero", "0のある位を0に"},
        {"operation-swapped", "＋と－のとりちがえ"},
        {"whole-column-sum", "位の和をそのまま"},
        {"wrong-digit-carried", "くり上げる数字"},
        {"carry-always-added", "いつも1をたす"},
        {"fact-slip", "うっかりミス"},
        {"marks-missing", "メモや線のぬけ"},
        {"unknown", "そのほか"},
    };
    const auto found = labels.find(code);
    // A code without a label is shown as it is, so a kind added to ClassKinds alone still gets a
    // heading.
    return found != labels.end() ? std::string(found->second) : std::string(code);
}

// Groups the rows by the exact text of Child and sums up each group over Span::All. Only kinds
// that some child has made get a column and a help list. Without rows the table comes back empty.
ClassTable MakeClassTable(const std::vector<KirokuRow>& rows, std::string_view today)
{
    std::map<std::string, std::vector<KirokuRow>> byChild;
    for (const KirokuRow& r : rows) byChild[r.Child].push_back(r);  // Summarise takes one child's rows
    const std::vector<std::string>& kinds = ClassKinds();
    ClassTable table;
    std::vector<bool> made(kinds.size(), false);
    for (const auto& [child, mine] : byChild) {
        const KirokuSummary s = Summarise(mine, today, Span::All);
        ClassRow row{.Child = child,
                     .Problems = s.Problems,
                     .FirstRight = s.FirstRight,
                     .Percent = s.Percent(),
                     .Seconds = s.Seconds,
                     .Mistakes = std::vector<int>(kinds.size(), 0)};
        for (const MistakeFigures& m : s.Mistakes) {
            const auto k = std::find(kinds.begin(), kinds.end(), m.Code);
            // Codes that ClassKinds does not list are left out of the table.
            if (k == kinds.end()) continue;
            const auto i = static_cast<std::size_t>(k - kinds.begin());
            row.Mistakes[i] = m.Count;
            made[i] = made[i] || m.Count > 0;
        }
        table.Rows.push_back(std::move(row));
    }
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (!made[i]) continue;
        table.Kinds.push_back(static_cast<int>(i));
        // Points into table.Rows, so no row may be added or moved while the lists are built; the
        // sort by name comes after this loop.
        std::vector<const ClassRow*> who;
        for (const ClassRow& r : table.Rows)
            if (r.Mistakes[i] > 0) who.push_back(&r);
        // Most mistakes first. Equal counts keep the name order that the map gave: 2, 5, 2 puts
        // the second child first, then the first and the third.
        std::stable_sort(who.begin(), who.end(),
                         [i](const ClassRow* a, const ClassRow* b) { return a->Mistakes[i] > b->Mistakes[i]; });
        HelpList help{.Code = kinds[i], .Title = MistakeTitle(kinds[i]), .Children = {}};
        for (const ClassRow* r : who)
            help.Children.push_back(ChildLabel(r->Child) + "（" + std::to_string(r->Mistakes[i]) + "）");
        table.Help.push_back(std::move(help));
    }
    SortClassTable(table, kByChild, false);
    return table;
}

// Sorts the rows in place and records the choice in the table. The help lists are left as they
// are.
void SortClassTable(ClassTable& table, int column, bool descending)
{
    const int kindColumns = static_cast<int>(table.Kinds.size());
    // A column the table does not have becomes the name column, ascending. With two kinds, the
    // last column allowed is kByFirstKind + 1.
    if (column < kByChild || column >= kByFirstKind + kindColumns) column = kByChild, descending = false;
    table.SortColumn = column;
    table.Descending = descending;
    const auto key = [&](const ClassRow& r) -> double {
        switch (column) {
        case kByProblems: return r.Problems;
        case kByPercent: return r.Percent;
        case kBySeconds: return r.Seconds;
        // Two steps: the column gives a place in table.Kinds, and that gives the place in
        // Mistakes. With Kinds {0, 11}, column kByFirstKind + 1 reads Mistakes[11], the fact-slip
        // count.
        default: return r.Mistakes[static_cast<std::size_t>(table.Kinds[static_cast<std::size_t>(column - kByFirstKind)])];
        }
    };
    std::stable_sort(table.Rows.begin(), table.Rows.end(), [&](const ClassRow& a, const ClassRow& b) {
        if (column == kByChild) return descending ? NameBefore(b, a) : NameBefore(a, b);
        const double ka = key(a), kb = key(b);
        if (ka != kb) return descending ? ka > kb : ka < kb;
        // Ties go by name upwards in both directions, so turning the order round does not turn
        // equal rows round.
        return NameBefore(a, b);
    });
}

void ClickClassColumn(ClassTable& table, int column)
{
    const bool again = column == table.SortColumn;
    // A second click on the same column reverses it. A newly chosen column starts with the largest
    // number on top, the name column with the first name.
    SortClassTable(table, column, again ? !table.Descending : column != kByChild);
}

std::string ClassTextsJson()
{
    std::string json = "{";
    const auto add = [&json](const char* key, std::string_view value) {
        // More than the opening brace means that a member is already there and a comma is due.
        if (json.size() > 1) json += ',';
        json += '"' + std::string(key) + "\":";
        AppendJsonString(json, std::string(value));
    };
    add("title", kClassTitle);
    add("open", kClassOpenButton);
    add("drop", kClassDrop);
    add("pick", kClassPick);
    add("export", kClassExport);
    add("print", kPrintButton);
    add("unreadable", kClassUnreadable);
    add("too_large", kClassTooLarge);
    // The size limit goes out as a number, so it bypasses add, which writes strings.
    return json + ",\"largest\":" + std::to_string(kClassLargestFile) + '}';
}

std::string ClassColumnLabel(const ClassTable& table, int column)
{
    switch (column) {
    case kByChild: return std::string(kClassChild);
    case kByProblems: return std::string(kClassProblems);
    case kByPercent: return std::string(kClassPercent);
    case kBySeconds: return std::string(kClassTime);
    default: break;
    }
    const int kind = column - kByFirstKind;
    // A column past the last kind gives an empty label.
    if (kind < 0 || kind >= static_cast<int>(table.Kinds.size())) return {};
    return ClassKindLabel(ClassKinds()[static_cast<std::size_t>(table.Kinds[static_cast<std::size_t>(kind)])]);
}

// The number of files comes from the caller, as the table does not keep it.
std::string ClassSummaryLine(const ClassTable& table, int files)
{
    int problems = 0;
    for (const ClassRow& r : table.Rows) problems += r.Problems;
    return std::to_string(table.Rows.size()) + "人・" + std::to_string(problems) + "もん（" + std::to_string(files) +
           "このファイル）";
}

std::string SkippedText(const SkippedLine& s)
{
    if (s.Line == 0) return "「" + s.File + "」を読めませんでした（" + s.Reason + "）。";
    return "「" + s.File + "」の " + std::to_string(s.Line) + " 行目を読みとばしました（" + s.Reason + "）。";
}

std::string RepeatedText(int repeated)
{
    return repeated == 0 ? std::string()
                         : "ほかのファイルと同じ " + std::to_string(repeated) + " 行は、1回だけ数えました。";
}

// The limit applies to the skipped lines alone. With 12 skipped and most at 10 there are ten lines
// and one saying 2 more, besides the line on repeated rows.
std::vector<std::string> ClassNotice(const MergedRows& merged, std::size_t most)
{
    std::vector<std::string> lines;
    if (merged.Repeated > 0) lines.push_back(RepeatedText(merged.Repeated));
    for (std::size_t i = 0; i < merged.Skipped.size() && i < most; ++i) lines.push_back(SkippedText(merged.Skipped[i]));
    if (merged.Skipped.size() > most)
        lines.push_back("ほかに " + std::to_string(merged.Skipped.size() - most) + " 行を読みとばしました。");
    return lines;
}

// The cells follow the column order of ClassColumnLabel; a column added to one must be added to
// the other and to the sort key. A count of zero is left blank.
std::vector<std::string> ClassCells(const ClassTable& table, const ClassRow& row)
{
    std::vector<std::string> cells = {ChildLabel(row.Child), std::to_string(row.Problems) + "もん",
                                      std::to_string(row.Percent) + "%", MinutesText(row.Seconds)};
    for (const int kind : table.Kinds) {
        const int n = row.Mistakes[static_cast<std::size_t>(kind)];
        cells.push_back(n == 0 ? std::string() : std::to_string(n));
    }
    return cells;
}

// Builds the table as one JSON object, with the rows in their present sort order and every text
// written through AppendJsonString.
std::string ClassJson(const ClassTable& table, const std::vector<std::string>& notice, int files)
{
    std::string json = "{\"title\":";
    AppendJsonString(json, std::string(kClassTitle));
    json += ",\"summary\":";
    AppendJsonString(json, ClassSummaryLine(table, files));
    json += ",\"help_heading\":";
    AppendJsonString(json, std::string(kClassHelpHeading));
    json += ",\"empty\":";
    // No rows at all takes precedence over no mistakes; with both rows and help lists the text is
    // empty.
    AppendJsonString(json, std::string(table.Rows.empty() ? kClassNoRows : table.Help.empty() ? kClassNoMistakes : ""));
    json += ",\"sort\":" + std::to_string(table.SortColumn) + ",\"descending\":" + (table.Descending ? "true" : "false");
    const auto strings = [&json](const std::vector<std::string>& items) {
        json += '[';
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i) json += ',';
            AppendJsonString(json, items[i]);
        }
        json += ']';
    };
    std::vector<std::string> columns;
    // Counts columns from 0, so the fixed ones must be numbered from there without gaps up to
    // kByFirstKind.
    for (int c = 0; c < kByFirstKind + static_cast<int>(table.Kinds.size()); ++c)
        columns.push_back(ClassColumnLabel(table, c));
    json += ",\"columns\":";
    strings(columns);
    json += ",\"rows\":[";
    for (std::size_t i = 0; i < table.Rows.size(); ++i) {
        if (i) json += ',';
        strings(ClassCells(table, table.Rows[i]));
    }
    json += "],\"help\":[";
    // One entry for each kind column, in column order, whichever way the rows are sorted.
    for (std::size_t i = 0; i < table.Help.size(); ++i) {
        if (i) json += ',';
        json += "{\"code\":";
        AppendJsonString(json, table.Help[i].Code);
        json += ",\"label\":";
        AppendJsonString(json, ClassKindLabel(table.Help[i].Code));
        json += ",\"title\":";
        AppendJsonString(json, table.Help[i].Title);
        json += ",\"children\":";
        strings(table.Help[i].Children);
        json += '}';
    }
    json += "],\"notice\":";
    strings(notice);
    return json + '}';
}

std::string ClassCsvFileName(std::string_view today)
{
    // Only the first ten bytes of today are used: 2031-04-05T08:30 is passed on as 2031-04-05. A
    // shorter text is taken whole.
    return "pomurako-kiroku-class-" + SafeFileNamePart(today.substr(0, std::min<std::size_t>(today.size(), 10)), 10) +
           ".csv";
}

std::string ClassPdfFileName(std::string_view today)
{
    // Cut the same way as the CSV name, so that the two differ only in their ending.
    return "pomurako-kiroku-class-" + SafeFileNamePart(today.substr(0, std::min<std::size_t>(today.size(), 10)), 10) +
           ".pdf";
}

}  // namespace pomurako
