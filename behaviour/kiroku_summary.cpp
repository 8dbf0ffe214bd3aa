#include "behaviour/kiroku_summary.h"

#include "engine/places.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <map>
#include <tuple>

namespace pomurako {

namespace {

using namespace std::chrono;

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

sys_days Monday(sys_days day)
{
    const weekday w{day};
    return day - days{(w.c_encoding() + 6) % 7};
}

// The first day of the school term a day is in: terms start on Apr 1,
// Sep 1 and Jan 1.
sys_days TermStart(sys_days day)
{
    const year_month_day ymd{day};
    const unsigned m = static_cast<unsigned>(ymd.month());
    const unsigned first = m >= 9 ? 9 : m >= 4 ? 4 : 1;
    return sys_days{ymd.year() / month{first} / 1};
}

// Mistakes a parent can act on: of judged problems, not an empty answer.
bool Counts(const KirokuRow& r)
{
    return r.Result != "shown" && !r.Mistake.empty() && r.Mistake != "unanswered";
}

// A problem: its first judgement (or look) and the time its rows took.
struct Problem {
    std::size_t At = 0;  // position of its first row
    sys_days Day{};
    bool Right = false;
    double Seconds = 0;
};

// A problem's kind and numbers in one word.
std::uint64_t ProblemKey(const KirokuRow& r)
{
    const auto field = [](std::int32_t n) { return static_cast<std::uint64_t>(static_cast<std::uint32_t>(n)); };
    return (field(r.Upper) << 32 | field(r.Lower)) ^ (r.Kind == "sub" ? 1ULL << 63 : 0) ^ (r.Kind == "add" ? 1ULL << 62 : 0);
}

}  // namespace

int RoundedPercent(int part, int whole)
{
    if (whole <= 0) return 0;
    return static_cast<int>((200LL * part + whole) / (2LL * whole));
}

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
    if (!day) return {};
    switch (span) {
    case Span::Week: return DateText(Monday(*day));  // weeks start on Monday, as a school's do
    case Span::FourWeeks: return DateText(Monday(*day) - weeks{3});
    case Span::Term: return DateText(TermStart(*day));
    case Span::All: return {};
    }
    return {};
}

std::string WeekStart(std::string_view date)
{
    const auto day = DayOf(date);
    return day ? DateText(Monday(*day)) : std::string{};
}

MarkRow RightMarks(const KirokuRow& row)
{
    ExerciseState s;
    s.ResetForNewProblem();
    s.Operation = KindOfRecord(row.Kind);
    const auto digits = [](std::int32_t n, PlaceRow& out) {
        n = std::clamp(n, 0, 9999);
        for (std::int32_t k = 4; k >= 1; --k, n /= 10) out[k] = n % 10;
    };
    digits(row.Upper, s.UpperNumber);
    digits(row.Lower, s.LowerNumber);
    if (s.Operation == Arithmetic::Subtraction && row.Upper < row.Lower) {
        MarkRow none;
        none.Fill(EMPTY_DIGIT);
        return none;
    }
    WorkOutSolution(s);
    return s.CorrectionDigits;
}

std::string ViewKind(const KirokuRow& row)
{
    if (row.Mistake != "marks-missing") return row.Mistake;
    // Marks stand over the thousands to the tens.
    const std::int32_t k = PlaceOfCode(row.Column);
    if (k < 1 || k > 3) return row.Mistake;
    return RightMarks(row)[k] < 0 ? std::string(kMarksExtra) : row.Mistake;
}

