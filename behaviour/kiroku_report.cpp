/*
 * Builds the JSON a shell draws the records view from: ReportJson gives the figures for one child
 * and span, KirokuTextsJson the fixed words. Both append to a single string from front to back,
 * while the totals, the chart and the trends are worked out by the functions they call. The
 * helpers that take a key start with a comma, so every object has to open with a first pair
 * written by hand. Brackets are opened and closed by hand as well, so a block can only be moved
 * together with its own.
 */
#include "behaviour/kiroku_report.h"

#include "behaviour/kiroku_json.h"
#include "behaviour/worksheet.h"

#include <cstdio>

namespace pomurako {

namespace {

// Only the value is escaped; the key goes out as it stands and has to be a plain literal.
void AppendText(std::string& out, const char* key, std::string_view text)
{
    out += ",\"";
    out += key;
    out += "\":";
    AppendJsonString(out, text);
}

// Chart units to four places: enough for any screen, short to send.
void AppendUnit(std::string& out, const char* key, double value)
{
    // Key and number share 32 bytes, and snprintf would cut a longer text. The longest key in use,
    // centre, takes 10 with its comma, quotes and colon, and %.4g at most 11.
    char text[32];
    std::snprintf(text, sizeof text, ",\"%s\":%.4g", key, value);
    out += text;
}

void AppendTicks(std::string& out, const char* key, const std::vector<ChartTick>& ticks)
{
    out += ",\"";
    out += key;
    out += "\":[";
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        // Here the comma depends on the index, since the first item of a list has none.
        out += i ? "," : "";
        out += "{\"text\":";
        AppendJsonString(out, ticks[i].Text);
        AppendUnit(out, "up", ticks[i].Up);
        out += '}';
    }
    out += ']';
}

void AppendBools(std::string& out, const char* key, const std::vector<bool>& values)
{
    out += ",\"";
    out += key;
    out += "\":[";
    // Written as 1 and 0 to stay short: true, false, true becomes [1,0,1].
    for (std::size_t i = 0; i < values.size(); ++i) out += i ? (values[i] ? ",1" : ",0") : (values[i] ? "1" : "0");
    out += ']';
}

}  // namespace

