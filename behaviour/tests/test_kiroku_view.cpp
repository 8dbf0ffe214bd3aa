/*
 * Checks what the records view shows, before anything is drawn: worked sums lined up by place,
 * chart and trend positions as fractions from 0 to 1, and the Japanese texts around them. The
 * input is rows and summaries built by hand, and the functions return plain values, so no window
 * is needed. The chart, its axis top and its label spacing depend on one another: the highest
 * count sets the top, and bar heights are measured against it.
 */
#include "behaviour/kiroku_view.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

namespace pomurako {
namespace {

struct SumCase {
    const char* kind;
    std::int32_t upper, lower, answer;
    std::optional<std::int32_t> entered;
    const char* column;
    // Width of the widest of the four numbers. The expected texts below are padded on the left to
    // this width, one character to a place.
    int columns;
    const char *u, *l, *e, *right, *marks;
    // Index from the left of the column with the mistake, or -1 if there is none to point at.
    int marked;
};

class ColumnSums : public ::testing::TestWithParam<SumCase> {};

TEST_P(ColumnSums, AlignedByPlaceWithTheMarksAndTheMistakesColumn)
{
    const SumCase& c = GetParam();
    KirokuRow r;
    r.Kind = c.kind;
    r.Upper = c.upper;
    r.Lower = c.lower;
    r.Answer = c.answer;
    r.Entered = c.entered;
    r.Column = c.column;
    const ColumnSum s = ColumnSumOf(r);
    EXPECT_EQ(s.Columns, c.columns);
    EXPECT_EQ(s.Upper, c.u);
    EXPECT_EQ(s.Lower, c.l);
    EXPECT_EQ(s.Entered, c.e);
    EXPECT_EQ(s.Right, c.right);
    EXPECT_EQ(s.Marks, c.marks);
    EXPECT_EQ(s.Marked, c.marked);
    EXPECT_EQ(s.Operator, std::string(c.kind) == "sub" ? "−" : "+");
    // Only a subtraction strikes digits out: its marks replace the digit below them, while a
    // carried 1 is added to it.
    for (int i = 0; i < s.Columns; ++i)  // a subtraction strikes each digit it borrowed from
        EXPECT_EQ(s.Struck[static_cast<std::size_t>(i)], std::string(c.kind) == "sub" && c.marks[i] != ' ') << i;
}

// In 1300 - 522 the borrow turns 3 into 2 and 0 into 9, giving " 29 ". An answer of 715 to 38 + 47
// widens all the lines to three columns. In 95 + 7 the carry out of the tens gets no mark, since
// neither number has a digit in the hundreds. A missing answer is blank, and an empty or unknown
// column name gives -1.
INSTANTIATE_TEST_SUITE_P(
    Examples, ColumnSums,
    ::testing::Values(SumCase{"sub", 143, 28, 115, 125, "tens", 3, "143", " 28", "125", "115", " 3 ", 1},
                      SumCase{"sub", 1300, 522, 778, 878, "hundreds", 4, "1300", " 522", " 878", " 778", " 29 ", 1},
                      SumCase{"add", 38, 47, 85, 75, "tens", 2, "38", "47", "75", "85", "1 ", 0},
                      SumCase{"add", 38, 47, 85, 715, "ones", 3, " 38", " 47", "715", " 85", " 1 ", 2},  // the widest is the answer
                      SumCase{"add", 999, 1, 1000, 990, "thousands", 4, " 999", "   1", " 990", "1000", " 11 ", 0},  // no mark over a column without digits
                      SumCase{"add", 95, 7, 102, 102, "hundreds", 3, " 95", "  7", "102", "102", " 1 ", 0},
                      SumCase{"add", 5, 4, 9, std::nullopt, "", 1, "5", "4", " ", "9", " ", -1},
                      SumCase{"sub", 7, 0, 7, 7, "bogus", 1, "7", "0", "7", "7", " ", -1}));

// The card of a right answer with a wrong mark marks the small square,
// never the right answer's digit.
TEST(ColumnSums, AWrongMarkIsTheSquaresNotTheAnswers)
{
    KirokuRow r;
    r.Kind = "add";
    r.Upper = 32;
    r.Lower = 41;
    // emplace returns the value it stored, so Answer and Entered are both set to 73 and the answer
    // counts as right.
    r.Answer = r.Entered.emplace(73);
    r.Result = "right";
    r.MarksRight = false;
    r.Mistake = "marks-missing";
    r.Column = "tens";
    const ColumnSum extra = ColumnSumOf(r);
    EXPECT_TRUE(extra.MarkedIsMark);
    // 2 + 1 carries nothing, so a 1 over the tens should not be there. Below, 8 + 7 does carry,
    // and the same record means that the mark is missing.
    EXPECT_TRUE(extra.ExtraMark);
    // The record says only that the marks were wrong, not what the child wrote. Once MarksRight is
    // true, they must equal the right ones and are known again.
    EXPECT_FALSE(extra.ChildMarksKnown);
    EXPECT_EQ(extra.Marked, 0);
    r.Upper = 38;
    r.Lower = 47;
    r.Answer = r.Entered.emplace(85);
    const ColumnSum missing = ColumnSumOf(r);
    EXPECT_TRUE(missing.MarkedIsMark);
    EXPECT_FALSE(missing.ExtraMark);
    r.Mistake = "fact-slip";
    r.MarksRight = true;
    r.Entered = 86;
    // With a wrong digit in the answer, the marked column points at that digit and no longer at
    // the small square.
    EXPECT_FALSE(ColumnSumOf(r).MarkedIsMark);
    EXPECT_TRUE(ColumnSumOf(r).ChildMarksKnown);
}

// Builds a summary with one entry for each count, by days or by weeks from the first date on. Both
// lists need the same length, and the first date has to be readable because it is used unchecked.
KirokuSummary Bars(std::vector<int> problems, std::vector<int> right, bool weekly, const char* first)
{
    KirokuSummary s;
    s.Weekly = weekly;
    auto day = *ReadDate(first);
    for (std::size_t i = 0; i < problems.size(); ++i) {
        char date[16];
        // Counting in whole days lets the dates run over the end of a month or year; Dec 21 plus
        // two weeks becomes Jan 4.
        const std::chrono::year_month_day d{std::chrono::sys_days{day} + std::chrono::days{weekly ? 7 * i : i}};
        std::snprintf(date, sizeof date, "%04d-%02u-%02u", static_cast<int>(d.year()),
                      static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day()));
        (weekly ? s.Weeks : s.Days).push_back({.Date = date, .Problems = problems[i], .FirstRight = right[i]});
    }
    return s;
}

// Both axes on the same five lines; the percent axis always 0%..100% by 20.
TEST(ChartLayout, AxesBarsDotsAndLabels)
{
    const ChartLayout c = LayOutChart(Bars({3, 0, 8, 12}, {3, 0, 3, 12}, false, "2026-12-14"), Span::Week, 2);
    // The most is 12, so the axis goes up to 20 in five steps of 4.
    EXPECT_EQ(c.Problems, (std::vector<ChartTick>{{0, "0"}, {0.2, "4"}, {0.4, "8"}, {0.6, "12"}, {0.8, "16"},
                                                   {1, "20"}}));
    EXPECT_EQ(c.Percent, (std::vector<ChartTick>{{0, "0%"}, {0.2, "20%"}, {0.4, "40%"}, {0.6, "60%"}, {0.8, "80%"},
                                                  {1, "100%"}}));
    EXPECT_EQ(c.Unit, "1日ごと");
    EXPECT_EQ(c.Empty, "");
    ASSERT_EQ(c.Bars.size(), 4u);
    // Each of the four bars has a quarter of the width and stands in the middle of it, so the
    // first centre is 0.5 / 4 = 0.125.
    const double centres[] = {0.125, 0.375, 0.625, 0.875};
    // The counts divided by the top of 20: 3 gives 0.15 and 12 gives 0.6.
    const double heights[] = {0.15, 0, 0.4, 0.6};
    const double dots[] = {1, 0, 0.38, 1};  // 3 of 8 is 38 %
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(c.Bars[i].Centre, centres[i]) << i;
        EXPECT_DOUBLE_EQ(c.Bars[i].Width, 0.25 * 0.62) << i;
        EXPECT_DOUBLE_EQ(c.Bars[i].Height, heights[i]) << i;
        // A day without problems has no percentage, and a dot at the bottom would look like 0 %
        // right.
        EXPECT_EQ(c.Bars[i].Dot, i != 1) << i;
        EXPECT_DOUBLE_EQ(c.Bars[i].DotUp, dots[i]) << i;
    }
    // Every second label, counted back from the newest.
    EXPECT_EQ(c.Bars[0].Label, "");
    // At most 2 labels for 4 bars means every second one. Counting from the newest makes sure that
    // the last day always has its date.
    EXPECT_EQ(c.Bars[1].Label, "12/15(火)");
    EXPECT_EQ(c.Bars[2].Label, "");
    EXPECT_EQ(c.Bars[3].Label, "12/17(木)");
    EXPECT_EQ(c.Bars[2].Tip, "12/16(水)　8もん、1回目で正かい 38%");
    EXPECT_EQ(c.Bars[1].Tip, "12/15(火)　0もん");
}

