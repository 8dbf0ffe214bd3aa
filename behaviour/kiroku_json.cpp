/*
 * Writes rows as flat JSON objects and reads an array of them back with a small parser.
 * RowsFromJson drives the reading: Row takes one object, Field one value, and TypedField chooses
 * how to read it by the type of the member its key names. Two kinds of failure are kept apart:
 * Skipped drops a single row, NotJson gives up the whole text. All steps share one Reader and its
 * position, so a step that fails may leave it inside a value, and Field returns to a mark before
 * trying again.
 */
#include "behaviour/kiroku_json.h"

#include "behaviour/kiroku_fields.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace pomurako {

namespace {

// The key is written unescaped, so it must hold no quote, backslash or control character; the
// names in the field table hold none.
void AppendKey(std::string& out, std::string_view key)
{
    out += '"';
    out += key;
    out += "\":";
}

void AppendNumber(std::string& out, double value)
{
    // JSON has no NaN or infinity; printf would write nan or inf, and the array could not be read
    // back.
    if (!std::isfinite(value)) value = 0;
    out += PlainNumber("%.10g", value);
}

// --- reading: objects of the row's keys; any other value is passed over

class Reader {
public:
    // Only a view is kept, so the text must outlive the reader.
    explicit Reader(std::string_view text) : text_(text) {}

    bool AtEnd()
    {
        Space();
        return at_ == text_.size();
    }

    bool Take(char c)
    {
        // On a miss only white space has been passed, so a caller can try one character after
        // another at the same place.
        Space();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    bool Peek(char c)
    {
        Space();
        return at_ < text_.size() && text_[at_] == c;
    }

    // False for a raw control character, an unknown escape or a missing closing quote; out then
    // holds what was read so far. Other bytes are copied as they come, which keeps UTF-8 whole,
    // since no byte of a multi-byte character looks like a quote or a backslash.
    bool String(std::string& out)
    {
        // Cleared first, so one string can serve for key after key.
        out.clear();
        if (!Take('"')) return false;
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"') return true;
            if (static_cast<unsigned char>(c) < 0x20) return false;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ >= text_.size()) return false;
            switch (text_[at_++]) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                unsigned code = 0;
                if (!Hex4(code)) return false;
                // Characters above 0xFFFF come as two escapes, a high and a low half. With d83d
                // and de00 the sum is 0x10000 + (0x3d << 10) + 0x200 = 0x1f600.
                if (code >= 0xD800 && code < 0xDC00 && text_.substr(at_, 2) == "\\u") {
                    // If the second escape is no low half, the position returns to its backslash,
                    // so it is read as a character of its own and only the first half is replaced.
                    const std::size_t back = at_;
                    at_ += 2;
                    unsigned low = 0;
                    if (!Hex4(low)) return false;
                    if (low >= 0xDC00 && low < 0xE000)
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    else
                        at_ = back;
                }
                // A lone surrogate is no character.
                if (code >= 0xD800 && code < 0xE000) code = 0xFFFD;
                Utf8(out, code);
                break;
            }
            default: return false;
            }
        }
        return false;
    }

    bool Number(double& out)
    {
        Space();
        const std::size_t start = at_;
        // Gathers the run of characters a number can have and leaves their order to strtod, which
        // must use up the whole run: 1-2 is gathered, but strtod stops at the minus and the number
        // is refused.
        while (at_ < text_.size() && std::string_view("+-0123456789.eE").find(text_[at_]) != std::string_view::npos)
            ++at_;
        // At most 40 characters, so the run and its closing zero fit the buffer. The copy is
        // needed because strtod wants that zero and a view into the text has none.
        if (at_ == start || at_ - start > 40) return false;
        char buffer[48];
        const std::string_view digits = text_.substr(start, at_ - start);
        digits.copy(buffer, digits.size());
        buffer[digits.size()] = '\0';
        // strtod reads the locale's decimal point, JSON has a point.
        const char* point = std::localeconv()->decimal_point;
        // One byte is swapped for one byte, so the length stays the same and the check of end
        // below still holds.
        if (point != nullptr && point[0] != '\0' && point[1] == '\0') std::replace(buffer, buffer + digits.size(), '.', point[0]);
        char* end = nullptr;
        out = std::strtod(buffer, &end);
        // 1e999 uses up every character yet overflows to infinity, so the value is checked too.
        return end == buffer + digits.size() && std::isfinite(out);
    }

    // Mark and Back let a caller read the same value twice.
    std::size_t Mark() const { return at_; }
    void Back(std::size_t mark) { at_ = mark; }

    bool Word(std::string_view word)
    {
        Space();
        // Compares only the word's own length. After nullx the x is left over, and the caller
        // fails on it when it looks for a comma or a bracket.
        if (text_.substr(at_, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }

private:
    void Space()
    {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\r' ||
                                      text_[at_] == '\t'))
            ++at_;
    }

    bool Hex4(unsigned& code)
    {
        // Checked once for all four digits, so the loop can read without looking for the end.
        if (at_ + 4 > text_.size()) return false;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[at_++];
            code <<= 4;
            if (c >= '0' && c <= '9')
                code |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                code |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                code |= static_cast<unsigned>(c - 'A' + 10);
            else
                return false;
        }
        return true;
    }

    // Code is at most 0x10FFFF, the largest a pair of halves can give, and surrogates have been
    // replaced before. 0x3042 takes three bytes: E3, 81, 82.
    static void Utf8(std::string& out, unsigned code)
    {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    std::string_view text_;
    // Never beyond the end of text_, which substr relies on: it throws for a start past the end.
    std::size_t at_ = 0;
};

