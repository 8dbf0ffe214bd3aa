/*
 * Checks how start options are read from a command line and from an address, how they are written
 * back, and how help, version and wording present them. Most tests are tables: a row holds the
 * input and either the expected options or the start of the expected error, and a refused row
 * skips the remaining comparisons. The command line tests put the program name in front before
 * calling ParseStartOptions, because the parser hands it back as the first entry of the rest. Rows
 * shared by both parsers are spelled out by small helpers, so one expectation covers every
 * spelling. The round trip tests close the loop by parsing what the writers produce and comparing
 * whole StartOptions values.
 */
#include "engine/options.h"

#include "engine/engine.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <optional>
#include <set>
#include <utility>

#include <string>
#include <vector>

namespace pomurako {
namespace {

// One command line and its outcome. When errorStart is set, the test reads no other expected
// field, so those hold placeholders in refused rows.
struct OptionCase {
    std::vector<std::string> args;  // after the program name
    std::string child;
    bool kiroku;
    // Empty optional means the option was not given, which differs from a given "-" or file name.
    std::optional<std::string> exportCsv;
    std::string errorStart;  // "" when the line is understood
    std::vector<std::string> rest;  // left for the toolkit, after the program name
};

class Options : public ::testing::TestWithParam<OptionCase> {};

TEST_P(Options, ParsedOrRefused)
{
    const OptionCase& c = GetParam();
    std::vector<std::string> args{"pomurako"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ParsedOptions p = ParseStartOptions(args);
    // A refusal is matched by its start only, so the wording after the option name can change
    // without touching the table.
    if (!c.errorStart.empty()) {
        EXPECT_TRUE(p.error.starts_with(c.errorStart)) << p.error;
        return;
    }
    EXPECT_EQ(p.error, "");
    EXPECT_EQ(p.options.child, c.child);
    EXPECT_EQ(p.options.kiroku, c.kiroku);
    EXPECT_EQ(p.options.exportCsv, c.exportCsv);
    // The program name stays first in what is left, so the toolkit still gets an argument list of
    // the usual shape.
    std::vector<std::string> rest{"pomurako"};
    rest.insert(rest.end(), c.rest.begin(), c.rest.end());
    EXPECT_EQ(p.rest, rest);
}

// Parentheses matter here: braces would build a two-character string from the codes 41 and 'a'
// instead of 41 letters. This is one over the longest name accepted, and kLongest sits exactly on
// it.
const std::string kLong(41, 'a');
const std::string kLongest(40, 'a');

// The long Japanese name is 35 characters but 105 bytes in UTF-8, so its row passes only if the
// limit of 40 counts characters, not bytes. Both the separate and the "=" form appear for options
// with a value, because each takes its own path to the same result.
INSTANTIATE_TEST_SUITE_P(
    Lines, Options,
    ::testing::Values(
        OptionCase{{}, "", false, std::nullopt, "", {}},
        OptionCase{{"--child", "はな"}, "はな", false, std::nullopt, "", {}},
        OptionCase{{"--child=はな"}, "はな", false, std::nullopt, "", {}},
        OptionCase{{"--child=Sato, \"Hana\""}, "Sato, \"Hana\"", false, std::nullopt, "", {}},
        OptionCase{{"--child", kLongest}, kLongest, false, std::nullopt, "", {}},
        OptionCase{{"--child", "ひらがなとカタカナと漢字をまぜた名前でも四十文字までならよいことにする"},
                   "ひらがなとカタカナと漢字をまぜた名前でも四十文字までならよいことにする", false, std::nullopt, "",
                   {}},
        OptionCase{{"--kiroku", "--child", "はな"}, "はな", true, std::nullopt, "", {}},
        OptionCase{{"--export-csv", "-"}, "", false, "-", "", {}},
        OptionCase{{"--export-csv=out.csv"}, "", false, "out.csv", "", {}},
        // The toolkit's own options pass through, in order.
        OptionCase{{"-platform", "offscreen", "--child", "はな", "-display", ":1"},
                   "はな", false, std::nullopt, "", {"-platform", "offscreen", "-display", ":1"}},
        // Refused, each naming the option.
        OptionCase{{"--child"}, "", false, std::nullopt, "--child", {}},
        OptionCase{{"--child="}, "", false, std::nullopt, "--child", {}},
        OptionCase{{"--child", kLong}, "", false, std::nullopt, "--child", {}},
        OptionCase{{"--child", "a\tb"}, "", false, std::nullopt, "--child", {}},
        OptionCase{{"--child", "\xE3\x81"}, "", false, std::nullopt, "--child", {}},  // cut UTF-8
        OptionCase{{"--child", "\xC0\xAF"}, "", false, std::nullopt, "--child", {}},  // overlong
        OptionCase{{"--child", "a", "--child", "b"}, "", false, std::nullopt, "--child", {}},
        OptionCase{{"--kiroku=yes"}, "", false, std::nullopt, "--kiroku", {}},
        OptionCase{{"--export-csv"}, "", false, std::nullopt, "--export-csv", {}},
        OptionCase{{"--export-csv="}, "", false, std::nullopt, "--export-csv", {}}));

// The printed sheet: its file, and a count it can hold.
TEST(Options, WorksheetTakesAFileAndACountThatFitsTheSheet)
{
    // The limit on the count depends on another option: 12 passes with a worksheet and 13 is
    // refused, yet 100 passes without one. The row with --count before --worksheet shows that the
    // order must not matter, so the two can be compared only once both are known. A count of 0
    // stands for "not given".
    const struct {
        std::vector<std::string> args;
        std::optional<std::string> file;
        std::int32_t count;
        std::string errorStart;
    } cases[] = {
        {{"--worksheet", "out.pdf"}, "out.pdf", 0, ""},
        {{"--worksheet=sheet.pdf", "--child", "はな", "--count", "12"}, "sheet.pdf", 12, ""},
        {{"--count=1", "--worksheet", "-"}, "-", 1, ""},
        {{"--worksheet", "out.pdf", "--count", "13"}, std::nullopt, 0, "--count: 13 problems do not fit"},
        {{"--count", "100", "--worksheet", "out.pdf"}, std::nullopt, 0, "--count: 100 problems do not fit"},
        {{"--count", "100"}, std::nullopt, 100, ""},  // the drill's set is not a sheet
        {{"--worksheet"}, std::nullopt, 0, "--worksheet"},
        {{"--worksheet="}, std::nullopt, 0, "--worksheet"},
        {{"--worksheet", "a.pdf", "--worksheet", "b.pdf"}, std::nullopt, 0, "--worksheet: given twice"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"pomurako"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ParsedOptions p = ParseStartOptions(args);
        // A refused line needs both messages, the English one matched by its start and the
        // Japanese one merely present.
        if (!c.errorStart.empty()) {
            EXPECT_TRUE(p.error.starts_with(c.errorStart)) << p.error;
            EXPECT_FALSE(p.errorJapanese.empty());
            continue;
        }
        // args[1] is the first argument after the program name and labels the failing row. Each
        // row must therefore give at least one argument.
        EXPECT_EQ(p.error, "") << args[1];
        EXPECT_EQ(p.options.worksheet, c.file) << args[1];
        EXPECT_EQ(p.options.count, c.count) << args[1];
        EXPECT_FALSE(p.options.exportCsv) << args[1];
    }
    // Never from the address, never in a link.
    EXPECT_FALSE(ParseAddress("worksheet=out.pdf").error.empty());
    StartOptions o;
    o.worksheet = "out.pdf";
    // An address refuses the worksheet, but the command line writer still has to spell it, as two
    // separate arguments.
    EXPECT_EQ(ArgumentsOf(o), (std::vector<std::string>{"--worksheet", "out.pdf"}));
}

// The class view: the files right after --kiroku, the rest as before.
struct FilesCase {
    std::vector<std::string> args;
    std::vector<std::string> files;
    std::vector<std::string> rest;
};
// Keeps the file lists apart from OptionCase, whose rows have no place for them. Each row here
// must be understood and must turn kiroku on.
class KirokuFiles : public ::testing::TestWithParam<FilesCase> {};

TEST_P(KirokuFiles, FollowKirokuOnly)
{
    std::vector<std::string> args{"pomurako"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const ParsedOptions p = ParseStartOptions(args);
    EXPECT_EQ(p.error, "");
    EXPECT_TRUE(p.options.kiroku);
    EXPECT_EQ(p.options.kirokuFiles, GetParam().files);
    std::vector<std::string> rest{"pomurako"};
    rest.insert(rest.end(), GetParam().rest.begin(), GetParam().rest.end());
    EXPECT_EQ(p.rest, rest);
}

// In these rows the list of files ends at the next argument that starts with a dash: with
// "--kiroku a.csv --child はな" the only file is a.csv and はな is the child. A name with a space
// stays one file, and an argument before --kiroku is not a file but goes to the rest.
INSTANTIATE_TEST_SUITE_P(
    Lines, KirokuFiles,
    ::testing::Values(FilesCase{{"--kiroku"}, {}, {}},
                      FilesCase{{"--kiroku", "はな.csv", "たろう 2.csv", "/tmp/c.csv"}, {"はな.csv", "たろう 2.csv", "/tmp/c.csv"}, {}},
                      FilesCase{{"--kiroku", "a.csv", "--child", "はな"}, {"a.csv"}, {}},
                      FilesCase{{"--kiroku", "a.csv", "-platform", "offscreen"}, {"a.csv"}, {"-platform", "offscreen"}},
                      FilesCase{{"x", "--kiroku"}, {}, {"x"}}));

}  // namespace
}  // namespace pomurako

namespace pomurako {
namespace {

// One row for both spellings: the options as names and values (no value:
// a flag), what they mean, or the option the error must name.
struct SharedCase {
    // A vector of pairs rather than a map, because rows need to give the same option twice and to
    // fix the order. An unset value is a bare flag, while an empty string is a value that happens
    // to be empty.
    std::vector<std::pair<std::string, std::optional<std::string>>> given;
    StartOptions expected;
    std::string errorOption;   // "" when understood
    std::string errorMentions; // the allowed values the error line must list
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SharedCase. Values are cut to 30 bytes, or the rows with thousands of characters would flood the
// test names and failures.
void PrintTo(const SharedCase& c, std::ostream* os)
{
    for (const auto& [name, value] : c.given) *os << name << (value ? "=" + value->substr(0, 30) : "") << " ";
}

// Every byte but letters and digits escaped, more than the program needs.
std::string Escaped(const std::string& text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (const char c : text) {
        // The character functions need a value that fits unsigned char, and plain char may be
        // negative for UTF-8 bytes.
        const auto b = static_cast<unsigned char>(c);
        // The test for b < 0x80 keeps a locale from counting higher bytes as letters. Everything
        // else becomes two hex digits, high half first: は, the bytes E3 81 AF, turns into
        // %e3%81%af. The lower case differs on purpose of coverage from the upper case that the
        // program's own writer gives.
        if (std::isalnum(b) && b < 0x80) out += c;
        else out += std::string{'%', kHex[b >> 4], kHex[b & 0xF]};
    }
    return out;
}

// "--mute yes" is a flag and an argument for the toolkit: a flag's value is joined.
const std::set<std::string> kFlags{"auto", "hint", "kiroku", "lock", "mute", "review", "teacher"};

// Spells a row as a command line. Even when separate values are asked for, a value that starts
// with a dash is joined, so a count of -5 becomes "--count=-5" and cannot be taken for an option
// of its own.
std::vector<std::string> LineOf(const SharedCase& c, bool joined)
{
    std::vector<std::string> args{"pomurako"};
    for (const auto& [name, value] : c.given) {
        // Testing for a missing value first is what makes the dereferences in the next branches
        // valid. An empty value still reaches them, giving "--count=" when joined and an empty
        // argument when separate.
        if (!value) args.push_back("--" + name);
        else if (joined || value->starts_with("-") || kFlags.contains(name)) args.push_back("--" + name + "=" + *value);
        else args.insert(args.end(), {"--" + name, *value});
    }
    return args;
}

// Spells the same row as an address. Values are escaped because a raw & or = would split them:
// "a+b&c=d %" becomes "a%2bb%26c%3dd%20%25". Names go in as they are, and an empty value keeps its
// "=", so "lock=" differs from the bare flag "lock".
std::string AddressOf(const SharedCase& c)
{
    std::string out;
    for (const auto& [name, value] : c.given)
        out += (out.empty() ? "" : "&") + name + (value ? "=" + Escaped(*value) : "");
    return out;
}

// A grown-up's notice names the option as typed and what it may be, and
// says the rest in Japanese: no English word besides those.
void ExpectJapanese(const std::string& japanese, const std::string& option)
{
    EXPECT_NE(japanese.find(option), std::string::npos) << japanese;
    // The checks work by removal: everything allowed to be in Latin letters is erased from this
    // copy, and any letter left over is a failure.
    std::string rest = japanese;
    // The test for an empty string stops an endless loop, since searching for one always succeeds
    // at 0 and erasing it removes nothing.
    for (const std::string_view typed : {std::string_view(option), std::string_view("export-csv"), std::string_view("CSV")})
        for (std::size_t at; !typed.empty() && (at = rest.find(typed)) != std::string::npos;) rest.erase(at, typed.size());
    for (const std::string_view value : {"add", "sub", "none", "with", "mixed", "off", "A〜F"})
        for (std::size_t at; (at = rest.find(value)) != std::string::npos;) rest.erase(at, value.size());
    // What the child's grown-up typed is quoted back as it was.
    if (const auto open = rest.find("「"); open != std::string::npos) {
        // The last closing bracket is taken, so a quoted value that itself holds brackets is
        // removed whole. Without a closing bracket nothing is erased, and letters in the quote
        // then fail the check below.
        const auto close = rest.rfind("」");
        if (close != std::string::npos && close > open) rest.erase(open, close - open);
    }
    for (const char c : rest) EXPECT_FALSE(std::isalpha(static_cast<unsigned char>(c))) << japanese;
}

// Compares one parse with its row. The dashes are "--" for the command line and empty for an
// address, because each message must name the option the way it was typed there.
void ExpectParsed(const SharedCase& c, const ParsedOptions& p, const std::string& dashes)
{
    if (c.errorOption.empty()) {
        EXPECT_EQ(p.error, "");
        // Comparing the whole struct also catches an option that changes a field it should leave
        // at its default.
        EXPECT_EQ(p.options, c.expected);
        return;
    }
    EXPECT_TRUE(p.error.starts_with(dashes + c.errorOption + ": ")) << p.error;
    // An empty errorMentions is found at 0 in any text, so such rows check nothing here.
    EXPECT_NE(p.error.find(c.errorMentions), std::string::npos) << p.error;
    EXPECT_EQ(p.error.find('\n'), std::string::npos);
    // Holds for the rows with 10000 digits and 5000 letters too, so a message may not repeat a
    // long value in full.
    EXPECT_LT(p.error.size(), 120u) << p.error;
    // ValidChildName serves as the test for printable text, since it refuses control characters
    // and broken UTF-8. It also refuses long names, hence the cut: 40 bytes are never more than 40
    // characters.
    EXPECT_TRUE(ValidChildName(p.error.substr(0, 40))) << "printable: " << p.error;
    ExpectJapanese(p.errorJapanese, dashes + c.errorOption);
}

// Each row runs three times, as separate values, as joined values and as an address, against the
// same expected options.
class BothSpellings : public ::testing::TestWithParam<SharedCase> {};

TEST_P(BothSpellings, CommandLineWithSeparateValues) { ExpectParsed(GetParam(), ParseStartOptions(LineOf(GetParam(), false)), "--"); }
TEST_P(BothSpellings, CommandLineWithJoinedValues) { ExpectParsed(GetParam(), ParseStartOptions(LineOf(GetParam(), true)), "--"); }
TEST_P(BothSpellings, Address) { ExpectParsed(GetParam(), ParseAddress(AddressOf(GetParam())), ""); }

// Far too long for any integer type, so the reader has to refuse it rather than let the number
// wrap into the accepted range.
const std::string kHugeCount(10000, '1');
const std::string kHugeKind(5000, 'a');

// The expected numbers are positions in the lists of allowed values: range 10, 20, 100, 1000, 9999
// gives 0 to 4, and carry none, with, mixed gives 0 to 2. A count is the number itself, with
// leading zeros accepted, so "007" is 7. Giving an option twice is refused even when both values
// agree, as "kind=sub" twice shows.
INSTANTIATE_TEST_SUITE_P(
    Table, BothSpellings,
    ::testing::Values(
        SharedCase{{}, {}, "", ""},
        SharedCase{{{"kind", "sub"}, {"count", "10"}, {"mute", {}}},
                   {.kind = KIND_SUBTRACTION, .count = 10, .mute = true}, "", ""},
        SharedCase{{{"kind", "add"}, {"range", "9999"}, {"carry", "mixed"}, {"count", "100"}, {"lock", {}},
                    {"review", {}}, {"teacher", {}}},
                   {.kind = KIND_ADDITION, .range = 4, .carry = 2, .count = 100, .lock = true, .review = true,
                    .teacher = true}, "", ""},
        SharedCase{{{"hint", {}}, {"kind", "sub"}}, {.kind = KIND_SUBTRACTION, .hint = true}, "", ""},
        SharedCase{{{"hint", "yes"}}, {}, "hint", "takes no value"},
        SharedCase{{{"range", "10"}, {"carry", "none"}, {"count", "1"}}, {.range = 0, .carry = 0, .count = 1}, "", ""},
        SharedCase{{{"auto", {}}, {"child", "はな"}}, {.child = "はな", .autoPick = true}, "", ""},
        SharedCase{{{"auto", "1"}}, {}, "auto", "no value"},
        SharedCase{{{"range", "20"}, {"carry", "with"}, {"count", "007"}}, {.range = 1, .carry = 1, .count = 7}, "", ""},
        SharedCase{{{"range", "100"}, {"child", "はな"}, {"kiroku", {}}}, {.child = "はな", .kiroku = true, .range = 2}, "", ""},
        SharedCase{{{"range", "1000"}, {"child", "a+b&c=d %"}}, {.child = "a+b&c=d %", .range = 3}, "", ""},
        // Refused, naming the option and what it takes.
        SharedCase{{{"kind", "mul"}}, {}, "kind", "add, sub"},
        // Writing by hand is on unless turned off; "on" is no value of it.
        SharedCase{{{"write", "off"}, {"mute", {}}}, {.mute = true, .write = 0}, "", ""},
        SharedCase{{{"write", "on"}}, {}, "write", "on is not one of off"},
        SharedCase{{{"kind", "ひき"}}, {}, "kind", "add, sub"},
        SharedCase{{{"kind", kHugeKind}}, {}, "kind", "add, sub"},
        SharedCase{{{"range", "50"}}, {}, "range", "50 is not one of 10, 20, 100, 1000, 9999"},
        SharedCase{{{"range", ""}}, {}, "range", "10, 20, 100, 1000, 9999"},
        SharedCase{{{"carry", "WITH"}}, {}, "carry", "none, with, mixed"},
        SharedCase{{{"count", "0"}}, {}, "count", "1 to 100"},
        SharedCase{{{"count", "101"}}, {}, "count", "1 to 100"},
        SharedCase{{{"count", "-5"}}, {}, "count", "1 to 100"},
        SharedCase{{{"count", "+5"}}, {}, "count", "1 to 100"},
        SharedCase{{{"count", "1e1"}}, {}, "count", "1 to 100"},
        SharedCase{{{"count", " 10"}}, {}, "count", "1 to 100"},
        SharedCase{{{"count", "１０"}}, {}, "count", "1 to 100"},  // full-width digits
        SharedCase{{{"count", kHugeCount}}, {}, "count", "1 to 100"},
        SharedCase{{{"count", ""}}, {}, "count", "1 to 100"},
        SharedCase{{{"mute", "yes"}}, {}, "mute", "no value"},
        SharedCase{{{"lock", ""}}, {}, "lock", "no value"},
        SharedCase{{{"kind", "sub"}, {"kind", "sub"}}, {}, "kind", "twice"},
        SharedCase{{{"review", {}}, {"mute", {}}, {"review", {}}}, {}, "review", "twice"},
        SharedCase{{{"child", ""}}, {}, "child", ""},
        SharedCase{{{"child", "\x01"}}, {}, "child", ""},
        SharedCase{{{"colour", "red"}}, {}, "colour", "unknown option"}));

TEST(CommandLine, OnlyOptions)
{
    struct Case {
        std::vector<std::string> args;
        StartOptions expected;
        std::string errorStart;
        std::vector<std::string> rest;
    };
    // "-h" and "--help" are one option, so giving both counts as twice and the error uses the long
    // name. "--kind-of" must be unknown, not a match for the start of "--kind". A toolkit option's
    // separate value travels with it, as 300x200 does.
    const Case cases[] = {
        {{"-h"}, {.help = true}, "", {}},
        {{"--help"}, {.help = true}, "", {}},
        {{"--version"}, {.version = true}, "", {}},
        {{"--help=all"}, {}, "--help", {}},
        {{"-h", "--help"}, {}, "--help: given twice", {}},
        {{"--kind"}, {}, "--kind: a value is needed", {}},
        {{"--frobnicate"}, {}, "--frobnicate: unknown option", {}},
        {{"--kind-of=sub"}, {}, "--kind-of: unknown option", {}},
        {{"--"}, {}, "--: unknown option", {}},
        // The toolkit's names with two dashes are its own, in order.
        {{"--platform", "offscreen", "--mute", "--style=fusion", "-reverse"}, {.mute = true}, "",
         {"--platform", "offscreen", "--style=fusion", "-reverse"}},
        {{"--qwindowgeometry", "300x200", "--kind=sub"}, {.kind = KIND_SUBTRACTION}, "", {"--qwindowgeometry", "300x200"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"pomurako"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ParsedOptions p = ParseStartOptions(args);
        if (!c.errorStart.empty()) {
            EXPECT_TRUE(p.error.starts_with(c.errorStart)) << c.args[0] << ": " << p.error;
            continue;
        }
        EXPECT_EQ(p.error, "") << c.args[0];
        EXPECT_EQ(p.options, c.expected) << c.args[0];
        std::vector<std::string> rest{"pomurako"};
        rest.insert(rest.end(), c.rest.begin(), c.rest.end());
        EXPECT_EQ(p.rest, rest) << c.args[0];
    }
}

TEST(Address, OnlySpellings)
{
    struct Case {
        std::string fragment;
        StartOptions expected;
        std::string errorStart;
    };
    // Escapes are decoded in names as well as values, so "%6Bind=sub" sets the kind, while "+"
    // stays a plus and is not a space. Empty pieces from "&&" or a final "&" are skipped. A broken
    // escape inside a name leaves no option to blame, so that error starts with "address".
    const Case cases[] = {
        {"child=%E3%81%AF%E3%81%AA&mute", {.child = "はな", .mute = true}, ""},
        {"child=a+b", {.child = "a+b"}, ""},
        {"kind=%73ub&&range=100&", {.kind = KIND_SUBTRACTION, .range = 2}, ""},
        {"%6Bind=sub", {.kind = KIND_SUBTRACTION}, ""},
        {"child=%e3%81%af", {.child = "は"}, ""},
        {"child=%G1", {}, "child: "},
        {"child=ab%E", {}, "child: "},
        {"child=ab%", {}, "child: "},
        {"ki%nd=sub", {}, "address: "},
        {"child=%E3%81", {}, "child: "},  // cut UTF-8
        {"child=%00", {}, "child: "},
        {"export-csv=out.csv", {}, "export-csv: unknown option"},
        {"help", {}, "help: unknown option"},
        {"--kind=sub", {}, "--kind: unknown option"},
        {"kind=sub&kind=add", {}, "kind: given twice"},
    };
    for (const Case& c : cases) {
        const ParsedOptions p = ParseAddress(c.fragment);
        // An address has no toolkit options to pass on, so nothing is left over whether it was
        // understood or refused.
        EXPECT_TRUE(p.rest.empty());
        if (!c.errorStart.empty()) {
            EXPECT_TRUE(p.error.starts_with(c.errorStart)) << c.fragment << ": " << p.error;
            // The option's name is the part before the colon: "kind: given twice" yields "kind".
            const std::string option = c.errorStart.substr(0, c.errorStart.find(':'));
            // With no option to name, the Japanese notice must show the "%" that could not be
            // read.
            ExpectJapanese(p.errorJapanese, option == "address" ? "%" : option);
            continue;
        }
        EXPECT_EQ(p.error, "") << c.fragment;
        EXPECT_EQ(p.options, c.expected) << c.fragment;
    }
}

// Writes the options in both forms and expects each to parse back to the same struct. Callers must
// leave the worksheet and the CSV export unset, because an address refuses those.
void ExpectRoundTrip(const StartOptions& o)
{
    const std::string address = pomurako::AddressOf(o);
    const ParsedOptions fromAddress = ParseAddress(address);
    EXPECT_EQ(fromAddress.error, "") << address;
    EXPECT_EQ(fromAddress.options, o) << address;
    std::vector<std::string> args{"pomurako"};
    // ArgumentsOf gives no program name, so it is put in front here.
    for (const std::string& a : ArgumentsOf(o)) args.push_back(a);
    const ParsedOptions fromLine = ParseStartOptions(args);
    EXPECT_EQ(fromLine.error, "") << address;
    EXPECT_EQ(fromLine.options, o) << address;
    // Anything beyond the program name would mean that a written argument was not recognised as an
    // option.
    EXPECT_EQ(fromLine.rest, std::vector<std::string>{"pomurako"}) << address;
}

TEST(RoundTrip, ChosenOptions)
{
    // The qualified name is needed: with {} a plain AddressOf would find the test helper above,
    // build an empty SharedCase, return "" and pass without calling the program's function.
    EXPECT_EQ(pomurako::AddressOf({}), "");
    EXPECT_EQ(ArgumentsOf({}), std::vector<std::string>{});
    const StartOptions all{.child = "はな", .kind = KIND_SUBTRACTION, .range = 2, .carry = 1, .count = 10,
                           .lock = true, .mute = true, .review = true, .autoPick = true, .hint = true};
    // The order is fixed and does not follow the order of the fields, and the child comes last.
    // Links can be compared as text only because of this.
    EXPECT_EQ(pomurako::AddressOf(all),
              "kind=sub&range=100&carry=with&count=10&mute&lock&review&auto&hint&child=%E3%81%AF%E3%81%AA");
    EXPECT_EQ(ArgumentsOf(all), (std::vector<std::string>{"--kind", "sub", "--range", "100", "--carry", "with",
                                                           "--count", "10", "--mute", "--lock", "--review",
                                                           "--auto", "--hint", "--child", "はな"}));
    // The awkward values: a name with a literal %20 must not come back as a space, and one that
    // starts with a dash must survive the command line. Range 0 and carry 0 are real choices, so a
    // writer that took 0 for "unset" would lose them.
    for (const StartOptions& o : {all, StartOptions{.kiroku = true, .teacher = true},
                                  StartOptions{.child = "a+b&c=%20 #", .count = 100},
                                  StartOptions{.child = "-dash", .kind = KIND_ADDITION, .range = 0, .carry = 0}})
        ExpectRoundTrip(o);
}

// Covers combinations that no table lists, 2000 of them from a constant seed.
TEST(RoundTrip, RandomOptions)
{
    ClockRandomSource random(20240611);
    // Uniform(7) below picks an index into this list, so the 7 must change with its length. "%41"
    // must not turn into "A", and "--kind" is a name that looks like an option.
    const std::string names[] = {"", "はな", "Sato, \"Hana\"", "a+b&c=d", "%41", "ひ ら", "--kind"};
    for (int i = 0; i < 2000; ++i) {
        StartOptions o;
        o.child = names[random.Uniform(7)];
        o.kiroku = random.Uniform(2) == 1;
        // One draw in three leaves the field at its default, so unset choices are mixed with set
        // ones.
        if (random.Uniform(3) > 0) o.kind = random.Uniform(2);
        if (random.Uniform(3) > 0) o.range = random.Uniform(5);
        if (random.Uniform(3) > 0) o.carry = random.Uniform(3);
        // Either 1 to 100, the range the readers accept, or 0 for no count chosen.
        o.count = random.Uniform(2) == 1 ? 1 + random.Uniform(100) : 0;
        o.lock = random.Uniform(2) == 1;
        o.mute = random.Uniform(2) == 1;
        o.review = random.Uniform(2) == 1;
        o.hint = random.Uniform(2) == 1;
        o.teacher = random.Uniform(2) == 1;
        o.autoPick = random.Uniform(2) == 1;
        // Only 0 is ever set, because "on" has no spelling that could be read back.
        if (random.Uniform(2) == 1) o.write = 0;
        ExpectRoundTrip(o);
    }
}

TEST(Words, OnlyWhatIsSet)
{
    // The carry wording follows the kind: くりあがり for addition, くりさがり for subtraction, and both
    // words when no kind is set. The parts come in a fixed order joined by "・", and unset ones
    // leave no gap, so a range of 4 with a count of 1 gives just "9999まで・1もん".
    const std::pair<StartOptions, std::string> cases[] = {
        {{}, ""},
        {{.kind = KIND_SUBTRACTION, .range = 2, .carry = 1, .count = 10, .lock = true, .mute = true, .review = true},
         "ひきざん・100まで・くりさがりあり・10もん・音なし・えらべない・ふくしゅう"},
        {{.kind = KIND_ADDITION, .carry = 0}, "たしざん・くりあがりなし"},
        {{.count = 5, .hint = true}, "5もん・ヒント"},
        {{.carry = 2}, "くりあがり・くりさがりいろいろ"},
        {{.mute = true, .write = 0}, "音なし・てがきなし"},
        {{.range = 4, .count = 1}, "9999まで・1もん"},
        {{.child = "はな", .teacher = true}, "せんせいのページ・なまえ：はな"},
    };
    for (const auto& [o, words] : cases) EXPECT_EQ(OptionsInWords(o), words);
}

TEST(Help, EveryOptionInBothLanguages)
{
    const std::string help = HelpText();
    const auto japanese = help.find("つかいかた");
    const auto english = help.find("Usage");
    // These two stop the test on failure because the searches below start from both positions.
    ASSERT_NE(japanese, std::string::npos);
    ASSERT_NE(english, std::string::npos);
    EXPECT_LT(japanese, english);
    for (const std::string_view part : {"--kind add|sub", "--range 10|20|100|1000|9999", "--carry none|with|mixed",
                                    "--count N", "--lock", "--mute", "--write off", "--review", "--auto", "--hint",
                                    "--child", "--kiroku", "--teacher",
                                    "--export-csv", "-h, --help", "--version", "records.sqlite3"}) {
        EXPECT_NE(help.find(part, japanese), std::string::npos) << part;
        EXPECT_NE(help.find(part, english), std::string::npos) << part;
    }
    EXPECT_NE(help.find("0 done, 1 could not run"), std::string::npos);
    EXPECT_NE(help.find("2 a wrong option"), std::string::npos);
    // Every option of the table, with the limits the readers apply.
    for (const OptionRow& o : OptionTable()) {
        // The space at the end makes the whole name match, not merely the start of a longer one.
        const std::string named = (o.name == "help" ? "-h, --" : "--") + std::string(o.name) + " ";
        EXPECT_NE(help.find(named, japanese), std::string::npos) << o.name;
        EXPECT_NE(help.find(named, english), std::string::npos) << o.name;
    }
    // Built from the same constants as the readers' limits, so changing a limit without the help
    // text fails here.
    const std::string most = std::to_string(kMostProblems), longest = std::to_string(kLongestChildName);
    EXPECT_NE(help.find("（1 から " + most + "）"), std::string::npos);
    EXPECT_NE(help.find("1 to " + most, english), std::string::npos);
    EXPECT_NE(help.find("（1 から " + longest + " 文字）"), std::string::npos);
    EXPECT_NE(help.find("(1 to " + longest + " characters)", english), std::string::npos);
    // The descriptions start in one column, East Asian characters taking two.
    EXPECT_NE(help.find("\n  --count N                  1 かいに"), std::string::npos) << help;
    // なまえ is three characters but six columns, so 2 + 8 + 6 columns and 13 spaces reach column 29,
    // as 2 + 9 and 18 spaces do for "--count N". Padding by characters or by bytes would break the
    // alignment.
    EXPECT_NE(help.find("\n  --child なまえ             だれの"), std::string::npos) << help;
    // This option already fills 29 columns, so its description follows after two spaces instead of
    // lining up.
    EXPECT_NE(help.find("\n  --range 10|20|100|1000|9999  the largest"), std::string::npos) << help;
    EXPECT_NE(help.find("\n  --kiroku [CSV…]            きろくの"), std::string::npos) << help;
}

TEST(Help, TheVersionIsTheProjects)
{
    const std::string version = VersionText();
    ASSERT_TRUE(version.starts_with("pomurako ")) << version;
    int major = -1, minor = -1, patch = -1;
    char end = 0;
    // Exactly 3 conversions means the three numbers were read and the final %c found nothing, so
    // no text follows the patch number.
    EXPECT_EQ(std::sscanf(version.c_str(), "pomurako %d.%d.%d%c", &major, &minor, &patch, &end), 3) << version;
    EXPECT_GE(major, 2);
}

TEST(Limits, TheReadersTakeTheLimitsAndNoMore)
{
    // Goes through the address reader, so the limits are tested where they are applied and not
    // just as constants. Both ends are accepted and one step beyond either is refused.
    const auto count = [](std::int32_t n) { return ParseAddress("count=" + std::to_string(n)); };
    EXPECT_EQ(count(kFewestProblems).options.count, kFewestProblems);
    EXPECT_EQ(count(kMostProblems).options.count, kMostProblems);
    EXPECT_NE(count(kFewestProblems - 1).error, "");
    EXPECT_NE(count(kMostProblems + 1).error, "");
    EXPECT_NE(count(kMostProblems + 1).error.find("from 1 to " + std::to_string(kMostProblems)), std::string::npos);
    EXPECT_TRUE(ValidChildName(std::string(kLongestChildName, 'a')));
    EXPECT_FALSE(ValidChildName(std::string(kLongestChildName + 1, 'a')));
    EXPECT_FALSE(ValidChildName(""));
}

// A refused address still opens the view it names, for the child it names,
// with the drill's choices at their defaults.
TEST(Address, RefusedStillOpensWhatItAsksFor)
{
    struct Case {
        std::string fragment;
        std::string errorStart;
        // All that may survive a refusal. In these rows that is kiroku, teacher and the child,
        // while kind, count, mute, review and lock fall back to their defaults even where they
        // were readable.
        StartOptions readable;
    };
    // Reading goes on past the first error, which is the one reported. In a child's name a bad
    // escape stays as text while good ones are still decoded, so "%G1%e3%81%af" becomes "%G1は". Of
    // two names the last is used, and if that one is no valid name the child stays empty, without
    // falling back to the first.
    const Case cases[] = {
        {"kind=mul&count=10&mute", "kind: ", {}},
        {"kiroku&kind=mul", "kind: ", {.kiroku = true}},
        {"kind=mul&kiroku", "kind: ", {.kiroku = true}},                       // after the refusal too
        {"teacher&child=%E3%81%AF%E3%81%AA&count=0", "count: ", {.child = "はな", .teacher = true}},
        {"child=100%&kiroku", "child: ", {.child = "100%", .kiroku = true}},   // a bad % kept as text
        {"kind=sub&kiroku&child=a%2", "child: ", {.child = "a%2", .kiroku = true}},  // the choices dropped
        {"child=%G1%e3%81%af", "child: ", {.child = "%G1は"}},
        {"ki%nd=sub&child=%E3%81%AF", "address: ", {.child = "は"}},
        {"child=a&child=b", "child: given twice", {.child = "b"}},             // the last one
        {"child=b&child=" + std::string(kLongestChildName + 1, 'x'), "child: ", {}},  // not a name: none
        {"child=%00&kiroku=yes", "child: ", {}},                               // kiroku with a value is not bare
        {"colour=red&k%69roku&review&lock", "colour: unknown", {.kiroku = true}},
        {"#kind=mul&teacher", "kind: ", {.teacher = true}},
    };
    for (const Case& c : cases) {
        const ParsedOptions p = ParseAddress(c.fragment);
        EXPECT_TRUE(p.error.starts_with(c.errorStart)) << c.fragment << ": " << p.error;
        // The whole struct is compared, so a drill choice that leaks through a refused address
        // fails here.
        EXPECT_EQ(p.options, c.readable) << c.fragment;
    }
    // Understood, a leading '#' is the page's own.
    EXPECT_EQ(ParseAddress("#kind=sub&mute").options, (StartOptions{.kind = KIND_SUBTRACTION, .mute = true}));
    EXPECT_EQ(ParseAddress("#").error, "");
}

TEST(PercentEncoded, KeepsOnlyWhatItIsTold)
{
    // By default letters, digits and "-._~" are kept. Other bytes are escaped one at a time, so é,
    // two bytes in UTF-8, becomes %C3%A9.
    EXPECT_EQ(PercentEncoded("a-b._~Z9 /%é"), "a-b._~Z9%20%2F%25%C3%A9");
    // The second argument adds characters to keep. The quote mark is not among them and becomes
    // %22.
    EXPECT_EQ(PercentEncoded("a b/%?#é\"", "/%?#"), "a%20b/%?#%C3%A9%22");
    EXPECT_EQ(PercentEncoded("\x01\x7F", "\x01\x7F"), "%01%7F");  // never a control character
}

}  // namespace
}  // namespace pomurako
