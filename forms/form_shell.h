// What both Qt windows share: controls built from the layout table, and
// the part of the behaviour's Window that any window can do.
#pragma once

#include "behaviour/window.h"
#include "forms/form_builder.h"
#include "platform/hint.h"
#include "platform/keys.h"
#include "platform/services.h"

#include <QWidget>

#include <map>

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
    void MoveFocus(Control c) override;
    void SetFocusRing(Control c, bool shown) override;
    bool Reachable(Control c) const override;
    void SetHintFrame(Control square, bool shown) override;
    void SetHintSentence(const std::string& sentence) override;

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
    // Made at the first key that asks for it: a mouse user never has one.
    platform::FocusRing* ring_ = nullptr;
    // Made when the hint first asks for them: without it the window is as it was.
    std::map<Control, platform::HintFrame*> frames_;
    platform::SpeechBubble* bubble_ = nullptr;
};

}  // namespace pomurako
