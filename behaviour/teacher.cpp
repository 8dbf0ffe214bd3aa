/*
 * Turns a teacher's form into start options, and these into a web link or a desktop launcher.
 * ViewTeacherForm leads through the form: it reads the options, checks the child's name and the
 * typed address, and fills in link, message and labels. The form functions walk the same options
 * table and skip rows not meant for links, which keeps fields and values in step. A link carries
 * the options after '#', a launcher as program arguments in an Exec value with two layers of
 * escaping, which ParseExecLine takes off in reverse.
 */
#include "behaviour/teacher.h"

#include "engine/engine.h"

#include <cstdint>
#include <cstdio>
#include <system_error>

namespace pomurako {

namespace {

// One of these makes QuoteExecArgument quote the whole argument, and ParseExecLine refuses those
// it meets outside quotes without a meaning of their own there.
constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
// These need a backslash even inside quotes. Writer and parser share the set, so what one escapes
// the other accepts.
constexpr std::string_view kEscapedInQuotes = "\"`$\\";
constexpr std::size_t kLongestSlug = 64;

bool NeedsQuotes(std::string_view argument)
{
    // Written bare, an empty argument would vanish between two spaces; as "" the parser still
    // counts it.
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
        // Steps on to the letter after the backslash; a backslash at the very end has none, so the
        // value is refused.
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
        // Read here although EscapeString does not write it: it leaves a space as a space.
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
    // Unsigned arithmetic wraps, as the hash needs. The cast keeps bytes above 0x7F from being
    // sign-extended, so the result does not depend on whether char is signed.
    std::uint32_t h = 2166136261u;
    for (const char c : text) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Spaces around a pasted address, the ideographic one included.
std::string_view Trimmed(std::string_view text)
{
    constexpr std::string_view kIdeographicSpace = "\u3000";
    // Goes round until a pass removes nothing, since taking off one kind of space can uncover the
    // other. The ideographic space is several bytes long and is therefore matched as a string.
    for (bool again = true; again;) {
        again = false;
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' ||
                                 text.front() == '\n')) {
            text.remove_prefix(1);
            again = true;
        }
        while (!text.empty() &&
               (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n')) {
            text.remove_suffix(1);
            again = true;
        }
        if (text.starts_with(kIdeographicSpace)) text.remove_prefix(kIdeographicSpace.size()), again = true;
        if (text.ends_with(kIdeographicSpace)) text.remove_suffix(kIdeographicSpace.size()), again = true;
    }
    return text;
}

// "https" of "https://…"; "" when the text does not begin with a scheme.
// One letter before ':' is a drive (C:\…), not a scheme.
std::string SchemeOf(std::string_view text)
{
    const std::size_t colon = text.find(':');
    // The position is tested first: with a colon at 2 or later, text[0] surely exists.
    if (colon == std::string_view::npos || colon < 2 || !IsAsciiLetter(text[0])) return {};
    std::string scheme;
    for (const char c : text.substr(0, colon)) {
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '+' && c != '-' && c != '.') return {};
        scheme += Lower(c);
    }
    return scheme;
}

// Without a scheme: "example.school.jp/pomurako/" lacks only "https://";
// anything else is a file or folder on this machine.
bool LooksLikeAHost(std::string_view text)
{
    const std::string_view host = text.substr(0, text.find_first_of("/?"));
    // An empty host, as in "/home/x", has no dot and leaves here before front() and back() are
    // called on it.
    if (host.find('.') == std::string_view::npos || host.front() == '.' || host.back() == '.') return false;
    // The ':' lets a port through: "3a.example:80" gets this far because SchemeOf refuses a
    // leading digit.
    for (const char c : host)
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '.' && c != '-' && c != ':') return false;
    // "index.html" has a dot and only host characters, so its ending has to tell it from a site.
    std::string lower;
    for (const char c : text) lower += Lower(c);
    return !lower.ends_with(".html") && !lower.ends_with(".htm");
}

