#include "platform/fonts.h"

#include <QPalette>
#include <QWidget>

namespace pomurako::platform {

namespace {

void SubstituteGothicFacesOnce()
{
    static const bool done = [] {
        QFont::insertSubstitution(kProportionalGothic, QStringLiteral("IPAPGothic"));
        QFont::insertSubstitution(kMonospacedGothic, QStringLiteral("IPAGothic"));
        return true;
    }();
    (void)done;
}

}  // namespace

QFont PixelFont(const QString& face, int pixelSize, bool bold)
{
    SubstituteGothicFacesOnce();
    QFont font(face);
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
