/*
 * Checks what a teacher's choices turn into: the command line inside a desktop entry, the entry's
 * name and file name, a web link, and the form they are chosen in. Chosen supplies five numbered
 * sets of options that most of the launcher, link and form tests share. The main method is the
 * round trip: options are written out as a launcher, link or form, read back by the matching
 * parser, and must come out equal. Tables of exact strings beside it pin the spelling, which a
 * round trip alone would not notice if writer and reader changed together.
 */
#include "behaviour/teacher.h"
#include "engine/engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pomurako {
namespace {

// Two separate rules meet here. A percent sign is doubled but does not by itself call for quotes,
// so 100% becomes a bare 100%%. Spaces, shell characters and non-ASCII text put the whole argument
// in quotes, and inside them a double quote, backslash, dollar or backtick also gets a backslash.
// An empty argument becomes a bare pair of quotes, or it would vanish from the line.
TEST(TeacherExec, QuotesWhatDesktopEntriesReserve)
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
    // The awkward argument stands between two plain ones, so one that splits, or swallows what
    // follows it, also shows in its neighbours. The last entry ends in a backslash and has spaces,
    // so the closing quote comes right after it: left single, that backslash would escape the
    // quote.
    for (const std::string& a : hostile) {
        const std::string line = ExecLine("pomurako", {"--kind=add", a, "--mute"});
        const auto back = ParseExecLine(line);
        ASSERT_TRUE(back) << line;
        EXPECT_EQ(*back, (std::vector<std::string>{"pomurako", "--kind=add", a, "--mute"})) << line;
    }
}

// Counted through for a\b: its one backslash becomes two by quoting and four by the string
// escapes, which the C++ literal below writes as eight.
TEST(TeacherExec, TheFileHoldsBackslashesDoubledOnceMore)
{
    // Quoting makes \\ of a backslash, the string escapes \\\\.
    EXPECT_EQ(ExecLine("pomurako", {"--child=a\\b"}), "pomurako \"--child=a\\\\\\\\b\"");
    // Without arguments the line is the bare program name, with no trailing space.
    EXPECT_EQ(ExecLine("pomurako", {}), "pomurako");
}

// Refused are a line without a program, a quote left open, a single percent sign, a reserved
// character outside quotes, a backslash before a character that takes none or before nothing, and
// a quoted part joined to unquoted text. A reader that let these through would accept lines that
// QuoteExecArgument never writes.
TEST(TeacherExec, MalformedLinesAreRefused)
{
    for (const std::string line : {"", "   ", "pomurako \"open", "pomurako %u", "pomurako 100%", "pomurako a;b",
                                   "pomurako \"a\\qb\"", "pomurako \"a\"b", "pomurako x\"a\"", "pomurako \\q",
                                   "pomurako \"$HOME\"", "pomurako trailing\\"})
        EXPECT_FALSE(ParseExecLine(line)) << line;
}

// The numbers are used all over these tests, and some expected names and links spell out sets 0, 1
// and 2 word for word, so changing a set means changing those too. Any number without a case, 0
// among them, gives the default options.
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
        // Holds at once the characters that quoting has to treat: double quote, backslash, dollar,
        // backtick, percent, semicolon and spaces.
        o.child = "\"; rm -rf ~ # 100% $(x) `y` \\z";
        o.count = 100;
        break;
    case 4:
        // Forty kana, 120 bytes in UTF-8. It must be accepted although 41 plain letters are
        // refused further down, so the limit on a name goes by characters and not by bytes.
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
        // The line feed in front keeps the match to the start of a line, so the same text inside a
        // name or comment is not taken for the key.
        const std::size_t at = text.find("\nExec=");
        ASSERT_NE(at, std::string::npos);
        // The search starts one past the match, since the match itself begins with a line feed.
        const std::size_t end = text.find('\n', at + 1);
        // The key with its line feed is six characters, so the value starts at at + 6 and runs up
        // to, but not including, the next line feed.
        const auto args = ParseExecLine(std::string_view(text).substr(at + 6, end - at - 6));
        ASSERT_TRUE(args) << text;
        EXPECT_EQ(args->front(), "pomurako");
        const ParsedOptions parsed = ParseStartOptions(*args);
        EXPECT_EQ(parsed.error, "") << which;
        EXPECT_EQ(parsed.options, options) << which;
        // The option parser hands back what is no option of its own, here just the program name;
        // an option it did not know would turn up in this list as well.
        EXPECT_EQ(parsed.rest, std::vector<std::string>{"pomurako"}) << which;
        std::string name;  // as a desktop entry's string holds it
        // In the name only the backslash is doubled. Quotes and percent signs stay as they are,
        // because the quoting rules belong to the Exec line alone; set 3 has all of these in its
        // name.
        for (const char c : LauncherName(options)) name += c == '\\' ? std::string("\\\\") : std::string(1, c);
        EXPECT_NE(text.find("\nName[ja]=" + name + "\n"), std::string::npos) << text;
        EXPECT_EQ(text.find('\r'), std::string::npos);
    }
}

