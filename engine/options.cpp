#include "engine/options.h"

#include "engine/engine.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pomurako {

namespace {

constexpr std::size_t kLongestName = 40;

// Code points of valid UTF-8 text, or nothing for invalid text or one
// holding a control character.
std::optional<std::size_t> PrintableCodePoints(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t cp = 0;
        if (lead < 0x80) length = 1, cp = lead;
        else if ((lead & 0xE0) == 0xC0) length = 2, cp = lead & 0x1F;
        else if ((lead & 0xF0) == 0xE0) length = 3, cp = lead & 0x0F;
        else if ((lead & 0xF8) == 0xF0) length = 4, cp = lead & 0x07;
        else return std::nullopt;
        if (i + length > text.size()) return std::nullopt;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (next & 0x3F);
        }
        static constexpr std::uint32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < shortest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) return std::nullopt;
        i += length;
    }
    return count;
}


constexpr std::string_view kKinds[] = {"add", "sub"};
constexpr std::string_view kRanges[] = {"10", "20", "100", "1000", "9999"};
constexpr std::string_view kCarries[] = {"none", "with", "mixed"};
constexpr std::int32_t kMostProblems = 100;

// The toolkit's own options; it takes them with one dash or two.
constexpr std::string_view kToolkitNames[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qmljsdebugger", "qwindowgeometry",
    "qwindowicon", "qwindowtitle", "reverse", "session", "display", "geometry", "style", "stylesheet",
    "widgetcount", "nograb", "dograb", "sync", "name", "title", "visual", "ncols", "cmap", "fn", "font",
    "bg", "background", "fg", "foreground", "btn", "button", "im", "inputstyle", "testability",
};

enum class Takes : std::uint8_t { Value, Nothing };

struct Known {
    std::string_view name;
    Takes takes;
    bool onAddress;
    std::string_view japanese;  // what a grown-up calls it, beside the name as typed
};

constexpr Known kKnown[] = {
    {"child", Takes::Value, true, "こどもの名前"},
    {"kiroku", Takes::Nothing, true, "きろく"},
    {"export-csv", Takes::Value, false, "CSVの書き出し"},
    {"kind", Takes::Value, true, "しゅるい"},
    {"range", Takes::Value, true, "はんい"},
    {"carry", Takes::Value, true, "くりあがり・くりさがり"},
    {"count", Takes::Value, true, "もんだいの数"},
    {"lock", Takes::Nothing, true, "えらべないようにする"},
    {"mute", Takes::Nothing, true, "音なし"},
    {"review", Takes::Nothing, true, "ふくしゅう"},
    {"teacher", Takes::Nothing, true, "せんせいのページ"},
    {"help", Takes::Nothing, false, "つかいかた"},
    {"version", Takes::Nothing, false, "バージョン"},
};

const Known* Find(std::string_view name, bool onAddress)
{
    for (const Known& k : kKnown)
        if (k.name == name && (k.onAddress || !onAddress)) return &k;
    return nullptr;
}

std::string Joined(std::span<const std::string_view> values)
{
    std::string out;
    for (const std::string_view v : values) out += (out.empty() ? "" : ", ") + std::string(v);
    return out;
}

// A value as an error line may quote it: short printable text as it is,
// anything else described.
std::string Shown(std::string_view value)
{
    constexpr std::size_t kLongestShown = 24;
    if (value.empty()) return "an empty value";
    const auto n = PrintableCodePoints(value);
    if (!n) return "a value that is not printable text";
    if (*n > kLongestShown) return "a value of " + std::to_string(*n) + " characters";
    return std::string(value);
}

// The same in Japanese, for the notices a grown-up reads.
std::string ShownJapanese(std::string_view value)
{
    constexpr std::size_t kLongestShown = 24;
    if (value.empty()) return "からのあたい";
    const auto n = PrintableCodePoints(value);
    if (!n) return "ひょうじできない文字をふくむあたい";
    if (*n > kLongestShown) return std::to_string(*n) + "文字のあたい";
    return "「" + std::string(value) + "」";
}

std::string JoinedJapanese(std::span<const std::string_view> values)
{
    std::string out;
    for (const std::string_view v : values) out += (out.empty() ? "" : "、") + std::string(v);
    return out;
}

struct Refusal {
    std::string english;
    std::string japanese;
};

class Reader {
public:
    Reader(StartOptions& options, std::string dashes) : options_(options), dashes_(std::move(dashes)) {}