bool ValidAuthority(std::string_view authority)
{
    std::string_view host = authority;
    if (host.starts_with('[')) {  // an IPv6 address
        const std::size_t close = host.find(']');
        // Refuses a bracket left open and the empty "[]".
        if (close == std::string_view::npos || close == 1) return false;
        for (const char c : host.substr(1, close - 1))
            if (!IsAsciiDigit(c) && !(Lower(c) >= 'a' && Lower(c) <= 'f') && c != ':' && c != '.') return false;
        // After the bracket comes nothing or a colon with digits: "[::1]" and "[::1]:80" pass,
        // "[::1]80" and "[::1]:" do not.
        host.remove_prefix(close + 1);
        if (host.empty()) return true;
        if (!host.starts_with(':')) return false;
        host.remove_prefix(1);
        return !host.empty() && host.find_first_not_of("0123456789") == std::string_view::npos;
    }
    const std::size_t colon = host.find(':');
    if (colon != std::string_view::npos) {
        // Takes everything after the first colon, so a second colon or an '@' behind it fails the
        // digit test.
        const std::string_view port = host.substr(colon + 1);
        if (port.empty() || port.find_first_not_of("0123456789") != std::string_view::npos) return false;
        host = host.substr(0, colon);
    }
    if (host.empty() || host.front() == '.' || host.front() == '-') return false;
    for (const char c : host)
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '.' && c != '-') return false;
    return true;
}

// The path and query as a link carries them: printable ASCII, everything
// else percent-encoded (a '%' already there is kept as typed).
constexpr std::string_view kKeptInPath = "!#$%&'()*+,/:;=?@[]";

}  // namespace

std::string TeacherLink(std::string_view base, const StartOptions& options)
{
    // Without a '#', find gives npos and the whole base stays. An old fragment left in place would
    // swallow the new one.
    base = base.substr(0, base.find('#'));
    const std::string fragment = AddressOf(options);
    std::string link(base);
    if (!fragment.empty()) link += "#" + fragment;
    return link;
}

// The first test that fails picks the advice, so each later one can rely on those before it. The
// result holds either a base or advice, not both.
TeacherBase CheckTeacherBase(std::string_view typed)
{
    std::string_view text = Trimmed(typed);
    text = text.substr(0, text.find('#'));
    if (text.empty()) return {{}, kTeacherBaseEmpty};
    const std::string scheme = SchemeOf(text);
    if (scheme.empty()) return {{}, LooksLikeAHost(text) ? kTeacherBaseNoScheme : kTeacherBaseName};
    if (scheme == "file") return {{}, kTeacherBaseFile};
    if (scheme != "http" && scheme != "https") return {{}, kTeacherBaseScheme};
    std::string_view rest = text.substr(scheme.size() + 1);
    if (!rest.starts_with("//")) return {{}, kTeacherBaseNoHost};
    rest.remove_prefix(2);
    const std::size_t end = rest.find_first_of("/?");
    const std::string_view authority = rest.substr(0, end);
    if (authority.empty()) return {{}, kTeacherBaseNoHost};
    if (!ValidAuthority(authority)) return {{}, kTeacherBaseCharacters};
    const std::string_view path = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
    std::string base = scheme + "://";
    // Case means nothing in a host name but may matter in a path, so the path is not lower-cased.
    for (const char c : authority) base += Lower(c);
    // Puts in a missing '/', also before a query: "example.jp?x=1" becomes "example.jp/?x=1".
    base += path.starts_with('/') ? PercentEncoded(path, kKeptInPath) : "/" + PercentEncoded(path, kKeptInPath);
    return {std::move(base), {}};
}