TEST(ChartLayout, WeeksAreNamedByTheirMonday)
{
    const ChartLayout c = LayOutChart(Bars({1, 0, 2}, {1, 0, 1}, true, "2026-12-21"), Span::All, 10);
    EXPECT_EQ(c.Unit, "1週ごと");
    ASSERT_EQ(c.Bars.size(), 3u);
    EXPECT_EQ(c.Bars[1].Label, "12/28");
    // The tip names Monday to Sunday, here across the new year, while the label on the axis has
    // room for the Monday only.
    EXPECT_EQ(c.Bars[1].Tip, "12/28〜1/3　0もん");
    EXPECT_EQ(c.Bars[2].Tip, "1/4〜1/10　2もん、1回目で正かい 50%");
}

TEST(ChartLayout, NothingDoneSaysSo)
{
    // With nothing to draw, the message takes the place of the bars. The axis still needs a top,
    // and 0 problems give the lowest one, 5.
    const ChartLayout c = LayOutChart(Bars({0, 0}, {0, 0}, false, "2026-12-14"), Span::Week, 7);
    EXPECT_EQ(c.Empty, "このきかんのきろくはありません。");
    EXPECT_TRUE(c.Bars.empty());
    EXPECT_EQ(c.Problems.back().Text, "5");
}

