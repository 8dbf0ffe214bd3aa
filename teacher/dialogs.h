// The questions the teacher's window asks: handed in, so that tests answer
// them instead of a person.
#pragma once

#include <QString>

class QPrinter;
class QWidget;

namespace pomurako::teacher {

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A file to write, the suggestion preselected; "" when cancelled.
    virtual QString SaveFile(QWidget* parent, const QString& caption, const QString& suggested,
                             const QString& filter) = 0;
    // Sets the printer up; false when cancelled.
    virtual bool ChoosePrinter(QWidget* parent, QPrinter& printer) = 0;
};

class QtDialogs final : public Dialogs {
public:
    QString SaveFile(QWidget* parent, const QString& caption, const QString& suggested,
                     const QString& filter) override;
    bool ChoosePrinter(QWidget* parent, QPrinter& printer) override;
};

}  // namespace pomurako::teacher
