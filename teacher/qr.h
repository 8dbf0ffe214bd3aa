// A QR code of a text and its crisp drawing: whole pixels per module and a
// quiet zone of four modules.
#pragma once

#include <QImage>
#include <QRect>

#include <string>
#include <vector>

class QPainter;

namespace pomurako::teacher {

inline constexpr int kQuietModules = 4;

struct QrCode {
    int size = 0;             // modules per side; 0 when the text could not be encoded
    std::vector<bool> dark;   // row by row
    bool Dark(int x, int y) const { return dark[static_cast<std::size_t>(y * size + x)]; }
};

// Byte mode, error correction M.
QrCode EncodeQr(const std::string& text);

// The largest whole module size whose code with its quiet zone fits `area`,
// at least 1; the code centred there. Returns the rectangle painted.
QRect PaintQr(QPainter& painter, const QRect& area, const QrCode& code);

// The code alone, `module` pixels per module, white quiet zone included.
QImage QrImage(const QrCode& code, int module);

}  // namespace pomurako::teacher