    // One option by its bare name; nothing when it is taken.
    std::optional<Refusal> Take(const Known& known, const std::optional<std::string>& value)
    {
        const std::string shownName = dashes_ + std::string(known.name);
        const std::string named = shownName + "（" + std::string(known.japanese) + "）: ";
        if (known.takes == Takes::Nothing && value)
            return Refusal{shownName + ": takes no value", named + "あたいはつけられません"};
        if (known.takes == Takes::Value && !value)
            return Refusal{shownName + ": a value is needed", named + "あたいがいります"};
        for (const std::string_view s : seen_)
            if (s == known.name) return Refusal{shownName + ": given twice", named + "2かい書かれています"};
        seen_.push_back(known.name);

        const std::string_view n = known.name;
        const auto oneOf = [&](std::span<const std::string_view> values) -> std::optional<std::int32_t> {
            for (std::size_t i = 0; i < values.size(); ++i)
                if (values[i] == *value) return static_cast<std::int32_t>(i);
            return std::nullopt;
        };
        const auto notOneOf = [&](std::span<const std::string_view> values) {
            return Refusal{shownName + ": " + Shown(*value) + " is not one of " + Joined(values),
                           named + ShownJapanese(*value) + "はつかえません（" + JoinedJapanese(values) + "のどれか）"};
        };
        if (n == "child") {
            if (!ValidChildName(*value))
                return Refusal{shownName + ": a name of 1 to 40 characters without control characters is needed",
                               named + "名前は 1 から 40 文字で、改行などは使えません"};
            options_.child = *value;
        } else if (n == "export-csv") {
            if (value->empty())
                return Refusal{shownName + ": a file name, or - for standard output, is needed",
                               named + "ファイル名（画面に出すなら -）がいります"};
            options_.exportCsv = *value;
        } else if (n == "kind") {
            if (!(options_.kind = oneOf(kKinds))) return notOneOf(kKinds);
        } else if (n == "range") {
            if (!(options_.range = oneOf(kRanges))) return notOneOf(kRanges);
        } else if (n == "carry") {
            if (!(options_.carry = oneOf(kCarries))) return notOneOf(kCarries);
        } else if (n == "count") {
            std::int32_t count = 0;
            bool digits = !value->empty();
            for (const char c : *value) {
                if (c < '0' || c > '9') digits = false;
                else if (count <= kMostProblems) count = count * 10 + (c - '0');  // capped: no overflow
            }
            if (!digits || count < 1 || count > kMostProblems)
                return Refusal{shownName + ": " + Shown(*value) + " is not a whole number from 1 to 100",
                               named + ShownJapanese(*value) + "はつかえません（1 から 100 までの数）"};
            options_.count = count;
        } else if (n == "kiroku") {
            options_.kiroku = true;
        } else if (n == "lock") {
            options_.lock = true;
        } else if (n == "mute") {
            options_.mute = true;
        } else if (n == "review") {
            options_.review = true;
        } else if (n == "teacher") {
            options_.teacher = true;
        } else if (n == "help") {
            options_.help = true;
        } else if (n == "version") {
            options_.version = true;
        }
        return std::nullopt;
    }

private:
    StartOptions& options_;
    std::string dashes_;
    std::vector<std::string_view> seen_;
};

void Refuse(ParsedOptions& parsed, const Refusal& r)
{
    parsed.error = r.english;
    parsed.errorJapanese = r.japanese;
}

Refusal Unknown(const std::string& shownName, const std::string& shownJapanese)
{
    return {shownName + ": unknown option", shownJapanese + "は しらないオプションです"};
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> PercentDecoded(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = HexValue(text[i + 1]);
        const int low = HexValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

std::string PercentEncoded(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 0xF];
        }
    }
    return out;
}

