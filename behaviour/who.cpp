/*
 * Works out who is practising from the children in the records, checks a name typed for a new
 * child, and supplies the wording around both. AskWho reads each child's latest time through
 * Instant, sorts on it and turns the result into tiles. CheckNewName trims the text first, lets
 * ValidChildName decide, and looks for a reason only after a refusal. Nothing is kept between
 * calls but the two constant sets of texts.
 */
#include "behaviour/who.h"

#include "behaviour/kiroku.h"
#include "behaviour/kiroku_summary.h"
#include "engine/options.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>

namespace pomurako {

namespace {

// Seconds since the epoch of "YYYY-MM-DDTHH:MM:SS+HH:MM" (or "Z").
std::optional<long long> Instant(const std::string& time)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, oh = 0, om = 0;
    char sign = 0;
    int used = 0;
    // %n stores how many characters were read and is not counted in the result, so six means all
    // fields were found and the offset starts at `used`.
    if (std::sscanf(time.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &used) != 6) return std::nullopt;
    const std::string_view rest = std::string_view(time).substr(static_cast<std::size_t>(used));
    if (rest == "Z") {
        sign = '+';
    } else if (rest.size() != 6 || (rest[0] != '+' && rest[0] != '-') ||
               std::sscanf(rest.data() + 1, "%2d:%2d", &oh, &om) != 2) {
        return std::nullopt;
    } else {
        sign = rest[0];
    }
    using namespace std::chrono;
    const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // A second of 60 is let through for a leap second and counts as the first second of the next
    // minute.
    if (!ymd.ok() || h > 23 || mi > 59 || s > 60 || oh > 23 || om > 59) return std::nullopt;
    // For 2026-12-16T09:05:31+09:00 the offset is 32400 seconds; taking it off gives the instant
    // 00:05:31 UTC that day.
    const long long offset = (oh * 60LL + om) * 60 * (sign == '-' ? -1 : 1);
    return sys_days{ymd}.time_since_epoch() / seconds{1} + h * 3600LL + mi * 60LL + s - offset;
}

bool IsSpace(std::string_view text, std::size_t at, std::size_t& length)
{
    static constexpr std::string_view kIdeographicSpace = "\u3000";
    // `at` has to lie inside the text: substr throws beyond its end, and text[at] needs a byte
    // there.
    if (text.substr(at, kIdeographicSpace.size()) == kIdeographicSpace) return length = kIdeographicSpace.size(), true;
    const char c = text[at];
    length = 1;
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view Trimmed(std::string_view text)
{
    std::size_t length = 0;
    while (!text.empty() && IsSpace(text, 0, length)) text.remove_prefix(length);
    // From the end: an ideographic space is three bytes, a space one.
    for (bool again = true; again && !text.empty();) {
        again = false;
        if (text.ends_with("\u3000")) text.remove_suffix(3), again = true;
        else if (IsSpace(text, text.size() - 1, length)) text.remove_suffix(1), again = true;
    }
    return text;
}

}  // namespace

WhoQuestion AskWho(const std::vector<ChildLatest>& children, bool childNamed)
{
    WhoQuestion q;
    if (childNamed) return q;
    struct Named {
        const ChildLatest* c;
        std::optional<long long> at;
    };
    std::vector<Named> named;
    for (const ChildLatest& c : children)
        if (!c.child.empty()) named.push_back({&c, Instant(c.latest)});
    if (named.empty()) return q;
    std::stable_sort(named.begin(), named.end(), [](const Named& a, const Named& b) {
        if (a.at != b.at) return a.at > b.at;  // an unreadable time is the oldest
        // Equal instants fall back to the name, so the order of the tiles does not hang on that of
        // `children`.
        return a.c->child < b.c->child;
    });
    q.ask = true;
    for (const Named& n : named) q.tiles.push_back({n.c->child, ChildLabel(n.c->child)});
    q.tiles.push_back({std::string(kDefaultChild), ChildLabel(kDefaultChild)});
    return q;
}

NewName CheckNewName(std::string_view typed)
{
    const std::string name(Trimmed(typed));
    if (name.empty()) return {name, "なまえを いれてください。"};
    if (ValidChildName(name)) return {name, ""};
    // Counts UTF-8 characters by skipping continuation bytes (10xxxxxx): two kana are six bytes
    // but count as two.
    const auto codePoints = std::count_if(name.begin(), name.end(), [](char c) { return (c & 0xC0) != 0x80; });
    if (static_cast<std::size_t>(codePoints) > kLongestChildName)
        return {name, "なまえは " + std::to_string(kLongestChildName) + "もじまでです。"};
    return {name, "なまえに つかえない もじが あります。"};
}

const WhoTexts& TextsOfWho()
{
    static const WhoTexts texts{
        .title = "ぽむらこ　だれがやる？",
        .question = "だれがやる？",
        .newName = "あたらしい なまえ",
        .add = "このなまえで はじめる",
    };
    return texts;
}

const GoodbyeTexts& TextsOfGoodbye()
{
    static const GoodbyeTexts texts{.bye = "またね！", .again = "もういちど やる"};
    return texts;
}

std::string DrillTitle(std::string_view caption, std::string_view child)
{
    if (child.empty()) return std::string(caption);
    return std::string(caption) + " － " + std::string(child);
}

}  // namespace pomurako
