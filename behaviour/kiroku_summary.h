// What the きろく view shows of one child: problems and first-try right
// answers per day, time spent, and the most frequent mistakes, each with one
// of the child's own problems as its example.
#pragma once

#include "behaviour/kiroku.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pomurako {

// The date a text starts with, written 2026-12-16; nothing when it starts
// with no such date.
std::optional<std::chrono::year_month_day> ReadDate(std::string_view text);

enum class Span { Week, Month, All };  // Monday to today, the 1st to today, every record

struct DayFigures {
    std::string Date;  // 2026-12-16
    int Problems = 0;  // problems first judged or first shown that day
    int FirstRight = 0;  // of those, right at the first judgement
    double Seconds = 0;  // spent on them, posing to the last judgement
    // Whole percent of first-try right answers; 0 on a day without problems.
    int Percent() const { return Problems == 0 ? 0 : FirstRight * 100 / Problems; }
};

struct MistakeFigures {
    std::string Code;
    int Count = 0;
    std::string Title;  // plain Japanese
    KirokuRow Example;  // the latest such problem of the child
};

struct KirokuSummary {
    std::vector<DayFigures> Days;  // oldest first; a week or month lists every day
    int Problems = 0;
    int FirstRight = 0;
    double Seconds = 0;
    std::vector<MistakeFigures> Mistakes;  // most frequent first
};

// rows: one child's records in time order; today: the local date, 2026-12-16.
KirokuSummary Summarise(const std::vector<KirokuRow>& rows, std::string_view today, Span span);

// The first date a span covers, as 2026-12-14; "" for All.
std::string SpanStart(std::string_view today, Span span);

// The child's name as the view shows it.
std::string ChildLabel(std::string_view child);

// Plain Japanese for a mistake code; "" for a code without a title.
std::string MistakeTitle(std::string_view code);

}  // namespace pomurako