// The child's name goes in front and is not repeated in the brackets. With nothing chosen the
// brackets are left out altogether.
TEST(TeacherLauncher, NamesStartWithTheChild)
{
    struct Case {
        int which;
        std::string name;
    };
    const std::vector<Case> cases{
        {0, "ぽむらこ"},
        {1, "ぽむらこ（ひきざん・100まで・くりさがりあり・10もん・音なし・えらべない）"},
        {2, "はな ぽむらこ（たしざん・20まで・ふくしゅう）"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LauncherName(Chosen(c.which)), c.name);
        EXPECT_NE(LauncherText("pomurako", Chosen(c.which)).find("\nName[ja]=" + c.name + "\n"), std::string::npos);
    }
}

TEST(TeacherLauncher, FileNamesOfDifferentChildrenNeverCollide)
{
    // Pairs that read the same once case and punctuation are gone.
    const std::vector<std::pair<std::string, std::string>> pairs{
        {"Ken", "ken"}, {"a-b", "a.b"}, {"a b", "a_b"}, {"はな", "ゆき"}, {"x", "X"}};
    for (const auto& [one, other] : pairs) {
        StartOptions a = Chosen(1), b = Chosen(1);
        a.child = one, b.child = other;
        EXPECT_NE(LauncherFileName(a), LauncherFileName(b)) << one << " / " << other;
        // Stable: the same choices, the same file (placing it again replaces it).
        EXPECT_EQ(LauncherFileName(a), LauncherFileName(StartOptions(a)));
    }
    // The readable part is in lower case, and the dash after it shows that more follows. Something
    // must, since Ken and ken would otherwise share one file name.
    StartOptions ken = Chosen(0);
    ken.child = "Ken";
    EXPECT_TRUE(LauncherFileName(ken).starts_with("pomurako-child-ken-")) << LauncherFileName(ken);
}

TEST(TeacherLauncher, SlugsAreSafeDistinctAndShort)
{
    // Collects the slugs so far, so that each new one is compared with all before it.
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
    // A kana takes three bytes in UTF-8, so this exchanges exactly the last character. Shortening
    // the slug to 64 must not lose that difference.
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
        // Starts at 1 because the default options add nothing to the base, not even the # that the
        // next check looks for.
        for (int which = 1; which <= 4; ++which) {
            const StartOptions options = Chosen(which);
            const std::string link = TeacherLink(b.base, options);
            ASSERT_TRUE(link.starts_with(b.kept + "#")) << link;
            // The one added to the length skips the # itself.
            const ParsedOptions back = ParseAddress(link.substr(b.kept.size() + 1));
            EXPECT_EQ(back.error, "") << link;
            EXPECT_EQ(back.options, options) << link;
            // A link travels as printable ASCII: it fits any QR reader and mail.
            for (const char c : link)
                EXPECT_TRUE(c > 0x20 && c < 0x7F) << link;
        }
    }
}

