// The program's own start options, read before anything else so that a
// wrong one is told without a display. Everything it does not know is left
// for the toolkit (-platform, -display, ...).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

namespace pomurako {

struct StartOptions {
    std::string child{};                   // whose records; "" the default child
    bool kiroku = false;                   // open the records view, not the drill
    std::vector<std::string> kirokuFiles{};  // exported CSV files after --kiroku: the class view instead
    std::optional<std::string> exportCsv{};  // write every record as CSV here ("-": standard output) and end
    // The choices selected at start, as item indexes of the window's choices.
    std::optional<std::int32_t> kind{}; // KIND_ADDITION or KIND_SUBTRACTION (kind=add|sub)
    std::optional<std::int32_t> range{}; // 0 .. 4 for range=10|20|100|1000|9999
    std::optional<std::int32_t> carry{}; // 0 .. 2 for carry=none|with|mixed
    std::int32_t count = 0;             // problems in a set, 1 .. 100; 0: no end
    bool lock = false;                  // the three choices cannot be changed
    bool mute = false;                  // no sound at all
    bool review = false;                // revisit the child's mistake kinds, about one problem in three
    bool teacher = false;               // open the teacher's page, not the drill
    bool help = false;
    bool version = false;

    bool operator==(const StartOptions&) const = default;
};

// A refused option is told in two lines naming it: `error` in English, e.g.
// "--range: 50 is not one of 10, 20, 100, 1000, 9999", and `errorJapanese`
// for the child's grown-up. On the address the option is named without dashes
// ("range: ..."). Parsing stops at the first refusal; `options` then holds
// what came before it and should not be used.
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

// The page's address after '#': "kind=sub&range=100&carry=with&count=10&mute",
// percent-encoded UTF-8 ('+' is a plus). Keys are the option names without
// dashes; help, version and export-csv are not taken. An empty fragment gives
// the defaults. `rest` stays empty.
ParsedOptions ParseAddress(std::string_view fragment);

// The options a teacher chose, back as the page's address fragment (without
// '#') and as command-line arguments; only what differs from the defaults.
std::string AddressOf(const StartOptions& options);
std::vector<std::string> ArgumentsOf(const StartOptions& options);

// The options in plain Japanese, e.g. "ひきざん・100まで・くりさがりあり・10もん・音なし".
std::string OptionsInWords(const StartOptions& options);

// `pomurako --help`, in Japanese and English.
std::string HelpText();

// `pomurako --version`: "pomurako 2.0.0".
std::string VersionText();

// A child's name as an option may give it: 1 to 40 characters, no control
// characters, valid UTF-8.
bool ValidChildName(const std::string& name);

}  // namespace pomurako
