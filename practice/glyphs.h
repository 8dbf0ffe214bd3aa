// How a digit value is shown: the text of a square and the names of the
// picture files. Both windows use the same mappings.
#pragma once

#include <QString>

#include <cstdint>

namespace pomurako {

// "０" to "９" for 0 to 9, empty for anything else.
QString DigitGlyph(std::int32_t value);
// "n0.bmp" to "n9.bmp" / "b0.bmp" to "b9.bmp"; "nb.bmp" for anything else.
QString PlainDigitPictureName(std::int32_t value);
QString StruckDigitPictureName(std::int32_t value);

namespace files {
inline const QString kMascot = QStringLiteral("mascot.bmp");
inline const QString kPlus = QStringLiteral("plus.bmp");
inline const QString kMinus = QStringLiteral("minus.bmp");
inline const QString kRight = QStringLiteral("maru1.bmp");
inline const QString kMarksWrong = QStringLiteral("hatena1.bmp");
inline const QString kWrong = QStringLiteral("batu1.bmp");
inline const QString kRightSound = QStringLiteral("maru1.wav");
inline const QString kWrongSound = QStringLiteral("batu1.wav");
}  // namespace files

// The sign picture of a problem kind (1 addition, -1 subtraction).
inline QString SignPictureName(std::int32_t operation)
{
    return operation == 1 ? files::kPlus : files::kMinus;
}

}  // namespace pomurako