// An accepted address is trimmed, also of the full-width space, loses its # part, gets scheme and
// host in lower case, and has a slash put after a bare host. The path keeps its case and is
// percent-encoded: さ is the bytes E3 81 95 and becomes %E3%81%95. The host is not encoded, so a
// Japanese one is refused.
TEST(TeacherBase, OnlyAWebAddressMakesLinks)
{
    struct Case {
        std::string typed;
        std::string base;          // "" when refused
        std::string_view advice;   // what is said then
    };
    const std::vector<Case> cases{
        {"https://example.school.jp/pomurako/", "https://example.school.jp/pomurako/", {}},
        {"  https://example.school.jp/pomurako/index.html\n", "https://example.school.jp/pomurako/index.html", {}},
        {"HTTP://Example.School.JP/Drill/pomurako.html?v=2#kiroku", "http://example.school.jp/Drill/pomurako.html?v=2", {}},
        {"https://example.school.jp", "https://example.school.jp/", {}},
        {"http://192.168.1.20:8080/pomurako/", "http://192.168.1.20:8080/pomurako/", {}},
        {"http://[fe80::1]:8000/", "http://[fe80::1]:8000/", {}},
        {"https://example.jp/さんすう/ドリル 1/", "https://example.jp/%E3%81%95%E3%82%93%E3%81%99%E3%81%86/%E3%83%89%E3%83%AA%E3%83%AB%201/", {}},
        {"\u3000https://example.jp/p/\u3000", "https://example.jp/p/", {}},
        {"", "", kTeacherBaseEmpty},
        {"   ", "", kTeacherBaseEmpty},
        {"#teacher", "", kTeacherBaseEmpty},
        {"pomurako.html", "", kTeacherBaseName},
        {"POMURAKO.HTM", "", kTeacherBaseName},
        {"/home/sensei/pomurako.html", "", kTeacherBaseName},
        {"C:\\Users\\sensei\\pomurako.html", "", kTeacherBaseName},
        {"~/pomurako/", "", kTeacherBaseName},
        {"ドリル", "", kTeacherBaseName},
        {"example.school.jp/pomurako/", "", kTeacherBaseNoScheme},
        {"www.example.jp", "", kTeacherBaseNoScheme},
        {"file:///home/sensei/pomurako.html", "", kTeacherBaseFile},
        {"FILE:///C:/pomurako.html#kind=sub", "", kTeacherBaseFile},
        {"ftp://example.jp/pomurako/", "", kTeacherBaseScheme},
        {"javascript:alert(1)", "", kTeacherBaseScheme},
        {"data:text/html,hi", "", kTeacherBaseScheme},
        {"https://", "", kTeacherBaseNoHost},
        {"https:///pomurako/", "", kTeacherBaseNoHost},
        {"https:example.jp", "", kTeacherBaseNoHost},
        {"https://user@example.jp/", "", kTeacherBaseCharacters},
        {"https://がっこう.jp/", "", kTeacherBaseCharacters},
        {"https://exa mple.jp/", "", kTeacherBaseCharacters},
        {"https://example.jp:port/", "", kTeacherBaseCharacters},
        {"https://.example.jp/", "", kTeacherBaseCharacters},
    };
    for (const Case& c : cases) {
        const TeacherBase checked = CheckTeacherBase(c.typed);
        EXPECT_EQ(checked.base, c.base) << c.typed;
        EXPECT_EQ(checked.advice, c.advice) << c.typed;
        // Every refusal says what to type, with the example.
        if (c.base.empty()) {
            EXPECT_NE(checked.advice.find("https://"), std::string_view::npos) << c.typed;
        }
        for (const char ch : checked.base) EXPECT_TRUE(ch > 0x20 && ch < 0x7F) << checked.base;
    }
}

TEST(TeacherBase, AUsableBaseMakesALinkThatParsesBack)
{
    const TeacherBase checked = CheckTeacherBase("https://example.school.jp/pomurako/");
    const std::string link = TeacherLink(checked.base, Chosen(2));
    // Pins order and spelling: range index 1 is written as 20, a switch such as review has no
    // value, and the name comes last, percent-encoded.
    EXPECT_EQ(link, "https://example.school.jp/pomurako/#kind=add&range=20&review&child=%E3%81%AF%E3%81%AA");
}