bool Whole(double d, std::int32_t& out)
{
    // 3.0 passes as 3, 3.5 does not. The range is checked before the cast, since casting a double
    // that does not fit is undefined; NaN fails the first test, as it equals nothing. On false,
    // out is untouched.
    if (d != std::floor(d) || d < std::numeric_limits<std::int32_t>::min() ||
        d > std::numeric_limits<std::int32_t>::max())
        return false;
    out = static_cast<std::int32_t>(d);
    return true;
}

// Deeper values than this are not a row someone wrote.
constexpr int kMaxDepth = 32;

// Any JSON value, for a key the row does not have (a later version's, of
// any type) or a row that cannot be read. False when the text is not JSON.
bool SkipValue(Reader& in, int depth = 0)
{
    std::string s;
    double d = 0;
    if (in.Peek('"')) return in.String(s);
    // Strings and words hold nothing further, so they are read before the depth is looked at.
    if (in.Word("null") || in.Word("true") || in.Word("false")) return true;
    // Bounds the recursion, and with it the stack, whatever the text holds. A number, object or
    // array at depth 32 makes the whole text count as not JSON.
    if (depth >= kMaxDepth) return false;
    if (in.Take('{')) {
        // The empty object needs its own way out, as the loop asks for a key at once. For the same
        // reason a comma before the closing brace is refused.
        if (in.Take('}')) return true;
        do {
            if (!in.String(s) || !in.Take(':') || !SkipValue(in, depth + 1)) return false;
        } while (in.Take(','));
        return in.Take('}');
    }
    if (in.Take('[')) {
        if (in.Take(']')) return true;
        do {
            if (!SkipValue(in, depth + 1)) return false;
        } while (in.Take(','));
        return in.Take(']');
    }
    return in.Number(d);
}

// A value for one of the row's keys; any other key's value is skipped.
bool TypedField(Reader& in, const std::string& key, KirokuRow& r)
{
    const auto fields = KirokuFields();
    const auto f = std::find_if(fields.begin(), fields.end(), [&](const KirokuField& f) { return f.Name == key; });
    if (f == fields.end()) return SkipValue(in);
    double d = 0;
    return std::visit(PerType{
                          [&](std::string KirokuRow::*m) { return in.String(r.*m); },
                          [&](std::int32_t KirokuRow::*m) { return in.Number(d) && Whole(d, r.*m); },
                          [&](std::optional<std::int32_t> KirokuRow::*m) {
                              // Null is tried before the number, and clears the member, so a key
                              // given twice ends with its last value.
                              if (in.Word("null")) {
                                  (r.*m).reset();
                                  return true;
                              }
                              std::int32_t n = 0;
                              if (!in.Number(d) || !Whole(d, n)) return false;
                              r.*m = n;
                              return true;
                          },
                          [&](bool KirokuRow::*m) {
                              // Only the two words are taken; null, or the 1 and 0 of the CSV,
                              // leaves the row out.
                              if (in.Word("true"))
                                  r.*m = true;
                              else if (in.Word("false"))
                                  r.*m = false;
                              else
                                  return false;
                              return true;
                          },
                          [&](std::optional<bool> KirokuRow::*m) {
                              if (in.Word("true"))
                                  r.*m = true;
                              else if (in.Word("false"))
                                  r.*m = false;
                              else if (in.Word("null"))
                                  (r.*m).reset();
                              else
                                  return false;
                              return true;
                          },
                          [&](double KirokuRow::*m) {
                              // Not known, as the store's empty field.
                              if (in.Word("null")) {
                                  // NaN comes out as an empty field when the row is exported by
                                  // CsvLine.
                                  r.*m = std::numeric_limits<double>::quiet_NaN();
                                  return true;
                              }
                              return in.Number(r.*m);
                          },
                      },
                      f->Member);
}

