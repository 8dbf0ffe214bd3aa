#pragma once

#include <QString>

#include <stdexcept>

namespace pomurako::platform {

class ImageBox;

// A picture file that could not be read; what() names the full path and the reason.
class PictureError : public std::runtime_error {
public:
    PictureError(const QString& fullPath, const QString& reason);
    const QString& FullPath() const { return fullPath_; }
    const QString& Reason() const { return reason_; }
    QString Text() const;

private:
    QString fullPath_;
    QString reason_;
};

// Reads the file by bare name against the current directory, anew on every
// call, and makes it the image's picture. On failure throws PictureError and
// the image keeps the picture it had.
void LoadPicture(ImageBox& image, const QString& bareName);

}  // namespace pomurako::platform