TEST(TeacherWords, TheCarryChoiceIsNamedByTheKind)
{
    std::optional<std::int32_t> none;
    EXPECT_EQ(TeacherCarryLabel(none), "くりあがり・くりさがり");
    EXPECT_EQ(TeacherCarryLabel(KIND_ADDITION), "くりあがり");
    EXPECT_EQ(TeacherCarryLabel(KIND_SUBTRACTION), "くりさがり");
}

const TeacherField& Field(std::string_view name)
{
    for (const TeacherField& f : TeacherFields())
        if (f.name == name) return f;
    // Records the failure without ending the test, so a field still has to be returned; the first
    // one serves.
    ADD_FAILURE() << "no field " << name;
    return TeacherFields().front();
}

TEST(TeacherForm, OneFieldPerOptionALinkCarries)
{
    std::vector<std::string> names;
    for (const TeacherField& f : TeacherFields()) names.push_back(f.name);
    EXPECT_EQ(names, (std::vector<std::string>{"kind", "range", "carry", "count", "mute", "write", "lock", "review",
                                               "auto", "hint", "child"}));
    using Type = TeacherField::Type;
    struct Case {
        std::string name;
        Type type;
        std::string label;
        std::vector<std::string> words;  // of the items; the first and the last for the count
    };
    const std::vector<Case> cases{
        {"kind", Type::Choice, "しゅるい", {"えらばない", "たしざん", "ひきざん"}},
        {"range", Type::Choice, "はんい", {"えらばない", "10まで", "20まで", "100まで", "1000まで", "9999まで"}},
        {"carry", Type::Choice, "くりあがり・くりさがり", {"えらばない", "なし", "あり", "いろいろ"}},
        {"count", Type::Number, "もんだいの数", {"なし", "1", std::to_string(kMostProblems)}},
        {"write", Type::Choice, "てがき", {"えらばない", "てがきなし"}},
        {"lock", Type::Check, "えらべないようにする", {}},
        {"auto", Type::Check, "おまかせ", {}},
        {"hint", Type::Check, "ヒント", {}},
        {"child", Type::Text, "こどもの名前", {}},
    };
    for (const Case& c : cases) {
        const TeacherField& f = Field(c.name);
        EXPECT_EQ(f.type, c.type) << c.name;
        EXPECT_EQ(f.label, c.label) << c.name;
        std::vector<std::string> words;
        for (const TeacherItem& item : f.items) words.push_back(item.words);
        if (c.type == Type::Number) {
            // One more than the most problems, because なし stands before the numbers. Stopping here
            // on a wrong size also keeps the indexing below within the list.
            ASSERT_EQ(words.size(), static_cast<std::size_t>(kMostProblems + 1));
            words = {words.front(), words[1], words.back()};
        }
        EXPECT_EQ(words, c.words) << c.name;
    }
}

TEST(TeacherForm, EveryItemGivesTheOptionItSays)
{
    // Each item alone, as a form hands it back, reads as the address would.
    for (const TeacherField& f : TeacherFields()) {
        for (const TeacherItem& item : f.items) {
            const StartOptions o = OptionsOfTeacherForm({{f.name, item.value}});
            // An empty value or 0 means not chosen, which an address says by leaving the option
            // out. So kind with sub is compared with kind=sub, and the unchosen item with an empty
            // address.
            const std::string address = item.value.empty() || item.value == "0" ? "" : f.name + "=" + item.value;
            EXPECT_EQ(o, ParseAddress(address).options) << f.name << " " << item.words;
            if (!address.empty()) {
                EXPECT_NE(OptionsInWords(o).find(item.words), std::string::npos) << address;
            }
        }
    }
    // A box handed back with an empty value counts as not ticked.
    EXPECT_EQ(OptionsOfTeacherForm({{"mute", "1"}, {"lock", ""}, {"review", "1"}}),
              (StartOptions{.mute = true, .review = true}));
    // What no control can hold is the default, and nothing but the form's fields is read.
    EXPECT_EQ(OptionsOfTeacherForm({{"kind", "mul"}, {"count", "101"}, {"range", "7"}, {"teacher", "1"},
                                    {"kiroku", "1"}, {"count", "1e1"}}),
              StartOptions{});
}

