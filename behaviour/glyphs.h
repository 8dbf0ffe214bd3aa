// How a digit is shown: the text of a square and the names of the picture
// and sound files. Both windows use the same mappings.
#pragma once

#include "engine/engine.h"

#include <cstdint>
#include <string>

namespace pomurako {

// "０" to "９" (UTF-8) for 0 to 9, empty for anything else.
std::string DigitGlyph(std::int32_t value);
// "n0.bmp" to "n9.bmp" / "b0.bmp" to "b9.bmp"; "nb.bmp" for anything else.
std::string PlainDigitPictureName(std::int32_t value);
std::string StruckDigitPictureName(std::int32_t value);

namespace files {
inline const std::string kMascot = "mascot.bmp";
inline const std::string kPlus = "plus.bmp";
inline const std::string kMinus = "minus.bmp";
inline const std::string kRight = "maru1.bmp";
inline const std::string kMarksWrong = "hatena1.bmp";
inline const std::string kWrong = "batu1.bmp";
inline const std::string kFinish = "hanamaru.bmp";
inline const std::string kRightSound = "maru1.wav";
inline const std::string kWrongSound = "batu1.wav";
}  // namespace files

// The sign picture of an operation.
std::string SignPictureName(Arithmetic operation);

// What a picture shows, as a screen reader says it: "５", "５　けしてある",
// "たす", "せいかい", ...; empty for a blank place or an unknown name.
std::string PictureDescription(const std::string& bareName);

}  // namespace pomurako
