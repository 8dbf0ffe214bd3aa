/*
 * Turns a command line or an address fragment into StartOptions, and StartOptions back into either
 * form, Japanese words or help text, all driven by the static table kTable. Both parsers look a
 * name up with Find and hand the row to a Reader, which checks and stores the value or returns a
 * Refusal, at which parsing stops. A row's member pointer says which field to read or write; count
 * and child have none and are reached directly in each switch. Differing walks the same table for
 * the way back, so parsing and spelling share names and order.
 */
#include "engine/options.h"

#include "engine/engine.h"
#include "pomurako_version.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pomurako {

namespace {

// Code points of valid UTF-8 text, or nothing for invalid text or one
// holding a control character.
std::optional<std::size_t> PrintableCodePoints(std::string_view text)
{
    // Counts once per loop round, while i moves by whole sequences, so the result is in code
    // points and not bytes: "あい" is 6 bytes and gives 2.
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t cp = 0;
        // The lead byte's high bits give the sequence length and its low bits start the code
        // point. A stray continuation byte such as 0x80 matches no pattern and refuses the text.
        if (lead < 0x80) length = 1, cp = lead;
        else if ((lead & 0xE0) == 0xC0) length = 2, cp = lead & 0x1F;
        else if ((lead & 0xF0) == 0xE0) length = 3, cp = lead & 0x0F;
        else if ((lead & 0xF8) == 0xF0) length = 4, cp = lead & 0x07;
        else return std::nullopt;
        // A sequence cut off by the end of the text is refused here, before the loop below would
        // read past it.
        if (i + length > text.size()) return std::nullopt;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (next & 0x3F);
        }
        // Smallest code point that needs each length, indexed by length. It refuses overlong
        // forms: C0 80 decodes to 0 with length 2, and 0 is below 0x80.
        static constexpr std::uint32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < shortest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        // Refuses control characters in both blocks, below 0x20 and 0x7F to 0x9F. A line break in
        // a quoted value would otherwise split an error that is meant to be one line.
        if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) return std::nullopt;
        i += length;
    }
    return count;
}


// A choice is stored as its position in its array, so reordering entries changes what a stored
// index means. Here the order must also agree with the KIND_ constants, since CarryWords compares
// the stored index with KIND_SUBTRACTION.
constexpr OptionChoice kKinds[] = {{"add", "たしざん"}, {"sub", "ひきざん"}};
constexpr OptionChoice kRanges[] = {
    {"10", "10まで"}, {"20", "20まで"}, {"100", "100まで"}, {"1000", "1000まで"}, {"9999", "9999まで"}};
// Only "off" can be given, as index 0. Writing left on is the unset optional, so Differing has
// nothing to spell back for it.
constexpr OptionChoice kWrites[] = {{"off", "てがきなし"}};
// These words are endings: OptionsInWords puts CarryWords in front of them, giving for example
// "くりさがり" + "あり".
constexpr OptionChoice kCarries[] = {{"none", "なし"}, {"with", "あり"}, {"mixed", "いろいろ"}};

// The toolkit's own options; it takes them with one dash or two.
constexpr std::string_view kToolkitNames[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qmljsdebugger", "qwindowgeometry",
    "qwindowicon", "qwindowtitle", "reverse", "session", "display", "geometry", "style", "stylesheet",
    "widgetcount", "nograb", "dograb", "sync", "name", "title", "visual", "ncols", "cmap", "fn", "font",
    "bg", "background", "fg", "foreground", "btn", "button", "im", "inputstyle", "testability",
};

using Takes = OptionTakes;

