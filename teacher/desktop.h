// The user's desktop: the folder a launcher goes to, and how the desktop is
// told to trust it. Handed in, so that tests see where it went.
#pragma once

#include <QString>

namespace pomurako::teacher {

class Desktop {
public:
    virtual ~Desktop() = default;
    // The desktop folder; "" when none can be found.
    virtual QString Folder() = 0;
    // Marks a launcher as one the user placed (GNOME asks otherwise); false
    // when the desktop cannot be told, which leaves the launcher usable.
    virtual bool Trust(const QString& file) = 0;
};

// `xdg-user-dir DESKTOP`, else XDG_DESKTOP_DIR from user-dirs.dirs or
// ~/Desktop (Qt reads both); `gio set FILE metadata::trusted true`.
class SystemDesktop final : public Desktop {
public:
    QString Folder() override;
    bool Trust(const QString& file) override;
};

}  // namespace pomurako::teacher
