// The child's hint drawn on a Qt window: a soft frame round a square, and
// the sentence in a speech bubble whose tail points at the mascot. Neither
// takes input; the bubble is a notification a screen reader reads out.
#pragma once

#include "behaviour/layout.h"

#include <QFont>
#include <QString>
#include <QWidget>

namespace pomurako::platform {

// A rounded frame just outside a square, in the square's parent, above it.
class HintFrame : public QWidget {
public:
    explicit HintFrame(QWidget& square);

protected:
    void paintEvent(QPaintEvent* e) override;
};

class SpeechBubble : public QWidget {
public:
    // In the panel the place names, stacked under `above` and what follows it.
    SpeechBubble(QWidget& panel, const HintBubblePlace& place, const QFont& font, QWidget* above);

    // Shows the sentence, as tall as its lines; "" hides the bubble.
    void Say(const QString& sentence);
    const QString& Sentence() const { return sentence_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    HintBubblePlace place_;
    QRect body_;  // in this widget
    QString sentence_;
};

}  // namespace pomurako::platform