// Each row names only what it has; the rest stays empty.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
constexpr OptionRow kTable[] = {
    {.name = "kind", .takes = Takes::Choice, .onAddress = true, .inLink = true, .japanese = "しゅるい",
     .choices = kKinds, .helpJapanese = "たしざん（add）か ひきざん（sub）", .helpEnglish = "addition or subtraction",
     .choice = &StartOptions::kind},
    {.name = "range", .takes = Takes::Choice, .onAddress = true, .inLink = true, .japanese = "はんい",
     .choices = kRanges, .helpJapanese = "いくつまでの数か", .helpEnglish = "the largest numbers",
     .choice = &StartOptions::range},
    {.name = "carry", .takes = Takes::Choice, .onAddress = true, .inLink = true,
     .japanese = "くりあがり・くりさがり", .choices = kCarries,
     .helpJapanese = "くりあがり（くりさがり）なし・あり・いろいろ",
     .helpEnglish = "no carrying (borrowing), always, or mixed", .choice = &StartOptions::carry},
    {.name = "count", .takes = Takes::Count, .onAddress = true, .inLink = true, .japanese = "もんだいの数",
     .valueJapanese = "N", .valueEnglish = "N", .helpJapanese = "1 かいに とく もんだいの数",
     .helpEnglish = "problems in a set"},
    {.name = "mute", .takes = Takes::Nothing, .onAddress = true, .inLink = true, .japanese = "音なし",
     .words = "音なし", .helpJapanese = "音を出さない", .helpEnglish = "no sound at all", .flag = &StartOptions::mute},
    {.name = "write", .takes = Takes::Choice, .onAddress = true, .inLink = true, .japanese = "てがき",
     .choices = kWrites, .helpJapanese = "ゆびやペンで すうじを かかない（タップと タイルだけ）",
     .helpEnglish = "no digits written by finger or pen (taps and tiles only)", .choice = &StartOptions::write},
    {.name = "lock", .takes = Takes::Nothing, .onAddress = true, .inLink = true,
     .japanese = "えらべないようにする", .words = "えらべない",
     .helpJapanese = "えらぶところを かえられないようにする", .helpEnglish = "the three choices cannot be changed",
     .flag = &StartOptions::lock},
    {.name = "review", .takes = Takes::Nothing, .onAddress = true, .inLink = true, .japanese = "ふくしゅう",
     .words = "ふくしゅう", .helpJapanese = "まちがえたことのある もんだいを ときどき出す",
     .helpEnglish = "now and then revisit the child's mistake kinds", .flag = &StartOptions::review},
    {.name = "auto", .takes = Takes::Nothing, .onAddress = true, .inLink = true, .japanese = "おまかせ",
     .words = "おまかせ", .helpJapanese = "おまかせ: きろくを見て しゅるい・はんい・くりあがりを ドリルがえらぶ",
     .helpEnglish = "the drill picks kind, range and carrying from the child's records",
     .flag = &StartOptions::autoPick},
    {.name = "hint", .takes = Takes::Nothing, .onAddress = true, .inLink = true, .japanese = "ヒント",
     .words = "ヒント", .helpJapanese = "まちがえたら、見るところを かこんで おしえる",
     .helpEnglish = "after a wrong answer, frame the column to look at and say why", .flag = &StartOptions::hint},
    {.name = "kiroku", .takes = Takes::Nothing, .onAddress = true, .inLink = false, .japanese = "きろく",
     .words = "きろく", .valueJapanese = "[CSV…]", .valueEnglish = "[CSV…]",
     .helpJapanese = "きろくの画面を開く（CSV ファイルをならべると クラスのきろく）",
     .helpEnglish = "open the records view (CSV files after it: the class view)", .flag = &StartOptions::kiroku},
    {.name = "teacher", .takes = Takes::Nothing, .onAddress = true, .inLink = false,
     .japanese = "せんせいのページ", .words = "せんせいのページ", .helpJapanese = "せんせいのページを開く",
     .helpEnglish = "open the teacher's page", .flag = &StartOptions::teacher},
    {.name = "child", .takes = Takes::Name, .onAddress = true, .inLink = true, .japanese = "こどもの名前",
     .valueJapanese = "なまえ", .valueEnglish = "NAME", .helpJapanese = "だれの きろくか",
     .helpEnglish = "whose records"},
    {.name = "export-csv", .takes = Takes::File, .onAddress = false, .inLink = false, .japanese = "CSVの書き出し",
     .valueJapanese = "ファイル", .valueEnglish = "FILE",
     .helpJapanese = "すべての きろくを CSV に書き出して おわる（- は標準出力）",
     .helpEnglish = "write every record as CSV and exit (- for standard output)", .file = &StartOptions::exportCsv},
    {.name = "worksheet", .takes = Takes::File, .onAddress = false, .inLink = false, .japanese = "プリント",
     .valueJapanese = "ファイル", .valueEnglish = "FILE",
     .helpJapanese = "その子の にがてな もんだいの プリント（A4、こたえつき）を PDF に書いて おわる",
     .helpEnglish = "write the child's printed sheet of weak kinds (A4, with answers) as PDF and exit",
     .file = &StartOptions::worksheet},
    {.name = "help", .takes = Takes::Nothing, .onAddress = false, .inLink = false, .japanese = "つかいかた",
     .helpJapanese = "このせつめいを出す", .helpEnglish = "show this help", .flag = &StartOptions::help},
    {.name = "version", .takes = Takes::Nothing, .onAddress = false, .inLink = false, .japanese = "バージョン",
     .helpJapanese = "バージョンを出す", .helpEnglish = "show the version", .flag = &StartOptions::version},
};
#pragma GCC diagnostic pop

