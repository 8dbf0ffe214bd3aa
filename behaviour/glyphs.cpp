/*
 * Maps digits and operations to the text and picture names that show them, and picture names back
 * to spoken descriptions. The functions hold no state, and values outside 0 to 9 get an empty text
 * or the blank picture instead of an error. PictureDescription parses the names the two digit
 * functions build, so a change to that naming must be made in both places.
 */
#include "behaviour/glyphs.h"

#include "engine/engine.h"

namespace pomurako {

namespace {
bool IsDigit(std::int32_t value) { return value >= 0 && value <= 9; }
}  // namespace

std::string DigitGlyph(std::int32_t value)
{
    if (!IsDigit(value)) return {};
    // U+FF10 + value: EF BC 90..99 in UTF-8.
    return std::string{'\xEF', '\xBC', static_cast<char>(0x90 + value)};
}

std::string PlainDigitPictureName(std::int32_t value)
{
    return IsDigit(value) ? "n" + std::to_string(value) + ".bmp" : "nb.bmp";
}

std::string StruckDigitPictureName(std::int32_t value)
{
    return IsDigit(value) ? "b" + std::to_string(value) + ".bmp" : "nb.bmp";
}

std::string SignPictureName(Arithmetic operation)
{
    return operation == Arithmetic::Addition ? files::kPlus : files::kMinus;
}

std::string PictureDescription(const std::string& name)
{
    if (name.size() == 6 && (name[0] == 'n' || name[0] == 'b') && name[1] >= '0' && name[1] <= '9' &&
        name.compare(2, 4, ".bmp") == 0) {
        const std::string digit = DigitGlyph(name[1] - '0');
        return name[0] == 'n' ? digit : digit + "　けしてある";
    }
    if (name == files::kPlus) return "たす";
    if (name == files::kMinus) return "ひく";
    if (name == files::kRight) return "せいかい";
    if (name == files::kWrong) return "こたえがちがう";
    if (name == files::kMarksWrong) return "なおしかたがちがう";
    if (name == files::kMascot) return "うさぎ";
    if (name == files::kFinish) return "はなまる　おわり";
    return {};
}

}  // namespace pomurako
