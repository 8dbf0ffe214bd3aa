// What writing by hand draws over a Qt window: the ink of the drawing under
// way, and the two digits offered when the recogniser is unsure. Neither
// exists until a finger or a pen first writes.
#pragma once

#include "behaviour/controls.h"
#include "behaviour/handwriting.h"

#include <QPushButton>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>
#include <vector>

namespace pomurako::platform {

// A soft pencil-grey line along every stroke, over the whole window; the
// pointer goes through it to the controls beneath. Told no strokes, the
// last ink fades out (kInkFadeMs) and the layer hides.
class InkLayer : public QWidget {
public:
    explicit InkLayer(QWidget& window);
    void Show(const std::vector<Stroke>& strokes);
    bool Fading() const { return fade_.state() == QAbstractAnimation::Running; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<Stroke> strokes_;
    QVariantAnimation fade_;
    double opacity_ = 1;
};

// Two big digit buttons near a square, where the core places them.
class DigitOffer {
public:
    using Picked = std::function<void(int digit)>;
    DigitOffer(QWidget& window, Picked picked);
    void Show(Control square, int best, int other);
    void Hide();
    const QPushButton& Button(int i) const { return *buttons_[i]; }

private:
    QPushButton* buttons_[2];
    int digits_[2] = {0, 0};
};

}  // namespace pomurako::platform
