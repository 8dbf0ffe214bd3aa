#include "kiroku/widgets.h"

#include "platform/fonts.h"

#include <QLabel>
#include <QSaveFile>

namespace pomurako::kiroku {

QFont Font(int pixels, bool bold) { return platform::PixelFont(platform::kProportionalGothic, pixels, bold); }

QLabel* PlainLabel(const QString& text, int pixels, bool bold, const QColor& colour)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setFont(Font(pixels, bold));
    platform::SetTextColor(*label, colour);
    return label;
}

bool WriteFile(const QString& path, const std::string& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace pomurako::kiroku
