// The set of files beside the program, the installed icons and the review sheet.
#include "art/artwork.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QPainter>
#include <QSaveFile>

#include <algorithm>

namespace pomurako::art {

// Pairs each file name with the function that draws it, but draws nothing here, so AssetFileNames
// can read the names without paying for any picture. WriteAssets and ContactSheet walk the same
// vector, so its order is both the order of writing and the order on the sheet.
std::vector<PictureFile> PictureFiles()
{
    std::vector<PictureFile> files;
    // d is captured by value because the lambda runs after this loop has ended; a reference would
    // dangle by then.
    for (int d = 0; d <= 9; ++d)
        files.push_back({QStringLiteral("n%1.bmp").arg(d), [d] { return PlainDigit(d); }});
    for (int d = 0; d <= 9; ++d)
        files.push_back({QStringLiteral("b%1.bmp").arg(d), [d] { return StruckDigit(d); }});
    files.push_back({QStringLiteral("nb.bmp"), BlankPlace});
    files.push_back({QStringLiteral("plus.bmp"), PlusSign});
    files.push_back({QStringLiteral("minus.bmp"), MinusSign});
    files.push_back({QStringLiteral("mascot.bmp"), Mascot});
    files.push_back({QStringLiteral("maru1.bmp"), RightMark});
    files.push_back({QStringLiteral("hatena1.bmp"), MarksWrongMark});
    files.push_back({QStringLiteral("batu1.bmp"), WrongMark});
    files.push_back({QStringLiteral("hanamaru.bmp"), FinishMark});
    return files;
}

// Takes the names from the same two tables that WriteAssets walks, so a picture or sound added
// there shows up here by itself and CheckAssetList then expects it in the list file.
QStringList AssetFileNames()
{
    QStringList names;
    for (const PictureFile& f : PictureFiles())
        names << f.name;
    for (const SoundFile& f : SoundFiles())
        names << QString::fromLatin1(f.name);
    return names;
}

// Compares the two name lists after sorting, so the order in the list file is free. Duplicates
// still count: a name listed twice makes the lists differ. A file that can't be opened is reported
// as an error too, not treated as an empty list.
QString CheckAssetList(const QString& listFile)
{
    QFile file(listFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QStringLiteral("cannot read %1: %2").arg(listFile, file.errorString());
    QStringList listed;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // Trimming comes first, so a line of spaces counts as blank and an indented # still starts
        // a comment.
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#'))) listed << line;
    }
    QStringList drawn = AssetFileNames();
    std::sort(listed.begin(), listed.end());
    std::sort(drawn.begin(), drawn.end());
    if (listed != drawn)
        return QStringLiteral("%1 lists %2, but the files drawn are %3")
            .arg(listFile, listed.join(QLatin1Char(' ')), drawn.join(QLatin1Char(' ')));
    return {};
}

namespace {

// mkpath creates missing parent folders as well and succeeds when the folder is already there, so
// a repeated run is no error.
QString MakeDir(const QString& dir)
{
    if (!QDir().mkpath(dir))
        return QStringLiteral("cannot create folder %1").arg(dir);
    return {};
}

// Writes through a temporary file so a failed run never leaves half a picture.
QString Save(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // The order matters: commit moves the temporary file to its final name, so it must come last.
    // If opening fails or fewer bytes are written than given, commit is skipped and a file already
    // at path stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    return {};
}

QString SaveImage(const QString& path, const QImage& image, const char* format)
{
    QSaveFile file(path);
    // Same pattern as Save, but the encoder writes straight into the temporary file. A null image
    // makes save return false, so it ends as an error and not as an empty file.
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, format) || !file.commit())
        return QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    return {};
}

}  // namespace

// Stops at the first failure and passes its message up; files written before that stay in the
// folder.
QString WriteAssets(const QString& dir)
{
    if (QString error = MakeDir(dir); !error.isEmpty())
        return error;
    const QDir out(dir);
    for (const PictureFile& f : PictureFiles())
        if (QString error = SaveImage(out.filePath(f.name), f.draw(), "BMP"); !error.isEmpty())
            return error;
    for (const SoundFile& f : SoundFiles())
        if (QString error = Save(out.filePath(QString::fromLatin1(f.name)), EncodeWav(f.make())); !error.isEmpty())
            return error;
    return {};
}

QString WriteIcons(const QString& dir)
{
    for (int size : kIconSizes) {
        // The second arg fills both places marked %2, so size 16 gives hicolor/16x16/apps below
        // dir.
        const QString folder = QStringLiteral("%1/hicolor/%2x%2/apps").arg(dir).arg(size);
        if (QString error = MakeDir(folder); !error.isEmpty())
            return error;
        if (QString error = SaveImage(folder + QStringLiteral("/pomurako.png"), ProgramIcon(size), "PNG");
            !error.isEmpty())
            return error;
    }
    return {};
}