using Known = OptionRow;

// With onAddress set, rows the address does not take are passed over, so they look unknown there;
// with it false every row can match. The pointer leads into the static table and stays valid, and
// null means no such name. Names match exactly, with no abbreviations or case folding.
const Known* Find(std::string_view name, bool onAddress)
{
    for (const Known& k : kTable)
        if (k.name == name && (k.onAddress || !onAddress)) return &k;
    return nullptr;
}

// The separator goes in front of each entry once out holds something, which relies on the first
// spelling not being empty. For kKinds and ", " the result is "add, sub".
std::string Joined(std::span<const OptionChoice> values, std::string_view comma)
{
    std::string out;
    for (const OptionChoice& v : values) out += (out.empty() ? "" : std::string(comma)) + std::string(v.spelling);
    return out;
}

// A value as an error line may quote it: short printable text as it is,
// anything else described.
std::string Shown(std::string_view value)
{
    // The limit is in code points, so 24 kana are quoted whole although they take 72 bytes, and a
    // 25th gives "a value of 25 characters".
    constexpr std::size_t kLongestShown = 24;
    if (value.empty()) return "an empty value";
    // Checked before quoting, so raw control bytes or broken UTF-8 from the input never reach the
    // message.
    const auto n = PrintableCodePoints(value);
    if (!n) return "a value that is not printable text";
    if (*n > kLongestShown) return "a value of " + std::to_string(*n) + " characters";
    return std::string(value);
}

// The same in Japanese, for the notices a grown-up reads.
std::string ShownJapanese(std::string_view value)
{
    constexpr std::size_t kLongestShown = 24;
    if (value.empty()) return "からのあたい";
    const auto n = PrintableCodePoints(value);
    if (!n) return "ひょうじできない文字をふくむあたい";
    if (*n > kLongestShown) return std::to_string(*n) + "文字のあたい";
    return "「" + std::string(value) + "」";
}

// The limits as text, "1 to 100" here, built from the header's constants so that errors and help
// follow a changed limit. These strings are initialised at program start, so code that uses them
// must not be called from another source file's static initialiser.
const std::string kCountRange = std::to_string(kFewestProblems) + " to " + std::to_string(kMostProblems);
const std::string kCountRangeJapanese =
    std::to_string(kFewestProblems) + " から " + std::to_string(kMostProblems);
// Reads " (--count: 1 to 12, else 12)" and brings its own space and brackets, because it is
// appended directly to a sentence.
const std::string kSheetCount = " (--count: " + std::to_string(kFewestProblems) + " to " +
                                std::to_string(kMostSheetProblems) + ", else " + std::to_string(kSheetProblems) + ")";
// Unlike the English text this has no brackets; both users, HelpLines and ParseStartOptions, add
// them.
const std::string kSheetCountJapanese = std::to_string(kFewestProblems) + " から " +
                                        std::to_string(kMostSheetProblems) + "、なければ " +
                                        std::to_string(kSheetProblems);
const std::string kNameLength = "1 to " + std::to_string(kLongestChildName) + " characters";
const std::string kNameLengthJapanese = "1 から " + std::to_string(kLongestChildName) + " 文字";

// One refusal in both languages. The two texts are made together where the fault is found, so
// neither can be set without the other being considered.
struct Refusal {
    std::string english;
    std::string japanese;
};

