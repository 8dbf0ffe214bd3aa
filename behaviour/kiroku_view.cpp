/*
 * Turns a KirokuSummary, or one KirokuRow, into finished strings and plain layout structs, so that
 * whoever draws them needs no arithmetic of its own. LayOutChart and LayOutTrend expect a summary
 * already filled by Summarise and give positions as fractions of the plot, which leaves the pixel
 * size open. ColumnSumOf instead starts from a row, takes the right working from RightMarks and
 * fits everything into one shared column count. The functions share no state, and the date labels
 * hand back a text they cannot read as a date unchanged.
 */
#include "behaviour/kiroku_view.h"

#include "engine/places.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace pomurako {

namespace {

using namespace std::chrono;

struct Date {
    int y = 0;
    unsigned m = 0;
    unsigned d = 0;
    bool ok = false;
};

// Reads the leading date and ignores what follows it. On failure ok stays false and the numbers
// stay 0, so callers test ok before using them.
Date Read(std::string_view text)
{
    Date date;
    if (const auto ymd = ReadDate(text)) {
        date.y = static_cast<int>(ymd->year());
        date.m = static_cast<unsigned>(ymd->month());
        date.d = static_cast<unsigned>(ymd->day());
        date.ok = true;
    }
    return date;
}

// The format must match the argument types exactly, as they go through snprintf's variadic list.
// Longer output would be cut at 95 bytes; the longest format here, the heading with two years,
// takes 43 bytes with four-digit years.
std::string Printed(const char* format, auto... values)
{
    char text[96];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

// The digits of n right-aligned in width columns; blanks when there is none.
std::string Aligned(std::optional<std::int32_t> n, int width)
{
    std::string digits = n ? std::to_string(*n) : std::string{};
    // A number wider than width is kept whole, because the padding is held at 0 or more: 7 in
    // three columns gives two spaces and "7".
    return std::string(static_cast<std::size_t>(std::max(0, width - static_cast<int>(digits.size()))), ' ') +
           digits;
}

int Width(std::optional<std::int32_t> n) { return n ? static_cast<int>(std::to_string(*n).size()) : 0; }

// "ones" → 0, "tens" → 1, ...; -1 for none.
int FromRight(std::string_view column)
{
    const std::int32_t place = PlaceOfCode(column);
    // Places count from the left, 1 for thousands to 4 for ones, so tens (3) gives 1.
    return place == 0 ? -1 : 4 - place;
}

}  // namespace

std::string SpanLabel(Span span)
{
    switch (span) {
    case Span::Week: return "今週";
    case Span::FourWeeks: return "4週間";
    case Span::Term: return "今学期";
    case Span::All: return "ぜんぶ";
    }
    return {};
}

std::string DayLabel(std::string_view date, Span span)
{
    const Date d = Read(date);
    if (!d.ok) return std::string(date);
    if (span != Span::Week) return Printed("%u/%u", d.m, d.d);
    constexpr const char* names[] = {"日", "月", "火", "水", "木", "金", "土"};
    // c_encoding counts from Sunday as 0, the order of names.
    const weekday w{sys_days{year{d.y} / month{d.m} / day{d.d}}};
    return Printed("%u/%u(%s)", d.m, d.d, names[w.c_encoding()]);
}

std::string WeekLabel(std::string_view monday)
{
    const Date d = Read(monday);
    return d.ok ? Printed("%u/%u", d.m, d.d) : std::string(monday);
}

std::string WeekRange(std::string_view monday)
{
    const Date d = Read(monday);
    if (!d.ok) return std::string(monday);
    // Adding the days on sys_days carries over month and year ends: 12/28 gives "12/28〜1/3".
    const year_month_day sunday{sys_days{year{d.y} / month{d.m} / day{d.d}} + days{6}};
    return Printed("%u/%u〜%u/%u", d.m, d.d, static_cast<unsigned>(sunday.month()),
                   static_cast<unsigned>(sunday.day()));
}

int LabelEvery(int bars, int maxLabels)
{
    if (bars <= 0 || maxLabels <= 0) return 1;
    // Division rounded up: 31 bars with room for 10 labels gives 40 / 10 = 4, a label on every
    // fourth bar. The result is at least 1, which LayOutChart relies on when it takes a remainder
    // by it.
    return std::max(1, (bars + maxLabels - 1) / maxLabels);
}

int ChartTop(int mostProblems)
{
    // 5, 10, 20, 50, 100, 200, ...: each step divides by five evenly.
    long long scale = 1;
    // Tries 5, 10, 20, then the same times ten, and so on: 23 fails the first three and gets 50.
    // No problems at all still gives 5, so the top can be divided by.
    while (true) {
        for (long long step : {5, 10, 20})
            if (step * scale >= mostProblems) return static_cast<int>(step * scale);
        scale *= 10;
    }
}

ChartLayout LayOutChart(const KirokuSummary& s, Span span, int maxLabels)
{
    ChartLayout chart;
    const std::vector<DayFigures>& bars = s.Bars();
    int most = 0;
    for (const DayFigures& b : bars) most = std::max(most, b.Problems);
    const int top = ChartTop(most);
    for (int i = 0; i <= 5; ++i) {
        // Both axes get the same Up values, so one set of grid lines serves both. The top divides
        // by five without remainder: 50 gives 0, 10, 20, 30, 40, 50.
        chart.Problems.push_back({i / 5.0, std::to_string(top / 5 * i)});
        chart.Percent.push_back({i / 5.0, std::to_string(20 * i) + "%"});
    }
    chart.Unit = s.Weekly ? "1週ごと" : "1日ごと";
    // The axes and the unit are already filled, so an empty chart can still be drawn with them.
    // Returning here also keeps 1.0 / n below from dividing by zero when the summary has no bars.
    if (most == 0) {
        chart.Empty = std::string(kNoRecordsInSpan);
        return chart;
    }
    const int n = static_cast<int>(bars.size());
    // Each bar sits in the middle of an equal slot and fills 62% of it: with 7 bars the first
    // centre is at about 0.071 and the width about 0.089.
    const double slot = 1.0 / n;
    const int every = LabelEvery(n, maxLabels);
    for (int i = 0; i < n; ++i) {
        const DayFigures& b = bars[static_cast<std::size_t>(i)];
        ChartBar bar;
        bar.Centre = slot * (i + 0.5);
        bar.Width = slot * 0.62;
        bar.Height = static_cast<double>(b.Problems) / top;
        bar.Dot = b.Problems > 0;
        // A real 0% also lies at height 0; Dot is what tells it from a bar without problems.
        bar.DotUp = bar.Dot ? b.Percent() / 100.0 : 0;
        // The newest bar is always named; the others every few, counted back from it.
        if ((n - 1 - i) % every == 0) bar.Label = s.Weekly ? WeekLabel(b.Date) : DayLabel(b.Date, span);
        // Filled for bars with a skipped label too. The percent is left out without problems,
        // where 0% would read as all wrong.
        bar.Tip = (s.Weekly ? WeekRange(b.Date) : DayLabel(b.Date, span)) + "　" + std::to_string(b.Problems) +
                  "もん" + (bar.Dot ? "、1回目で正かい " + std::to_string(b.Percent()) + "%" : std::string());
        chart.Bars.push_back(std::move(bar));
    }
    return chart;
}

TrendLayout LayOutTrend(const KirokuSummary& s, const MistakeFigures& m)
{
    TrendLayout trend;
    trend.Counts = m.PerWeek;
    // max_element on an empty range returns its end, which must not be dereferenced.
    const int most = m.PerWeek.empty() ? 0 : *std::max_element(m.PerWeek.begin(), m.PerWeek.end());
    trend.Words = "週ごと:";
    for (std::size_t i = 0; i < m.PerWeek.size(); ++i) {
        // Heights are relative to this kind's own busiest week, so they do not compare between
        // kinds: counts 3, 1, 0 give 1, 0.33, 0.
        trend.Heights.push_back(most == 0 ? 0.0 : static_cast<double>(m.PerWeek[i]) / most);
        trend.Words += (i ? "・" : " ") + std::to_string(m.PerWeek[i]);
    }
    if (!s.Weeks.empty()) {
        trend.First = WeekLabel(s.Weeks.front().Date) + "〜";
        trend.Last = WeekLabel(s.Weeks.back().Date) + "〜";
    }
    return trend;
}

std::string MinutesText(double seconds)
{
    if (seconds <= 0) return "0分";
    if (seconds < 60) return "1分未満";
    // Rounds to the nearest minute, halves up: 89 seconds give 1, 90 give 2.
    return std::to_string(static_cast<long long>(std::llround(seconds / 60))) + "分";
}

std::vector<Total> Totals(const KirokuSummary& s)
{
    return {
        {"ときたもんだい", std::to_string(s.Problems) + "もん"},
        {"1回目で正かい", std::to_string(s.FirstRight) + "もん（" + std::to_string(s.Percent()) + "%）"},
        {"かかった時間", MinutesText(s.Seconds)},
    };
}

std::string CountText(int count) { return std::to_string(count) + "回"; }

std::string SettingsText(const KirokuRow& row)
{
    return row.Settings.empty() ? std::string() : "せってい：" + row.Settings;
}

std::string DeleteQuestion(std::string_view child)
{
    return "「" + ChildLabel(child) + "」のきろくを、すべてけします。\n"
           "けしたきろくは、もとにもどせません。よろしいですか？";
}

std::string DeletedLine(std::string_view child) { return "「" + ChildLabel(child) + "」のきろくをけしました。"; }

// Copies character by character, replacing what is not allowed, and stops at the byte limit.
// Trimming comes after that, because the cut can leave a space or dot at the end, and the device
// check comes last, because trimming can lay bare a device name.
std::string SafeFileNamePart(std::string_view text, std::size_t maxBytes)
{
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The character's length as its first byte tells it; 0 for a byte that cannot start one.
        const std::size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3
                                                                           : (lead & 0xF8) == 0xF0 ? 4 : 0;
        // The size test comes first so that the loop below does not read past the end of a cut-off
        // character.
        bool whole = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; whole && k < length; ++k) whole = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        // C1 controls are U+0080..U+009F: C2 80..C2 9F.
        const bool c1 = whole && length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
        std::string_view piece = whole ? text.substr(i, length) : std::string_view("_");
        if (c1 || (length == 1 && (lead < 0x20 || lead == 0x7F || std::string_view("/\\:*?\"<>|").find(text[i]) !=
                                                                      std::string_view::npos)))
            piece = "_";
        // Tests the whole piece, so no character is split: a limit of 4 bytes keeps one of two
        // three-byte kana.
        if (out.size() + piece.size() > maxBytes) break;
        out += piece;
        // A broken sequence advances by one byte only, so a good character after it survives: E3
        // followed by "A" becomes "_A".
        i += whole ? length : 1;
    }
    const auto trimmed = [](char c) { return c == ' ' || c == '.'; };
    while (!out.empty() && trimmed(out.back())) out.pop_back();
    std::size_t lead = 0;
    while (lead < out.size() && trimmed(out[lead])) ++lead;
    out.erase(0, lead);
    // CON, PRN, AUX, NUL, COM1..COM9, LPT1..LPT9, with any extension.
    std::string stem = out.substr(0, out.find('.'));
    while (!stem.empty() && stem.back() == ' ') stem.pop_back();
    // Upper case serves the comparison only; out keeps its letters. "con .txt" has the stem "CON"
    // and becomes "_con .txt".
    for (char& c : stem) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    const bool device = stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL" ||
                        (stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) && stem[3] >= '1' &&
                         stem[3] <= '9');
    if (device) out = "_" + out;
    return out;
}

