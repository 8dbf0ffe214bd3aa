/*
 * Turns start options into the drill's settings in two steps. SettingsFrom maps what the options
 * hold by themselves; TakeRecords then adds what comes from the child's record rows, which need
 * reading just when ReadsRecords says so.
 */
#include "behaviour/start.h"

#include "engine/review.h"

#include <utility>

namespace pomurako {

StartSettings SettingsFrom(const StartOptions& options)
{
    // The child is a column of its own in every record.
    StartOptions told = options;
    told.child.clear();
    StartSettings s;
    s.mute = options.mute;
    s.write = !options.write;
    s.child = options.child;
    s.kind = options.kind;
    s.range = options.range;
    s.carry = options.carry;
    s.lock = options.lock;
    s.count = options.count;
    s.autoPick = options.autoPick;
    s.hint = options.hint;
    s.inWords = OptionsInWords(told);
    return s;
}

std::vector<std::string> ReviewCodes(const std::vector<KirokuRow>& rows)
{
    std::vector<std::string> codes;
    codes.reserve(rows.size());
    for (const KirokuRow& r : rows) codes.push_back(r.Mistake);
    return ReviewKinds(codes);
}

bool ReadsRecords(const StartOptions& options) { return options.review || options.autoPick; }

void TakeRecords(StartSettings& settings, const StartOptions& options, const std::vector<KirokuRow>& rows)
{
    // The two requests are independent. Review codes replace what was there, but history is
    // appended to, so a second call on the same settings would double it.
    if (options.review) settings.review = ReviewCodes(rows);
    if (!options.autoPick) return;
    settings.history.reserve(rows.size());
    for (const KirokuRow& r : rows) settings.history.push_back(ObservationOf(r));
}

mastery::Observation ObservationOf(const KirokuRow& row)
{
    // A right result still counts as not right when its marks are recorded as false.
    return {.kind = KindOfRecord(row.Kind),
            .upper = row.Upper,
            .lower = row.Lower,
            .firstTry = row.FirstTry,
            .right = row.Result == "right" && row.MarksRight != false,
            .mistake = row.Mistake};
}

std::string AddressNotice(const std::string& error)
{
    return "アドレスの設定がまちがっています（" + error + "）。ふつうの設定ではじめます。";
}

}  // namespace pomurako
