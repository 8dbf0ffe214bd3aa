// The program's own start options, read before anything else so that a
// wrong one is told without a display. Everything it does not know is left
// for the toolkit (-platform, -display, ...).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <string>
#include <vector>

namespace pomurako {

// The limits every reader, help text and form of the options takes from here.
inline constexpr std::int32_t kFewestProblems = 1;    // count=N
inline constexpr std::int32_t kMostProblems = 100;
// A count of problems as typed: ASCII digits only ("007" is 7), kFewestProblems .. kMostProblems.
std::optional<std::int32_t> CountOf(std::string_view text);
inline constexpr std::size_t kLongestChildName = 40;  // code points; at least one
// A printed sheet's problems (--count with --worksheet): what one A4 page
// holds with squares a pencil can write in.
inline constexpr std::int32_t kMostSheetProblems = 12;
inline constexpr std::int32_t kSheetProblems = 12;  // without --count

struct StartOptions {
    std::string child{};                   // whose records; "" the default child
    bool kiroku = false;                   // open the records view, not the drill
    std::vector<std::string> kirokuFiles{};  // exported CSV files after --kiroku: the class view instead
    std::optional<std::string> exportCsv{};  // write every record as CSV here ("-": standard output) and end
    std::optional<std::string> worksheet{};  // write the child's printed sheet here as PDF ("-": standard output) and end
    // The choices selected at start, as item indexes of the window's choices.
    std::optional<std::int32_t> kind{}; // KIND_ADDITION or KIND_SUBTRACTION (kind=add|sub)
    std::optional<std::int32_t> range{}; // 0 .. 4 for range=10|20|100|1000|9999
    std::optional<std::int32_t> carry{}; // 0 .. 2 for carry=none|with|mixed
    std::int32_t count = 0;             // problems in a set, kFewestProblems .. kMostProblems; 0: no end
    bool lock = false;                  // the three choices cannot be changed
    bool mute = false;                  // no sound at all
    std::optional<std::int32_t> write{};  // 0 for write=off: no writing by hand; none: on
    bool review = false;                // revisit the child's mistake kinds, about one problem in three
    bool autoPick = false;              // おまかせ: the drill picks the three choices from the records
    bool hint = false;                  // after a wrong answer, frame the column and say what to look at
    bool teacher = false;               // open the teacher's page, not the drill
    bool help = false;
    bool version = false;

    bool operator==(const StartOptions&) const = default;
};

// A refused option is told in two lines naming it: `error` in English, e.g.
// "--range: 50 is not one of 10, 20, 100, 1000, 9999", and `errorJapanese`
// for the child's grown-up. On the address the option is named without dashes
// ("range: ..."). Parsing stops at the first refusal. On the command line
// `options` then holds what came before it and should not be used; on the
// address it holds what can still be read (ParseAddress).
struct ParsedOptions {
    StartOptions options;
    std::string error;              // one line naming the option; empty when all was understood
    std::string errorJapanese;      // the same in Japanese; empty when all was understood
    std::vector<std::string> rest;  // the arguments left for the toolkit, in order, the program name first
};

// args: the whole command line, the program name first. Takes both
// "--child NAME" and "--child=NAME"; a flag refuses a value; an option given
// twice is refused. Single-dash arguments (other than -h) and the toolkit's
// own names with two dashes (--platform, --style, ...) are left in `rest`;
// any other unknown --name is refused. The arguments right after --kiroku
// that do not start with '-' are files for the class view.
ParsedOptions ParseStartOptions(const std::vector<std::string>& args);

// The page's address after '#' (a leading '#' is passed over):
// "kind=sub&range=100&carry=with&count=10&mute", percent-encoded UTF-8 ('+'
// is a plus). Keys are the option names without dashes; help, version and
// export-csv are not taken. An empty fragment gives the defaults. `rest`
// stays empty.
// A refused address still opens what it asks for, with the drill's choices
// at their defaults: `options` then holds `kiroku` and `teacher` when a bare
// key anywhere names them, and the child of the last `child=` whose value,
// read with a '%' not followed by two hexadecimal digits kept as text, is a
// valid name.
ParsedOptions ParseAddress(std::string_view fragment);

// The options a teacher chose, back as the page's address fragment (without
// '#') and as command-line arguments; only what differs from the defaults.
std::string AddressOf(const StartOptions& options);
std::vector<std::string> ArgumentsOf(const StartOptions& options);

// The options in plain Japanese, e.g. "ひきざん・100まで・くりさがりあり・10もん・音なし".
std::string OptionsInWords(const StartOptions& options);

// What carrying is called for a kind: くりあがり for addition, くりさがり
// for subtraction, both while no kind is chosen.
std::string_view CarryWords(const std::optional<std::int32_t>& kind);

// Bytes as %XX (upper-case hex digits) but ASCII letters, digits, "-._~"
// and the characters of `kept`.
std::string PercentEncoded(std::string_view text, std::string_view kept = {});

// --- The one table of the options: parsing, spelling back, the words, the
// help and the teacher's forms all read it.

enum class OptionTakes : std::uint8_t {
    Nothing,  // a flag: one of StartOptions' bools
    Choice,   // one of `choices`, kept as its index
    Count,    // a whole number, kFewestProblems .. kMostProblems
    Name,     // a child's name (ValidChildName)
    File,     // a file name, or "-" for standard output
};

struct OptionChoice {
    std::string_view spelling;  // on the command line and the address: "sub"
    std::string_view words;     // in plain Japanese: "ひきざん"
};

struct OptionRow {
    std::string_view name;        // without dashes: "kind"
    OptionTakes takes;
    bool onAddress;               // the page takes it after '#'
    bool inLink;                  // a teacher's link and launcher may carry it
    std::string_view japanese;    // what a grown-up calls it: "しゅるい"
    std::string_view words;       // a flag in OptionsInWords: "音なし"; "" when never said
    std::span<const OptionChoice> choices;
    std::string_view valueJapanese;  // the value in the help: "なまえ"; "" for a choice or none
    std::string_view valueEnglish;   // "NAME"
    std::string_view helpJapanese;   // one line of the help, the limits added after it
    std::string_view helpEnglish;
    bool StartOptions::* flag = nullptr;                      // Nothing
    std::optional<std::int32_t> StartOptions::* choice = nullptr;  // Choice
    std::optional<std::string> StartOptions::* file = nullptr;      // File
};

// Every option, in the order of the help and of the teacher's forms; the
// address and the command line spell the chosen ones back in this order.
std::span<const OptionRow> OptionTable();

// `pomurako --help`, in Japanese and English.
std::string HelpText();

// `pomurako --version`: "pomurako " and the project's version.
std::string VersionText();

// A child's name as an option may give it: 1 to kLongestChildName
// characters, no control characters, valid UTF-8.
bool ValidChildName(const std::string& name);

}  // namespace pomurako