TEST(TeacherForm, TheOptionsGoInAndComeBack)
{
    for (int which = 0; which <= 4; ++which) {
        const StartOptions options = Chosen(which);
        const TeacherForm form = TeacherFormOf(options);
        ASSERT_EQ(form.size(), TeacherFields().size());
        for (std::size_t i = 0; i < form.size(); ++i) {
            const TeacherField& f = TeacherFields()[i];
            EXPECT_EQ(form[i].first, f.name);
            // A value the field's control can show.
            if (!f.items.empty()) {
                // A value outside the items could not be shown by the control, and the choice
                // would be lost as soon as the form was read again.
                bool shown = false;
                for (const TeacherItem& item : f.items) shown = shown || item.value == form[i].second;
                EXPECT_TRUE(shown) << f.name << "=" << form[i].second;
            }
        }
        EXPECT_EQ(OptionsOfTeacherForm(form), options) << which;
    }
    // The views a link never opens are left out.
    EXPECT_EQ(OptionsOfTeacherForm(TeacherFormOf({.kiroku = true, .teacher = true})), StartOptions{});
}

TEST(TeacherForm, TheViewSaysTheNameFirstThenTheAddress)
{
    struct Case {
        TeacherForm form;
        std::string typed;
        std::string link;
        std::string message;
        std::string_view carryLabel;
        bool canPlace;
    };
    const std::string site = "https://example.school.jp/pomurako/";
    const std::string tooLong(kLongestChildName + 1, 'x');
    // A bad name hides any complaint about the address, as the last row shows with both wrong. A
    // bad address takes away only the link: a launcher is made without a base, so placing one
    // stays possible until the name itself is bad.
    const std::vector<Case> cases{
        {{}, site, site, "", "くりあがり・くりさがり", true},
        {{{"kind", "sub"}, {"count", "10"}}, site, site + "#kind=sub&count=10", "", "くりさがり", true},
        {{{"kind", "add"}}, "pomurako.html", "", std::string(kTeacherBaseName), "くりあがり", true},
        {{{"child", tooLong}}, site, "", TeacherBadChild(), "くりあがり・くりさがり", false},
        {{{"child", tooLong}}, "", "", TeacherBadChild(), "くりあがり・くりさがり", false},
    };
    for (const Case& c : cases) {
        const TeacherView view = ViewTeacherForm(c.form, c.typed);
        EXPECT_EQ(view.link, c.link) << c.typed;
        EXPECT_EQ(view.message, c.message) << c.typed;
        EXPECT_EQ(view.carryLabel, c.carryLabel);
        EXPECT_EQ(view.canPlace, c.canPlace);
        EXPECT_EQ(view.words, OptionsInWords(view.options));
        // The checked base is passed on even when a bad name leaves the link empty.
        EXPECT_EQ(view.base, CheckTeacherBase(c.typed).base);
    }
    EXPECT_NE(TeacherBadChild().find(std::to_string(kLongestChildName)), std::string::npos);
}

TEST(TeacherChoices, NamesThatCannotBeALink)
{
    StartOptions o;
    EXPECT_TRUE(TeacherChoicesValid(o));
    // Control characters, one letter too many, and bytes that are not UTF-8 are each refused on
    // their own.
    for (const std::string& bad : {std::string("a\nb"), std::string("tab\there"), std::string(41, 'x'),
                                  std::string("\xff\xfe"), std::string("bell\a")}) {
        o.child = bad;
        EXPECT_FALSE(TeacherChoicesValid(o));
    }
}

}  // namespace
}  // namespace pomurako