// The options that differ from the defaults, as bare names and values, in
// the one fixed order both spellings use.
std::vector<std::pair<std::string, std::optional<std::string>>> Differing(const StartOptions& o, bool onAddress)
{
    std::vector<std::pair<std::string, std::optional<std::string>>> out;
    const auto item = [](std::span<const std::string_view> values, std::int32_t i) {
        return std::string(values[static_cast<std::size_t>(i)]);
    };
    if (o.kind && *o.kind >= 0 && *o.kind < 2) out.emplace_back("kind", item(kKinds, *o.kind));
    if (o.range && *o.range >= 0 && *o.range < 5) out.emplace_back("range", item(kRanges, *o.range));
    if (o.carry && *o.carry >= 0 && *o.carry < 3) out.emplace_back("carry", item(kCarries, *o.carry));
    if (o.count != 0) out.emplace_back("count", std::to_string(o.count));
    if (o.mute) out.emplace_back("mute", std::nullopt);
    if (o.lock) out.emplace_back("lock", std::nullopt);
    if (o.review) out.emplace_back("review", std::nullopt);
    if (o.kiroku) out.emplace_back("kiroku", std::nullopt);
    if (o.teacher) out.emplace_back("teacher", std::nullopt);
    if (!o.child.empty()) out.emplace_back("child", o.child);
    if (!onAddress) {
        if (o.exportCsv) out.emplace_back("export-csv", *o.exportCsv);
        if (o.help) out.emplace_back("help", std::nullopt);
        if (o.version) out.emplace_back("version", std::nullopt);
    }
    return out;
}

}  // namespace

bool ValidChildName(const std::string& name)
{
    const auto n = PrintableCodePoints(name);
    return n && *n >= 1 && *n <= kLongestName;
}

ParsedOptions ParseStartOptions(const std::vector<std::string>& args)
{
    ParsedOptions parsed;
    Reader reader(parsed.options, "--");
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (i > 0 && arg == "-h") {
            if (const auto r = reader.Take(*Find("help", false), std::nullopt)) return Refuse(parsed, *r), parsed;
            continue;
        }
        if (i == 0 || !arg.starts_with("--")) {
            parsed.rest.push_back(arg);
            continue;
        }
        const std::size_t equals = arg.find('=');
        const std::string bare = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        const Known* known = Find(bare, false);
        if (!known) {
            bool toolkit = false;
            for (const std::string_view t : kToolkitNames) toolkit = toolkit || t == bare;
            if (!toolkit)
                return Refuse(parsed, Unknown("--" + (bare.empty() ? "" : Shown(bare)), ShownJapanese("--" + bare))),
                       parsed;
            parsed.rest.push_back(arg);  // the toolkit's
            continue;
        }
        std::optional<std::string> value;
        if (equals != std::string::npos) value = arg.substr(equals + 1);
        else if (known->takes == Takes::Value && i + 1 < args.size()) value = args[++i];
        if (const auto r = reader.Take(*known, value)) return Refuse(parsed, *r), parsed;
        if (known->name == "kiroku")
            while (i + 1 < args.size() && !args[i + 1].empty() && !args[i + 1].starts_with('-'))
                parsed.options.kirokuFiles.push_back(args[++i]);
    }
    return parsed;
}

ParsedOptions ParseAddress(std::string_view fragment)
{
    ParsedOptions parsed;
    Reader reader(parsed.options, "");
    while (!fragment.empty()) {
        const std::size_t amp = fragment.find('&');
        const std::string_view part = fragment.substr(0, amp);
        fragment = amp == std::string_view::npos ? std::string_view{} : fragment.substr(amp + 1);
        if (part.empty()) continue;
        const std::size_t equals = part.find('=');
        const auto key = PercentDecoded(part.substr(0, equals));
        if (!key) {
            Refuse(parsed, {"address: a % not followed by two hexadecimal digits",
                            "アドレス: % のあとに 16 しんすう 2 けた（0〜9、A〜F）がありません"});
            return parsed;
        }
        const Known* known = Find(*key, true);
        if (!known) return Refuse(parsed, Unknown(Shown(*key), ShownJapanese(*key))), parsed;
        std::optional<std::string> value;
        if (equals != std::string_view::npos) {
            value = PercentDecoded(part.substr(equals + 1));
            if (!value) {
                const std::string name(known->name);
                Refuse(parsed, {name + ": a % not followed by two hexadecimal digits",
                                name + "（" + std::string(known->japanese) + "）: % のあとに 16 しんすう 2 けた（0〜9、A〜F）がありません"});
                return parsed;
            }
        }
        if (const auto r = reader.Take(*known, value)) return Refuse(parsed, *r), parsed;
    }
    return parsed;
}

std::string AddressOf(const StartOptions& options)
{
    std::string out;
    for (const auto& [name, value] : Differing(options, true)) {
        if (!out.empty()) out += '&';
        out += name;
        if (value) out += '=' + PercentEncoded(*value);
    }
    return out;
}

std::vector<std::string> ArgumentsOf(const StartOptions& options)
{
    std::vector<std::string> out;
    for (const auto& [name, value] : Differing(options, false)) {
        out.push_back("--" + name);
        if (value) out.push_back(*value);
    }
    return out;
}

