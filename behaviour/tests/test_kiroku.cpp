/*
 * Checks how one practice record becomes a row, a CSV line and a summary over a span of days. Most
 * cases build rows with Row, which fills in one fixed subtraction, and vary the time, result,
 * first-try flag, seconds and mistake. The Records cases drive a Drill through its clicks instead
 * and convert what it stored with MakeRow. Today is passed to Summarise as text, so no figure
 * depends on the real date. A row marked as a first try counts as a new problem, and later rows
 * with the same numbers belong to it.
 */
#include "behaviour/kiroku.h"
#include "behaviour/kiroku_summary.h"
#include "fake_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace pomurako {
namespace {

using testing::Drill;

// The sum is fixed at 143 - 28 = 115, answered 125, which is what comes out when the borrowed-from
// 4 is not lowered to 3. Since the numbers are the same in each row, only the first-try flag
// separates one problem from the next; a test that needs a different sum must change Upper itself.
// Child, Column and Note keep their defaults.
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
    // The expected text of the child field as it stands in the line, with any quotes and doubled
    // quotes included.
    std::string field;
};

class CsvName : public ::testing::TestWithParam<NameCase> {};

TEST_P(CsvName, QuotedWhereNeeded)
{
    KirokuRow r = Row("2026-12-16T09:00:00+09:00", "wrong", true);
    r.Child = GetParam().name;
    const std::string line = CsvLine(r);
    // Kind comes right after the child, so cutting at ",sub," leaves exactly the time and the
    // child field. This holds as long as no name in the cases contains that text itself.
    EXPECT_EQ(line.substr(0, line.find(",sub,")), "2026-12-16T09:00:00+09:00," + GetParam().field);
    // CsvLine ends its own record with CR LF, so lines can be joined without a separator.
    EXPECT_TRUE(line.ends_with("\r\n"));
}

// A comma, a quote, a line feed or a carriage return each force quotes, and a quote inside is
// doubled, so a lone quote becomes four: one opening, two for itself, one closing. The name "=1+1"
// also gets an apostrophe in front, which makes a spreadsheet read it as text. An empty name stays
// an empty field without quotes.
INSTANTIATE_TEST_SUITE_P(Names, CsvName,
                         ::testing::Values(NameCase{"たろう", "たろう"}, NameCase{"", ""},
                                           NameCase{"Sato, Hana", "\"Sato, Hana\""},
                                           NameCase{"say \"hi\"", "\"say \"\"hi\"\"\""},
                                           NameCase{"a\nb", "\"a\nb\""}, NameCase{"a\rb", "\"a\rb\""},
                                           NameCase{"=1+1", "\"'=1+1\""}, NameCase{"\"", "\"\"\"\""}));

TEST(Csv, HeaderAndEveryField)
{
    // The 12.34 seconds here come out as 12.3 and the 3 below as 3.0, so the column has one
    // decimal throughout.
    KirokuRow wrong = Row("2026-12-16T09:00:00+09:00", "wrong", true, 12.34, "borrow-no-decrement");
    wrong.Child = "はな";
    wrong.Column = "tens";
    wrong.MarksRight = false;
    wrong.Note = "十のくらいを1へらしていません。";
    KirokuRow shown = Row("2026-12-16T09:01:00+09:00", "shown", false, 3);
    // A value that is absent must give an empty field. A 0 would read as an entered zero or as
    // marks judged wrong.
    shown.Entered.reset();
    shown.MarksRight.reset();
    const std::string csv = Csv({wrong, shown});
    // The three bytes in front are the UTF-8 byte order mark, by which spreadsheets recognise the
    // encoding of the Japanese text. Flags are written as 1 and 0. The whole text is compared, so
    // a new or moved column has to be changed here as well.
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
    // The problem is posed at 100, judged at 112.5 and shown at 130. Both records count from the
    // posing, which gives 12.5 and 30, not 17.5 for the second.
    d.clock.seconds = 100;
    d.Pose(true, 1300, 522);
    // One entry for each square from the left, with -1 for a square left empty, so this enters
    // 878. The right answer is 778: the hundreds were not lowered after the borrow went across the
    // zero in the tens, so 13 - 5 = 8 was written where 12 - 5 = 7 belongs.
    d.EnterAnswer({-1, 8, 7, 8});
    d.clock.seconds = 112.5;
    d.clock.time = "2026-12-16T09:05:31+09:00";
    // This click judges the entered answer and makes the first record; the Button14 click below
    // makes the second, with the result "shown".
    d.practice.Click(Control::SpeedButton1);
    d.clock.seconds = 130;
    d.practice.Click(Control::Button14);

    // The cases below index into the records, so a wrong count has to stop the test here.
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
    // Showing the answer judges no marks, so the flag is absent and not false. It isn't a first
    // try either, because the judged attempt came before it.
    EXPECT_FALSE(shown.MarksRight.has_value());
    EXPECT_FALSE(shown.FirstTry);
    EXPECT_DOUBLE_EQ(shown.Seconds, 30);
}

