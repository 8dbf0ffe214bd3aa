/*
 * Turns text into a grid of dark and light modules with libqrencode, then paints that grid with
 * QPainter. An empty code, size 0, stands for failure, and PaintQr draws nothing for it.
 */
#include "teacher/qr.h"

#include <QPainter>

#include <qrencode.h>

#include <algorithm>

namespace pomurako::teacher {

QrCode EncodeQr(const std::string& text)
{
    QrCode code;
    if (text.empty()) return code;
    // Version 0 lets the library pick the smallest symbol that holds the data.
    QRcode* qr = QRcode_encodeData(static_cast<int>(text.size()), reinterpret_cast<const unsigned char*>(text.data()),
                                   0, QR_ECLEVEL_M);
    if (!qr) return code;
    code.size = qr->width;
    code.dark.resize(static_cast<std::size_t>(qr->width * qr->width));
    // Only the lowest bit of each libqrencode byte tells dark from light.
    for (std::size_t i = 0; i < code.dark.size(); ++i) code.dark[i] = (qr->data[i] & 1) != 0;
    QRcode_free(qr);
    return code;
}

QRect PaintQr(QPainter& painter, const QRect& area, const QrCode& code)
{
    if (code.size == 0) return {};
    const int modules = code.size + 2 * kQuietModules;
    // A code of 29 in a 240 pixel square: 37 modules with the quiet zone, 6 pixels each, side 222,
    // offset 9.
    const int module = std::max(1, std::min(area.width(), area.height()) / modules);
    const int side = module * modules;
    const QRect whole(area.x() + (area.width() - side) / 2, area.y() + (area.height() - side) / 2, side, side);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(whole, Qt::white);
    const int left = whole.x() + kQuietModules * module;
    const int top = whole.y() + kQuietModules * module;
    for (int y = 0; y < code.size; ++y)
        for (int x = 0; x < code.size; ++x)
            if (code.Dark(x, y)) painter.fillRect(left + x * module, top + y * module, module, module, Qt::black);
    painter.restore();
    return whole;
}

QImage QrImage(const QrCode& code, int module)
{
    const int side = (code.size + 2 * kQuietModules) * module;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The image is an exact multiple, so PaintQr arrives at the same module size.
    PaintQr(painter, image.rect(), code);
    return image;
}

}  // namespace pomurako::teacher
