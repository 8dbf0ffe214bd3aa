#include "behaviour/kiroku_view.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace pomurako {
namespace {

struct SumCase {
    const char* kind;
    std::int32_t upper, lower;
    std::optional<std::int32_t> entered;
    const char* column;
    int columns;
    const char *u, *l, *e;
    int marked;
};

class ColumnSums : public ::testing::TestWithParam<SumCase> {};

TEST_P(ColumnSums, AlignedByPlaceWithTheMistakesColumn)
{
    const SumCase& c = GetParam();
    KirokuRow r;
    r.Kind = c.kind;
    r.Upper = c.upper;
    r.Lower = c.lower;
    r.Entered = c.entered;
    r.Column = c.column;
    const ColumnSum s = ColumnSumOf(r);
    EXPECT_EQ(s.Columns, c.columns);
    EXPECT_EQ(s.Upper, c.u);
    EXPECT_EQ(s.Lower, c.l);
    EXPECT_EQ(s.Entered, c.e);
    EXPECT_EQ(s.Marked, c.marked);
    EXPECT_EQ(s.Operator, std::string(c.kind) == "sub" ? "−" : "+");
}

INSTANTIATE_TEST_SUITE_P(
    Examples, ColumnSums,
    ::testing::Values(SumCase{"sub", 143, 28, 125, "tens", 3, "143", " 28", "125", 1},
                      SumCase{"sub", 1300, 522, 878, "hundreds", 4, "1300", " 522", " 878", 1},
                      SumCase{"add", 38, 47, 75, "tens", 2, "38", "47", "75", 0},
                      SumCase{"add", 38, 47, 715, "ones", 3, " 38", " 47", "715", 2},  // the widest is the answer
                      SumCase{"add", 999, 1, 990, "thousands", 4, " 999", "   1", " 990", 0},  // column past the numbers
                      SumCase{"add", 5, 4, std::nullopt, "", 1, "5", "4", " ", -1},
                      SumCase{"sub", 7, 0, 7, "bogus", 1, "7", "0", "7", -1}));

struct TopCase {
    int most, top;
};
class ChartTops : public ::testing::TestWithParam<TopCase> {};
TEST_P(ChartTops, RoundAndAtOrAboveTheMost) { EXPECT_EQ(ChartTop(GetParam().most), GetParam().top); }
INSTANTIATE_TEST_SUITE_P(Days, ChartTops,
                         ::testing::Values(TopCase{0, 5}, TopCase{1, 5}, TopCase{5, 5}, TopCase{6, 10},
                                           TopCase{11, 20}, TopCase{21, 50}, TopCase{50, 50}, TopCase{51, 100},
                                           TopCase{101, 200}, TopCase{201, 500}, TopCase{4999, 5000}));

struct TextCase {
    std::string got, want;
};
class Texts : public ::testing::TestWithParam<TextCase> {};
TEST_P(Texts, AsAParentReadsThem) { EXPECT_EQ(GetParam().got, GetParam().want); }
INSTANTIATE_TEST_SUITE_P(
    View, Texts,
    ::testing::Values(TextCase{DayLabel("2026-12-16", Span::Week), "12/16(水)"},
                      TextCase{DayLabel("2026-12-20", Span::Week), "12/20(日)"},
                      TextCase{DayLabel("2026-12-01", Span::Month), "1"},
                      TextCase{DayLabel("2027-01-05", Span::All), "1/5"},
                      TextCase{DayLabel("junk", Span::All), "junk"},
                      TextCase{MinutesText(0), "0分"}, TextCase{MinutesText(12), "1分未満"},
                      TextCase{MinutesText(89), "1分"}, TextCase{MinutesText(90), "2分"},
                      TextCase{MinutesText(3600), "60分"},
                      TextCase{DeleteQuestion("はな"),
                               "「はな」のきろくを、すべてけします。\nけしたきろくは、もとにもどせません。よろしいですか？"},
                      TextCase{DeleteQuestion(""),
                               "「（なまえなし）」のきろくを、すべてけします。\nけしたきろくは、もとにもどせません。よろしいですか？"},
                      TextCase{CsvFileName("", "2026-12-16T09:00:00+09:00"), "pomurako-kiroku-2026-12-16.csv"},
                      TextCase{PdfFileName("", "2026-12-16"), "pomurako-kiroku-2026-12-16.pdf"},
                      TextCase{ReportHeading("はな", Span::Week, "2026-12-16"), "はな　今週（2026年12月14日〜12月16日）"},
                      TextCase{ReportHeading("", Span::All, "2026-12-16"), "（なまえなし）　ぜんぶ（2026年12月16日まで）"},
                      TextCase{SpanLabel(Span::Month), "今月"}));

TEST(Totals, ProblemsFirstTriesAndMinutes)
{
    KirokuSummary s;
    s.Problems = 8;
    s.FirstRight = 6;
    s.Seconds = 600;
    EXPECT_EQ(Totals(s), (std::vector<Total>{{"ときたもんだい", "8もん"},
                                             {"1回目で正かい", "6もん（75%）"},
                                             {"かかった時間", "10分"}}));
    EXPECT_EQ(Totals(KirokuSummary{})[1].Value, "0もん（0%）");
}

struct EveryCase {
    int days, max, every;
};
class Labels : public ::testing::TestWithParam<EveryCase> {};
TEST_P(Labels, FitTheAxis) { EXPECT_EQ(LabelEvery(GetParam().days, GetParam().max), GetParam().every); }
INSTANTIATE_TEST_SUITE_P(Axis, Labels,
                         ::testing::Values(EveryCase{7, 10, 1}, EveryCase{31, 10, 4}, EveryCase{700, 10, 70},
                                           EveryCase{0, 10, 1}, EveryCase{5, 0, 1}));

}  // namespace
}  // namespace pomurako