// Use one Reader for one parse: seen_ remembers the options already given, and a reused Reader
// would refuse them as repeated. It writes through a reference, so the StartOptions must outlive
// it.
class Reader {
public:
    Reader(StartOptions& options, std::string dashes) : options_(options), dashes_(std::move(dashes)) {}

    // One option by its bare name; nothing when it is taken.
    std::optional<Refusal> Take(const Known& known, const std::optional<std::string>& value)
    {
        // dashes_ is "--" for the command line and empty for the address, so the same code names
        // an option as the user typed it: "--kind" or "kind".
        const std::string shownName = dashes_ + std::string(known.name);
        const std::string named = shownName + "（" + std::string(known.japanese) + "）: ";
        // Tests whether a value is present, not whether it has text: "--mute=" carries an empty
        // value and is refused as well.
        if (known.takes == Takes::Nothing && value)
            return Refusal{shownName + ": takes no value", named + "あたいはつけられません"};
        // From here on every row that takes something has a value, which is what lets the cases
        // below dereference it without a test.
        if (known.takes != Takes::Nothing && !value)
            return Refusal{shownName + ": a value is needed", named + "あたいがいります"};
        // A second mention is refused even with the same value, so neither the first nor the last
        // wins silently. The check is by table name, so "-h" after "--help" counts as a repeat
        // too.
        for (const std::string_view s : seen_)
            if (s == known.name) return Refusal{shownName + ": given twice", named + "2かい書かれています"};
        // The stored view points to the table's own literal, not to the argument, so it stays
        // valid for the whole parse.
        seen_.push_back(known.name);

        switch (known.takes) {
        case Takes::Nothing:
            options_.*known.flag = true;
            break;
        case Takes::Choice:
            // Spellings must match exactly. "--range 100" matches the third entry of kRanges and
            // stores 2, the index and not the number 100.
            for (std::size_t i = 0; i < known.choices.size(); ++i)
                if (known.choices[i].spelling == *value) {
                    options_.*known.choice = static_cast<std::int32_t>(i);
                    return std::nullopt;
                }
            // Reached only when no spelling matched, since a match returns from inside the loop.
            return Refusal{shownName + ": " + Shown(*value) + " is not one of " + Joined(known.choices, ", "),
                           named + ShownJapanese(*value) + "はつかえません（" + Joined(known.choices, "、") +
                               "のどれか）"};
        case Takes::Count:
            // CountOf refuses 0, so a count stored here can't be confused with the field's 0,
            // which means no end.
            if (const auto count = CountOf(*value)) {
                options_.count = *count;
                break;
            }
            return Refusal{shownName + ": " + Shown(*value) + " is not a whole number from " + kCountRange,
                           named + ShownJapanese(*value) + "はつかえません（" + kCountRangeJapanese + " までの数）"};
        case Takes::Name:
            if (!ValidChildName(*value))
                return Refusal{shownName + ": a name of " + kNameLength + " without control characters is needed",
                               named + "名前は " + kNameLengthJapanese + "で、改行などは使えません"};
            // The name is stored only after ValidChildName accepted it, so a refusal leaves the
            // child as it was.
            options_.child = *value;
            break;
        case Takes::File:
            // An empty name is refused, while "-" is stored unchanged as the mark for standard
            // output.
            if (value->empty())
                return Refusal{shownName + ": a file name, or - for standard output, is needed",
                               named + "ファイル名（画面に出すなら -）がいります"};
            options_.*known.file = *value;
            break;
        }
        return std::nullopt;
    }

private:
    StartOptions& options_;
    std::string dashes_;
    std::vector<std::string_view> seen_;
};

// Fills in the two messages and leaves options and rest alone. It does not stop anything by
// itself; the caller has to return.
void Refuse(ParsedOptions& parsed, const Refusal& r)
{
    parsed.error = r.english;
    parsed.errorJapanese = r.japanese;
}

// Takes names already made fit to show, because an unknown name has no table row and may hold
// arbitrary text. Callers pass it through Shown and ShownJapanese first.
Refusal Unknown(const std::string& shownName, const std::string& shownJapanese)
{
    return {shownName + ": unknown option", shownJapanese + "は しらないオプションです"};
}