// Two rules keep a wrong clock from losing or hiding work:
// - A row dated after today was written by a clock set ahead (its day has
//   not come yet): it counts as today's, in every span that holds today.
// - Time spent is never taken from differences of the rows' times, which
//   jump when the clock is set back: a problem took the largest `Seconds`
//   of its rows (measured from its posing on a clock that never goes back).
//   A later judgement of the same problem (same kind and numbers) belongs
//   to the nearest first judgement of it before it in the rows, or, when
//   the clock was set back between them, the nearest after it.
KirokuSummary Summarise(const std::vector<KirokuRow>& rows, std::string_view today, Span span)
{
    KirokuSummary s;
    std::vector<std::optional<sys_days>> dayOf(rows.size());
    std::optional<sys_days> latest;
    std::optional<sys_days> earliest;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        dayOf[i] = DayOf(rows[i].Time);  // a row without a readable date has no place on the calendar
        if (dayOf[i]) {
            latest = latest ? std::max(*latest, *dayOf[i]) : *dayOf[i];
            earliest = earliest ? std::min(*earliest, *dayOf[i]) : *dayOf[i];
        }
    }
    const auto todayDay = DayOf(today);
    const std::optional<sys_days> to = todayDay ? todayDay : latest;
    if (!to) return s;
    for (auto& d : dayOf)
        if (d && *d > *to) d = *to;
    sys_days from = *to;
    if (span == Span::All) {
        if (earliest) from = std::min(*earliest, *to);
    } else {
        from = *DayOf(SpanStart(DateText(*to), span));
    }
    const auto inSpan = [&](std::size_t i) { return dayOf[i] && *dayOf[i] >= from && *dayOf[i] <= *to; };

    std::vector<Problem> problems;
    std::vector<std::pair<std::uint64_t, std::size_t>> byNumbers;  // (kind and numbers, problem), by both
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const KirokuRow& r = rows[i];
        if (!r.FirstTry || !inSpan(i)) continue;
        byNumbers.emplace_back(ProblemKey(r), problems.size());
        problems.push_back({.At = i, .Day = *dayOf[i], .Right = r.Result == "right", .Seconds = r.Seconds});
    }
    std::sort(byNumbers.begin(), byNumbers.end());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const KirokuRow& r = rows[i];
        if (r.FirstTry) continue;
        const std::uint64_t key = ProblemKey(r);
        const auto same = std::lower_bound(byNumbers.begin(), byNumbers.end(), std::pair{key, std::size_t{0}});
        if (same == byNumbers.end() || same->first != key) continue;
        // Problems are numbered in row order: the last of these before the row, else the first after it.
        const auto before = std::lower_bound(problems.begin(), problems.end(), i,
                                             [](const Problem& p, std::size_t row) { return p.At < row; });
        const auto after = std::lower_bound(same, byNumbers.end(),
                                            std::pair{key, static_cast<std::size_t>(before - problems.begin())});
        const auto at = after != same ? after - 1 : after;
        Problem& p = problems[at->second];
        p.Seconds = std::max(p.Seconds, r.Seconds);
    }

    const sys_days firstMonday = Monday(from);
    for (sys_days d = from; d <= *to; d += days{1}) s.Days.push_back({.Date = DateText(d)});
    for (sys_days w = firstMonday; w <= *to; w += weeks{1}) s.Weeks.push_back({.Date = DateText(w)});
    const auto dayIndex = [&](sys_days d) { return static_cast<std::size_t>((d - from).count()); };
    const auto weekIndex = [&](sys_days d) { return static_cast<std::size_t>((d - firstMonday).count() / 7); };
    for (const Problem& p : problems) {
        for (DayFigures* f : {&s.Days[dayIndex(p.Day)], &s.Weeks[weekIndex(p.Day)]}) {
            ++f->Problems;
            f->FirstRight += p.Right ? 1 : 0;
            f->Seconds += p.Seconds;
        }
        ++s.Problems;
        s.FirstRight += p.Right ? 1 : 0;
        s.Seconds += p.Seconds;
    }

    std::map<std::string, MistakeFigures> mistakes;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const KirokuRow& r = rows[i];
        if (!inSpan(i) || !Counts(r)) continue;
        const std::string kind = ViewKind(r);
        MistakeFigures& m = mistakes[kind];
        if (m.Code.empty()) {
            m.Code = kind;
            m.PerWeek.assign(s.Weeks.size(), 0);
        }
        ++m.Count;
        ++m.PerWeek[weekIndex(*dayOf[i])];
        m.Example = r;
    }
    for (auto& [code, m] : mistakes) {
        m.Title = MistakeTitle(code);
        s.Mistakes.push_back(std::move(m));
    }
    std::sort(s.Mistakes.begin(), s.Mistakes.end(), [](const MistakeFigures& a, const MistakeFigures& b) {
        return std::tie(b.Count, a.Title, a.Code) < std::tie(a.Count, b.Title, b.Code);
    });
    s.From = DateText(from);
    s.To = DateText(*to);
    s.Weekly = static_cast<int>(s.Days.size()) > kMostDaysDrawn;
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
        {"stops-borrow-at-zero", "0からかりるときに、0を9にしないで、かりるのをやめている"},
        {"zero-column-is-zero", "0をひく位や0からひく位の答えを0にしている"},
        {"operation-swapped", "たし算とひき算をとりちがえている"},
        {"whole-column-sum", "くり上がりをせず、位ごとのたし算の答えを2けたのまま書いている"},
        {"wrong-digit-carried", "くり上がりで、十の位の数字を書いて一の位の数字をくり上げている"},
        {"carry-always-added", "くり上がりがないのに、1をたしている"},
        {"fact-slip", "計算のうっかりミス（1けただけちがう）"},
        {"marks-missing", "答えは正しいが、くり上がり・くり下がりのメモや線がぬけている"},
        {kMarksExtra, "答えは正しいが、小さなマスによけいな数字を書いている"},
        {"unknown", "そのほかのまちがい"},
    };
    const auto found = titles.find(code);
    return found != titles.end() ? std::string(found->second) : std::string{};
}

}  // namespace pomurako
