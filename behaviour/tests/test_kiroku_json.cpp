#include "behaviour/kiroku_json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pomurako {
namespace {

KirokuRow Wrong()
{
    KirokuRow r;
    r.Time = "2026-12-16T09:05:31+09:00";
    r.Child = "はな";
    r.Kind = "sub";
    r.Upper = 503;
    r.Lower = 128;
    r.Answer = 375;
    r.Entered = 485;
    r.Result = "wrong";
    r.MarksRight = false;
    r.FirstTry = true;
    r.Seconds = 12.5;
    r.Mistake = "borrow-no-decrement";
    r.Column = "tens";
    r.Note = "十のくらいを1へらしていません。";
    return r;
}

KirokuRow Shown()
{
    KirokuRow r = Wrong();
    r.Result = "shown";
    r.Entered.reset();
    r.MarksRight.reset();
    r.FirstTry = false;
    r.Mistake = r.Column = r.Note = "";
    return r;
}

TEST(RowJson, EveryKeyNullWhereNone)
{
    EXPECT_EQ(RowJson(Shown()),
              R"({"time":"2026-12-16T09:05:31+09:00","child":"はな","kind":"sub","upper":503,"lower":128,)"
              R"("answer":375,"entered":null,"result":"shown","marks_right":null,"first_try":false,"seconds":12.5,)"
              R"("mistake":"","column":"","note":""})");
}

// Whatever a name holds comes back as it was.
TEST(RowJson, NamesComeBackAsTheyWere)
{
    for (const std::string name : {"", "say \"hi\", <script>alert(1)</script>", "a\\b\nc\td\x01", "はな🌸", "'"}) {
        KirokuRow r = Wrong();
        r.Child = name;
        const auto rows = RowsFromJson("[" + RowJson(r) + "," + RowJson(Shown()) + "]");
        ASSERT_TRUE(rows) << name;
        ASSERT_EQ(rows->size(), 2u);
        EXPECT_EQ((*rows)[0], r);
        EXPECT_EQ((*rows)[1], Shown());
    }
}

// Text a browser's JSON.stringify may write, and what it reads as.
struct ReadCase {
    const char* text;
    const char* child;
    std::optional<std::int32_t> entered;
    std::optional<bool> marksRight;
    double seconds;
};

class RowsRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(RowsRead, Fields)
{
    const auto rows = RowsFromJson(GetParam().text);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u);
    const KirokuRow& r = rows->front();
    EXPECT_EQ(r.Child, GetParam().child);
    EXPECT_EQ(r.Entered, GetParam().entered);
    EXPECT_EQ(r.MarksRight, GetParam().marksRight);
    EXPECT_DOUBLE_EQ(r.Seconds, GetParam().seconds);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RowsRead,
    ::testing::Values(
        ReadCase{R"([{"child":"a","entered":7,"marks_right":true,"seconds":1e1}])", "a", 7, true, 10},
        ReadCase{R"( [ { "seconds" : 0.25 , "child" : "b" , "entered" : null } ] )", "b", std::nullopt,
                 std::nullopt, 0.25},
        // Keys of a later version are passed over.
        ReadCase{R"([{"child":"c","later":"x","n":-3.5,"t":true,"z":null}])", "c", std::nullopt, std::nullopt, 0},
        ReadCase{R"([{"child":"\u306f\u306a\ud83c\udf38\/\""}])", "はな🌸/\"", std::nullopt, std::nullopt, 0},
        // A lone surrogate, as JSON.stringify writes it, is the replacement character.
        ReadCase{R"([{"child":"x\ud800y"}])", "x\xEF\xBF\xBDy", std::nullopt, std::nullopt, 0},
        ReadCase{R"([{"entered":0,"marks_right":false,"seconds":-0}])", "", 0, false, 0}));

TEST(RowsFromJson, EmptyArray)
{
    const auto rows = RowsFromJson(" [ ] ");
    ASSERT_TRUE(rows);
    EXPECT_TRUE(rows->empty());
}

class RowsRefused : public ::testing::TestWithParam<const char*> {};

TEST_P(RowsRefused, NotRows) { EXPECT_FALSE(RowsFromJson(GetParam())) << GetParam(); }

INSTANTIATE_TEST_SUITE_P(Texts, RowsRefused,
                         ::testing::Values("", "{}", "[", "[{]", "[{}", "[{},]", "[{}] x", R"([{"child":1}])",
                                           R"([{"upper":1.5}])", R"([{"upper":"1"}])", R"([{"upper":1e12}])",
                                           R"([{"first_try":null}])", R"([{"marks_right":1}])",
                                           R"([{"child":"a)", R"([{"child":"\x"}])", R"([{"child":"\u12"}])",
                                           "[{\"child\":\"a\nb\"}]", R"([{"seconds":NaN}])", R"([{"child" "a"}])",
                                           // The rows are flat.
                                           R"([{"extra":{"x":1}}])", R"([{"extra":[1]}])"));

}  // namespace
}  // namespace pomurako
