// Who is practising: when the drill asks, the tiles in their order, a new
// name typed, the title while a named child's records are written.
#include "behaviour/who.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pomurako::testing {
namespace {

struct AskCase {
    const char* name;
    std::vector<ChildLatest> children;
    bool named;
    std::vector<std::string> tiles;  // children in order; empty: not asked
};

class Ask : public ::testing::TestWithParam<AskCase> {};

TEST_P(Ask, TilesInOrder)
{
    const AskCase& c = GetParam();
    const WhoQuestion q = AskWho(c.children, c.named);
    // One list drives both checks: an empty list demands that no question is asked and that no
    // tile is returned, so a tile without a question fails too.
    EXPECT_EQ(q.ask, !c.tiles.empty());
    std::vector<std::string> got;
    for (const WhoTile& t : q.tiles) got.push_back(t.child);
    EXPECT_EQ(got, c.tiles);
}

// The unnamed child's tile closes the list whatever its record says: in LatestFirst its record of
// the 17th is the newest, yet it follows はな of the 16th and けん of the 15th. OneChild shows that
// the tile is there even without a record. In UnreadableTimeLast, 30 February is no date, so はな
// falls behind けん's record of 2020 and ties with "yesterday", and the name then puts はな before ゆう.
INSTANTIATE_TEST_SUITE_P(
    Who, Ask,
    ::testing::Values(
        AskCase{"NoRecords", {}, false, {}},
        AskCase{"OnlyTheDefaultChild", {{"", "2026-12-16T09:00:00+09:00"}}, false, {}},
        AskCase{"NamedAtStart", {{"はな", "2026-12-16T09:00:00+09:00"}}, true, {}},
        AskCase{"OneChild", {{"はな", "2026-12-16T09:00:00+09:00"}}, false, {"はな", ""}},
        AskCase{"LatestFirst",
                {{"", "2026-12-17T08:00:00+09:00"},
                 {"けん", "2026-12-15T09:00:00+09:00"},
                 {"はな", "2026-12-16T09:00:00+09:00"}},
                false, {"はな", "けん", ""}},
        // 10:00 in Tokyo is 01:00 UTC, before 02:00 UTC written as 03:00 in Paris.
        AskCase{"InstantsNotText",
                {{"はな", "2026-12-16T10:00:00+09:00"}, {"けん", "2026-12-16T03:00:00+01:00"}},
                false, {"けん", "はな", ""}},
        AskCase{"SameTimeByName",
                {{"はな", "2026-12-16T09:00:00+09:00"}, {"Ken", "2026-12-16T09:00:00+09:00"}},
                false, {"Ken", "はな", ""}},
        AskCase{"UnreadableTimeLast",
                {{"ゆう", "yesterday"}, {"はな", "2026-02-30T09:00:00+09:00"}, {"けん", "2020-01-01T00:00:00Z"}},
                false, {"けん", "はな", "ゆう", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Who, TilesSayTheNameAndTheDefaultChild)
{
    // The unnamed child's tile keeps an empty string as its child and carries the wording only in
    // its label, so the label can't be mistaken for a name.
    const WhoQuestion q = AskWho({{"はな", "2026-12-16T09:00:00+09:00"}}, false);
    EXPECT_EQ(q.tiles, (std::vector<WhoTile>{{"はな", "はな"}, {"", "（なまえなし）"}}));
}

struct NameCase {
    const char* name;
    std::string typed;
    std::string taken;    // the name used
    bool refused;
};

class NewNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(NewNames, AsChildOption)
{
    const NameCase& c = GetParam();
    const NewName n = CheckNewName(c.typed);
    // The name comes back even when it is refused: 41 letters return whole, not cut to 40.
    EXPECT_EQ(n.name, c.taken);
    EXPECT_EQ(!n.refusal.empty(), c.refused) << n.refusal;
}

// The limit counts characters, not bytes: あ takes three bytes in UTF-8, so FortyKana is 120 bytes
// long and still accepted. Trimming takes ordinary and full-width spaces (U+3000) from both ends
// but keeps the one inside はな こ. BrokenUtf8 holds the first two bytes of a three-byte character.
INSTANTIATE_TEST_SUITE_P(
    Who, NewNames,
    ::testing::Values(NameCase{"Plain", "はな", "はな", false},
                      NameCase{"SpacesAround", " \u3000はな こ\u3000 ", "はな こ", false},
                      NameCase{"Empty", "", "", true},
                      NameCase{"OnlySpaces", "\u3000 \u3000", "", true},
                      NameCase{"Forty", std::string(40, 'a'), std::string(40, 'a'), false},
                      NameCase{"FortyOne", std::string(41, 'a'), std::string(41, 'a'), true},
                      NameCase{"FortyKana", [] { std::string s; for (int i = 0; i < 40; ++i) s += "あ"; return s; }(),
                               [] { std::string s; for (int i = 0; i < 40; ++i) s += "あ"; return s; }(), false},
                      NameCase{"Control", "は\x01な", "は\x01な", true},
                      NameCase{"BrokenUtf8", "\xe3\x81", "\xe3\x81", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Who, RefusalsSayWhyInJapanese)
{
    EXPECT_EQ(CheckNewName("").refusal, "なまえを いれてください。");
    EXPECT_EQ(CheckNewName(std::string(41, 'a')).refusal, "なまえは 40もじまでです。");
    EXPECT_EQ(CheckNewName("a\tb\x7f").refusal, "なまえに つかえない もじが あります。");
}

TEST(Who, TitleNamesOnlyANamedChild)
{
    // Without a name the title comes back unchanged, with no dangling dash.
    EXPECT_EQ(DrillTitle("ぽむらこ　Ver.2.00", ""), "ぽむらこ　Ver.2.00");
    EXPECT_EQ(DrillTitle("ぽむらこ　Ver.2.00", "はな"), "ぽむらこ　Ver.2.00 － はな");
}

}  // namespace
}  // namespace pomurako::testing
