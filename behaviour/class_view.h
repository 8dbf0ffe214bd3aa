// The class: the CSV files a teacher collects from each child's device,
// read back as rows (data only), merged without counting a row twice, and
// the table both shells draw: a row per child, sortable by any column, and
// for each mistake kind the children who need help with it.
#pragma once

#include "behaviour/kiroku.h"

#include <string>
#include <string_view>
#include <vector>

namespace pomurako {

// A line of a file that was not taken, and why (plain Japanese).
struct SkippedLine {
    std::string File;
    int Line = 0;  // 1 is the header (a quoted line break makes a row span lines); 0: the whole file
    std::string Reason;
    bool operator==(const SkippedLine&) const = default;
};

struct CsvFile {
    std::string Name;  // as the teacher knows it, e.g. はな.csv
    std::string Text;  // the file's bytes
    std::string Problem;  // why it could not be read (kClassUnreadable, ...); "" when it was
};

struct ReadRows {
    std::vector<KirokuRow> Rows;
    std::vector<SkippedLine> Skipped;
};

// One export read back: the header must be exactly the export's (a
// byte-order mark or not, CRLF or LF line ends); each row must have every
// field in its place, or it is skipped and named. Reverses the export's
// formula guard, so a name keeps every character it had.
ReadRows ReadCsv(std::string_view text, std::string_view file);

// Several files, in the order given: a row equal in every field to one
// already read is taken once. Rows come out in time order.
struct MergedRows {
    std::vector<KirokuRow> Rows;
    std::vector<SkippedLine> Skipped;
    int Repeated = 0;  // rows left out because another file had them
};
MergedRows MergeCsvFiles(const std::vector<CsvFile>& files);

// The kinds of mistake a class table counts, in the order of its columns,
// and the short name of each over its column.
const std::vector<std::string>& ClassKinds();
std::string ClassKindLabel(std::string_view code);

struct ClassRow {
    std::string Child;
    int Problems = 0;
    int FirstRight = 0;
    int Percent = 0;     // first-try right, whole percent rounded half up
    double Seconds = 0;  // posing to the last judgement, as the きろく view counts it
    std::vector<int> Mistakes;  // per ClassKinds()
    bool operator==(const ClassRow&) const = default;
};

// Who needs help with one kind: the children who made it, most first.
struct HelpList {
    std::string Code;
    std::string Title;  // plain Japanese
    std::vector<std::string> Children;  // ChildLabel()s, each with its count: はな（5）
};

// The table's columns: the child, problems, first-try percent, time, then
// one per ClassKinds().
enum ClassColumn : int { kByChild = 0, kByProblems = 1, kByPercent = 2, kBySeconds = 3, kByFirstKind = 4 };

struct ClassTable {
    std::vector<ClassRow> Rows;    // in the order of the last sort
    std::vector<int> Kinds;        // indexes into ClassKinds() of the kinds any child made
    std::vector<HelpList> Help;    // per kind in Kinds
    int SortColumn = kByChild;
    bool Descending = false;
};

// rows: any number of children's records in time order; today: the local
// date, 2026-12-17 (later rows count as the きろく view counts them).
// Sorted by the child's name.
ClassTable MakeClassTable(const std::vector<KirokuRow>& rows, std::string_view today);

// Stable; ties by the child's name. A column that is not there sorts by name.
void SortClassTable(ClassTable& table, int column, bool descending);

// A click on a column's header: a second click on the sorted column turns
// its order round; a new column sorts a figure the largest first, the name
// from あ.
void ClickClassColumn(ClassTable& table, int column);

// The texts of the class view.
inline constexpr std::string_view kClassTitle = "クラスのきろく";
inline constexpr std::string_view kClassOpenButton = "クラスのきろくをひらく";
inline constexpr std::string_view kClassOpenCaption = "子どもたちのCSVファイルをえらぶ";
inline constexpr std::string_view kClassChild = "なまえ";
inline constexpr std::string_view kClassProblems = "もんだい";
inline constexpr std::string_view kClassPercent = "1回目で正かい";
inline constexpr std::string_view kClassTime = "時間";
inline constexpr std::string_view kClassHelpHeading = "てつだいが いりそうな子";
inline constexpr std::string_view kClassNoMistakes = "まちがいはありません。";
inline constexpr std::string_view kClassNoRows = "読めるきろくがありませんでした。";
inline constexpr std::string_view kClassDrop = "子どもたちの CSV ファイルを ここに おくか、えらんでください。";
inline constexpr std::string_view kClassPick = "CSVファイルをえらぶ";
inline constexpr std::string_view kClassExport = "まとめてCSVに書き出す";
inline constexpr std::string_view kClassUnreadable = "ひらけないファイルです";
inline constexpr std::string_view kClassTooLarge = "大きすぎます";
// A file larger than this is not a child's export.
inline constexpr std::size_t kClassLargestFile = std::size_t{64} << 20;
std::string ClassColumnLabel(const ClassTable& table, int column);
// "3人・1234もん（3このファイル）" above the table.
std::string ClassSummaryLine(const ClassTable& table, int files);
// One line per skipped line: 「はな.csv」の 12 行目を読みとばしました（…）。
std::string SkippedText(const SkippedLine& skipped);
// The line about rows two files shared; "" when none did.
std::string RepeatedText(int repeated);
// The notice under the table: the rows shared by files, then each skipped
// line, at most `most` of them and a line for the rest.
std::vector<std::string> ClassNotice(const MergedRows& merged, std::size_t most);
// One child's row as the table shows it: the name, problems, percent, time,
// then the count of each shown kind ("" for none).
std::vector<std::string> ClassCells(const ClassTable& table, const ClassRow& row);
// The whole view as JSON for the page to draw: texts, column labels, the
// sort, the rows' cells, the help lists and the notice.
std::string ClassJson(const ClassTable& table, const std::vector<std::string>& notice, int files);
// The texts the page needs before any file is read, by name.
std::string ClassTextsJson();
// The merged file's suggested name: pomurako-kiroku-class-2026-12-17.csv.
std::string ClassCsvFileName(std::string_view today);
std::string ClassPdfFileName(std::string_view today);

}  // namespace pomurako
