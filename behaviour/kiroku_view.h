// The rules of the きろく view: its texts, the chart's scale, the file names
// it suggests and how an example is laid out as a column sum. The Qt window
// only draws what these give.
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
inline constexpr std::string_view kMistakesHeading = "よくあるまちがい";
inline constexpr std::string_view kNoMistakes = "まちがいはありません。";
inline constexpr std::string_view kBarsLegend = "ときたもんだい（もん）";
inline constexpr std::string_view kLineLegend = "1回目で正かい（%）";
inline constexpr std::string_view kExportButton = "CSVに書き出す";
inline constexpr std::string_view kPdfButton = "PDFで保存";
inline constexpr std::string_view kPrintButton = "いんさつ";
inline constexpr std::string_view kDeleteButton = "この子のきろくをけす";
inline constexpr std::string_view kDeleteYes = "けす";
inline constexpr std::string_view kDeleteNo = "やめる";

// 今週, 今月, ぜんぶ; the spans in the order the view offers them.
std::string SpanLabel(Span span);
inline constexpr Span kSpans[] = {Span::Week, Span::Month, Span::All};

// A date under a bar: "12/16(水)" in a week, "16" in a month, "12/16" otherwise.
std::string DayLabel(std::string_view date, Span span);
// Every how many days a label fits when at most maxLabels do; at least 1.
int LabelEvery(int days, int maxLabels);
// The top of the problems axis: the smallest of 5, 10, 20, 50, 100, 200, ...
// at or above the day with the most problems; always five steps to it.
int ChartTop(int mostProblems);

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

// The report's heading: the child and the span with its dates.
std::string ReportHeading(std::string_view child, Span span, std::string_view today);

// A problem as written on paper: each number right-aligned in the same
// digit columns, the operator beside the lower number.
struct ColumnSum {
    int Columns = 0;          // digit columns
    std::string Upper;        // Columns characters, spaces on the left
    std::string Lower;
    std::string Entered;      // all spaces when nothing was entered
    std::string Operator;     // "+" or "−"
    int Marked = -1;          // the mistake's column counted from the left; -1 for none
};
ColumnSum ColumnSumOf(const KirokuRow& row);

}  // namespace pomurako
