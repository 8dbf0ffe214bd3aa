// The teacher's window: the drill's options chosen, shown as a link from the
// site's web address, its QR code, one printed A4 sheet, and a launcher on
// the desktop for a shared computer. The rules (link, address, launcher
// text, file name) are in behaviour/teacher.*.
#pragma once

#include "behaviour/teacher.h"
#include "engine/options.h"
#include "teacher/desktop.h"
#include "teacher/dialogs.h"
#include "teacher/qr.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPagedPaintDevice;
class QPushButton;

namespace pomurako::teacher {

class QrView;

// What the window asks and where it keeps the site's address.
struct TeacherPorts {
    Dialogs& dialogs;
    Desktop& desktop;
    QString settingsFile;  // an INI file remembering the last usable address
};

class TeacherWindow final : public QWidget {
    Q_OBJECT
public:
    explicit TeacherWindow(TeacherPorts ports, QWidget* parent = nullptr);

    StartOptions Options() const;
    // The drill's options as the form can show them (what only starts another
    // view, as --teacher, is left out).
    void SetOptions(const StartOptions& options);
    void SetBase(const QString& base);
    QString Link() const;  // "" when the choices or the address cannot make one
    const QrCode& Code() const { return code_; }
    QString Message() const;

    void Copy();
    void Print();
    void PlaceLauncher();

private:
    TeacherForm Form() const;  // the fields' values as the core reads them
    void Update();
    bool PaintSheet(QPagedPaintDevice& device) const;
    void Tell(const QString& text, bool problem);  // a problem in red, done in green

    TeacherPorts ports_;
    std::vector<std::pair<const TeacherField*, QWidget*>> fields_;  // TeacherFields(), each as its control
    QLabel* carryLabel_ = nullptr;
    QLineEdit* base_;
    QLineEdit* link_;
    QrView* qr_;
    QLabel* message_;
    QPushButton* copy_;
    QPushButton* print_;
    QPushButton* desktop_;
    QrCode code_;
    QString remembered_;
    bool filling_ = false;
};

// $XDG_CONFIG_HOME/pomurako/teacher.ini (~/.config when it is not set).
QString DefaultTeacherSettingsFile();

// The window `pomurako-teacher` opens for its start options, filled with them.
std::unique_ptr<TeacherWindow> OpenTeacherWindow(const StartOptions& options, TeacherPorts ports);

// Opens that window with the system's ports and runs the event loop until it is closed.
int RunTeacherWindow(const StartOptions& options);

}  // namespace pomurako::teacher
