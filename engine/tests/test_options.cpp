#include "engine/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pomurako {
namespace {

struct OptionCase {
    std::vector<std::string> args;  // after the program name
    std::string child;
    bool kiroku;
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
    if (!c.errorStart.empty()) {
        EXPECT_TRUE(p.error.starts_with(c.errorStart)) << p.error;
        return;
    }
    EXPECT_EQ(p.error, "");
    EXPECT_EQ(p.options.child, c.child);
    EXPECT_EQ(p.options.kiroku, c.kiroku);
    EXPECT_EQ(p.options.exportCsv, c.exportCsv);
    std::vector<std::string> rest{"pomurako"};
    rest.insert(rest.end(), c.rest.begin(), c.rest.end());
    EXPECT_EQ(p.rest, rest);
}

const std::string kLong(41, 'a');
const std::string kLongest(40, 'a');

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

}  // namespace
}  // namespace pomurako