// Judging with nothing filled in must leave Entered without a value. A 0 would look like a real
// answer and would be sorted under some other mistake than "unanswered".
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
    // The expected first day of the span, or empty where there is none.
    const char* start;
};

class SpanStarts : public ::testing::TestWithParam<SpanCase> {};

TEST_P(SpanStarts, FromMondayOrTheFirst)
{
    EXPECT_EQ(SpanStart(GetParam().today, GetParam().span), GetParam().start);
}

// Weeks begin on Monday, so Sunday the 20th still belongs to the 14th. Four weeks means this week
// and the three before it: from Monday Dec 14 back 21 days is Nov 23. Terms begin on April 1,
// September 1 and January 1, and each of those days already belongs to the new term. Span::All has
// no start of its own and gives an empty text, as does a date that cannot be read.
INSTANTIATE_TEST_SUITE_P(Dates, SpanStarts,
                         ::testing::Values(SpanCase{"2026-12-16", Span::Week, "2026-12-14"},  // a Wednesday
                                           SpanCase{"2026-12-14", Span::Week, "2026-12-14"},  // a Monday
                                           SpanCase{"2026-12-20", Span::Week, "2026-12-14"},  // a Sunday
                                           SpanCase{"2027-01-01", Span::Week, "2026-12-28"},
                                           SpanCase{"2026-12-16", Span::FourWeeks, "2026-11-23"},
                                           SpanCase{"2027-01-03", Span::FourWeeks, "2026-12-07"},
                                           SpanCase{"2026-12-16", Span::Term, "2026-09-01"},
                                           SpanCase{"2026-09-01", Span::Term, "2026-09-01"},
                                           SpanCase{"2026-08-31", Span::Term, "2026-04-01"},
                                           SpanCase{"2027-03-31", Span::Term, "2027-01-01"},
                                           SpanCase{"2027-04-01", Span::Term, "2027-04-01"},
                                           SpanCase{"2026-12-16", Span::All, ""},
                                           SpanCase{"garbage", Span::Week, ""}));

TEST(Summary, DaysProblemsFirstTriesTimeAndMistakes)
{
    // Inside the week these rows make five problems, one for each row with the first-try flag: two
    // on the 14th and three on the 16th. The rows without the flag are further attempts at the
    // problem before them.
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
    EXPECT_EQ(s.From, "2026-12-14");
    EXPECT_EQ(s.To, "2026-12-16");
    EXPECT_EQ(s.Days[0].Date, "2026-12-14");
    EXPECT_EQ(s.Days[0].Problems, 2);
    // One of the two problems was right at the first try. The other one was solved in the end, but
    // a right retry does not raise the figure.
    EXPECT_EQ(s.Days[0].Percent(), 50);
    // Each row's seconds run from the posing of its problem, so attempts at 8, 30 and 40 seconds
    // took 40 in all, not 78. Adding up the rows would count the same time several times over.
    EXPECT_DOUBLE_EQ(s.Days[0].Seconds, 20 + 40);
    // The 15th has no rows but keeps its place in Days, so that the index of a day is its distance
    // from From.
    EXPECT_EQ(s.Days[1].Problems, 0);
    EXPECT_EQ(s.Days[2].Problems, 3);
    EXPECT_EQ(s.Days[2].Percent(), 0);
    EXPECT_DOUBLE_EQ(s.Days[2].Seconds, 15 + 4 + 9);
    EXPECT_EQ(s.Problems, 5);
    EXPECT_EQ(s.FirstRight, 1);
    ASSERT_EQ(s.Weeks.size(), 1u);
    EXPECT_EQ(s.Weeks[0].Problems, 5);
    EXPECT_FALSE(s.Weekly);
    // Two kinds are left: "carry-dropped" lies before the span, and "unanswered" is not listed as
    // a mistake although its row counts as a problem.
    ASSERT_EQ(s.Mistakes.size(), 2u);
    EXPECT_EQ(s.Mistakes[0].Code, "borrow-no-decrement");
    // Wrong retries count too: two on the 14th, for the same problem, and one on the 16th.
    EXPECT_EQ(s.Mistakes[0].Count, 3);
    EXPECT_EQ(s.Mistakes[0].PerWeek, std::vector<int>{3});
    // The example is the newest row of its kind.
    EXPECT_EQ(s.Mistakes[0].Example.Time, "2026-12-16T10:02:00+09:00");
    EXPECT_FALSE(s.Mistakes[0].Title.empty());
    EXPECT_EQ(s.Mistakes[1].Code, "fact-slip");
}

