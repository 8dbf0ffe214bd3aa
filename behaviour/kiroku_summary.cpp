#include "behaviour/kiroku_summary.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <map>

namespace pomurako {

namespace {

using namespace std::chrono;

// 2026-12-16 → a day; an unreadable date gives nothing.
std::optional<sys_days> DayOf(std::string_view date)
{
    const auto ymd = ReadDate(date);
    if (!ymd) return std::nullopt;
    return sys_days{*ymd};
}

std::string DateText(sys_days day)
{
    const year_month_day ymd{day};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return text;
}

// Mistakes a parent can act on: of judged problems, not an empty answer.
bool Counts(const KirokuRow& r)
{
    return r.Result != "shown" && !r.Mistake.empty() && r.Mistake != "unanswered";
}

}  // namespace

// Digits only, at fixed places: no scanf, whose code the page would carry.
std::optional<year_month_day> ReadDate(std::string_view text)
{
    if (text.size() < 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const auto number = [text](std::size_t from, std::size_t to, auto& out) {
        const auto read = std::from_chars(text.data() + from, text.data() + to, out);
        return read.ec == std::errc{} && read.ptr == text.data() + to;
    };
    int y = 0;
    unsigned m = 0;
    unsigned d = 0;
    if (!number(0, 4, y) || !number(5, 7, m) || !number(8, 10, d)) return std::nullopt;
    const year_month_day ymd{year{y}, month{m}, day{d}};
    if (!ymd.ok()) return std::nullopt;
    return ymd;
}

std::string SpanStart(std::string_view today, Span span)
{
    const auto day = DayOf(today);
    if (!day || span == Span::All) return {};
    if (span == Span::Week) {
        // Weeks start on Monday, as a school's do.
        const weekday w{*day};
        const int sinceMonday = static_cast<int>((w.c_encoding() + 6) % 7);
        return DateText(*day - days{sinceMonday});
    }
    const year_month_day ymd{*day};
    return DateText(sys_days{ymd.year() / ymd.month() / 1});
}

KirokuSummary Summarise(const std::vector<KirokuRow>& rows, std::string_view today, Span span)
{
    const std::string start = SpanStart(today, span);
    const std::string end(today.substr(0, std::min<std::size_t>(today.size(), 10)));
    std::map<std::string, DayFigures> byDate;
    std::map<std::string, MistakeFigures> mistakes;

    DayFigures* problemDay = nullptr;  // the day of the problem the rows belong to
    double problemSeconds = 0;
    const auto closeProblem = [&] {
        if (problemDay) problemDay->Seconds += problemSeconds;
        problemDay = nullptr;
        problemSeconds = 0;
    };
    for (const KirokuRow& r : rows) {
        const std::string date = r.Time.substr(0, 10);
        const bool inSpan = (start.empty() || date >= start) && (end.empty() || date <= end);
        if (r.FirstTry) {
            closeProblem();
            if (!inSpan) continue;
            DayFigures& d = byDate[date];
            d.Date = date;
            ++d.Problems;
            if (r.Result == "right") ++d.FirstRight;
            problemDay = &d;
        }
        if (!inSpan) continue;
        if (problemDay) problemSeconds = std::max(problemSeconds, r.Seconds);
        if (Counts(r)) {
            MistakeFigures& m = mistakes[r.Mistake];
            m.Code = r.Mistake;
            ++m.Count;
            m.Example = r;
        }
    }
    closeProblem();

    KirokuSummary s;
    if (!start.empty()) {
        // Every day of a week or a month, the empty ones too.
        const auto from = DayOf(start);
        const auto to = DayOf(end);
        for (sys_days d = *from; to && d <= *to; d += days{1}) {
            const std::string date = DateText(d);
            auto found = byDate.find(date);
            s.Days.push_back(found != byDate.end() ? found->second : DayFigures{.Date = date});
        }
    } else {
        for (auto& [date, figures] : byDate) s.Days.push_back(figures);
    }
    for (const DayFigures& d : s.Days) {
        s.Problems += d.Problems;
        s.FirstRight += d.FirstRight;
        s.Seconds += d.Seconds;
    }
    for (auto& [code, m] : mistakes) {
        m.Title = MistakeTitle(code);
        s.Mistakes.push_back(m);
    }
    std::stable_sort(s.Mistakes.begin(), s.Mistakes.end(),
                     [](const MistakeFigures& a, const MistakeFigures& b) { return a.Count > b.Count; });
    return s;
}

std::string ChildLabel(std::string_view child)
{
    return child.empty() ? "（なまえなし）" : std::string(child);
}

std::string MistakeTitle(std::string_view code)
{
    static const std::map<std::string_view, std::string_view> titles = {
        {"smaller-from-larger", "くり下がりをせず、大きい数から小さい数をひいている"},
        {"borrow-no-decrement", "くり下がりで、かりた位を1へらしていない"},
        {"borrow-across-zero", "0をまたぐくり下がりをまちがえている"},
        {"zero-minus-digit-is-digit", "0からひく位で、くり下がりをせずに下の数をそのまま書いている"},
        {"carry-dropped", "くり上がりの1をたしていない"},
        {"fact-slip", "計算のうっかりミス（1けただけちがう）"},
        {"marks-missing", "答えは正しいが、くり上がり・くり下がりのメモや線がぬけている"},
        {"unknown", "そのほかのまちがい"},
    };
    const auto found = titles.find(code);
    return found != titles.end() ? std::string(found->second) : std::string{};
}

}  // namespace pomurako