std::string OptionsInWords(const StartOptions& o)
{
    std::vector<std::string> words;
    const bool sub = o.kind == KIND_SUBTRACTION;
    if (o.kind) words.emplace_back(sub ? "ひきざん" : "たしざん");
    if (o.range && *o.range >= 0 && *o.range < 5)
        words.push_back(std::string(kRanges[static_cast<std::size_t>(*o.range)]) + "まで");
    if (o.carry && *o.carry >= 0 && *o.carry < 3) {
        const std::string carry = !o.kind ? "くりあがり・くりさがり" : sub ? "くりさがり" : "くりあがり";
        static constexpr std::string_view kHow[] = {"なし", "あり", "いろいろ"};
        words.push_back(carry + std::string(kHow[static_cast<std::size_t>(*o.carry)]));
    }
    if (o.count != 0) words.push_back(std::to_string(o.count) + "もん");
    if (o.mute) words.emplace_back("音なし");
    if (o.lock) words.emplace_back("えらべない");
    if (o.review) words.emplace_back("ふくしゅう");
    if (o.teacher) words.emplace_back("せんせいのページ");
    if (o.kiroku) words.emplace_back("きろく");
    if (!o.child.empty()) words.push_back("なまえ：" + o.child);
    std::string out;
    for (const std::string& w : words) out += (out.empty() ? "" : "・") + w;
    return out;
}

std::string VersionText()
{
#ifdef POMURAKO_VERSION
    return std::string("pomurako ") + POMURAKO_VERSION;
#else
    return "pomurako 2.0.0";
#endif
}

std::string HelpText()
{
    return "つかいかた: pomurako [オプション]\n"
           "  --kind add|sub             たしざん（add）か ひきざん（sub）\n"
           "  --range 10|20|100|1000|9999  いくつまでの数か\n"
           "  --carry none|with|mixed    くりあがり（くりさがり）なし・あり・いろいろ\n"
           "  --count N                  1 かいに とく もんだいの数（1 から 100）\n"
           "  --lock                     えらぶところを かえられないようにする\n"
           "  --mute                     音を出さない\n"
           "  --review                   まちがえたことのある もんだいを ときどき出す\n"
           "  --child なまえ             だれの きろくか（1 から 40 文字）\n"
           "  --kiroku [CSV…]            きろくの画面を開く（CSV ファイルをならべると クラスのきろく）\n"
           "  --teacher                  せんせいのページを開く\n"
           "  --export-csv ファイル      すべての きろくを CSV に書き出して おわる（- は標準出力）\n"
           "  -h, --help                 このせつめいを出す\n"
           "  --version                  バージョンを出す\n"
           "  値は「--kind sub」とも「--kind=sub」とも書けます。\n"
           "おわりの数: 0 ぶじにおわった、1 うごかせなかった（画面がない、書き出しに失敗した）、"
           "2 オプションがまちがっている\n"
           "きろくの場所: $XDG_DATA_HOME/pomurako/records.sqlite3"
           "（XDG_DATA_HOME がなければ ~/.local/share/pomurako/records.sqlite3）\n"
           "\n"
           "Usage: pomurako [OPTION]...\n"
           "  --kind add|sub             addition or subtraction\n"
           "  --range 10|20|100|1000|9999  the largest numbers\n"
           "  --carry none|with|mixed    no carrying (borrowing), always, or mixed\n"
           "  --count N                  problems in a set, 1 to 100\n"
           "  --lock                     the three choices cannot be changed\n"
           "  --mute                     no sound at all\n"
           "  --review                   now and then revisit the child's mistake kinds\n"
           "  --child NAME               whose records (1 to 40 characters)\n"
           "  --kiroku [CSV…]            open the records view (CSV files after it: the class view)\n"
           "  --teacher                  open the teacher's page\n"
           "  --export-csv FILE          write every record as CSV and exit (- for standard output)\n"
           "  -h, --help                 show this help\n"
           "  --version                  show the version\n"
           "  A value may follow its option as \"--kind sub\" or \"--kind=sub\".\n"
           "Exit status: 0 done, 1 could not run (no display, the export failed), 2 a wrong option.\n"
           "Records: $XDG_DATA_HOME/pomurako/records.sqlite3 "
           "(~/.local/share/pomurako/records.sqlite3 when XDG_DATA_HOME is not set).\n";
}

}  // namespace pomurako
