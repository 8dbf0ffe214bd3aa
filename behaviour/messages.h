// Texts the drill shows outside its windows' own captions. UTF-8.
#pragma once

#include <string>

namespace pomurako {

namespace reason {
inline constexpr char kMissing[] = "ファイルが見つかりません。";
inline constexpr char kNotBitmap[] = "ビットマップ（BMP）の画像ではありません。";
inline constexpr char kUnreadable[] = "ビットマップとして読み込めません（こわれているか、対応していない形式です）。";
}  // namespace reason

// A picture file that could not be read: what happened, the file, and why.
inline std::string PictureErrorText(const std::string& path, const std::string& why)
{
    return "画像ファイルを読み込めませんでした。\n" + path + "\n" + why;
}

}  // namespace pomurako
