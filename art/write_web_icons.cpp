// Writes the program icon for the browser page's web app manifest: 192 and
// 512 pixels as drawn for the desktop, and a maskable 512 whose artwork
// lies inside the central circle of 80 % that every mask keeps, on the
// given background. Each is kept to the 256 colours it uses most (PNG with
// a palette, a third of the bytes): the flat inks exactly, the rarest
// edge blends as the nearest of those.
//
//   pomurako_web_icons DIR '#rrggbb'
#include "art/artwork.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QTextStream>

#include <QHash>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kMaskable = 512;
constexpr double kSafeRadius = 0.4 * kMaskable;

// The farthest a visible pixel of the image lies from the canvas centre,
// measured to the pixel's far corner.
double Reach(const QImage& image, QPoint at)
{
    double reach = 0.0;
    const double centre = kMaskable / 2.0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0) {
                const double dx = std::max(std::abs(at.x() + x - centre), std::abs(at.x() + x + 1 - centre));
                const double dy = std::max(std::abs(at.y() + y - centre), std::abs(at.y() + y + 1 - centre));
                reach = std::max(reach, std::hypot(dx, dy));
            }
    return reach;
}

// Premultiplied, so that fully transparent pixels are all alike.
int Distance(QRgb a, QRgb b)
{
    const QRgb pa = qPremultiply(a), pb = qPremultiply(b);
    const int dr = qRed(pa) - qRed(pb), dg = qGreen(pa) - qGreen(pb), db = qBlue(pa) - qBlue(pb),
              da = qAlpha(pa) - qAlpha(pb);
    return dr * dr + dg * dg + db * db + da * da;
}

QImage ToCommonColours(const QImage& image)
{
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) {
            const QRgb pixel = source.pixel(x, y);
            ++counts[qAlpha(pixel) == 0 ? 0 : pixel];
        }
    std::vector<std::pair<int, QRgb>> byUse;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        byUse.emplace_back(it.value(), it.key());
    std::sort(byUse.begin(), byUse.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    QList<QRgb> palette;
    for (std::size_t i = 0; i < byUse.size() && i < 256; ++i)
        palette.append(byUse[i].second);
    QHash<QRgb, int> index;
    QImage out(source.size(), QImage::Format_Indexed8);
    out.setColorTable(palette);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) {
            const QRgb pixel = qAlpha(source.pixel(x, y)) == 0 ? 0 : source.pixel(x, y);
            auto found = index.constFind(pixel);
            if (found == index.constEnd()) {
                int best = 0;
                for (int i = 1; i < palette.size(); ++i)
                    if (Distance(pixel, palette[i]) < Distance(pixel, palette[best]))
                        best = i;
                found = index.insert(pixel, best);
            }
            out.setPixel(x, y, uint(*found));
        }
    return out;
}

QImage Maskable(const QColor& background)
{
    // The largest drawing of the icon that stays inside the safe circle.
    int size = kMaskable;
    QImage icon;
    QPoint at;
    for (; size > 0; size -= 2) {
        icon = pomurako::art::ProgramIcon(size).convertToFormat(QImage::Format_ARGB32);
        at = QPoint((kMaskable - size) / 2, (kMaskable - size) / 2);
        if (Reach(icon, at) <= kSafeRadius)
            break;
    }
    QImage out(kMaskable, kMaskable, QImage::Format_RGB32);
    out.fill(background);
    QPainter painter(&out);
    painter.drawImage(at, icon);
    return out;
}

}  // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QTextStream err(stderr);
    const QColor background = args.size() == 3 ? QColor::fromString(args.at(2)) : QColor();
    if (args.size() != 3 || !background.isValid()) {
        err << "usage: pomurako_web_icons DIR '#rrggbb'\n";
        return 2;
    }
    const QDir dir(args.at(1));
    if (!QDir().mkpath(dir.path())) {
        err << "pomurako_web_icons: cannot create " << dir.path() << '\n';
        return 1;
    }
    const struct {
        QString name;
        QImage image;
    } icons[] = {
        {QStringLiteral("icon-192.png"), ToCommonColours(pomurako::art::ProgramIcon(192))},
        {QStringLiteral("icon-512.png"), ToCommonColours(pomurako::art::ProgramIcon(512))},
        {QStringLiteral("icon-maskable-512.png"), ToCommonColours(Maskable(background))},
    };
    for (const auto& icon : icons)
        if (!icon.image.save(dir.filePath(icon.name), "PNG")) {
            err << "pomurako_web_icons: cannot write " << dir.filePath(icon.name) << '\n';
            return 1;
        }
    return 0;
}
