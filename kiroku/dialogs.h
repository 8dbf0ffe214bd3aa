// The questions the きろく view asks a parent: handed in, so that tests
// answer them instead of a person.
#pragma once

#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

namespace pomurako::kiroku {

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Yes or no to a question shown as plain text; no is the default.
    virtual bool Confirm(QWidget* parent, const QString& question) = 0;
    // A file to write, suggested under the home folder; "" when cancelled.
    virtual QString SaveFile(QWidget* parent, const QString& caption, const QString& suggested,
                             const QString& filter) = 0;
    // Sets the printer up; false when cancelled.
    virtual bool ChoosePrinter(QWidget* parent, QPrinter& printer) = 0;
    // Files to read, several at once; none when cancelled (or where no one
    // can be asked).
    virtual QStringList OpenFiles(QWidget*, const QString& /*caption*/, const QString& /*filter*/) { return {}; }
};

// A message box, the file dialog and the print dialog.
class QtDialogs final : public Dialogs {
public:
    bool Confirm(QWidget* parent, const QString& question) override;
    QString SaveFile(QWidget* parent, const QString& caption, const QString& suggested,
                     const QString& filter) override;
    bool ChoosePrinter(QWidget* parent, QPrinter& printer) override;
    QStringList OpenFiles(QWidget* parent, const QString& caption, const QString& filter) override;
};

}  // namespace pomurako::kiroku
