/*
 * Turns a digit value into a full-width character or a picture file name, with a fallback for
 * values outside 0 to 9.
 */
#include "practice/glyphs.h"

namespace pomurako {

namespace {
bool IsDigit(std::int32_t value) { return value >= 0 && value <= 9; }
}  // namespace

QString DigitGlyph(std::int32_t value)
{
    if (!IsDigit(value)) return {};
    // 0xFF10 is the full-width ０, so 7 gives 0xFF17, ７.
    return QString(QChar(0xFF10 + value));
}

QString PlainDigitPictureName(std::int32_t value)
{
    return IsDigit(value) ? QStringLiteral("n%1.bmp").arg(value) : QStringLiteral("nb.bmp");
}

QString StruckDigitPictureName(std::int32_t value)
{
    return IsDigit(value) ? QStringLiteral("b%1.bmp").arg(value) : QStringLiteral("nb.bmp");
}

}  // namespace pomurako