// ぜんぶ places every day from the first record on the calendar: weeks
// without practice stay as empty days, and a long span is drawn by weeks.
TEST(Summary, AllKeepsTheGapsOfTheCalendar)
{
    const std::vector<KirokuRow> rows = {
        Row("2026-11-02T09:00:00+09:00", "right", true),
        Row("2026-11-03T09:00:00+09:00", "wrong", true, 10, "fact-slip"),
        Row("2026-12-16T09:00:00+09:00", "wrong", true, 10, "fact-slip"),
    };
    const KirokuSummary s = Summarise(rows, "2026-12-16", Span::All);
    EXPECT_EQ(s.From, "2026-11-02");
    // 29 days in November and 16 in December.
    EXPECT_EQ(s.Days.size(), 45u);  // Nov 2 to Dec 16
    EXPECT_TRUE(s.Weekly);
    ASSERT_EQ(s.Weeks.size(), 7u);  // the Mondays Nov 2 .. Dec 14
    EXPECT_EQ(s.Weeks[0].Problems, 2);
    for (std::size_t w = 1; w < 6; ++w) EXPECT_EQ(s.Weeks[w].Problems, 0) << w;
    EXPECT_EQ(s.Weeks[6].Problems, 1);
    // The addresses are compared because Bars must hand out the Weeks list itself when Weekly is
    // set. Equal contents would not prove which list was chosen.
    EXPECT_EQ(&s.Bars(), &s.Weeks);
    ASSERT_EQ(s.Mistakes.size(), 1u);
    // One entry for each week, zeros included, in step with Weeks. The first is 1 although that
    // week had two problems, since the one on Nov 2 was right.
    EXPECT_EQ(s.Mistakes[0].PerWeek, (std::vector<int>{1, 0, 0, 0, 0, 0, 1}));

    const KirokuSummary four = Summarise(rows, "2026-12-16", Span::FourWeeks);
    // The span ends today and not at the end of the week, so there are 8 days in November and 16
    // in December instead of 28.
    EXPECT_EQ(four.Days.size(), 24u);  // Nov 23 to Dec 16
    EXPECT_FALSE(four.Weekly);
    EXPECT_EQ(four.Weeks.size(), 4u);
    EXPECT_EQ(four.Problems, 1);
}