// The digit's value, or -1 for another character: 'b' and 'B' both give 11.
int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// %XX decoded. A '%' not followed by two hexadecimal digits refuses the
// text, or with `lenient` stays as it is.
std::optional<std::string> PercentDecoded(std::string_view text, bool lenient = false)
{
    // A single pass, so decoded text is not decoded again: "%2541" gives "%41". The result may
    // hold any bytes, since UTF-8 and control characters are checked later by those who use the
    // text.
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The length test comes first so that "%4" at the end of the text is not read past. Both
        // digits must be valid before anything is consumed.
        const bool escape = text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
                            HexValue(text[i + 2]) >= 0;
        if (escape) {
            // For "%E3" this is 14 * 16 + 3 = 227, the byte 0xE3.
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            // Skips the two digits; the loop's own step passes the '%'.
            i += 2;
        } else if (text[i] == '%' && !lenient) {
            return std::nullopt;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The address's parts, "key" or "key=value", empty ones passed over.
std::vector<std::string_view> Parts(std::string_view fragment)
{
    // Splits before any decoding, so "%26" inside a value stays part of it. For "kind=sub&&mute"
    // the middle piece is empty and the result is "kind=sub" and "mute". The views point into the
    // fragment's text, which must outlive them.
    std::vector<std::string_view> parts;
    while (!fragment.empty()) {
        const std::size_t amp = fragment.find('&');
        if (amp != 0) parts.push_back(fragment.substr(0, amp));
        fragment = amp == std::string_view::npos ? std::string_view{} : fragment.substr(amp + 1);
    }
    return parts;
}

// What a refused address still opens (ParseAddress).
StartOptions StillReadable(std::string_view fragment)
{
    // Starts from fresh defaults and does not go through a Reader, so a repeated or unknown key
    // can't stop the reading a second time.
    StartOptions options;
    for (const std::string_view part : Parts(fragment)) {
        const std::size_t equals = part.find('=');
        // Lenient decoding has no failing path, so the result can be dereferenced directly.
        const std::string key = *PercentDecoded(part.substr(0, equals), true);
        if (equals == std::string_view::npos) {
            const Known* known = Find(key, true);
            // Only these two flags survive a refused address, and only as bare keys: "teacher"
            // counts, "teacher=1" does not. Other flags, such as lock or mute, stay at their
            // defaults.
            if (known && (known->flag == &StartOptions::kiroku || known->flag == &StartOptions::teacher))
                options.*known->flag = true;
        } else if (key == "child") {
            options.child = *PercentDecoded(part.substr(equals + 1), true);
            if (!ValidChildName(options.child)) options.child.clear();
        }
    }
    return options;
}

// The options that differ from the defaults, as bare names and values, in
// the table's order.
std::vector<std::pair<std::string, std::optional<std::string>>> Differing(const StartOptions& o, bool onAddress)
{
    // Each kind of row has its own test for the default: a false flag, an unset choice or file, a
    // count of 0, an empty name. A flag yields a name without a value.
    std::vector<std::pair<std::string, std::optional<std::string>>> out;
    for (const Known& k : kTable) {
        // Rows the address does not take are left out, because ParseAddress would refuse an
        // address that named them.
        if (onAddress && !k.onAddress) continue;
        const std::string name(k.name);
        switch (k.takes) {
        case Takes::Nothing:
            if (o.*k.flag) out.emplace_back(name, std::nullopt);
            break;
        case Takes::Choice:
            // The index is checked because StartOptions is a plain struct that callers can fill
            // themselves. One outside the choices is left out rather than read past the array.
            if (const auto& i = o.*k.choice; i && *i >= 0 && static_cast<std::size_t>(*i) < k.choices.size())
                out.emplace_back(name, std::string(k.choices[static_cast<std::size_t>(*i)].spelling));
            break;
        case Takes::Count:
            if (o.count != 0) out.emplace_back(name, std::to_string(o.count));
            break;
        case Takes::Name:
            if (!o.child.empty()) out.emplace_back(name, o.child);
            break;
        case Takes::File:
            if (const auto& file = o.*k.file) out.emplace_back(name, *file);
            break;
        }
    }
    return out;
}

// Columns a terminal gives the text: two for East Asian wide characters
// (kana, kanji, full-width forms), one for the rest ('…' included).
std::size_t Columns(std::string_view text)
{
    std::size_t columns = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Takes the length from the lead byte alone and does no validation; it is meant for the
        // table's own help text, not for input.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The shift leaves the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07
        // for four. So E3 81 82 gives 0x3042, 'あ', which falls in the range from 0x2E80 and takes
        // two columns.
        std::uint32_t cp = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        const bool wide = (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
                          (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
                          (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
                          (cp >= 0xFFE0 && cp <= 0xFFE6) || cp >= 0x20000;
        columns += wide ? 2 : 1;
        i += length;
    }
    return columns;
}

// The help's lines of the options in one language.
std::string HelpLines(bool japanese)
{
    constexpr std::size_t kDescriptionColumn = 29;
    std::string out;
    for (const Known& k : kTable) {
        // The short form "-h" is written in here because the table has no place for it;
        // ParseStartOptions likewise handles it by itself.
        std::string left = k.name == "help" ? "  -h, --help" : "  --" + std::string(k.name);
        if (k.takes == Takes::Choice) left += " " + Joined(k.choices, "|");
        else if (const std::string_view v = japanese ? k.valueJapanese : k.valueEnglish; !v.empty())
            left += " " + std::string(v);
        const std::size_t columns = Columns(left);
        // Pads to the description column but keeps at least two spaces. "  --kind add|sub" is 16
        // columns wide and gets 13; the range row is 29 wide and gets 2, so its description starts
        // further right. Testing first also keeps the unsigned subtraction from wrapping.
        left.append(columns + 2 > kDescriptionColumn ? 2 : kDescriptionColumn - columns, ' ');
        std::string help(japanese ? k.helpJapanese : k.helpEnglish);
        if (k.takes == Takes::Count) help += japanese ? "（" + kCountRangeJapanese + "）" : ", " + kCountRange;
        if (k.takes == Takes::Name) help += japanese ? "（" + kNameLengthJapanese + "）" : " (" + kNameLength + ")";
        // Recognises the worksheet row by its member pointer. Rows that take no file hold a null
        // pointer there and can't match.
        if (k.file == &StartOptions::worksheet) help += japanese ? "（--count は " + kSheetCountJapanese + "）" : kSheetCount;
        out += left + help + "\n";
    }
    return out;
}

}  // namespace

// Signs, spaces and non-ASCII digits are refused along with everything else outside '0' to '9', so
// "+5" and " 5" give nothing.
std::optional<std::int32_t> CountOf(std::string_view text)
{
    std::int32_t count = 0;
    if (text.empty()) return std::nullopt;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        // Digits are added only while the count is at most 100, so it can reach 1009 at the
        // highest. "1000000" stops growing at 1000, which the range test below refuses.
        if (count <= kMostProblems) count = count * 10 + (c - '0');  // capped: no overflow
    }
    if (count < kFewestProblems || count > kMostProblems) return std::nullopt;
    return count;
}

// A view of static data, valid for the whole run of the program.
std::span<const OptionRow> OptionTable() { return kTable; }

// The length is in code points, so a name of 40 kana passes with its 120 bytes. An empty name
// counts 0 and fails.
bool ValidChildName(const std::string& name)
{
    const auto n = PrintableCodePoints(name);
    return n && *n >= 1 && *n <= kLongestChildName;
}

// Works byte by byte, so "あ" becomes "%E3%81%82", which PercentDecoded turns back into the same
// bytes.
std::string PercentEncoded(std::string_view text, std::string_view kept)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // Made unsigned so that bytes from 0x80 up index kHex correctly; a negative char would
        // not.
        const auto b = static_cast<unsigned char>(c);
        // kept has effect only for visible ASCII. A space, a control byte or part of a multibyte
        // character is encoded even if kept lists it.
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~' || (b > 0x20 && b < 0x7F && kept.find(c) != std::string_view::npos)) {
            out += c;
        } else {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 0xF];
        }
    }
    return out;
}

