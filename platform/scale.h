// How large the windows are drawn. The windows are laid out in logical
// pixels; Qt magnifies them by the desktop's scale factor (QT_SCALE_FACTOR,
// QT_SCREEN_SCALE_FACTORS, or the font DPI of the desktop, Xft.dpi / 96).
#pragma once

#include <QByteArray>
#include <QSize>

#include <optional>

namespace pomurako::platform {

// Room for the frame a window manager adds, in logical pixels: nobody knows
// it before the window is shown.
inline constexpr QSize kFrameAllowance{8, 32};

// Before the application object exists: the desktop's factor is taken as it
// is (1.5 stays 1.5), and the font DPI only sets that factor, never the size
// of the text on top of it.
void PrepareScaling();

// The factor at which a window of `client` logical pixels (plus the frame
// allowance) fits into `available` device pixels: the desktop's own if it
// fits or is at most 1, else the largest quarter step below it that fits,
// never less than 1 (1 also for a factor that is not a number). Quarter
// steps put every fourth logical pixel on the device grid, so lines and
// pictures stay evenly spaced.
double FittingScale(double desktop, QSize client, QSize available);

// With the application made: if at the desktop's factor a window of
// `client` logical pixels would not fit into the primary screen's available
// area, the QT_SCALE_FACTOR that gives the fitting factor instead. The
// application must then be made anew for it to take effect.
std::optional<QByteArray> ScaleFactorToFit(QSize client);

}  // namespace pomurako::platform
