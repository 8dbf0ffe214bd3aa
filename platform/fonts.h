#pragma once

#include <QColor>
#include <QFont>
#include <QString>

namespace pomurako::platform {

inline const QString kProportionalGothic = QStringLiteral("ＭＳ Ｐゴシック");
inline const QString kMonospacedGothic = QStringLiteral("ＭＳ ゴシック");

// A font by face name and character height in pixels. The two Gothic faces
// are mapped onto the IPA Gothic faces installed with the program.
QFont PixelFont(const QString& face, int pixelSize, bool bold = false);

void SetTextColor(QWidget& w, const QColor& color);

}  // namespace pomurako::platform