// Weeks run Monday to Sunday across the new year; the week of Dec 28 holds Jan 1-3.
TEST(Summary, WeeksAcrossTheYearsEnd)
{
    struct Case {
        const char* date;
        // Index into Weeks of the week that must hold the date.
        std::size_t week;
    };
    const Case cases[] = {{"2026-12-27", 0}, {"2026-12-28", 1}, {"2027-01-01", 1}, {"2027-01-03", 1},
                          {"2027-01-04", 2}, {"2027-01-10", 2}};
    std::vector<KirokuRow> rows;
    // All rows have the same numbers, but each is a first try, so they count as six separate
    // problems.
    for (const Case& c : cases) rows.push_back(Row(std::string(c.date) + "T09:00:00+09:00", "right", true));
    const KirokuSummary s = Summarise(rows, "2027-01-10", Span::All);
    ASSERT_EQ(s.Weeks.size(), 3u);
    // The first record falls on a Sunday, so its week is dated by the Monday six days earlier,
    // before any record exists.
    EXPECT_EQ(s.Weeks[0].Date, "2026-12-21");
    EXPECT_EQ(s.Weeks[1].Date, "2026-12-28");
    EXPECT_EQ(s.Weeks[2].Date, "2027-01-04");
    std::vector<int> want(3, 0);
    // Comes to 1, 3 and 2 problems for the three weeks.
    for (const Case& c : cases) ++want[c.week];
    for (std::size_t w = 0; w < 3; ++w) EXPECT_EQ(s.Weeks[w].Problems, want[w]) << s.Weeks[w].Date;
    EXPECT_EQ(WeekStart("2027-01-03"), "2026-12-28");
    EXPECT_EQ(WeekStart("nothing"), "");
}

// A row dated after today (a clock set ahead) counts as today's, in the
// spans that hold today, and widens nothing.
TEST(Summary, FutureRowsCountAsToday)
{
    const std::vector<KirokuRow> rows = {
        Row("2026-12-15T09:00:00+09:00", "right", true),
        Row("2027-03-01T09:00:00+09:00", "wrong", true, 10, "fact-slip"),
    };
    for (Span span : {Span::Week, Span::FourWeeks, Span::Term, Span::All}) {
        const KirokuSummary s = Summarise(rows, "2026-12-16", span);
        EXPECT_EQ(s.Problems, 2) << static_cast<int>(span);
        EXPECT_EQ(s.To, "2026-12-16");
        // Today's single problem is the row from March. The one from the 15th stays on its own
        // day.
        EXPECT_EQ(s.Days.back().Problems, 1);
        ASSERT_EQ(s.Mistakes.size(), 1u);
        EXPECT_EQ(s.Mistakes[0].PerWeek.back(), 1);
    }
}

// The clock set back an hour between a first try and its retry: the
// rows, in time order, have the retry first. Time still counts in full.
TEST(Summary, ClockSetBackLosesNoTime)
{
    // Both attempts belong to a problem posed at 10:00:00. The first came after 30 seconds, the
    // retry after 90, at 10:01:30 by the old clock and 09:01:30 by the one set back.
    KirokuRow first = Row("2026-12-16T10:00:30+09:00", "wrong", true, 30, "fact-slip");
    KirokuRow retry = Row("2026-12-16T09:01:30+09:00", "right", false, 90);
    KirokuRow other = Row("2026-12-16T09:30:00+09:00", "right", true, 20);
    // A different upper number makes this another problem, which lies between the two halves of
    // the first one in time order.
    other.Upper = 500;
    const KirokuSummary s = Summarise({retry, other, first}, "2026-12-16", Span::Week);
    EXPECT_EQ(s.Problems, 2);
    // The retry's 90 already holds the 30 of the first try. Taking the last row by time would give
    // 30, and adding both would give 120.
    EXPECT_DOUBLE_EQ(s.Seconds, 90 + 20);

    // The same numbers posed again later: each retry stays with its own problem.
    KirokuRow again = Row("2026-12-16T11:00:00+09:00", "wrong", true, 5);
    KirokuRow againRetry = Row("2026-12-16T11:00:20+09:00", "right", false, 25);
    // Two problems with equal numbers: 30 and 90 seconds belong to the earlier one, 5 and 25 to
    // the later. Grouping by the numbers alone would merge them and lose the 25.
    const KirokuSummary twice = Summarise({retry, first, again, againRetry}, "2026-12-16", Span::Week);
    EXPECT_DOUBLE_EQ(twice.Seconds, 90 + 25);
}

