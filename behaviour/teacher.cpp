#include "behaviour/teacher.h"

#include <cstdint>
#include <cstdio>

namespace pomurako {

namespace {

constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
constexpr std::string_view kEscapedInQuotes = "\"`$\\";
constexpr std::size_t kLongestSlug = 64;

bool NeedsQuotes(std::string_view argument)
{
    if (argument.empty()) return true;
    for (const char c : argument) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x21 || u > 0x7E || kReserved.find(c) != std::string_view::npos) return true;
    }
    return false;
}

// The escapes of a string value: only the backslash can occur here, since
// a valid argument holds no control characters.
std::string EscapeString(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else if (c == '\r') out += "\\r";
        else out += c;
    }
    return out;
}

std::optional<std::string> UnescapeString(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
        case 's': out += ' '; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case '\\': out += '\\'; break;
        default: return std::nullopt;
        }
    }
    return out;
}

std::uint32_t Fnv1a(std::string_view text)
{
    std::uint32_t h = 2166136261u;
    for (const char c : text) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

}  // namespace

std::string TeacherLink(std::string_view base, const StartOptions& options)
{
    base = base.substr(0, base.find('#'));
    const std::string fragment = AddressOf(options);
    std::string link(base);
    if (!fragment.empty()) link += "#" + fragment;
    return link;
}

std::string QuoteExecArgument(std::string_view argument)
{
    const bool quoted = NeedsQuotes(argument);
    std::string out = quoted ? "\"" : "";
    for (const char c : argument) {
        if (c == '%') out += "%%";
        else if (quoted && kEscapedInQuotes.find(c) != std::string_view::npos) out += std::string("\\") + c;
        else out += c;
    }
    if (quoted) out += '"';
    return out;
}

std::string ExecLine(std::string_view program, const std::vector<std::string>& arguments)
{
    std::string line = QuoteExecArgument(program);
    for (const std::string& a : arguments) line += " " + QuoteExecArgument(a);
    return EscapeString(line);
}

std::optional<std::vector<std::string>> ParseExecLine(std::string_view value)
{
    const std::optional<std::string> text = UnescapeString(value);
    if (!text) return std::nullopt;
    std::vector<std::string> args;
    std::string current;
    bool inArgument = false;
    bool inQuotes = false;
    for (std::size_t i = 0; i < text->size(); ++i) {
        const char c = (*text)[i];
        if (c == '%') {
            if (i + 1 == text->size() || (*text)[i + 1] != '%') return std::nullopt;
            current += '%';
            inArgument = true;
            ++i;
        } else if (inQuotes) {
            if (c == '"') {
                inQuotes = false;
            } else if (c == '\\') {
                if (i + 1 == text->size() || kEscapedInQuotes.find((*text)[i + 1]) == std::string_view::npos)
                    return std::nullopt;
                current += (*text)[++i];
            } else if (c == '`' || c == '$') {
                return std::nullopt;
            } else {
                current += c;
            }
        } else if (c == ' ' || c == '\t' || c == '\n') {
            if (inArgument) args.push_back(std::move(current));
            current.clear();
            inArgument = false;
        } else if (c == '"') {
            if (inArgument) return std::nullopt;  // quoting covers a whole argument
            inQuotes = inArgument = true;
        } else if (kReserved.find(c) != std::string_view::npos) {
            return std::nullopt;
        } else {
            current += c;
            inArgument = true;
        }
        if (!inQuotes && c == '"' && i + 1 < text->size() && (*text)[i + 1] != ' ' && (*text)[i + 1] != '\t')
            return std::nullopt;
    }
    if (inQuotes) return std::nullopt;
    if (inArgument) args.push_back(std::move(current));
    if (args.empty()) return std::nullopt;
    return args;
}

std::string LauncherSlug(const StartOptions& options)
{
    const std::string address = AddressOf(options);
    std::string slug;
    for (const char c : address) {
        const bool keep = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        const char out = keep ? c : (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : '-';
        if (out == '-' && (slug.empty() || slug.back() == '-')) continue;
        slug += out;
    }
    while (!slug.empty() && slug.back() == '-') slug.pop_back();
    if (slug.empty()) return "default";
    if (slug.size() > kLongestSlug) {
        char hash[9];
        std::snprintf(hash, sizeof hash, "%08x", static_cast<unsigned>(Fnv1a(address)));
        slug.resize(kLongestSlug - 9);
        while (!slug.empty() && slug.back() == '-') slug.pop_back();
        slug += "-";
        slug += hash;
    }
    return slug;
}

std::string LauncherFileName(const StartOptions& options) { return "pomurako-" + LauncherSlug(options) + ".desktop"; }

std::string LauncherText(std::string_view program, const StartOptions& options)
{
    const std::string words = OptionsInWords(options);
    const std::string name = EscapeString(words.empty() ? "ぽむらこ" : "ぽむらこ（" + words + "）");
    std::string text = "[Desktop Entry]\n"
                       "Type=Application\n"
                       "Version=1.4\n";
    text += "Name=" + name + "\n";
    text += "Name[ja]=" + name + "\n";
    text += "Comment=Practise written addition and subtraction\n";
    text += "Comment[ja]=たしざん・ひきざんの ひっさんの れんしゅう\n";
    text += "Exec=" + ExecLine(program, ArgumentsOf(options)) + "\n";
    text += "Icon=pomurako\n"
            "Terminal=false\n"
            "Categories=Education;Math;\n";
    return text;
}

bool TeacherChoicesValid(const StartOptions& options)
{
    return options.child.empty() || ValidChildName(options.child);
}

const std::vector<std::string>& TeacherKindItems()
{
    static const std::vector<std::string> items{std::string(kTeacherAny), "たしざん", "ひきざん"};
    return items;
}

const std::vector<std::string>& TeacherRangeItems()
{
    static const std::vector<std::string> items{std::string(kTeacherAny), "10まで", "20まで", "100まで", "1000まで",
                                                "9999まで"};
    return items;
}

const std::vector<std::string>& TeacherCarryItems()
{
    static const std::vector<std::string> items{std::string(kTeacherAny), "なし", "あり", "まぜる"};
    return items;
}

}  // namespace pomurako