namespace {

// Short enough for every file system, eCryptfs's 143 bytes too, with room
// for the rest of the name.
constexpr std::size_t kNameBytes = 96;

std::string KirokuFileName(std::string_view child, std::string_view today, std::string_view extension)
{
    // A name with nothing left after cleaning drops its hyphen too, so the date follows the prefix
    // directly.
    const std::string name = SafeFileNamePart(child, kNameBytes);
    return "pomurako-kiroku-" + (name.empty() ? std::string() : name + "-") +
           SafeFileNamePart(today.substr(0, std::min<std::size_t>(today.size(), 10)), 10) + std::string(extension);
}

}  // namespace

std::string CsvFileName(std::string_view child, std::string_view today)
{
    return KirokuFileName(child, today, ".csv");
}

std::string PdfFileName(std::string_view child, std::string_view today)
{
    return KirokuFileName(child, today, ".pdf");
}

std::string CsvFileChild(const std::vector<KirokuRow>& rows)
{
    // front() is reached only inside the loop, where there is at least one row.
    for (const KirokuRow& r : rows)
        if (r.Child != rows.front().Child) return std::string(kDefaultChild);
    return rows.empty() ? std::string(kDefaultChild) : rows.front().Child;
}

std::string SavedLine(std::string_view path) { return "保存しました: " + std::string(path); }