TEST(Summary, EveryKindMostFrequentFirstTiesByTitle)
{
    const char* codes[] = {"unknown", "carry-dropped", "fact-slip", "borrow-no-decrement", "smaller-from-larger",
                           "borrow-across-zero", "fact-slip"};
    std::vector<KirokuRow> rows;
    for (const char* code : codes) rows.push_back(Row("2026-12-16T09:00:00+09:00", "wrong", true, 10, code));
    const KirokuSummary s = Summarise(rows, "2026-12-16", Span::Week);
    std::vector<std::string> order;
    for (const MistakeFigures& m : s.Mistakes) order.push_back(m.Code);
    // fact-slip twice; the rest once each, by their Japanese titles' order.
    std::vector<std::pair<std::string, std::string>> once;
    // The titles are fetched and not written out here, so rewording one cannot break the test as
    // long as the list is still sorted by title.
    for (const char* code : {"unknown", "carry-dropped", "borrow-no-decrement", "smaller-from-larger",
                             "borrow-across-zero"})
        once.emplace_back(MistakeTitle(code), code);
    // Pairs compare by title first, byte by byte, and by code only if two titles are equal.
    std::sort(once.begin(), once.end());
    std::vector<std::string> want = {"fact-slip"};
    for (const auto& [title, code] : once) want.push_back(code);
    EXPECT_EQ(order, want);
}

struct PercentCase {
    int part, whole, percent;
};
class Percents : public ::testing::TestWithParam<PercentCase> {};
TEST_P(Percents, RoundedHalfUp)
{
    EXPECT_EQ(RoundedPercent(GetParam().part, GetParam().whole), GetParam().percent);
}
// Exact halves go up: 3 of 8 is 37.5 and gives 38, and 1 of 200 is 0.5 and gives 1, while 1 of 201
// falls just below and gives 0. Nothing out of nothing is 0 and must not divide by zero.
INSTANTIATE_TEST_SUITE_P(Figures, Percents,
                         ::testing::Values(PercentCase{3, 8, 38}, PercentCase{1, 3, 33}, PercentCase{2, 3, 67},
                                           PercentCase{1, 200, 1}, PercentCase{1, 201, 0}, PercentCase{0, 0, 0},
                                           PercentCase{5, 5, 100}));

// A right answer with a working mark wrong: missing where one belongs, or
// extra where none does (the records call both marks-missing).
struct MarkCase {
    const char* kind;
    std::int32_t upper, lower;
    // The place whose small mark was judged wrong.
    const char* column;
    const char* viewKind;
};
class MarkKinds : public ::testing::TestWithParam<MarkCase> {};
TEST_P(MarkKinds, ExtraOrMissing)
{
    KirokuRow r = Row("2026-12-16T09:00:00+09:00", "right", true, 10, "marks-missing");
    r.Kind = GetParam().kind;
    r.Upper = GetParam().upper;
    r.Lower = GetParam().lower;
    r.Column = GetParam().column;
    // The stored mistake is the same in all cases, so ViewKind has to work out from the numbers
    // whether a mark belongs over that column.
    EXPECT_EQ(ViewKind(r), GetParam().viewKind);
}
// A mark belongs over a column if the place to its right carries or borrows. In 108 + 47 the ones
// carry into the tens, but 0 + 4 + 1 stays below ten, so a mark over the hundreds is extra. In 503
// - 128 the 5 becomes 4, so its mark is missing. With no column named, the stored kind is kept.
INSTANTIATE_TEST_SUITE_P(Marks, MarkKinds,
                         ::testing::Values(MarkCase{"add", 38, 47, "tens", "marks-missing"},  // the carried 1
                                           MarkCase{"add", 32, 41, "tens", "marks-extra"},    // 1 carried from 2+1
                                           MarkCase{"add", 108, 47, "hundreds", "marks-extra"},
                                           MarkCase{"add", 158, 47, "tens", "marks-missing"},
                                           MarkCase{"sub", 52, 28, "tens", "marks-missing"},   // 5 becomes 4
                                           MarkCase{"sub", 58, 23, "tens", "marks-extra"},
                                           MarkCase{"sub", 503, 128, "hundreds", "marks-missing"},
                                           MarkCase{"add", 38, 47, "", "marks-missing"}));

TEST(Summary, EmptyStore)
{
    const KirokuSummary s = Summarise({}, "2026-12-16", Span::FourWeeks);
    EXPECT_EQ(s.Days.size(), 24u);
    EXPECT_EQ(s.Problems, 0);
    EXPECT_TRUE(s.Mistakes.empty());
    // With no first record to start from, the span shrinks to today alone and is never without a
    // day.
    EXPECT_EQ(Summarise({}, "2026-12-16", Span::All).Days.size(), 1u);
}

}  // namespace
}  // namespace pomurako
