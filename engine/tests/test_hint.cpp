// The child's hint: which column it names, and that it never gives the
// answer's digits away.
#include "engine/diagnosis.h"
#include "engine/hint.h"
#include "engine/tests/rows.h"
#include "engine/worked_solution.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace pomurako {
namespace {

// Holds plain numbers, which Answered turns into digit rows. The field answered is what the child
// wrote: 125 for 143 - 28, where 115 would be right.
struct HintCase {
    Arithmetic op;
    std::int32_t upper;
    std::int32_t lower;
    std::int32_t answered;
    std::string_view expected;  // the whole sentence
};

// Gives 28 blanks, not zeros, in the places before the 2. The digits have to be in the row before
// its leading zeros can be blanked.
PlaceRow Shown(std::int32_t v)
{
    PlaceRow row = testing::PlainDigits(v);
    solution::BlankLeadingZeros(row);
    return row;
}

Attempt Answered(const HintCase& c)
{
    Attempt a;
    a.Operation = c.op;
    a.UpperNumber = Shown(c.upper);
    a.LowerNumber = Shown(c.lower);
    a.EnteredAnswer = Shown(c.answered);
    return a;
}

class ChildHintTest : public ::testing::TestWithParam<HintCase> {};

// Runs Diagnose and ChildHint together, so a mismatch can come from either one. Whole sentences
// are compared, so a change of wording has to be made in the table too.
TEST_P(ChildHintTest, NamesTheColumnAndWhatToRemember)
{
    const Attempt a = Answered(GetParam());
    EXPECT_EQ(ChildHint(a, Diagnose(a)), GetParam().expected);
}

constexpr Arithmetic ADD = Arithmetic::Addition;
constexpr Arithmetic SUB = Arithmetic::Subtraction;

// Each row with a sentence names the rightmost column whose digit is wrong. 47 + 38 answered 75
// has the right 5, but 4 + 3 without the carried 1, so it names the tens. 38 + 47 answered 715 is
// 7 and 15 written side by side. The last row is answered right and expects no hint.
INSTANTIATE_TEST_SUITE_P(
    ByMistake, ChildHintTest,
    ::testing::Values(HintCase{SUB, 143, 28, 125, "十のくらいを見てごらん。かりたら、１へらすよ。"},
                      HintCase{SUB, 143, 24, 121,
                               "一のくらいを見てごらん。上の数字から下の数字がひけないときは、"
                               "となりのくらいから１０をかりてくるよ。"},
                      HintCase{ADD, 47, 38, 75, "十のくらいを見てごらん。くり上がった１を、たすのをわすれないでね。"},
                      HintCase{ADD, 23, 14, 36, "一のくらいを見てごらん。その計算を、もういちどやってみよう。"},
                      HintCase{SUB, 402, 16, 396,
                               "十のくらいを見てごらん。０からかりるときは、０を９にして、"
                               "もっと左のくらいからかりてくるよ。"},
                      HintCase{SUB, 140, 21, 120,
                               "一のくらいを見てごらん。０からはひけないので、となりのくらいから１０をかりてくるよ。"},
                      HintCase{SUB, 57, 20, 30, "一のくらいを見てごらん。０をひいても、数はへらないよ。"},
                      HintCase{SUB, 52, 17, 69, "一のくらいを見てごらん。しるしをよく見てね。これは、ひき算だよ。"},
                      HintCase{ADD, 52, 17, 35, "一のくらいを見てごらん。しるしをよく見てね。これは、たし算だよ。"},
                      HintCase{ADD, 38, 47, 715,
                               "十のくらいを見てごらん。１つのマスに数字は１つ。"
                               "１０のまとまりは、となりのくらいにくり上げるよ。"},
                      HintCase{ADD, 9, 5, 41,
                               "一のくらいを見てごらん。マスには一のくらいの数字を書いて、くり上げるのは１だよ。"},
                      HintCase{ADD, 23, 14, 47, "十のくらいを見てごらん。くり上がりがないときは、１をたさないよ。"},
                      HintCase{ADD, 78, 47, 115, "十のくらいを見てごらん。くり上がった１を、たすのをわすれないでね。"},
                      HintCase{SUB, 8, 3, 5, ""}));

// Over problems of both kinds with many wrong answers, the only digits a
// sentence holds are the rules' own (０, １, and ９ for a zero made nine):
// the child is never told the answer.
TEST(ChildHintTest, NeverWritesTheAnswer)
{
    // Strings, not chars, because a full-width digit takes three bytes in UTF-8.
    const std::string_view allowed[] = {"０", "１", "９"};
    for (const Arithmetic op : {ADD, SUB})
        for (std::int32_t u = 10; u <= 999; u += 37)
            for (std::int32_t l = 1; l <= u; l += 23)
                for (std::int32_t wrong = 0; wrong <= 1998; wrong += 41) {
                    // A right answer gets an empty hint, as in the 8 - 3 row above, and would fail
                    // the emptiness check below.
                    if (wrong == (op == ADD ? u + l : u - l)) continue;
                    const Attempt a = Answered({op, u, l, wrong, ""});
                    std::string hint = ChildHint(a, Diagnose(a));
                    ASSERT_FALSE(hint.empty());
                    // The allowed digits are taken out first, so that any digit left over is a
                    // failure. The search restarts from the front because erasing shifts the
                    // positions.
                    for (const std::string_view digit : allowed)
                        for (auto at = hint.find(digit); at != std::string::npos; at = hint.find(digit))
                            hint.erase(at, digit.size());
                    // Going byte by byte is enough for ASCII digits, as no byte of a multi-byte
                    // UTF-8 character falls in that range.
                    for (const char c : hint) ASSERT_FALSE(c >= '0' && c <= '9') << hint;
                    // The full-width digits ２ to ８ are EF BC 92 to EF BC 98 in UTF-8, so only the
                    // last byte has to vary.
                    for (char last = '\x92'; last <= '\x98'; ++last)
                        ASSERT_EQ(hint.find(std::string("\xEF\xBC") + last), std::string::npos) << hint;
                }
}

}  // namespace
}  // namespace pomurako