ParsedOptions ParseStartOptions(const std::vector<std::string>& args)
{
    ParsedOptions parsed;
    Reader reader(parsed.options, "--");
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The first argument is the program name, so it is never read as an option. The
        // dereference relies on the table having a "help" row.
        if (i > 0 && arg == "-h") {
            if (const auto r = reader.Take(*Find("help", false), std::nullopt)) return Refuse(parsed, *r), parsed;
            continue;
        }
        // Plain words go to rest in their place, so a pair such as "-platform offscreen" stays
        // together and in order.
        if (i == 0 || !arg.starts_with("--")) {
            parsed.rest.push_back(arg);
            continue;
        }
        const std::size_t equals = arg.find('=');
        // Drops the two dashes and anything from the first '=': for "--kind=sub" the '=' is at 6,
        // so 4 characters from 2 give "kind".
        const std::string bare = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        const Known* known = Find(bare, false);
        if (!known) {
            bool toolkit = false;
            for (const std::string_view t : kToolkitNames) toolkit = toolkit || t == bare;
            // A lone "--" is named as it stands, since Shown would turn the empty rest into "an
            // empty value".
            if (!toolkit)
                return Refuse(parsed, Unknown("--" + (bare.empty() ? "" : Shown(bare)), ShownJapanese("--" + bare))),
                       parsed;
            // The whole argument is passed on, with its "=value" if it has one. A value in the
            // next argument follows by itself through the branch for plain words.
            parsed.rest.push_back(arg);  // the toolkit's
            continue;
        }
        std::optional<std::string> value;
        // Splits at the first '=' only, so "--child=a=b" gives "a=b". Without '=', an option that
        // needs a value takes the next argument even when it starts with a dash, which is how
        // "--export-csv -" works. At the end of the line the value stays unset and Take refuses
        // it.
        if (equals != std::string::npos) value = arg.substr(equals + 1);
        else if (known->takes != Takes::Nothing && i + 1 < args.size()) value = args[++i];
        if (const auto r = reader.Take(*known, value)) return Refuse(parsed, *r), parsed;
        // Takes the files following the flag until an empty argument or one starting with '-',
        // which the outer loop then handles as usual. Without this they would end up in rest.
        if (known->flag == &StartOptions::kiroku)
            while (i + 1 < args.size() && !args[i + 1].empty() && !args[i + 1].starts_with('-'))
                parsed.options.kirokuFiles.push_back(args[++i]);
    }
    // Tested after the loop because --count and --worksheet may come in either order. A count of
    // 20 is fine alone but refused with a worksheet; an unset count is 0 and passes.
    if (parsed.options.worksheet && parsed.options.count > kMostSheetProblems) {
        const std::string count = std::to_string(parsed.options.count);
        Refuse(parsed, {"--count: " + count + " problems do not fit on a worksheet" + kSheetCount,
                        "--count（もんだいの数）: プリントに " + count + " もんは入りません（" + kSheetCountJapanese +
                            "）"});
    }
    return parsed;
}