// What became of a value or a row: kept, well formed but left out, or a text that cannot be read
// on.
enum class Read { Row, Skipped, NotJson };

// A value of a type the key does not take leaves the row out, not the rest.
Read Field(Reader& in, const std::string& key, KirokuRow& r)
{
    const std::size_t mark = in.Mark();
    if (TypedField(in, key, r)) return Read::Row;
    // The failed try may have stopped anywhere, for 3.5 in a whole-number field even behind the
    // value. Passing over it from its start puts the position right after it, and tells a wrong
    // type from broken text.
    in.Back(mark);
    return SkipValue(in) ? Read::Skipped : Read::NotJson;
}

Read Row(Reader& in, KirokuRow& r)
{
    if (!in.Peek('{')) return SkipValue(in) ? Read::Skipped : Read::NotJson;
    in.Take('{');
    // An empty object is a row, with all its defaults.
    if (in.Take('}')) return Read::Row;
    std::string key;
    Read read = Read::Row;
    do {
        if (!in.String(key) || !in.Take(':')) return Read::NotJson;
        const Read field = Field(in, key, r);
        if (field == Read::NotJson) return field;
        // Once Skipped, the row stays so, but the loop reads on to the closing brace, where the
        // next row's reading has to start.
        if (field == Read::Skipped) read = field;
    } while (in.Take(','));
    return in.Take('}') ? read : Read::NotJson;
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text)
{
    out += '"';
    for (const char ch : text) {
        // Where char is signed, the bytes of UTF-8 text from 0x80 up are negative and would pass
        // for control characters below 0x20.
        const auto c = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20) {
            // A backslash, u, four digits and the closing zero take 7 of the 8 bytes.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += ch;
        }
    }
    out += '"';
}

std::string RowJson(const KirokuRow& r)
{
    std::string out = "{";
    for (const KirokuField& f : KirokuFields()) {
        // Null for a member that is not a text, so JsonIfEmpty has a say over texts only.
        const auto* text = std::get_if<std::string KirokuRow::*>(&f.Member);
        if (!f.JsonIfEmpty && text != nullptr && (r.**text).empty()) continue;
        // Judged by the output and not by the field's index, as a field may have been left out; a
        // length of 1 is the opening brace alone.
        if (out.size() > 1) out += ',';
        AppendKey(out, f.Name);
        std::visit(PerType{
                       [&](std::string KirokuRow::*m) { AppendJsonString(out, r.*m); },
                       [&](std::int32_t KirokuRow::*m) { out += std::to_string(r.*m); },
                       [&](std::optional<std::int32_t> KirokuRow::*m) {
                           out += r.*m ? std::to_string(*(r.*m)) : std::string("null");
                       },
                       [&](bool KirokuRow::*m) { out += r.*m ? "true" : "false"; },
                       [&](std::optional<bool> KirokuRow::*m) { out += r.*m ? (*(r.*m) ? "true" : "false") : "null"; },
                       [&](double KirokuRow::*m) { AppendNumber(out, r.*m); },
                   },
                   f.Member);
    }
    out += '}';
    return out;
}

std::optional<std::vector<KirokuRow>> RowsFromJson(std::string_view text)
{
    Reader in(text);
    std::vector<KirokuRow> rows;
    if (!in.Take('[')) return std::nullopt;
    if (!in.Take(']')) {
        do {
            // The row is filled in place and taken off again if skipped. The reference holds only
            // until the next emplace_back, which may move the rows.
            KirokuRow& r = rows.emplace_back();
            const Read read = Row(in, r);
            if (read == Read::NotJson) return std::nullopt;
            if (read == Read::Skipped) rows.pop_back();
        } while (in.Take(','));
        if (!in.Take(']')) return std::nullopt;
    }
    // Anything but white space after the closing bracket makes the whole text fail, even if every
    // row was read.
    if (!in.AtEnd()) return std::nullopt;
    return rows;
}

}  // namespace pomurako
