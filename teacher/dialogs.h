// The questions the teacher's window asks: handed in, so that tests answer
// them instead of a person.
#pragma once

class QPrinter;
class QWidget;

namespace pomurako::teacher {

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Sets the printer up; false when cancelled.
    virtual bool ChoosePrinter(QWidget* parent, QPrinter& printer) = 0;
};

class QtDialogs final : public Dialogs {
public:
    bool ChoosePrinter(QWidget* parent, QPrinter& printer) override;
};

}  // namespace pomurako::teacher
