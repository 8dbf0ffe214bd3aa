// The rules of the きろく view: its texts, the chart's layout (axes, bars,
// dots, labels), each mistake kind's weekly trend, the file names it
// suggests and how an example is laid out as a column sum. The Qt window
// and the page only draw what these give.
#pragma once

#include "behaviour/kiroku_summary.h"

#include <string>
#include <string_view>
#include <vector>

namespace pomurako {

inline constexpr std::string_view kKirokuTitle = "ぽむらこ きろく";
inline constexpr std::string_view kNoRecords = "まだきろくがありません。";
inline constexpr std::string_view kNoRecordsInSpan = "このきかんのきろくはありません。";
inline constexpr std::string_view kChildrenHeading = "こども";
inline constexpr std::string_view kMistakesHeading = "まちがいのしゅるい";
inline constexpr std::string_view kRightAnswer = "正しい答え";
inline constexpr std::string_view kChildAnswer = "書いた答え";
inline constexpr std::string_view kNoMistakes = "まちがいはありません。";
inline constexpr std::string_view kBarsLegend = "ときたもんだい（もん）";
inline constexpr std::string_view kLineLegend = "1回目で正かい（%）";
inline constexpr std::string_view kExportButton = "CSVに書き出す";
inline constexpr std::string_view kPdfButton = "PDFで保存";
inline constexpr std::string_view kPrintButton = "いんさつ";
inline constexpr std::string_view kDeleteButton = "この子のきろくをけす";
inline constexpr std::string_view kDeleteYes = "けす";
inline constexpr std::string_view kDeleteNo = "やめる";

// 今週, 4週間, 今学期, ぜんぶ; the spans in the order the view offers them.
std::string SpanLabel(Span span);
inline constexpr Span kSpans[] = {Span::Week, Span::FourWeeks, Span::Term, Span::All};

// A day under a bar: "12/16(水)" in this week's span, "12/16" otherwise.
std::string DayLabel(std::string_view date, Span span);
// A week under a bar, by its Monday: "12/14".
std::string WeekLabel(std::string_view monday);
// A week in full: "12/14〜12/20".
std::string WeekRange(std::string_view monday);
// Every how many bars a label fits when at most maxLabels do; at least 1.
int LabelEvery(int bars, int maxLabels);
// The top of the problems axis: the smallest of 5, 10, 20, 50, 100, 200, ...
// at or above the bar with the most problems; always five steps to it.
int ChartTop(int mostProblems);

// The chart as the shells draw it. Positions are in chart units: across,
// 0 is the plot's left edge and 1 its right; up, 0 is its bottom and 1 its top.
struct ChartTick {
    double Up = 0;
    std::string Text;
    bool operator==(const ChartTick&) const = default;
};
struct ChartBar {
    double Centre = 0;  // across
    double Width = 0;   // across
    double Height = 0;  // up; 0 for a day or week without problems
    bool Dot = false;   // a first-try percent to show (there were problems)
    double DotUp = 0;   // up
    std::string Label;  // written under the bar; "" where labels are skipped
    std::string Tip;    // the bar in words
    bool operator==(const ChartBar&) const = default;
};
struct ChartLayout {
    std::vector<ChartTick> Problems;  // left axis: 0 to the top in five steps
    std::vector<ChartTick> Percent;   // right axis: 0% to 100% on the same lines
    std::vector<ChartBar> Bars;       // oldest first
    std::string Unit;                 // what a bar is: "1日ごと" or "1週ごと"
    std::string Empty;                // written over the plot when nothing was done; else ""
};
// maxLabels: how many labels fit under the plot, as the shell measures them.
ChartLayout LayOutChart(const KirokuSummary& s, Span span, int maxLabels);

// A mistake kind's count in each week of the span, as mini bars.
struct TrendLayout {
    std::vector<int> Counts;       // oldest week first
    std::vector<double> Heights;   // up, 0..1; the busiest week is 1
    std::string First, Last;       // the first and the last week: "12/14〜"
    std::string Words;             // "週ごと: 3・1・0" for a reader and the report
};
TrendLayout LayOutTrend(const KirokuSummary& s, const MistakeFigures& m);

// "12分"; "1分未満" for a little time, "0分" for none.
std::string MinutesText(double seconds);
// The totals beside the chart: what each is, and its figure.
struct Total {
    std::string Label;
    std::string Value;
    bool operator==(const Total&) const = default;
};
std::vector<Total> Totals(const KirokuSummary& s);
// "5回".
std::string CountText(int count);
// The start options a problem was posed under, as the views show them under
// its example ("" when it was posed with none).
std::string SettingsText(const KirokuRow& row);

// The question before a child's records are deleted.
std::string DeleteQuestion(std::string_view child);
std::string DeletedLine(std::string_view child);
inline constexpr std::string_view kDeleteFailed = "きろくをけすことができませんでした。";

// The names the save dialogs suggest: pomurako-kiroku-はな-2026-12-17.csv,
// without a name for the default child (and for a CSV of several children).
std::string CsvFileName(std::string_view child, std::string_view today);
std::string PdfFileName(std::string_view child, std::string_view today);
// The child whose name a CSV of these rows carries: theirs when every row is
// one child's, else the default child.
std::string CsvFileChild(const std::vector<KirokuRow>& rows);
// A text made safe as part of a file name on every file system: no / \ : * ?
// " < > | nor control characters (each becomes _), invalid UTF-8 replaced,
// no space or dot at either end, no reserved Windows device name (CON, COM1,
// ...), at most maxBytes bytes of whole characters.
std::string SafeFileNamePart(std::string_view text, std::size_t maxBytes);
std::string SavedLine(std::string_view path);
inline constexpr std::string_view kSaveFailed =
    "ファイルに書きこめませんでした。べつの場所をえらんで、もういちどためしてください。";
inline constexpr std::string_view kPrintFailed = "いんさつできませんでした。";

// The report's heading: the child and the span with its dates; first: the
// first day of ぜんぶ (the summary's From), "" when unknown.
std::string ReportHeading(std::string_view child, Span span, std::string_view today, std::string_view first = {});

// A problem as written on paper: each number right-aligned in the same
// digit columns, the operator beside the lower number, the small mark
// squares above. Columns count from the left.
struct ColumnSum {
    int Columns = 0;          // digit columns
    std::string Upper;        // Columns characters, spaces on the left
    std::string Lower;
    std::string Entered;      // what the child wrote; all spaces when nothing was entered
    std::string Right;        // the right answer
    std::string Operator;     // "+" or "−"
    // The right working: the small mark over each column ('1' to '9', or
    // ' ' where there is none) and, in a subtraction, the upper digits struck.
    std::string Marks;
    std::vector<bool> Struck;
    // The child's marks as far as the record knows them: the right ones
    // when it says the marks were right; else only where a square was
    // wanted, empty, and the mistake's column.
    bool ChildMarksKnown = false;
    int Marked = -1;          // the mistake's column; -1 for none
    bool MarkedIsMark = false;  // the mistake is in the small square of that column, not the answer
    bool ExtraMark = false;     // ... a mark where none belongs
};
ColumnSum ColumnSumOf(const KirokuRow& row);

}  // namespace pomurako