TEST(TrendLayout, CountsPerWeekScaledToTheBusiest)
{
    KirokuSummary s = Bars({1, 1, 1, 1}, {1, 1, 1, 1}, true, "2026-11-23");
    MistakeFigures m;
    // The busiest week, with 4, gets the full height, so 2 is half as high. The counts have to
    // match the weeks of the summary one to one, since First and Last take their dates from there.
    m.PerWeek = {4, 2, 0, 0};
    const TrendLayout t = LayOutTrend(s, m);
    EXPECT_EQ(t.Counts, (std::vector<int>{4, 2, 0, 0}));
    EXPECT_EQ(t.Heights, (std::vector<double>{1, 0.5, 0, 0}));
    EXPECT_EQ(t.First, "11/23〜");
    EXPECT_EQ(t.Last, "12/14〜");
    EXPECT_EQ(t.Words, "週ごと: 4・2・0・0");
}

struct TopCase {
    int most, top;
};
class ChartTops : public ::testing::TestWithParam<TopCase> {};
TEST_P(ChartTops, RoundAndAtOrAboveTheMost) { EXPECT_EQ(ChartTop(GetParam().most), GetParam().top); }
// The tops are 5, 10, 20, 50, 100 and so on. Each divides by five without a remainder, so the five
// steps of the axis are whole numbers of problems. A count equal to a top keeps it, and one more
// moves to the next.
INSTANTIATE_TEST_SUITE_P(Days, ChartTops,
                         ::testing::Values(TopCase{0, 5}, TopCase{1, 5}, TopCase{5, 5}, TopCase{6, 10},
                                           TopCase{11, 20}, TopCase{21, 50}, TopCase{50, 50}, TopCase{51, 100},
                                           TopCase{101, 200}, TopCase{201, 500}, TopCase{4999, 5000}));

