// The teacher's window: the drill's options chosen, shown as a link, its QR
// code, one printed A4 sheet, and a launcher for a shared computer. The
// rules (link, launcher text, file name) are in behaviour/teacher.*.
#pragma once

#include "engine/options.h"
#include "teacher/dialogs.h"
#include "teacher/qr.h"

#include <QString>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPagedPaintDevice;
class QPushButton;
class QSpinBox;

namespace pomurako::teacher {

class QrView;

class TeacherWindow final : public QWidget {
    Q_OBJECT
public:
    // launchers: the folder suggested for a launcher ("…/applications").
    TeacherWindow(Dialogs& dialogs, QString launchers, QWidget* parent = nullptr);

    StartOptions Options() const;
    void SetOptions(const StartOptions& options);
    void SetBase(const QString& base);
    QString Link() const;  // "" when the choices cannot make one
    const QrCode& Code() const { return code_; }
    QString Message() const;

    void Copy();
    void Print();
    void PlaceLauncher();

private:
    void Update();
    bool PaintSheet(QPagedPaintDevice& device) const;
    void Tell(const QString& text);

    Dialogs& dialogs_;
    QString launchers_;
    QComboBox* kind_;
    QComboBox* range_;
    QComboBox* carry_;
    QSpinBox* count_;
    QCheckBox* lock_;
    QCheckBox* mute_;
    QCheckBox* review_;
    QLineEdit* child_;
    QComboBox* base_;
    QLineEdit* link_;
    QrView* qr_;
    QLabel* message_;
    QPushButton* copy_;
    QPushButton* print_;
    QPushButton* desktop_;
    QrCode code_;
    bool filling_ = false;
};

// Shows the window and runs the event loop until it is closed.
int RunTeacherWindow();

}  // namespace pomurako::teacher