ParsedOptions ParseAddress(std::string_view fragment)
{
    if (fragment.starts_with('#')) fragment.remove_prefix(1);
    ParsedOptions parsed;
    // Bound to parsed.options with no dashes, so messages name an option as the address spells it.
    Reader reader(parsed.options, "");
    // Replaces the options as a whole, so choices accepted before the refused part do not remain
    // half applied. The messages are set separately and survive this.
    const auto refuse = [&](const Refusal& r) {
        Refuse(parsed, r);
        parsed.options = StillReadable(fragment);
        return parsed;
    };
    for (const std::string_view part : Parts(fragment)) {
        // Looks for '=' before decoding, so an encoded "%3D" never separates key and value.
        const std::size_t equals = part.find('=');
        const auto key = PercentDecoded(part.substr(0, equals));
        if (!key)
            return refuse({"address: a % not followed by two hexadecimal digits",
                           "アドレス: % のあとに 16 しんすう 2 けた（0〜9、A〜F）がありません"});
        const Known* known = Find(*key, true);
        if (!known) return refuse(Unknown(Shown(*key), ShownJapanese(*key)));
        std::optional<std::string> value;
        // "kind" leaves the value unset and "kind=" makes it empty; Take gives these two different
        // messages.
        if (equals != std::string_view::npos) {
            value = PercentDecoded(part.substr(equals + 1));
            if (!value) {
                const std::string name(known->name);
                return refuse({name + ": a % not followed by two hexadecimal digits",
                               name + "（" + std::string(known->japanese) +
                                   "）: % のあとに 16 しんすう 2 けた（0〜9、A〜F）がありません"});
            }
        }
        if (const auto r = reader.Take(*known, value)) return refuse(*r);
    }
    return parsed;
}

