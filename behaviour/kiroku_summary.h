// What the きろく view shows of one child: problems and first-try right
// answers per day and per week on a real calendar, time spent, and every
// kind of mistake the child made, each with its count per week and the
// child's latest such problem as its example.
#pragma once

#include "behaviour/kiroku.h"
#include "engine/engine.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pomurako {

// The date a text starts with, written 2026-12-16; nothing when it starts
// with no such date.
std::optional<std::chrono::year_month_day> ReadDate(std::string_view text);

// This week (Monday to today), four weeks (this week and the three before),
// this school term (from Apr 1, Sep 1 or Jan 1, whichever came last), every record.
enum class Span { Week, FourWeeks, Term, All };

// Whole percent of part in whole, rounded half up; 0 when whole is 0.
int RoundedPercent(int part, int whole);

struct DayFigures {
    std::string Date;  // 2026-12-16; a week's Monday for a week
    int Problems = 0;  // problems first judged or first shown that day
    int FirstRight = 0;  // of those, right at the first judgement
    double Seconds = 0;  // spent on them, posing to the last judgement
    int Percent() const { return RoundedPercent(FirstRight, Problems); }
};

struct MistakeFigures {
    std::string Code;  // a code of engine/diagnosis.h, or kMarksExtra
    int Count = 0;
    std::string Title;  // plain Japanese
    KirokuRow Example;  // the latest such problem of the child
    std::vector<int> PerWeek;  // its count in each week of the summary's Weeks
};

// The view's own kind for a right answer with a mark where none belongs:
// the records call it marks-missing, a parent reads "an extra mark".
inline constexpr std::string_view kMarksExtra = "marks-extra";

// A span longer than this many days is drawn one bar per week.
inline constexpr int kMostDaysDrawn = 31;

struct KirokuSummary {
    std::string From;  // the first day the span covers, 2026-11-23
    std::string To;    // today
    std::vector<DayFigures> Days;   // every day From..To, the empty ones too
    std::vector<DayFigures> Weeks;  // every week meeting From..To, Monday to Sunday
    bool Weekly = false;  // the chart draws Weeks: the span has more than kMostDaysDrawn days
    int Problems = 0;
    int FirstRight = 0;
    double Seconds = 0;
    // Every kind the child made in the span: most frequent first, ties by
    // the Japanese title, then the code.
    std::vector<MistakeFigures> Mistakes;

    int Percent() const { return RoundedPercent(FirstRight, Problems); }
    const std::vector<DayFigures>& Bars() const { return Weekly ? Weeks : Days; }
};

// rows: one child's records, in time order as stored; today: the local
// date, 2026-12-16.
KirokuSummary Summarise(const std::vector<KirokuRow>& rows, std::string_view today, Span span);

// The first date a span covers, as 2026-12-14; "" for All (it starts at
// the first record).
std::string SpanStart(std::string_view today, Span span);

// The Monday of the week a date is in, as 2026-12-14; "" for no date.
std::string WeekStart(std::string_view date);

// The child's name as the view shows it.
std::string ChildLabel(std::string_view child);

// Plain Japanese for a mistake code; "" for a code without a title.
std::string MistakeTitle(std::string_view code);

// The right working of a record's problem: the small mark over each of
// places 1 (thousands) to 3 (tens), EMPTY_DIGIT where none is written; for
// a subtraction the upper digit under a mark is struck.
MarkRow RightMarks(const KirokuRow& row);

// The kind a record's mistake is shown under: its code, but kMarksExtra
// for marks-missing where the right working has no mark at its column.
std::string ViewKind(const KirokuRow& row);

}  // namespace pomurako
