/*
 * Follows the records from CSV text to what a teacher sees of a class: text is read into rows,
 * several files are merged, and the rows become a table that can be sorted, with notices about
 * what was left out. Row and T build the records, while the hand-written header and lines give the
 * reader input that the exporter would not produce. Other tests send rows through Csv and back
 * through ReadCsv, so writer and reader are held to each other. The last tests cover the names
 * under which the results are saved.
 */
#include "behaviour/class_view.h"
#include "behaviour/kiroku_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pomurako {
namespace {

// One problem's first judgement (or a later one when firstTry is false).
KirokuRow Row(std::string time, std::string child, std::string result, std::string mistake = "", bool firstTry = true,
              double seconds = 30)
{
    // The problem is fixed at 143 − 28 = 115. A result other than "right" enters 125, which is
    // what comes out when the tens are not reduced after borrowing.
    KirokuRow r;
    r.Time = std::move(time);
    r.Child = std::move(child);
    r.Kind = "sub";
    r.Upper = 143;
    r.Lower = 28;
    r.Answer = 115;
    // The parameter has to be read here, before the next line moves it away; from then on the
    // tests look at r.Result.
    r.Entered = result == "right" ? 115 : 125;
    r.Result = std::move(result);
    r.MarksRight = r.Result == "right";
    r.FirstTry = firstTry;
    r.Seconds = seconds;
    r.Mistake = std::move(mistake);
    // Column and note follow the mistake, so a row without one leaves all three fields empty. The
    // member is asked because the parameter has been moved from.
    r.Column = r.Mistake.empty() ? "" : "tens";
    r.Note = r.Mistake.empty() ? "" : "十のくらいを1へらしていません。";
    return r;
}

// Pads the minute but not the day, so the day must have two digits and the minute must stay below
// 60: T(16, 5) gives 2026-12-16T09:05:00+09:00. With a fixed width and offset, the order of the
// texts is the order of the times.
std::string T(int day, int minute) { return "2026-12-" + std::to_string(day) + "T09:" + (minute < 10 ? "0" : "") +
                                             std::to_string(minute) + ":00+09:00"; }

// The 14 column names ended by a bare line feed and without a byte-order mark, unlike the
// program's own export, so the reader is shown to accept both forms.
const std::string kHeaderLf = "time,child,kind,upper,lower,answer,entered,result,marks_right,first_try,seconds,"
                              "mistake,column,note\n";

struct ReadCase {
    const char* name;
    std::string text;
    std::size_t rows;
    std::vector<SkippedLine> skipped;
};

class ReadingCsv : public ::testing::TestWithParam<ReadCase> {};

// The skipped lines are compared as a whole list, so an extra entry, a wrong line number or a
// changed reason fails as well as a missing one.
TEST_P(ReadingCsv, TakesGoodRowsAndNamesEachBadLine)
{
    const ReadCase& c = GetParam();
    const ReadRows read = ReadCsv(c.text, "はな.csv");
    EXPECT_EQ(read.Rows.size(), c.rows);
    EXPECT_EQ(read.Skipped, c.skipped);
}

// One record on two lines of text. The comma and the line break inside the quotes belong to the
// note, and each doubled quote stands for one, so the note reads: 一つ, "二つ", a break, 三つ.
const std::string kGood = "2026-12-16T09:00:00+09:00,はな,sub,143,28,115,125,wrong,0,1,12.5,borrow-no-decrement,tens,"
                          "\"一つ, \"\"二つ\"\"\n三つ\"\n";
// The three empty fields at the end keep their commas; without them the row would fall short of 14
// fields.
const std::string kRight = "2026-12-16T09:01:00+09:00,はな,add,38,47,85,85,right,1,1,8.0,,,\n";

// A bad row costs just itself: after the bad date or the short row, the good row that follows is
// still taken. A wrong header refuses the whole file, even with a good row below it. Blank lines
// leave no entry, and 1e3 is not accepted as a number.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadingCsv,
    ::testing::Values(
        ReadCase{"lf_no_bom", kHeaderLf + kGood + kRight, 2, {}},
        ReadCase{"blank_lines_skipped_quietly", kHeaderLf + "\n" + kRight + "\n", 1, {}},
        ReadCase{"not_our_header", "time,child\n" + kRight, 0, {{"はな.csv", 1, "ぽむらこのきろくのCSVではありません（1行目の見出しがちがいます）"}}},
        ReadCase{"empty_file", "", 0, {{"はな.csv", 1, "からのファイルです"}}},
        // The quoted note spans lines 2 and 3; the short row is on line 4.
        ReadCase{"short_row_after_a_quoted_line_break", kHeaderLf + kGood + "2026-12-16T09:02:00+09:00,はな,add\n" + kRight,
                 2, {{"はな.csv", 4, "らんの数が 3 こです（14 こ のはず）"}}},
        ReadCase{"bad_kind", kHeaderLf + "2026-12-16T09:00:00+09:00,はな,mul,1,1,1,1,right,1,1,1.0,,,\n", 0,
                 {{"はな.csv", 2, "しゅるいが add でも sub でもありません"}}},
        ReadCase{"bad_date", kHeaderLf + "yesterday,はな,add,1,1,2,2,right,1,1,1.0,,,\n" + kRight, 1,
                 {{"はな.csv", 2, "日づけが読めません"}}},
        ReadCase{"bad_number", kHeaderLf + "2026-12-16T09:00:00+09:00,はな,add,1e3,1,2,2,right,1,1,1.0,,,\n", 0,
                 {{"はな.csv", 2, "もんだいの数が読めません"}}},
        ReadCase{"unclosed_quote", kHeaderLf + kRight + "2026-12-16T09:00:00+09:00,\"はな,add\n", 1,
                 {{"はな.csv", 3, "\" がとじていません"}}},
        ReadCase{"text_after_a_quote", kHeaderLf + "2026-12-16T09:00:00+09:00,\"は\"な,add,1,1,2,2,right,1,1,1.0,,,\n", 0,
                 {{"はな.csv", 2, "\" のあとに文字があります"}}},
        ReadCase{"seconds_with_a_decimal_comma", kHeaderLf + "2026-12-16T09:00:00+09:00,はな,add,1,1,2,2,right,1,1,\"12,5\",,,\n",
                 1, {}}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// Rows with the awkward contents a note can have must come back equal in each field after writing
// and reading.
TEST(ReadingCsv, ReadsBackTheExactExport)
{
    std::vector<KirokuRow> rows = {Row(T(15, 0), "はな", "wrong", "borrow-no-decrement"),
                                   Row(T(15, 1), "はな", "right", "", false, 41.5), Row(T(16, 0), "", "shown")};
    rows[1].Note = "a \"quoted\", note\r\nover two lines";
    rows[0].Note = "\t=cmd";  // a tab or a CR may start a formula too
    rows[2].Note = "\r\n@x";
    // Row has filled both values in, so they are emptied here: no value must come back as no
    // value, not as false or 0.
    rows[2].MarksRight.reset();
    rows[2].Entered.reset();
    const ReadRows read = ReadCsv(Csv(rows), "x.csv");  // byte-order mark and CRLF
    EXPECT_TRUE(read.Skipped.empty());
    EXPECT_EQ(read.Rows, rows);
    // The table above counts this row; here the value itself is checked, 12,5 being read as 12.5.
    const ReadRows comma = ReadCsv(kHeaderLf + "2026-12-16T09:00:00+09:00,はな,add,1,1,2,2,right,1,1,\"12,5\",,,\n", "y");
    ASSERT_EQ(comma.Rows.size(), 1u);
    EXPECT_DOUBLE_EQ(comma.Rows[0].Seconds, 12.5);
}

// A text a spreadsheet would run is written with one more leading quote,
// and read back as it was.
struct GuardCase {
    const char* text;
    const char* field;  // as it stands in the file
};
class FormulaGuard : public ::testing::TestWithParam<GuardCase> {};

// The text goes in twice, as the child near the start of the line and as the note at its end, so
// the guard is checked in both fields.
TEST_P(FormulaGuard, NoSpreadsheetRunsItAndItComesBackWhole)
{
    const GuardCase& c = GetParam();
    KirokuRow r = Row(T(16, 0), c.text, "wrong", "fact-slip");
    r.Note = c.text;
    const std::string line = CsvLine(r);
    // Cutting at ",sub," leaves the time and the child's field exactly as written. This works as
    // long as no case text contains ",sub," itself.
    EXPECT_EQ(line.substr(0, line.find(",sub,")), "2026-12-16T09:00:00+09:00," + std::string(c.field));
    EXPECT_TRUE(line.ends_with("," + std::string(c.field) + "\r\n"));
    const ReadRows back = ReadCsv(Csv({r}), "x.csv");
    ASSERT_EQ(back.Rows.size(), 1u) << (back.Skipped.empty() ? "" : back.Skipped[0].Reason);
    EXPECT_EQ(back.Rows[0].Child, c.text);
    EXPECT_EQ(back.Rows[0].Note, c.text);
}

// Reading takes one quote off again when a formula sign follows the leading quotes. That is why
// '=x must gain a quote too: written unchanged, it would come back as =x. A guarded field is also
// put in double quotes, with inner ones doubled, whereas a,b is wrapped for its comma alone.
INSTANTIATE_TEST_SUITE_P(Names, FormulaGuard,
                         ::testing::Values(GuardCase{"=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\""},
                                           GuardCase{"+81", "\"'+81\""}, GuardCase{"-1+2", "\"'-1+2\""},
                                           GuardCase{"@SUM(A1)", "\"'@SUM(A1)\""},
                                           GuardCase{"'=x", "\"''=x\""},     // already quoted by hand
                                           GuardCase{"''+y", "\"'''+y\""},
                                           GuardCase{"'はな", "'はな"},       // a quote alone runs nothing
                                           GuardCase{"は=な", "は=な"},
                                           GuardCase{"a,b", "\"a,b\""}));

// Four files go in: two that overlap, one with a broken line and one that could not be opened. The
// good rows must come out once each, in order of time.
TEST(MergingFiles, SharedRowsOnceBadLinesNamedTimeOrder)
{
    const std::vector<KirokuRow> hana = {Row(T(14, 0), "はな", "wrong", "borrow-no-decrement"),
                                         Row(T(14, 1), "はな", "right", "", false),
                                         Row(T(15, 0), "はな", "right"), Row(T(16, 0), "はな", "wrong", "fact-slip")};
    const std::vector<KirokuRow> taro = {Row(T(15, 5), "たろう", "right"), Row(T(16, 5), "たろう", "right")};
    // The tablet's file and the desktop's share はな's rows of the 14th.
    const std::string tablet = Csv({hana[0], hana[1], hana[2]});
    const std::string desktop = Csv({hana[0], hana[1], hana[3]});
    std::string withBadLine = Csv(taro);
    withBadLine.insert(withBadLine.find("\r\n") + 2, "2026-12-15,たろう,sub\r\n");  // line 2
    const MergedRows merged = MergeCsvFiles({{"tablet.csv", tablet, ""},
                                             {"desktop.csv", desktop, ""},
                                             {"taro.csv", withBadLine, ""},
                                             {"gone.csv", "", std::string(kClassUnreadable)}});
    // The desktop file's first two rows are already in the tablet's file; its third is new.
    EXPECT_EQ(merged.Repeated, 2);
    ASSERT_EQ(merged.Skipped.size(), 2u);
    EXPECT_EQ(merged.Skipped[0].File, "taro.csv");
    EXPECT_EQ(merged.Skipped[0].Line, 2);
    EXPECT_EQ(merged.Skipped[1], (SkippedLine{"gone.csv", 0, std::string(kClassUnreadable)}));
    // たろう's row of the 15th at 09:05 falls between はな's of the 15th and the 16th, so joining file
    // after file would not give this order.
    const std::vector<KirokuRow> want = {hana[0], hana[1], hana[2], taro[0], hana[3], taro[1]};
    EXPECT_EQ(merged.Rows, want);
    // Exported as one file with the same header, it reads back as itself.
    EXPECT_TRUE(Csv(merged.Rows).starts_with(CsvHeader()));
    // Giving the merged file twice repeats each of its rows and must change nothing in the result.
    EXPECT_EQ(MergeCsvFiles({{"all.csv", Csv(merged.Rows), ""}, {"again.csv", Csv(merged.Rows), ""}}).Rows, want);
    const std::vector<std::string> notice = ClassNotice(merged, 5);
    EXPECT_EQ(notice, (std::vector<std::string>{"ほかのファイルと同じ 2 行は、1回だけ数えました。",
                                                "「taro.csv」の 2 行目を読みとばしました（らんの数が 3 こです（14 こ のはず））。",
                                                "「gone.csv」を読めませんでした（ひらけないファイルです）。"}));
}

TEST(ClassNotice, NamesTheFirstSkippedLinesAndCountsTheRest)
{
    MergedRows merged;
    for (int line = 2; line < 12; ++line) merged.Skipped.push_back({"a.csv", line, "x"});
    const std::vector<std::string> notice = ClassNotice(merged, 3);
    ASSERT_EQ(notice.size(), 4u);
    EXPECT_EQ(notice[2], "「a.csv」の 4 行目を読みとばしました（x）。");
    EXPECT_EQ(notice[3], "ほかに 7 行を読みとばしました。");
}

// はな: 8 problems, 3 right at first (38 %), two kinds; たろう: 2 of 2;
// the default child: 3 problems, one kind shared with はな.
std::vector<KirokuRow> ClassRows()
{
    std::vector<KirokuRow> rows;
    // Minutes 0 to 2 are right, 3 to 5 a borrowing mistake, 6 and 7 a slip, at 60 seconds each.
    for (int i = 0; i < 8; ++i)
        rows.push_back(i < 3 ? Row(T(16, i), "はな", "right", "", true, 60)
                             : Row(T(16, i), "はな", "wrong", i < 6 ? "borrow-no-decrement" : "fact-slip", true, 60));
    rows.push_back(Row(T(16, 20), "はな", "right", "", false, 90));  // the last problem put right: its time counts
    rows.push_back(Row(T(16, 30), "たろう", "right", "", true, 600));
    rows.push_back(Row(T(16, 31), "たろう", "right", "", true, 600));
    for (int i = 0; i < 3; ++i) rows.push_back(Row(T(16, 40 + i), "", "wrong", "fact-slip", true, 10));
    rows.push_back(Row(T(16, 50), "", "wrong", "unanswered", true, 10));  // not a mistake to act on
    return rows;
}

// Checks the figures behind the table, the texts of its cells, the lists of children to help and
// the summary, all made from one set of rows.
TEST(ClassTable, ARowPerChildWithRoundedPercentAndKinds)
{
    const ClassTable t = MakeClassTable(ClassRows(), "2026-12-16");
    ASSERT_EQ(t.Rows.size(), 3u);
    EXPECT_EQ(t.Rows[0].Child, "");  // sorted by name
    const ClassRow& hana = t.Rows[2];
    EXPECT_EQ(hana.Child, "はな");
    EXPECT_EQ(hana.Problems, 8);
    EXPECT_EQ(hana.FirstRight, 3);
    EXPECT_EQ(hana.Percent, 38);  // 37.5 rounded half up
    // The retry's 90 seconds replace the 60 of the last problem's first try, giving 510 in place
    // of 480. The cell below rounds these 8.5 minutes to 9分.
    EXPECT_DOUBLE_EQ(hana.Seconds, 7 * 60 + 90);
    // The unanswered problem counts among the four, though it adds no kind of mistake to the
    // table.
    EXPECT_EQ(t.Rows[0].Problems, 4);
    EXPECT_EQ(t.Rows[0].Percent, 0);
    EXPECT_EQ(t.Rows[1].Percent, 100);
    // Only the kinds someone made, in the table's fixed order.
    ASSERT_EQ(t.Kinds.size(), 2u);
    EXPECT_EQ(ClassColumnLabel(t, kByFirstKind), "かりた位をへらさない");
    EXPECT_EQ(ClassColumnLabel(t, kByFirstKind + 1), "うっかりミス");
    // The counts of mistakes follow the four fixed columns in the order of the kinds. A count of
    // zero is left as an empty cell, as たろう's row shows.
    EXPECT_EQ(ClassCells(t, hana), (std::vector<std::string>{"はな", "8もん", "38%", "9分", "3", "2"}));
    EXPECT_EQ(ClassCells(t, t.Rows[1]), (std::vector<std::string>{"たろう", "2もん", "100%", "20分", "", ""}));
    ASSERT_EQ(t.Help.size(), 2u);
    EXPECT_EQ(t.Help[0].Children, std::vector<std::string>{"はな（3）"});
    EXPECT_EQ(t.Help[1].Children, (std::vector<std::string>{"（なまえなし）（3）", "はな（2）"}));  // a tie: by name
    EXPECT_EQ(t.Help[1].Title, MistakeTitle("fact-slip"));
    // The 14 problems are 8, 2 and 4, so はな's retry is not counted as another one. The number of
    // files is simply what the caller passes.
    EXPECT_EQ(ClassSummaryLine(t, 3), "3人・14もん（3このファイル）");
}

struct SortCase {
    int column;
    bool descending;
    std::vector<std::string> children;
};
class SortingTheClass : public ::testing::TestWithParam<SortCase> {};

// Equal figures fall back on the name from あ on, in either direction of the sort; just the name
// column itself turns the names round.
TEST_P(SortingTheClass, StableWithTiesByName)
{
    std::vector<KirokuRow> rows = ClassRows();
    // じろう ties たろう on every figure.
    rows.push_back(Row(T(16, 32), "じろう", "right", "", true, 600));
    rows.push_back(Row(T(16, 33), "じろう", "right", "", true, 600));
    ClassTable t = MakeClassTable(rows, "2026-12-16");
    SortClassTable(t, kByPercent, true);  // a sort before must not decide the ties
    SortClassTable(t, GetParam().column, GetParam().descending);
    std::vector<std::string> order;
    for (const ClassRow& r : t.Rows) order.push_back(r.Child);
    EXPECT_EQ(order, GetParam().children);
}

// By problems, はな has 8, the child without a name 4 and the other two 2 each, and じろう stands
// before たろう both ways. By time the figures are 1200 seconds for those two, 510 for はな and 40 for
// the nameless child.
INSTANTIATE_TEST_SUITE_P(
    Columns, SortingTheClass,
    ::testing::Values(SortCase{kByChild, false, {"", "じろう", "たろう", "はな"}},
                      SortCase{kByChild, true, {"はな", "たろう", "じろう", ""}},
                      SortCase{kByProblems, true, {"はな", "", "じろう", "たろう"}},
                      SortCase{kByProblems, false, {"じろう", "たろう", "", "はな"}},
                      SortCase{kByPercent, false, {"", "はな", "じろう", "たろう"}},
                      SortCase{kBySeconds, true, {"じろう", "たろう", "はな", ""}},
                      SortCase{kByFirstKind, true, {"はな", "", "じろう", "たろう"}},
                      SortCase{kByFirstKind + 1, true, {"", "はな", "じろう", "たろう"}},
                      SortCase{kByFirstKind + 2, true, {"", "じろう", "たろう", "はな"}}));  // no such column: names

TEST(SortingTheClass, AClickTurnsTheSortedColumnRound)
{
    ClassTable t = MakeClassTable(ClassRows(), "2026-12-16");
    // Works on one table throughout, so each expected pair depends on the clicks before it and the
    // order of the checks matters.
    const auto clicked = [&t](int column) {
        ClickClassColumn(t, column);
        return std::pair{t.SortColumn, t.Descending};
    };
    EXPECT_EQ(clicked(kByChild), std::pair(int{kByChild}, true));  // already by name: turned round
    EXPECT_EQ(clicked(kByPercent), std::pair(int{kByPercent}, true));  // a figure: the largest first
    EXPECT_EQ(clicked(kByPercent), std::pair(int{kByPercent}, false));
    // Coming back from another column starts the names in their own first direction; the
    // turned-round state of the first click is not remembered.
    EXPECT_EQ(clicked(kByChild), std::pair(int{kByChild}, false));  // a name: from あ
    EXPECT_EQ(t.Rows.front().Child, "");
}

struct NameCase {
    const char* child;
    const char* csv;
};
class SafeFileNames : public ::testing::TestWithParam<NameCase> {};

// The CSV name is given a full time and must keep its date part alone, while the PDF name is given
// just the date. Apart from the ending both must be the same.
TEST_P(SafeFileNames, CarryTheChildAndTheDate)
{
    const NameCase& c = GetParam();
    EXPECT_EQ(CsvFileName(c.child, "2026-12-17T09:00:00+09:00"), c.csv);
    std::string pdf = c.csv;
    pdf.replace(pdf.size() - 3, 3, "pdf");
    EXPECT_EQ(PdfFileName(c.child, "2026-12-17"), pdf);
}

// A forbidden character, a control character or a stray byte becomes one underscore; the control
// character of two bytes also gives just one. Spaces and dots at the ends are dropped, so "..."
// leaves nothing and gets the name used for a child without one.
INSTANTIATE_TEST_SUITE_P(
    Children, SafeFileNames,
    ::testing::Values(NameCase{"はな", "pomurako-kiroku-はな-2026-12-17.csv"},
                      NameCase{"", "pomurako-kiroku-2026-12-17.csv"},
                      NameCase{"a/b\\c:d*e?f\"g<h>i|j", "pomurako-kiroku-a_b_c_d_e_f_g_h_i_j-2026-12-17.csv"},
                      NameCase{"tab\there\x7f", "pomurako-kiroku-tab_here_-2026-12-17.csv"},
                      NameCase{"c1\xC2\x85", "pomurako-kiroku-c1_-2026-12-17.csv"},
                      NameCase{" ken. ", "pomurako-kiroku-ken-2026-12-17.csv"},
                      NameCase{"...", "pomurako-kiroku-2026-12-17.csv"},
                      NameCase{"bad\xFF", "pomurako-kiroku-bad_-2026-12-17.csv"},
                      NameCase{"=1+1", "pomurako-kiroku-=1+1-2026-12-17.csv"}));

TEST(SafeFileNames, ReservedDevicesAndLength)
{
    // A device name is matched in either case and also before an extension, and gets an underscore
    // in front. COM0 and longer words such as console are left as they are.
    EXPECT_EQ(SafeFileNamePart("CON", 50), "_CON");
    EXPECT_EQ(SafeFileNamePart("lpt1.txt", 50), "_lpt1.txt");
    EXPECT_EQ(SafeFileNamePart("COM0", 50), "COM0");
    EXPECT_EQ(SafeFileNamePart("console", 50), "console");
    // Whole characters only: あ is three bytes.
    EXPECT_EQ(SafeFileNamePart("あいう", 8), "あい");
    const std::string longest(40, 'x');
    std::string forty;
    for (int i = 0; i < 40; ++i) forty += "𠮷";  // four bytes each
    const std::string name = CsvFileName(forty, "2026-12-17");
    EXPECT_LE(name.size(), 143u);
    // Of the 160 bytes, 96 are kept, which is 24 whole characters. With 16 bytes before and 15
    // after, the name has 127.
    EXPECT_EQ(name, "pomurako-kiroku-" + forty.substr(0, 96) + "-2026-12-17.csv");
    // A child's name is used when the rows agree on it; rows of two children give an empty name,
    // so the file is not named after one of them.
    EXPECT_EQ(CsvFileChild({Row(T(16, 0), "はな", "right"), Row(T(16, 1), "はな", "right")}), "はな");
    EXPECT_EQ(CsvFileChild({Row(T(16, 0), "はな", "right"), Row(T(16, 1), "たろう", "right")}), "");
    EXPECT_EQ(ClassCsvFileName("2026-12-17"), "pomurako-kiroku-class-2026-12-17.csv");
}

}  // namespace
}  // namespace pomurako