// Only values are encoded, as the table's names are plain letters and hyphens. Encoding turns a
// '&' or '%' in a child's name into %26 or %25, so Parts and PercentDecoded give the name back
// intact.
std::string AddressOf(const StartOptions& options)
{
    std::string out;
    for (const auto& [name, value] : Differing(options, true)) {
        if (!out.empty()) out += '&';
        out += name;
        if (value) out += '=' + PercentEncoded(*value);
    }
    return out;
}

// Each value is a separate, unquoted argument, so a caller building a shell line must quote it.
// The program name is not included, and ParseStartOptions needs one in front, since it does not
// read its first argument as an option.
std::vector<std::string> ArgumentsOf(const StartOptions& options)
{
    std::vector<std::string> out;
    for (const auto& [name, value] : Differing(options, false)) {
        out.push_back("--" + name);
        if (value) out.push_back(*value);
    }
    return out;
}

// Any set kind other than subtraction gets the word for addition. The view is of a literal, so it
// can be kept.
std::string_view CarryWords(const std::optional<std::int32_t>& kind)
{
    if (!kind) return "くりあがり・くりさがり";
    return *kind == KIND_SUBTRACTION ? "くりさがり" : "くりあがり";
}

std::string OptionsInWords(const StartOptions& o)
{
    std::string out;
    // Puts "・" in front of each piece but the first, so skipped options leave no stray separators.
    const auto say = [&out](const std::string& words) { out += (out.empty() ? "" : "・") + words; };
    for (const Known& k : kTable) {
        switch (k.takes) {
        case Takes::Nothing:
            // Flags without words, such as help and version, are passed over even when set.
            if (o.*k.flag && !k.words.empty()) say(std::string(k.words));
            break;
        case Takes::Choice:
            if (const auto& i = o.*k.choice; i && *i >= 0 && static_cast<std::size_t>(*i) < k.choices.size()) {
                const std::string_view words = k.choices[static_cast<std::size_t>(*i)].words;
                // Carry alone needs the kind to be worded: kind 1 and carry 1 give "くりさがりあり". It
                // reads o.kind directly, so it does not depend on the order of rows.
                say(k.choice == &StartOptions::carry ? std::string(CarryWords(o.kind)) + std::string(words)
                                                     : std::string(words));
            }
            break;
        case Takes::Count:
            if (o.count != 0) say(std::to_string(o.count) + "もん");
            break;
        case Takes::Name:
            if (!o.child.empty()) say("なまえ：" + o.child);
            break;
        // Output files are not part of what the drill is set to, so they are not put into words.
        case Takes::File:
            break;
        }
    }
    return out;
}

std::string VersionText() { return std::string("pomurako ") + POMURAKO_VERSION_STRING; }

// The option lines in both languages come from the table, so a new row appears in each by itself.
// The text around them, with the exit statuses and the records' place, is fixed and has to be
// edited by hand in both languages.
std::string HelpText()
{
    return "つかいかた: pomurako [オプション]\n" + HelpLines(true) +
           "  値は「--kind sub」とも「--kind=sub」とも書けます。\n"
           "おわりの数: 0 ぶじにおわった、1 うごかせなかった（画面がない、書き出しに失敗した）、"
           "2 オプションがまちがっている\n"
           "きろくの場所: $XDG_DATA_HOME/pomurako/records.sqlite3"
           "（XDG_DATA_HOME がなければ ~/.local/share/pomurako/records.sqlite3）\n"
           "\n"
           "Usage: pomurako [OPTION]...\n" +
           HelpLines(false) +
           "  A value may follow its option as \"--kind sub\" or \"--kind=sub\".\n"
           "Exit status: 0 done, 1 could not run (no display, the export failed), 2 a wrong option.\n"
           "Records: $XDG_DATA_HOME/pomurako/records.sqlite3 "
           "(~/.local/share/pomurako/records.sqlite3 when XDG_DATA_HOME is not set).\n";
}

}  // namespace pomurako
