#include "platform/picture.h"

#include "behaviour/messages.h"
#include "platform/controls.h"
#include "platform/file_read.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

namespace pomurako::platform {

namespace {

// The program's pictures are a few dozen pixels across; anything beyond
// this is refused before a single pixel is decoded.
constexpr int kMaxSide = 1024;
// A 1024 × 1024 bitmap at 32 bits, its headers and some slack.
constexpr qint64 kMaxPictureBytes = 8 * 1024 * 1024;

QString ErrorText(const QString& fullPath, const QString& reason)
{
    return QString::fromStdString(PictureErrorText(fullPath.toStdString(), reason.toStdString()));
}

QString Text(const char* s) { return QString::fromUtf8(s); }

QString KindName(mode_t type)
{
    switch (type) {
    case S_IFIFO:
        return QStringLiteral("名前付きパイプ（FIFO）");
    case S_IFSOCK:
        return QStringLiteral("ソケット");
    case S_IFCHR:
    case S_IFBLK:
        return QStringLiteral("デバイス");
    default:
        return QStringLiteral("特別なファイル");
    }
}

QString ReadFailure(const FileRead& r)
{
    using Status = FileRead::Status;
    switch (r.status) {
    case Status::Missing:
        return Text(reason::kMissing);
    case Status::Folder:
        return QStringLiteral("ファイルではなくフォルダーです。");
    case Status::NoPermission:
        return QStringLiteral("ファイルを読む権限がありません。");
    case Status::NotRegular:
        return QStringLiteral("ふつうのファイルではなく、%1です。").arg(KindName(r.type));
    case Status::TooLarge:
        return QStringLiteral("ファイルが大きすぎます（%1 バイト）。").arg(r.size);
    case Status::Read:
    case Status::OtherError:
        break;
    }
    return QStringLiteral("ファイルを読めませんでした（%1、エラー番号 %2）。").arg(ErrnoName(r.error)).arg(r.error);
}

const QString kTruncated = QStringLiteral("ファイルが途中で切れています。");
const QString kNotBitmap = Text(reason::kNotBitmap);
const QString kUnreadable = Text(reason::kUnreadable);

// Little-endian fields of a byte range whose bounds the caller has checked.
std::uint32_t U16(const QByteArray& b, qsizetype at)
{
    return static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8);
}
std::uint32_t U32(const QByteArray& b, qsizetype at)
{
    return U16(b, at) | (U16(b, at + 2) << 16);
}

// Whether run-length coded pixels from offset reach the end-of-bitmap mark,
// or the end of the last row, inside the file. Whether the runs make sense
// is left to the decoder.
bool RunsComplete(const QByteArray& file, qint64 at, qint64 rows, std::uint32_t bits)
{
    const qint64 size = file.size();
    qint64 row = 0;
    while (at + 2 <= size) {
        const unsigned count = static_cast<unsigned char>(file[at]);
        const unsigned code = static_cast<unsigned char>(file[at + 1]);
        at += 2;
        if (count > 0) continue;  // a run of one value
        if (code == 0) {          // end of a row
            if (++row >= rows) return true;
        } else if (code == 1) {   // end of the bitmap
            return true;
        } else if (code == 2) {   // a jump right and down
            if (at + 2 > size) return false;
            row += static_cast<unsigned char>(file[at + 1]);
            at += 2;
        } else {                  // literal pixels, padded to a whole word
            const qint64 bytes = bits == 8 ? code : (code + 1) / 2;
            at += bytes + (bytes & 1);
        }
    }
    return false;
}

// Checks what a bitmap's headers promise against what the file holds.
// Returns the reason to refuse it, or nothing for a file worth decoding.
QString CheckBitmap(const QByteArray& file)
{
    const qint64 size = file.size();
    if (size < 2 || file[0] != 'B' || file[1] != 'M') return kNotBitmap;
    constexpr qint64 kFileHeader = 14;
    if (size < kFileHeader + 4) return kTruncated;
    const qint64 offBits = U32(file, 10);
    const qint64 infoSize = U32(file, 14);

    qint64 width, height;
    std::uint32_t planes, bits, compression = 0, colours = 0;
    const bool core = infoSize == 12;
    if (core) {
        if (size < kFileHeader + 12) return kTruncated;
        width = U16(file, 18);
        height = U16(file, 20);
        planes = U16(file, 22);
        bits = U16(file, 24);
    } else if (infoSize == 40 || infoSize == 52 || infoSize == 56 || infoSize == 108 || infoSize == 124) {
        if (size < kFileHeader + infoSize) return kTruncated;
        width = static_cast<std::int32_t>(U32(file, 18));
        height = static_cast<std::int32_t>(U32(file, 22));
        planes = U16(file, 26);
        bits = U16(file, 28);
        compression = U32(file, 30);
        colours = U32(file, 46);
    } else {
        return kUnreadable;
    }
    if (planes != 1) return kUnreadable;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return kUnreadable;
    const qint64 rows = std::llabs(height);
    if (width <= 0 || rows == 0) return kUnreadable;
    if (width > kMaxSide || rows > kMaxSide) {
        return QStringLiteral("画像が大きすぎます（%1×%2 ピクセル。縦も横も %3 ピクセルまでです）。")
            .arg(width)
            .arg(rows)
            .arg(kMaxSide);
    }

    // Colour masks after a plain info header, then the colour table.
    constexpr std::uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3;
    qint64 tableEnd = kFileHeader + infoSize;
    if (compression == kBitFields && infoSize == 40) tableEnd += 12;
    if (bits <= 8) {
        const qint64 entries = colours == 0 ? (qint64{1} << bits) : colours;
        if (entries > 256) return kUnreadable;
        tableEnd += entries * (core ? 3 : 4);
    }
    if (tableEnd > size) return kTruncated;
    if (offBits > size) return kTruncated;
    if (offBits < kFileHeader + infoSize) return kUnreadable;

    if (compression == kRgb || (compression == kBitFields && (bits == 16 || bits == 32))) {
        const qint64 stride = (width * bits + 31) / 32 * 4;
        if (offBits + stride * rows > size) return kTruncated;
        return {};
    }
    // Run-length data has no size known in advance, and the decoder fills
    // what is missing with colour 0: the runs are followed to their end.
    if ((compression == kRle8 && bits == 8) || (compression == kRle4 && bits == 4))
        return RunsComplete(file, offBits, rows, bits) ? QString() : kTruncated;
    return kUnreadable;
}

struct Folder {
    QString path;
    bool gone = false;
};

// The current folder at this moment. When it has been removed, getcwd()
// knows no path for it, but the kernel still names the one it had.
Folder CurrentFolder()
{
    char path[PATH_MAX];
    if (::getcwd(path, sizeof path)) return {QFile::decodeName(path), false};
    const bool gone = errno == ENOENT;
    const ssize_t length = ::readlink("/proc/self/cwd", path, sizeof path - 1);
    if (length <= 0) return {QDir::currentPath(), gone};
    QByteArray link(path, length);
    const QByteArray deleted(" (deleted)");
    if (gone && link.endsWith(deleted)) link.chop(deleted.size());
    return {QFile::decodeName(link), gone};
}

QImage DecodeBitmap(const QString& fullPath, QByteArray bytes)
{
    const QString refused = CheckBitmap(bytes);
    if (!refused.isEmpty()) throw PictureError(fullPath, refused);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // Bitmaps only, whatever else the content looks like.
    QImageReader reader(&buffer, "bmp");
    reader.setAutoDetectImageFormat(false);
    QImage picture = reader.read();
    if (picture.isNull()) throw PictureError(fullPath, kUnreadable);
    return picture;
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
    const Folder folder = CurrentFolder();
    const QString fullPath = QDir::toNativeSeparators(QDir(folder.path).absoluteFilePath(bareName));
    if (folder.gone)
        throw PictureError(fullPath, QStringLiteral("フォルダー（%1）がなくなっています。")
                                         .arg(QDir::toNativeSeparators(folder.path)));

    // Read anew every time: no cache may hide a file replaced on disk.
    FileRead file = ReadRegularFile(fullPath, kMaxPictureBytes);
    if (file.status != FileRead::Status::Read) throw PictureError(fullPath, ReadFailure(file));
    if (file.bytes.isEmpty()) throw PictureError(fullPath, QStringLiteral("ファイルが空です。"));

    const QImage picture = DecodeBitmap(fullPath, std::move(file.bytes));
    image.SetPicture(picture);
    image.SetPictureName(bareName);
}

}  // namespace pomurako::platform
