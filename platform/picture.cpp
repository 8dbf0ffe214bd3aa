#include "platform/picture.h"

#include "platform/controls.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace pomurako::platform {

namespace {

QString ErrorText(const QString& fullPath, const QString& reason)
{
    return QStringLiteral("画像ファイルを読み込めませんでした。\n") + fullPath + QLatin1Char('\n') + reason;
}

}  // namespace

PictureError::PictureError(const QString& fullPath, const QString& reason)
    : std::runtime_error(ErrorText(fullPath, reason).toStdString()), fullPath_(fullPath), reason_(reason)
{
}

QString PictureError::Text() const
{
    return ErrorText(fullPath_, reason_);
}

void LoadPicture(ImageBox& image, const QString& bareName)
{
    // The current directory at this moment, not the one at start-up.
    const QString fullPath = QDir::toNativeSeparators(QDir::current().absoluteFilePath(bareName));
    const QFileInfo info(fullPath);
    if (!info.exists()) throw PictureError(fullPath, QStringLiteral("ファイルが見つかりません。"));

    // A fresh reader every time: no cache may hide a file replaced on disk.
    QImageReader reader(fullPath);
    QImage picture = reader.read();
    if (picture.isNull()) {
        throw PictureError(fullPath, QStringLiteral("画像として読み込めません。（%1）").arg(reader.errorString()));
    }
    image.SetPicture(picture);
    image.SetPictureName(bareName);
}

}  // namespace pomurako::platform