std::string ReportJson(const KirokuSummary& s, std::string_view child, std::string_view today, Span span,
                       int maxLabels)
{
    // The count of problems comes first because it needs no comma before it; AppendText can follow
    // at once.
    std::string out = "{\"problems\":" + std::to_string(s.Problems);
    AppendText(out, "heading", ReportHeading(child, span, today, s.From));
    out += ",\"totals\":[";
    const std::vector<Total> totals = Totals(s);
    for (std::size_t i = 0; i < totals.size(); ++i) {
        out += i ? ",{\"label\":" : "{\"label\":";
        AppendJsonString(out, totals[i].Label);
        AppendText(out, "value", totals[i].Value);
        out += '}';
    }
    out += "],\"chart\":{\"weekly\":";
    out += s.Weekly ? "true" : "false";
    // Laid out once and then only written down; maxLabels has no other use here.
    const ChartLayout chart = LayOutChart(s, span, maxLabels);
    AppendText(out, "unit", chart.Unit);
    AppendText(out, "empty", chart.Empty);
    AppendTicks(out, "problems", chart.Problems);
    AppendTicks(out, "percent", chart.Percent);
    out += ",\"bars\":[";
    for (std::size_t i = 0; i < chart.Bars.size(); ++i) {
        const ChartBar& b = chart.Bars[i];
        out += i ? ",{\"label\":" : "{\"label\":";
        AppendJsonString(out, b.Label);
        AppendText(out, "tip", b.Tip);
        AppendUnit(out, "centre", b.Centre);
        AppendUnit(out, "width", b.Width);
        AppendUnit(out, "height", b.Height);
        out += b.Dot ? ",\"dot\":true" : ",\"dot\":false";
        // Written whether or not the bar has a dot, so every bar carries the same keys and dot
        // says whether there is one.
        AppendUnit(out, "dot_up", b.DotUp);
        out += '}';
    }
    // Closes the bars and the chart before the mistakes begin at the outer level.
    out += "]},\"mistakes\":[";
    for (std::size_t i = 0; i < s.Mistakes.size(); ++i) {
        const MistakeFigures& m = s.Mistakes[i];
        // The worked sum comes from the one example row, while the trend needs the whole summary
        // as well.
        const ColumnSum sum = ColumnSumOf(m.Example);
        const TrendLayout trend = LayOutTrend(s, m);
        out += i ? ",{\"code\":" : "{\"code\":";
        AppendJsonString(out, m.Code);
        // A mistake without a title goes by its code, so the entry still has something to be
        // called.
        AppendText(out, "title", m.Title.empty() ? m.Code : m.Title);
        AppendText(out, "count", CountText(m.Count));
        AppendText(out, "note", m.Example.Note);
        // The one key of a mistake that may be missing: it is written only when the example has
        // settings to show, so a reader must allow for its absence.
        if (const std::string settings = SettingsText(m.Example); !settings.empty())
            AppendText(out, "settings", settings);
        AppendText(out, "upper", sum.Upper);
        AppendText(out, "lower", sum.Lower);
        AppendText(out, "entered", sum.Entered);
        AppendText(out, "right", sum.Right);
        AppendText(out, "operator", sum.Operator);
        AppendText(out, "marks", sum.Marks);
        AppendBools(out, "struck", sum.Struck);
        out += sum.ChildMarksKnown ? ",\"child_marks\":true" : ",\"child_marks\":false";
        out += ",\"marked\":" + std::to_string(sum.Marked);
        out += sum.MarkedIsMark ? ",\"marked_is_mark\":true" : ",\"marked_is_mark\":false";
        out += sum.ExtraMark ? ",\"extra_mark\":true" : ",\"extra_mark\":false";
        out += ",\"trend\":{\"counts\":[";
        for (std::size_t w = 0; w < trend.Counts.size(); ++w) out += (w ? "," : "") + std::to_string(trend.Counts[w]);
        out += "],\"heights\":[";
        for (std::size_t w = 0; w < trend.Heights.size(); ++w) {
            // A comma, at most 10 characters of %.3g and the closing zero fit the 16 bytes.
            char text[16];
            std::snprintf(text, sizeof text, "%s%.3g", w ? "," : "", trend.Heights[w]);
            out += text;
        }
        out += ']';
        AppendText(out, "first", trend.First);
        AppendText(out, "last", trend.Last);
        AppendText(out, "words", trend.Words);
        // One brace ends the trend, the other the mistake.
        out += "}}";
    }
    out += "]}";
    return out;
}

std::string KirokuTextsJson()
{
    // The title is put in by hand as the first pair; the rest bring their own comma.
    std::string out = "{\"title\":";
    AppendJsonString(out, kKirokuTitle);
    AppendText(out, "no_records", kNoRecords);
    AppendText(out, "no_records_in_span", kNoRecordsInSpan);
    AppendText(out, "children", kChildrenHeading);
    AppendText(out, "mistakes", kMistakesHeading);
    AppendText(out, "no_mistakes", kNoMistakes);
    AppendText(out, "bars", kBarsLegend);
    AppendText(out, "line", kLineLegend);
    AppendText(out, "right_answer", kRightAnswer);
    AppendText(out, "child_answer", kChildAnswer);
    AppendText(out, "export", kExportButton);
    AppendText(out, "print", kPrintButton);
    AppendText(out, "delete", kDeleteButton);
    AppendText(out, "delete_failed", kDeleteFailed);
    AppendText(out, "sheet", kSheetButton);
    AppendText(out, "sheet_back", kSheetBack);
    out += ",\"spans\":[";
    for (const Span span : kSpans) {
        // Compares with the first span instead of counting, which works as long as that span
        // stands in kSpans only once; a second one would lose its comma.
        if (span != kSpans[0]) out += ',';
        AppendJsonString(out, SpanLabel(span));
    }
    out += "]}";
    return out;
}

}  // namespace pomurako
