#include "platform/fonts.h"

#include <QPalette>
#include <QWidget>

namespace pomurako::platform {

namespace {

// The IPA face that stands in for a Gothic face; any other face as it is.
// Asked for by its own name, the font is found at once: a face that is not
// installed would first be looked up, with every fallback, for each script.
QString InstalledFace(const QString& face)
{
    if (face == kProportionalGothic) return QStringLiteral("IPAPGothic");
    if (face == kMonospacedGothic) return QStringLiteral("IPAGothic");
    return face;
}

}  // namespace

QFont PixelFont(const QString& face, int pixelSize, bool bold)
{
    QFont font(InstalledFace(face));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void SetTextColor(QWidget& w, const QColor& color)
{
    QPalette p = w.palette();
    p.setColor(QPalette::Text, color);
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::ButtonText, color);
    w.setPalette(p);
}

}  // namespace pomurako::platform
