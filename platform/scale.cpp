#include "platform/scale.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace pomurako::platform {

void PrepareScaling()
{
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    // Whatever the font DPI, 1 logical inch is 96 logical pixels: the style's
    // indicators and any point-sized text grow with the factor alone.
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
}

double FittingScale(double desktop, QSize client, QSize available)
{
    if (std::isnan(desktop)) return 1;
    const QSize outer = client + kFrameAllowance;
    const auto fits = [&](double factor) {
        return outer.width() * factor <= available.width() && outer.height() * factor <= available.height();
    };
    if (desktop <= 1 || fits(desktop)) return desktop;
    // Counted in quarters, so that no step is lost to rounding however
    // large the desktop's factor: the largest quarter below it, and the
    // largest that the screen holds.
    const double belowDesktop = std::ceil(desktop * 4) - 1;
    const double screenHolds = std::floor(4 * std::min(double(available.width()) / outer.width(),
                                                       double(available.height()) / outer.height()));
    double quarters = std::min(belowDesktop, screenHolds);
    // The division may round across a step; the product decides, as fits() does.
    while (quarters > 4 && !fits(quarters / 4)) --quarters;
    while (quarters + 1 <= belowDesktop && fits((quarters + 1) / 4)) ++quarters;
    return std::max(quarters / 4, 1.0);
}

std::optional<QByteArray> ScaleFactorToFit(QSize client)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return std::nullopt;
    const double desktop = screen->devicePixelRatio();
    const QSize available = (QSizeF(screen->availableGeometry().size()) * desktop).toSize();
    const double fitting = FittingScale(desktop, client, available);
    if (fitting == desktop) return std::nullopt;
    // The desktop's factor already includes any QT_SCALE_FACTOR given.
    bool given = false;
    double global = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&given);
    if (!given || global <= 0) global = 1;
    return QByteArray::number(global * fitting / desktop, 'g', 12);
}

}  // namespace pomurako::platform
