#include "behaviour/teacher.h"
#include "engine/engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pomurako {
namespace {

TEST(TeacherExec, QuotesWhatTheSpecReserves)
{
    struct Case {
        std::string argument;
        std::string quoted;  // before the string escapes
    };
    const std::vector<Case> cases{
        {"--kind=sub", "--kind=sub"},
        {"--count=10", "--count=10"},
        {"--child=hana", "--child=hana"},
        {"--child=はな", "\"--child=はな\""},
        {"--child=a b", "\"--child=a b\""},
        {"--child=100%", "--child=100%%"},
        {"--child=%u", "--child=%%u"},
        {"--child=\"x\"", "\"--child=\\\"x\\\"\""},
        {"--child=a\\b", "\"--child=a\\\\b\""},
        {"--child=$HOME", "\"--child=\\$HOME\""},
        {"--child=`id`", "\"--child=\\`id\\`\""},
        {"--child=it's", "\"--child=it's\""},
        {"--child=a;b&c|d", "\"--child=a;b&c|d\""},
        {"--child=50% \"ok\"", "\"--child=50%% \\\"ok\\\"\""},
        {"", "\"\""},
    };
    for (const Case& c : cases) EXPECT_EQ(QuoteExecArgument(c.argument), c.quoted) << c.argument;
}

TEST(TeacherExec, HostileArgumentsComeBackWhole)
{
    const std::vector<std::string> hostile{
        "--child=はな", "--child=a b", "--child=\"; rm -rf ~ #", "--child=\\\\server\\share", "--child=%f %U %%",
        "--child=$(reboot)", "--child=`id`", "--child='single'", "--child=タブ\u3000ぜんかく", "--child=<b>&amp;</b>",
        "--child=~/x*?", "--child=ends with backslash\\",
    };
    for (const std::string& a : hostile) {
        const std::string line = ExecLine("pomurako", {"--kind=add", a, "--mute"});
        const auto back = ParseExecLine(line);
        ASSERT_TRUE(back) << line;
        EXPECT_EQ(*back, (std::vector<std::string>{"pomurako", "--kind=add", a, "--mute"})) << line;
    }
}

TEST(TeacherExec, TheFileHoldsBackslashesDoubledOnceMore)
{
    // Quoting makes \\ of a backslash, the string escapes \\\\.
    EXPECT_EQ(ExecLine("pomurako", {"--child=a\\b"}), "pomurako \"--child=a\\\\\\\\b\"");
    EXPECT_EQ(ExecLine("pomurako", {}), "pomurako");
}

TEST(TeacherExec, MalformedLinesAreRefused)
{
    for (const std::string line : {"", "   ", "pomurako \"open", "pomurako %u", "pomurako 100%", "pomurako a;b",
                                   "pomurako \"a\\qb\"", "pomurako \"a\"b", "pomurako x\"a\"", "pomurako \\q",
                                   "pomurako \"$HOME\"", "pomurako trailing\\"})
        EXPECT_FALSE(ParseExecLine(line)) << line;
}

StartOptions Chosen(int which)
{
    StartOptions o;
    switch (which) {
    case 1:
        o.kind = KIND_SUBTRACTION, o.range = 2, o.carry = 1, o.count = 10, o.mute = o.lock = true;
        break;
    case 2:
        o.kind = KIND_ADDITION, o.range = 1, o.review = true, o.child = "はな";
        break;
    case 3:
        o.child = "\"; rm -rf ~ # 100% $(x) `y` \\z";
        o.count = 100;
        break;
    case 4:
        o.child = "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらり";
        o.kind = KIND_ADDITION, o.range = 4, o.carry = 2, o.count = 1, o.lock = o.mute = o.review = true;
        break;
    default:
        break;
    }
    return o;
}

TEST(TeacherLauncher, ExecRoundTripsThroughTheStartOptions)
{
    for (int which = 0; which <= 4; ++which) {
        const StartOptions options = Chosen(which);
        ASSERT_TRUE(TeacherChoicesValid(options)) << which;
        const std::string text = LauncherText("pomurako", options);
        const std::size_t at = text.find("\nExec=");
        ASSERT_NE(at, std::string::npos);
        const std::size_t end = text.find('\n', at + 1);
        const auto args = ParseExecLine(std::string_view(text).substr(at + 6, end - at - 6));
        ASSERT_TRUE(args) << text;
        EXPECT_EQ(args->front(), "pomurako");
        const ParsedOptions parsed = ParseStartOptions(*args);
        EXPECT_EQ(parsed.error, "") << which;
        EXPECT_EQ(parsed.options, options) << which;
        EXPECT_EQ(parsed.rest, std::vector<std::string>{"pomurako"}) << which;
        EXPECT_NE(text.find("\nName[ja]=ぽむらこ"), std::string::npos) << text;
        EXPECT_EQ(text.find('\r'), std::string::npos);
    }
}

TEST(TeacherLauncher, SlugsAreSafeDistinctAndShort)
{
    std::vector<std::string> seen;
    for (int which = 0; which <= 4; ++which) {
        const std::string slug = LauncherSlug(Chosen(which));
        EXPECT_FALSE(slug.empty());
        EXPECT_LE(slug.size(), 64u) << slug;
        EXPECT_EQ(slug.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-"), std::string::npos) << slug;
        EXPECT_NE(slug.front(), '-');
        EXPECT_NE(slug.back(), '-');
        for (const std::string& s : seen) EXPECT_NE(s, slug);
        seen.push_back(slug);
        EXPECT_EQ(LauncherFileName(Chosen(which)), "pomurako-" + slug + ".desktop");
    }
    // Two long names that differ only at their ends still differ.
    StartOptions a = Chosen(4), b = Chosen(4);
    b.child.replace(b.child.size() - 3, 3, "ん");
    EXPECT_NE(LauncherSlug(a), LauncherSlug(b));
}

TEST(TeacherLink, BaseThenTheAddressThatParsesBack)
{
    struct Case {
        std::string base;
        std::string kept;
    };
    const std::vector<Case> bases{{"pomurako.html", "pomurako.html"},
                                  {"file:///home/sensei/pomurako.html#kiroku", "file:///home/sensei/pomurako.html"},
                                  {"https://example.org/p/pomurako.html?x=1#", "https://example.org/p/pomurako.html?x=1"}};
    for (const Case& b : bases) {
        EXPECT_EQ(TeacherLink(b.base, StartOptions{}), b.kept);
        for (int which = 1; which <= 4; ++which) {
            const StartOptions options = Chosen(which);
            const std::string link = TeacherLink(b.base, options);
            ASSERT_TRUE(link.starts_with(b.kept + "#")) << link;
            const ParsedOptions back = ParseAddress(link.substr(b.kept.size() + 1));
            EXPECT_EQ(back.error, "") << link;
            EXPECT_EQ(back.options, options) << link;
            // A link travels as printable ASCII: it fits any QR reader and mail.
            for (const char c : link)
                EXPECT_TRUE(c > 0x20 && c < 0x7F) << link;
        }
    }
}

TEST(TeacherChoices, NamesThatCannotBeALink)
{
    StartOptions o;
    EXPECT_TRUE(TeacherChoicesValid(o));
    for (const std::string& bad : {std::string("a\nb"), std::string("tab\there"), std::string(41, 'x'),
                                  std::string("\xff\xfe"), std::string("bell\a")}) {
        o.child = bad;
        EXPECT_FALSE(TeacherChoicesValid(o));
    }
}

}  // namespace
}  // namespace pomurako
