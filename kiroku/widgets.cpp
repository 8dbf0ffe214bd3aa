/*
 * Sets the fonts, colours and plain-text labels of the record windows and writes their files,
 * reporting failure through the return value.
 */
#include "kiroku/widgets.h"

#include "platform/fonts.h"

#include <QLabel>
#include <QPalette>
#include <QSaveFile>

namespace pomurako::kiroku {

QFont Font(int pixels, bool bold) { return platform::PixelFont(platform::kProportionalGothic, pixels, bold); }

void UsePaper(QWidget& window)
{
    window.setFont(Font(15));
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, kPaper);
    palette.setColor(QPalette::WindowText, kInk);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
}

void ShowStatus(QLabel& status, const std::string& line, bool failed)
{
    status.setText(Text(line));
    platform::SetTextColor(status, failed ? QColor(0xa0, 0x30, 0x28) : QColor(0x2e, 0x7d, 0x4f));
    status.show();
}

QLabel* PlainLabel(const QString& text, int pixels, bool bold, const QColor& colour)
{
    // Made without a parent: the caller must put it in a layout or otherwise own it.
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setFont(Font(pixels, bold));
    platform::SetTextColor(*label, colour);
    return label;
}

bool WriteFile(const QString& path, const std::string& bytes)
{
    // QSaveFile writes to a temporary file and replaces path only in commit(), so an earlier file
    // survives a failure.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // A short write, as on a full disk, counts as failure too.
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace pomurako::kiroku
