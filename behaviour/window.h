// What the behaviour asks of a window. The Qt windows and the browser page
// implement it; tests implement it with a recording fake.
#pragma once

#include "behaviour/controls.h"
#include "behaviour/handwriting.h"

#include <string>

namespace pomurako {

class Window {
public:
    virtual ~Window() = default;

    // Texts are UTF-8: the text of an edit box, the caption of a label or button.
    virtual void SetText(Control c, const std::string& text) = 0;
    virtual std::string Text(Control c) const = 0;
    virtual void SetVisible(Control c, bool visible) = 0;
    // Reads the picture file by bare name, anew, and shows it in the image.
    // False when it cannot be read: the window has told the user why, the
    // image keeps its picture, and the handler ends there.
    [[nodiscard]] virtual bool LoadPicture(Control image, const std::string& bareName) = 0;
    virtual void SetCursor(Cursor cursor) = 0;
    // Starts a WAV file by bare name and returns at once; cuts off the one playing.
    virtual void PlaySound(const std::string& bareName) = 0;
    virtual int ChoiceIndex(Choice choice) const = 0;
    virtual void SetChoiceIndex(Choice choice, int index) = 0;
    // A disabled choice is greyed but its selected item stays readable.
    virtual void SetChoiceEnabled(Choice choice, bool enabled) = 0;
    // Puts this window on screen, restored and in front. True when it was
    // hidden before: only then does its behaviour fill it.
    virtual bool Reveal() = 0;
    virtual void Conceal() = 0;
    // Closes this window; closing the practice window ends the program.
    virtual void Close() = 0;
    // The keyboard: gives the control the toolkit's focus (a radio group:
    // its selected item), and draws or takes away the ring around it.
    virtual void MoveFocus(Control c) = 0;
    virtual void SetFocusRing(Control c, bool shown) = 0;
    // Shown and enabled: a control, or a window, the keyboard can reach now.
    virtual bool Reachable(Control c) const = 0;
    // The child's hint after a wrong verdict: a soft frame drawn round a
    // square, and the sentence in a bubble beside the mascot (HintBubble),
    // which a screen reader reads out; "" takes the bubble away. Only the
    // practice window is asked.
    virtual void SetHintFrame(Control square, bool shown) = 0;
    virtual void SetHintSentence(const std::string& sentence) = 0;
    // Writing by hand (a window that writing is not wired to is never told
    // these): the ink of the drawing under way, in window pixels, drawn over
    // the window; none clears it.
    virtual void ShowInk(const std::vector<Stroke>& strokes) { (void)strokes; }
    // The two digits the recogniser could not tell apart, as big buttons
    // next to the square (OfferButtons), the best first; a tap on one is RawInput::PickDigit.
    virtual void OfferDigits(Control square, int best, int other) { (void)square, (void)best, (void)other; }
    virtual void WithdrawDigits() {}
};

}  // namespace pomurako
