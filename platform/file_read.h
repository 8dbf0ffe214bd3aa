// Reading a small file whole, by path, without ever blocking: only a
// regular file is read, and that is checked again on the open descriptor,
// so a FIFO or a device swapped in under the same name is never read.
#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

namespace pomurako::platform {

struct FileRead {
    enum class Status { Read, Missing, Folder, NoPermission, NotRegular, TooLarge, OtherError };
    Status status = Status::OtherError;
    int error = 0;    // the errno behind OtherError
    mode_t type = 0;  // st_mode & S_IFMT behind NotRegular
    qint64 size = 0;  // the file's size, once known
    QByteArray bytes;
};

// Reads at most maxBytes; a larger file gives TooLarge and no bytes.
FileRead ReadRegularFile(const QString& path, qint64 maxBytes);

// "ELOOP" or the like for an errno, its number if it has no name.
QString ErrnoName(int error);

}  // namespace pomurako::platform
