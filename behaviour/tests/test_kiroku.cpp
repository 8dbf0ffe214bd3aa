#include "behaviour/kiroku.h"
#include "behaviour/kiroku_summary.h"
#include "fake_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pomurako {
namespace {

using testing::Drill;

KirokuRow Row(std::string time, std::string result, bool first, double seconds = 10, std::string mistake = {})
{
    KirokuRow r;
    r.Time = std::move(time);
    r.Kind = "sub";
    r.Upper = 143;
    r.Lower = 28;
    r.Answer = 115;
    r.Entered = 125;
    r.Result = std::move(result);
    r.MarksRight = true;
    r.FirstTry = first;
    r.Seconds = seconds;
    r.Mistake = std::move(mistake);
    return r;
}

// A child's name, as the export writes it: quoted only where RFC 4180 needs it,
// or where a spreadsheet would take it for a formula.
struct NameCase {
    std::string name;
    std::string field;
};

class CsvName : public ::testing::TestWithParam<NameCase> {};

TEST_P(CsvName, QuotedWhereNeeded)
{
    KirokuRow r = Row("2026-12-16T09:00:00+09:00", "wrong", true);
    r.Child = GetParam().name;
    const std::string line = CsvLine(r);
    EXPECT_EQ(line.substr(0, line.find(",sub,")), "2026-12-16T09:00:00+09:00," + GetParam().field);
    EXPECT_TRUE(line.ends_with("\r\n"));
}

INSTANTIATE_TEST_SUITE_P(Names, CsvName,
                         ::testing::Values(NameCase{"たろう", "たろう"}, NameCase{"", ""},
                                           NameCase{"Sato, Hana", "\"Sato, Hana\""},
                                           NameCase{"say \"hi\"", "\"say \"\"hi\"\"\""},
                                           NameCase{"a\nb", "\"a\nb\""}, NameCase{"a\rb", "\"a\rb\""},
                                           NameCase{"=1+1", "\"'=1+1\""}, NameCase{"\"", "\"\"\"\""}));

TEST(Csv, HeaderAndEveryField)
{
    KirokuRow wrong = Row("2026-12-16T09:00:00+09:00", "wrong", true, 12.34, "borrow-no-decrement");
    wrong.Child = "はな";
    wrong.Column = "tens";
    wrong.MarksRight = false;
    wrong.Note = "十のくらいを1へらしていません。";
    KirokuRow shown = Row("2026-12-16T09:01:00+09:00", "shown", false, 3);
    shown.Entered.reset();
    shown.MarksRight.reset();
    const std::string csv = Csv({wrong, shown});
    EXPECT_EQ(csv,
              "\xEF\xBB\xBF"
              "time,child,kind,upper,lower,answer,entered,result,marks_right,first_try,seconds,mistake,column,note\r\n"
              "2026-12-16T09:00:00+09:00,はな,sub,143,28,115,125,wrong,0,1,12.3,borrow-no-decrement,tens,"
              "十のくらいを1へらしていません。\r\n"
              "2026-12-16T09:01:00+09:00,,sub,143,28,115,,shown,,0,3.0,,,\r\n");
}

// The drill hands each record the child, the local time and the seconds
// since the problem was posed; the row reads the numbers off the places.
TEST(Records, CarryChildTimeAndSeconds)
{
    Drill d;
    d.settings.start.child = "はな";
    d.practice.FormCreate();
    d.clock.seconds = 100;
    d.Pose(true, 1300, 522);
    d.EnterAnswer({-1, 8, 7, 8});
    d.clock.seconds = 112.5;
    d.clock.time = "2026-12-16T09:05:31+09:00";
    d.practice.Click(Control::SpeedButton1);
    d.clock.seconds = 130;
    d.practice.Click(Control::Button14);

    ASSERT_EQ(d.records.added.size(), 2u);
    const KirokuRow judged = MakeRow(d.records.added[0]);
    EXPECT_EQ(judged.Child, "はな");
    EXPECT_EQ(judged.Time, "2026-12-16T09:05:31+09:00");
    EXPECT_DOUBLE_EQ(judged.Seconds, 12.5);
    EXPECT_EQ(judged.Kind, "sub");
    EXPECT_EQ(judged.Upper, 1300);
    EXPECT_EQ(judged.Lower, 522);
    EXPECT_EQ(judged.Answer, 778);
    EXPECT_EQ(judged.Entered, 878);
    EXPECT_EQ(judged.Result, "wrong");
    EXPECT_TRUE(judged.FirstTry);
    EXPECT_EQ(judged.Mistake, "borrow-across-zero");
    EXPECT_FALSE(judged.Note.empty());

    const KirokuRow shown = MakeRow(d.records.added[1]);
    EXPECT_EQ(shown.Result, "shown");
    EXPECT_FALSE(shown.MarksRight.has_value());
    EXPECT_FALSE(shown.FirstTry);
    EXPECT_DOUBLE_EQ(shown.Seconds, 30);
}

TEST(Records, EmptySquaresEnterNothing)
{
    Drill d;
    d.Pose(false, 38, 47);
    d.practice.Click(Control::SpeedButton1);
    const KirokuRow r = MakeRow(d.records.added.at(0));
    EXPECT_FALSE(r.Entered.has_value());
    EXPECT_EQ(r.Mistake, "unanswered");
}

struct SpanCase {
    const char* today;
    Span span;
    const char* start;
};

class SpanStarts : public ::testing::TestWithParam<SpanCase> {};

TEST_P(SpanStarts, FromMondayOrTheFirst)
{
    EXPECT_EQ(SpanStart(GetParam().today, GetParam().span), GetParam().start);
}

INSTANTIATE_TEST_SUITE_P(Dates, SpanStarts,
                         ::testing::Values(SpanCase{"2026-12-16", Span::Week, "2026-12-14"},  // a Wednesday
                                           SpanCase{"2026-12-14", Span::Week, "2026-12-14"},  // a Monday
                                           SpanCase{"2026-12-20", Span::Week, "2026-12-14"},  // a Sunday
                                           SpanCase{"2027-01-01", Span::Week, "2026-12-28"},
                                           SpanCase{"2026-12-16", Span::Month, "2026-12-01"},
                                           SpanCase{"2028-02-29", Span::Month, "2028-02-01"},
                                           SpanCase{"2026-12-16", Span::All, ""},
                                           SpanCase{"garbage", Span::Week, ""}));

TEST(Summary, DaysProblemsFirstTriesTimeAndMistakes)
{
    const std::vector<KirokuRow> rows = {
        Row("2026-12-10T09:00:00+09:00", "wrong", true, 5, "carry-dropped"),  // last week: left out
        Row("2026-12-14T09:00:00+09:00", "right", true, 20),
        Row("2026-12-14T09:01:00+09:00", "wrong", true, 8, "borrow-no-decrement"),
        Row("2026-12-14T09:01:30+09:00", "wrong", false, 30, "borrow-no-decrement"),
        Row("2026-12-14T09:02:00+09:00", "right", false, 40),
        Row("2026-12-16T10:00:00+09:00", "wrong", true, 7, "fact-slip"),
        Row("2026-12-16T10:00:10+09:00", "shown", false, 15, "fact-slip"),  // a look is not a mistake
        Row("2026-12-16T10:01:00+09:00", "shown", true, 4, "unanswered"),
        Row("2026-12-16T10:02:00+09:00", "wrong", true, 9, "borrow-no-decrement"),
    };
    const KirokuSummary s = Summarise(rows, "2026-12-16", Span::Week);
    ASSERT_EQ(s.Days.size(), 3u);
    EXPECT_EQ(s.Days[0].Date, "2026-12-14");
    EXPECT_EQ(s.Days[0].Problems, 2);
    EXPECT_EQ(s.Days[0].Percent(), 50);
    EXPECT_DOUBLE_EQ(s.Days[0].Seconds, 20 + 40);
    EXPECT_EQ(s.Days[1].Problems, 0);
    EXPECT_EQ(s.Days[2].Problems, 3);
    EXPECT_EQ(s.Days[2].Percent(), 0);
    EXPECT_DOUBLE_EQ(s.Days[2].Seconds, 15 + 4 + 9);
    EXPECT_EQ(s.Problems, 5);
    EXPECT_EQ(s.FirstRight, 1);
    ASSERT_EQ(s.Mistakes.size(), 2u);
    EXPECT_EQ(s.Mistakes[0].Code, "borrow-no-decrement");
    EXPECT_EQ(s.Mistakes[0].Count, 3);
    EXPECT_EQ(s.Mistakes[0].Example.Time, "2026-12-16T10:02:00+09:00");
    EXPECT_FALSE(s.Mistakes[0].Title.empty());
    EXPECT_EQ(s.Mistakes[1].Code, "fact-slip");

    const KirokuSummary all = Summarise(rows, "2026-12-16", Span::All);
    EXPECT_EQ(all.Days.size(), 3u);  // only days with records
    EXPECT_EQ(all.Problems, 6);
}

TEST(Summary, EmptyStore)
{
    const KirokuSummary s = Summarise({}, "2026-12-16", Span::Month);
    EXPECT_EQ(s.Days.size(), 16u);
    EXPECT_EQ(s.Problems, 0);
    EXPECT_TRUE(s.Mistakes.empty());
}

}  // namespace
}  // namespace pomurako
