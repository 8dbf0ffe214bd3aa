// What the きろく view and the class window share: their paper colour, the
// labels and fonts they are written in, and how a file is saved.
#pragma once

#include "kiroku/painting.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <string>

class QLabel;
class QWidget;

namespace pomurako::kiroku {

inline const QColor kPaper(0xfb, 0xfa, 0xf6);

QFont Font(int pixels, bool bold = false);
// A window of the records: ink on paper, in the view's font.
void UsePaper(QWidget& window);
// A line under the buttons: green when done, red when it failed.
void ShowStatus(QLabel& status, const std::string& line, bool failed);
// Plain text only: children's names, notes and file names are never markup.
QLabel* PlainLabel(const QString& text, int pixels, bool bold = false, const QColor& colour = kInk);
// The whole file or nothing: a half-written export is worse than none.
bool WriteFile(const QString& path, const std::string& bytes);

}  // namespace pomurako::kiroku
