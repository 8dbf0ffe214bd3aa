#include "engine/options.h"

#include <cstdint>
#include <string_view>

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

}  // namespace

bool ValidChildName(const std::string& name)
{
    const auto n = PrintableCodePoints(name);
    return n && *n >= 1 && *n <= kLongestName;
}

ParsedOptions ParseStartOptions(const std::vector<std::string>& args)
{
    ParsedOptions parsed;
    bool childSeen = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (i == 0 || !arg.starts_with("--")) {
            parsed.rest.push_back(arg);
            continue;
        }
        const std::size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        std::optional<std::string> value;
        if (equals != std::string::npos) value = arg.substr(equals + 1);
        const auto takeValue = [&]() -> bool {
            if (!value && i + 1 < args.size()) value = args[++i];
            if (value) return true;
            parsed.error = name + ": a value is needed";
            return false;
        };
        if (name == "--child") {
            if (!takeValue()) return parsed;
            if (childSeen) {
                parsed.error = "--child: given twice";
                return parsed;
            }
            if (!ValidChildName(*value)) {
                parsed.error = "--child: a name of 1 to 40 characters without control characters is needed";
                return parsed;
            }
            childSeen = true;
            parsed.options.child = *value;
        } else if (name == "--kiroku") {
            if (value) {
                parsed.error = "--kiroku: takes no value";
                return parsed;
            }
            parsed.options.kiroku = true;
        } else if (name == "--export-csv") {
            if (!takeValue()) return parsed;
            if (value->empty()) {
                parsed.error = "--export-csv: a file name, or - for standard output, is needed";
                return parsed;
            }
            parsed.options.exportCsv = *value;
        } else {
            parsed.rest.push_back(arg);  // the toolkit's
        }
    }
    return parsed;
}

}  // namespace pomurako