struct TextCase {
    // Both texts are ready before a case runs; the calls under test stand in the list of values
    // below.
    std::string got, want;
};
class Texts : public ::testing::TestWithParam<TextCase> {};
TEST_P(Texts, AsAParentReadsThem) { EXPECT_EQ(GetParam().got, GetParam().want); }
// The weekday is shown only for the single week, where there is room. Minutes round half up, so 89
// seconds is 1 and 90 is 2, but a short time above zero is "under a minute" and not 0. A heading
// repeats the year at its end only if it differs from the first. An empty name gets a placeholder
// in texts, while the file names use the date alone. An unreadable date is shown as it is.
INSTANTIATE_TEST_SUITE_P(
    View, Texts,
    ::testing::Values(TextCase{DayLabel("2026-12-16", Span::Week), "12/16(水)"},
                      TextCase{DayLabel("2026-12-20", Span::Week), "12/20(日)"},
                      TextCase{DayLabel("2026-12-01", Span::FourWeeks), "12/1"},
                      TextCase{DayLabel("2027-01-05", Span::All), "1/5"},
                      TextCase{WeekLabel("2026-12-28"), "12/28"}, TextCase{WeekRange("2026-12-28"), "12/28〜1/3"},
                      TextCase{ReportHeading("はな", Span::Term, "2026-12-16"), "はな　今学期（2026年9月1日〜12月16日）"},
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
                      TextCase{ReportHeading("", Span::All, "2026-12-16", "2026-11-02"),
                               "（なまえなし）　ぜんぶ（2026年11月2日〜12月16日）"},
                      TextCase{ReportHeading("はな", Span::All, "2027-01-05", "2025-12-30"),
                               "はな　ぜんぶ（2025年12月30日〜2027年1月5日）"},
                      TextCase{ReportHeading("はな", Span::FourWeeks, "2027-01-05"),
                               "はな　4週間（2026年12月14日〜2027年1月5日）"},
                      TextCase{SpanLabel(Span::FourWeeks), "4週間"}, TextCase{SpanLabel(Span::Term), "今学期"}));

TEST(Totals, ProblemsFirstTriesAndMinutes)
{
    KirokuSummary s;
    s.Problems = 8;
    s.FirstRight = 6;
    s.Seconds = 600;
    EXPECT_EQ(Totals(s), (std::vector<Total>{{"ときたもんだい", "8もん"},
                                             {"1回目で正かい", "6もん（75%）"},
                                             {"かかった時間", "10分"}}));
    // An empty summary divides nothing by nothing and must still read as 0 %.
    EXPECT_EQ(Totals(KirokuSummary{})[1].Value, "0もん（0%）");
    s.FirstRight = 3;  // 37.5 %
    // 37.5 goes up to 38, as in the chart's tips, so the same day never shows two different
    // figures.
    EXPECT_EQ(Totals(s)[1].Value, "3もん（38%）");
}

struct EveryCase {
    int days, max, every;
};
class Labels : public ::testing::TestWithParam<EveryCase> {};
TEST_P(Labels, FitTheAxis) { EXPECT_EQ(LabelEvery(GetParam().days, GetParam().max), GetParam().every); }
// The days are divided by the most labels that fit, rounded up: 31 days with room for 10 give 3.1,
// so every 4th is labelled. Rounding down to 3 would make 11 labels. No days or no room gives 1,
// which keeps the result usable as a step.
INSTANTIATE_TEST_SUITE_P(Axis, Labels,
                         ::testing::Values(EveryCase{7, 10, 1}, EveryCase{31, 10, 4}, EveryCase{700, 10, 70},
                                           EveryCase{0, 10, 1}, EveryCase{5, 0, 1}));

}  // namespace
}  // namespace pomurako
