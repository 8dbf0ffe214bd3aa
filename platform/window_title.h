// The legacy title of a window on X (WM_NAME), which window managers read
// that know nothing of _NET_WM_NAME. Qt writes it through the C library's
// locale: under LANG=C it writes the title's UTF-8 bytes and calls them
// Latin-1 (STRING), and such a window manager shows them garbled.
#pragma once

#include <QByteArray>
#include <QString>

class QApplication;

namespace pomurako::platform {

struct LegacyTitle {
    enum class Type { String, CompoundText };
    Type type = Type::String;
    QByteArray bytes;
    bool operator==(const LegacyTitle&) const = default;
};

// STRING when Latin-1 holds the title; else COMPOUND_TEXT, with the Japanese
// in JIS X 0208 as Xlib writes it in a Japanese or UTF-8 locale, so that
// window managers in EUC-JP and UTF-8 locales alike can read it. A character
// that neither Latin-1 nor JIS X 0208 has becomes '?'.
LegacyTitle EncodeLegacyTitle(const QString& title);

// From now on, on an X display, every top-level window's WM_NAME is written
// as above before the window is shown and whenever its title changes,
// whatever the locale. Does nothing on other platforms.
void KeepLegacyTitles(QApplication& application);

}  // namespace pomurako::platform
