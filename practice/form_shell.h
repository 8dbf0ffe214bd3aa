// What both Qt windows share: controls built from the layout table, and
// the part of the behaviour's Window that any window can do.
#pragma once

#include "behaviour/window.h"
#include "platform/services.h"
#include "practice/form_builder.h"

#include <QWidget>

namespace pomurako {

class FormShell : public QWidget, public Window {
public:
    FormShell(Control window, platform::ErrorReporter& errors);

    void SetText(Control c, const std::string& text) override;
    std::string Text(Control c) const override;
    void SetVisible(Control c, bool visible) override;
    bool LoadPicture(Control image, const std::string& bareName) override;
    void SetCursor(Cursor cursor) override;

    QWidget* Widget(Control c) const { return controls_.at(static_cast<std::size_t>(Index(c))); }

protected:
    // Runs a handler of the behaviour; anything it throws ends it there
    // and is shown in the error box.
    void Run(const std::function<void()>& handler);

    const ControlMap controls_;
    platform::ErrorReporter& errors_;
};

}  // namespace pomurako
