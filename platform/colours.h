// The program's own colours: a light grey face, black text, white squares,
// whatever colour scheme the desktop uses.
#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

namespace pomurako::platform {

inline const QColor kFaceColour(239, 239, 239);
inline const QColor kTextColour(0, 0, 0);
inline const QColor kSquareColour(255, 255, 255);
// The child's hint: a warm orange frame, a cream bubble with a soft edge.
inline const QColor kHintFrameColour(255, 160, 64);
inline const QColor kHintBubbleColour(255, 248, 225);
inline const QColor kHintBubbleEdgeColour(232, 176, 96);

// Every role of every colour group set, so that nothing is taken from the
// application's palette.
QPalette FixedPalette();

// Gives a widget the fixed palette; its text colour can be changed after.
void UseFixedColours(QWidget& w);

}  // namespace pomurako::platform
