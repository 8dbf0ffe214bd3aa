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
    s.child = options.child;
    s.kind = options.kind;
    s.range = options.range;
    s.carry = options.carry;
    s.lock = options.lock;
    s.count = options.count;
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

std::string AddressNotice(const std::string& error)
{
    return "アドレスの設定がまちがっています（" + error + "）。ふつうの設定ではじめます。";
}

}  // namespace pomurako
