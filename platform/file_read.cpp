/*
 * Reads a regular file whole into memory under a size cap and turns failures into a status. The
 * path's kind is checked before opening and the descriptor's after it; then a loop reads until end
 * of file, since the size reported beforehand may no longer hold.
 */
#include "platform/file_read.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pomurako::platform {

namespace {

FileRead Failed(int error)
{
    FileRead r;
    r.error = error;
    switch (error) {
    case ENOENT:
    // A parent in the path is not a folder, so nothing can exist under that name.
    case ENOTDIR:
        r.status = FileRead::Status::Missing;
        break;
    case EISDIR:
        r.status = FileRead::Status::Folder;
        break;
    case EACCES:
    case EPERM:
        r.status = FileRead::Status::NoPermission;
        break;
    default:
        r.status = FileRead::Status::OtherError;
        break;
    }
    return r;
}

// Anything but a regular file is refused by its kind.
bool RefuseKind(const struct stat& st, FileRead& r)
{
    if (S_ISREG(st.st_mode)) return false;
    r.status = S_ISDIR(st.st_mode) ? FileRead::Status::Folder : FileRead::Status::NotRegular;
    r.type = st.st_mode & S_IFMT;
    return true;
}

// Owns an open descriptor and closes it on every return path. A negative value, from a failed
// open, is left alone; copying is barred because two owners would close the same number twice.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

FileRead ReadRegularFile(const QString& path, qint64 maxBytes)
{
    const QByteArray native = QFile::encodeName(path);
    FileRead r;

    // Looked at first so that a FIFO or a device is not even opened.
    struct stat st {};
    if (::stat(native.constData(), &st) != 0) return Failed(errno);
    if (RefuseKind(st, r)) return r;

    // Non-blocking, in case the name now stands for a FIFO after all.
    const Descriptor fd(::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.Get() < 0) return Failed(errno);
    // errno is passed on before the destructor's close() runs, so close() cannot change the error
    // reported.
    if (::fstat(fd.Get(), &st) != 0) return Failed(errno);
    if (RefuseKind(st, r)) return r;

    r.size = st.st_size;
    if (r.size > maxBytes) {
        r.status = FileRead::Status::TooLarge;
        return r;
    }
    // One byte more than allowed tells a file that grew since fstat().
    QByteArray bytes(static_cast<qsizetype>(r.size) + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    for (;;) {
        // A full buffer means the file may go on. With maxBytes 100 and a reported size of 10, the
        // buffer starts at 11 and grows to 22, 44, 88 and 101; filling all 101 gives TooLarge.
        if (filled == bytes.size()) {
            if (filled > maxBytes) {
                r.status = FileRead::Status::TooLarge;
                return r;
            }
            bytes.resize(std::min<qsizetype>(bytes.size() * 2, maxBytes + 1));
        }
        const ssize_t got = ::read(fd.Get(), bytes.data() + filled, static_cast<size_t>(bytes.size() - filled));
        if (got < 0) {
            // A signal came before any byte was read; the same read is tried again.
            if (errno == EINTR) continue;
            return Failed(errno);
        }
        if (got == 0) break;
        filled += got;
    }
    // Cuts off the unfilled tail, which was never initialised.
    bytes.resize(filled);
    r.size = filled;
    r.bytes = std::move(bytes);
    r.status = FileRead::Status::Read;
    return r;
}

QString ErrnoName(int error)
{
    if (const char* name = ::strerrorname_np(error)) return QString::fromLatin1(name);
    return QString::number(error);
}

}  // namespace pomurako::platform