std::string ReportHeading(std::string_view child, Span span, std::string_view today, std::string_view first)
{
    // SpanStart gives "" for ぜんぶ, so its first day has to come from the caller; without one the
    // heading names only the last day.
    const std::string start = span == Span::All ? std::string(first) : SpanStart(today, span);
    const Date to = Read(today);
    std::string heading = ChildLabel(child) + "　" + SpanLabel(span);
    const Date from = Read(start);
    // The second year is written only when it differs: four weeks up to 2027-01-06 start on
    // 2026-12-14 and need both.
    if (from.ok && to.ok && from.y != to.y)
        heading += Printed("（%d年%u月%u日〜%d年%u月%u日）", from.y, from.m, from.d, to.y, to.m, to.d);
    else if (from.ok && to.ok)
        heading += Printed("（%d年%u月%u日〜%u月%u日）", from.y, from.m, from.d, to.m, to.d);
    else if (to.ok)
        heading += Printed("（%d年%u月%u日まで）", to.y, to.m, to.d);
    return heading;
}

ColumnSum ColumnSumOf(const KirokuRow& row)
{
    ColumnSum sum;
    const int marked = FromRight(row.Column);
    const std::optional<std::int32_t> right = row.Answer;
    const MarkRow marks = RightMarks(row);
    int markWidth = 0;  // a carry into a new column widens the sum
    for (std::int32_t k = 1; k <= 3; ++k)
        if (marks[k] >= 0) markWidth = std::max(markWidth, 5 - k);
    // The widest part sets the columns for all. For 8 + 5 the carry stands over the tens, place 3,
    // so markWidth is 5 - 3 = 2 although both numbers have one digit. A missing number or column
    // adds nothing, and the 1 keeps at least one column.
    sum.Columns = std::max({Width(row.Upper), Width(row.Lower), Width(row.Entered), Width(right), marked + 1,
                            markWidth, 1});
    sum.Upper = Aligned(row.Upper, sum.Columns);
    sum.Lower = Aligned(row.Lower, sum.Columns);
    sum.Entered = Aligned(row.Entered, sum.Columns);
    sum.Right = Aligned(right, sum.Columns);
    const bool subtraction = KindOfRecord(row.Kind) == Arithmetic::Subtraction;
    sum.Operator = subtraction ? "−" : "+";
    sum.Marks.assign(static_cast<std::size_t>(sum.Columns), ' ');
    sum.Struck.assign(static_cast<std::size_t>(sum.Columns), false);
    for (std::int32_t k = 1; k <= 3; ++k) {
        // With three columns, the tens (k = 3) land on 3 - 1 - 1 = 1, the middle one.
        const int column = sum.Columns - 1 - (4 - k);  // place k is 4 - k columns from the right
        if (marks[k] < 0 || column < 0) continue;
        sum.Marks[static_cast<std::size_t>(column)] = static_cast<char>('0' + marks[k]);
        sum.Struck[static_cast<std::size_t>(column)] = subtraction;
    }
    // A record that does not say whether the marks were right counts as not known.
    sum.ChildMarksKnown = row.MarksRight.value_or(false);
    sum.Marked = marked < 0 ? -1 : sum.Columns - 1 - marked;
    // The record's own code is tested here, not ViewKind, so an extra mark sets this flag as well
    // as ExtraMark.
    sum.MarkedIsMark = sum.Marked >= 0 && row.Mistake == "marks-missing";
    sum.ExtraMark = sum.MarkedIsMark && ViewKind(row) == kMarksExtra;
    return sum;
}

}  // namespace pomurako
