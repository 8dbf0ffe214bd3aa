// What both Qt windows share: controls built from the layout table, and
// the part of the behaviour's Window that any window can do.
#pragma once

#include "behaviour/window.h"
#include "forms/form_builder.h"
#include "platform/services.h"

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
    bool Reveal() override;
    void Conceal() override;
    void Close() override;

    QWidget* Widget(Control c) const { return controls_.at(static_cast<std::size_t>(Index(c))); }
    // The control a widget belongs to: itself, or the control it is part of;
    // the window for anything else.
    Control ControlOf(const QWidget* w) const;

protected:
    // Runs a handler of the behaviour; anything it throws ends it there
    // and is shown in the error box.
    void RunHandler(const std::function<void()>& handler);

    const ControlMap controls_;
    platform::ErrorReporter& errors_;

private:
    const Control window_;
};

}  // namespace pomurako