std::string QuoteExecArgument(std::string_view argument)
{
    const bool quoted = NeedsQuotes(argument);
    std::string out = quoted ? "\"" : "";
    for (const char c : argument) {
        // Doubled with or without quotes, because '%' begins a field code in both: 50% alone
        // becomes 50%%.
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
    // The string escapes go on last, over the finished quoting. A '$' is \$ after quoting and \\$
    // in the file; a single backslash ends up as four.
    return EscapeString(line);
}

std::optional<std::vector<std::string>> ParseExecLine(std::string_view value)
{
    // The string escapes must come off before the quoting is read, or the doubled backslashes
    // would be taken for quoted ones.
    const std::optional<std::string> text = UnescapeString(value);
    if (!text) return std::nullopt;
    std::vector<std::string> args;
    std::string current;
    // Kept apart from whether current is empty: "" is an argument, a run of spaces is none.
    bool inArgument = false;
    bool inQuotes = false;
    for (std::size_t i = 0; i < text->size(); ++i) {
        const char c = (*text)[i];
        // Tested before the quote state, so "%%" gives one '%' inside quotes too. A '%' at the
        // end, or a code such as %f, refuses the value.
        if (c == '%') {
            if (i + 1 == text->size() || (*text)[i + 1] != '%') return std::nullopt;
            current += '%';
            inArgument = true;
            ++i;
        } else if (inQuotes) {
            if (c == '"') {
                inQuotes = false;
            } else if (c == '\\') {
                // Inside quotes a backslash must stand before a character that needs it: \$ gives
                // '$', \a is refused.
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
            // A moved-from string has no promised content, so it is emptied before the next
            // argument begins.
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
        // Here c is a closing quote, which must also end the argument: "a"b is refused.
        if (!inQuotes && c == '"' && i + 1 < text->size() && (*text)[i + 1] != ' ' && (*text)[i + 1] != '\t')
            return std::nullopt;
    }
    if (inQuotes) return std::nullopt;
    if (inArgument) args.push_back(std::move(current));
    // A blank value names no program, so it is refused rather than returned as an empty list.
    if (args.empty()) return std::nullopt;
    return args;
}

std::string LauncherSlug(const StartOptions& options)
{
    const std::string address = AddressOf(options);
    std::string slug;
    // Other characters become '-', with none at the start and no two in a row: "Kind=Sub&&n=10"
    // gives "kind-sub-n-10".
    for (const char c : address) {
        const bool keep = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        const char out = keep ? c : (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : '-';
        if (out == '-' && (slug.empty() || slug.back() == '-')) continue;
        slug += out;
    }
    while (!slug.empty() && slug.back() == '-') slug.pop_back();
    if (slug.empty()) return "default";
    // The hash is taken from the address itself, not the slug, so names that differ just in case
    // or punctuation still count as different input.
    if (!options.child.empty() || slug.size() > kLongestSlug) {
        // Eight hex digits and the closing zero.
        char hash[9];
        std::snprintf(hash, sizeof hash, "%08x", static_cast<unsigned>(Fnv1a(address)));
        // '-' and eight digits take 9 characters, so the readable part is cut to 64 - 9 = 55 and
        // the whole stays within 64. Dashes bared by the cut are dropped before the hash's own is
        // added.
        if (slug.size() > kLongestSlug - 9) slug.resize(kLongestSlug - 9);
        while (!slug.empty() && slug.back() == '-') slug.pop_back();
        slug += "-";
        slug += hash;
    }
    return slug;
}

std::string LauncherFileName(const StartOptions& options) { return "pomurako-" + LauncherSlug(options) + ".desktop"; }

std::string LauncherName(const StartOptions& options)
{
    // The child's name goes in front, so it is cleared from a copy to keep it out of the words in
    // brackets.
    StartOptions rest = options;
    rest.child.clear();
    const std::string words = OptionsInWords(rest);
    const std::string name = words.empty() ? "ぽむらこ" : "ぽむらこ（" + words + "）";
    return options.child.empty() ? name : options.child + " " + name;
}

std::string LauncherText(std::string_view program, const StartOptions& options)
{
    // A line break in the name would end the key's line and start another, so it is escaped. The
    // Exec value below needs no such step, as ExecLine has already done it.
    const std::string name = EscapeString(LauncherName(options));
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

std::string_view TeacherCarryLabel(const std::optional<std::int32_t>& kind) { return CarryWords(kind); }

bool TeacherChoicesValid(const StartOptions& options)
{
    // An empty name means no child was given, which is valid.
    return options.child.empty() || ValidChildName(options.child);
}

const std::vector<TeacherField>& TeacherFields()
{
    // Built on the first call and kept, so the returned reference stays good for later callers.
    static const std::vector<TeacherField> fields = [] {
        std::vector<TeacherField> out;
        for (const OptionRow& o : OptionTable()) {
            if (!o.inLink) continue;
            // Check is the starting type and stays for options that take nothing; the others
            // replace it below.
            TeacherField f{.name = std::string(o.name), .type = TeacherField::Type::Check,
                           .label = std::string(o.japanese), .items = {}};
            switch (o.takes) {
            case OptionTakes::Choice:
                f.type = TeacherField::Type::Choice;
                // This extra first item puts choice i of the table at item i + 1.
                f.items.push_back({std::string(kTeacherAny), ""});
                for (const OptionChoice& c : o.choices) f.items.push_back({std::string(c.words), std::string(c.spelling)});
                break;
            case OptionTakes::Count:
                f.type = TeacherField::Type::Number;
                // 0 lies outside the loop's range of counts and stands for no end.
                f.items.push_back({std::string(kTeacherNoEnd), "0"});
                for (std::int32_t n = kFewestProblems; n <= kMostProblems; ++n)
                    f.items.push_back({std::to_string(n), std::to_string(n)});
                break;
            case OptionTakes::Name:
            case OptionTakes::File:
                f.type = TeacherField::Type::Text;
                break;
            case OptionTakes::Nothing:
                break;
            }
            out.push_back(std::move(f));
        }
        return out;
    }();
    return fields;
}

StartOptions OptionsOfTeacherForm(const TeacherForm& form)
{
    // Starts from the defaults. A name that fits no link option is ignored, and of a name given
    // twice the later value wins.
    StartOptions o;
    for (const auto& [name, value] : form) {
        for (const OptionRow& row : OptionTable()) {
            if (row.name != name || !row.inLink) continue;
            switch (row.takes) {
            case OptionTakes::Nothing:
                o.*row.flag = !value.empty();
                break;
            case OptionTakes::Choice:
                // Cleared first, so an empty or unknown spelling means no choice, even after an
                // earlier value for the same field.
                o.*row.choice = std::nullopt;
                for (std::size_t i = 0; i < row.choices.size(); ++i)
                    if (row.choices[i].spelling == value) o.*row.choice = static_cast<std::int32_t>(i);
                break;
            case OptionTakes::Count:
                // Text that cannot be read as a count falls back to 0, no end.
                o.count = CountOf(value).value_or(0);
                break;
            case OptionTakes::Name:
                o.child = value;
                break;
            case OptionTakes::File:
                break;
            }
        }
    }
    return o;
}

TeacherForm TeacherFormOf(const StartOptions& options)
{
    TeacherForm form;
    for (const OptionRow& row : OptionTable()) {
        if (!row.inLink) continue;
        std::string value;
        switch (row.takes) {
        case OptionTakes::Nothing:
            value = options.*row.flag ? "1" : "";
            break;
        case OptionTakes::Choice:
            // An index outside the table gives "", the same as no choice, instead of reading past
            // the choices.
            if (const auto& i = options.*row.choice; i && *i >= 0 && static_cast<std::size_t>(*i) < row.choices.size())
                value = row.choices[static_cast<std::size_t>(*i)].spelling;
            break;
        case OptionTakes::Count:
            value = std::to_string(options.count);
            break;
        case OptionTakes::Name:
            value = options.child;
            break;
        case OptionTakes::File:
            break;
        }
        form.emplace_back(std::string(row.name), std::move(value));
    }
    return form;
}

TeacherView ViewTeacherForm(const TeacherForm& form, std::string_view typedBase)
{
    TeacherView view;
    view.options = OptionsOfTeacherForm(form);
    const bool valid = TeacherChoicesValid(view.options);
    const TeacherBase checked = CheckTeacherBase(typedBase);
    view.base = checked.base;
    // A link needs both valid choices and a usable base, while canPlace below asks for the choices
    // alone.
    if (valid && !checked.base.empty()) view.link = TeacherLink(checked.base, view.options);
    view.words = OptionsInWords(view.options);
    // A bad name hides the advice on the address, which appears once the name is put right.
    view.message = valid ? std::string(checked.advice) : TeacherBadChild();
    view.carryLabel = TeacherCarryLabel(view.options.kind);
    view.canPlace = valid;
    return view;
}

const std::string& TeacherBadChild()
{
    // Takes the limit from the constant, so the sentence follows when the limit changes.
    static const std::string text = "名前は 1〜" + std::to_string(kLongestChildName) + "文字で、改行などは使えません。";
    return text;
}

}  // namespace pomurako