QImage ContactSheet()
{
    constexpr int kZoom = 3;
    constexpr int kColumns = 6;
    // A cell fits the widest picture, an 81 px frame enlarged to 243 px, plus 24 px of space: 267
    // px, or 1602 px for six columns.
    constexpr int kCell = 81 * kZoom + 24;
    constexpr int kLabel = 22;
    const QColor face(0xf0, 0xf0, 0xf0);

    struct Entry {
        QString label;
        QImage image;
    };
    std::vector<Entry> entries;
    for (const PictureFile& f : PictureFiles())
        entries.push_back({f.name, f.draw()});
    entries.push_back({QStringLiteral("StartupRabbit"), StartupRabbit()});
    for (int size : {16, 32, 64})
        entries.push_back({QStringLiteral("ProgramIcon(%1)").arg(size), ProgramIcon(size)});

    // Rounds up so that a partly filled last row still counts: 32 entries give 37 / 6 = 6 rows.
    const int rows = int(entries.size() + kColumns - 1) / kColumns;
    // Holds one element more than there are rows: rowTop[rows] is the bottom edge of the grid,
    // where the strip begins.
    std::vector<int> rowTop(rows + 1, 0);
    for (int row = 0; row < rows; ++row) {
        int tallest = 0;
        for (std::size_t i = std::size_t(row) * kColumns; i < entries.size() && i < std::size_t(row + 1) * kColumns; ++i)
            tallest = std::max(tallest, entries[i].image.height());
        // Each row is as high as its tallest picture needs. A row of 35 px digits takes 35 * 3 +
        // 16 + 22 = 143 px.
        rowTop[row + 1] = rowTop[row] + tallest * kZoom + 16 + kLabel;
    }
    // Below the grid: a 1:1 strip as the problem area lays the pictures out.
    constexpr int kStrip = 200;
    // The strip's lowest pictures start 160 px below the grid and are 35 px high, so they end at
    // 195 and fit in the 200 px kept for them.
    QImage sheet(kColumns * kCell, rowTop[rows] + kStrip, QImage::Format_RGB32);
    sheet.fill(face);
    QPainter painter(&sheet);
    QFont font = painter.font();
    font.setPixelSize(14);
    painter.setFont(font);

    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int col = int(i) % kColumns;
        const int row = int(i) / kColumns;
        const QImage& image = entries[i].image;
        // Fast transformation copies pixels without smoothing, so each one becomes a sharp 3 x 3
        // block that can be judged by eye.
        const QImage big = image.scaled(image.size() * kZoom, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        const QPoint cell(col * kCell, rowTop[row]);
        painter.drawImage(cell + QPoint((kCell - big.width()) / 2, 8), big);
        painter.setPen(Qt::black);
        painter.drawText(QRect(cell.x(), cell.y() + 12 + big.height(), kCell, kLabel), Qt::AlignHCenter | Qt::AlignTop,
                         QStringLiteral("%1  %2x%3").arg(entries[i].label).arg(image.width()).arg(image.height()));
    }

    // Upper number 7 0 5 with the 7 and 0 struck, minus 3 8, and the frame pictures.
    const int top = rowTop[rows] + 10;
    const int columns[] = {70, 135, 197, 262};
    // -1 marks a place left empty. With the minus sign the arrays spell 705 - 38.
    const int upper[] = {-1, 7, 0, 5};
    const int lower[] = {-1, -1, 3, 8};
    for (int k = 0; k < 4; ++k) {
        if (upper[k] >= 0)
            painter.drawImage(QPoint(20 + columns[k], top + 10), k < 3 ? StruckDigit(upper[k]) : PlainDigit(upper[k]));
        if (lower[k] >= 0)
            painter.drawImage(QPoint(20 + columns[k], top + 75), PlainDigit(lower[k]));
    }
    painter.drawImage(QPoint(20, top + 75), MinusSign());
    painter.fillRect(QRect(36, top + 144, 320, 4), Qt::black);
    int x = 400;
    // Frames are 81 px wide, so a step of 95 leaves 14 px between them.
    for (const QImage& frame : {Mascot(), RightMark(), MarksWrongMark(), WrongMark(), FinishMark(), StartupRabbit()}) {
        painter.drawImage(QPoint(x, top + 10), frame);
        x += 95;
    }
    x = 400;
    // Places are 41 px wide, so a step of 45 leaves 4 px between them.
    for (int d = 0; d <= 9; ++d) {
        painter.drawImage(QPoint(x, top + 110), PlainDigit(d));
        x += 45;
    }
    x = 400;
    painter.drawImage(QPoint(x + 470, top + 110), PlusSign());
    painter.drawImage(QPoint(x + 515, top + 110), ProgramIcon(32));
    for (int d = 0; d <= 9; ++d) {
        painter.drawImage(QPoint(x, top + 150), StruckDigit(d));
        x += 45;
    }
    return sheet;
}

}  // namespace pomurako::art
