// Draws the start-up rabbit and the window icon once, at build time, and
// writes them as C++ data: the program shows them without drawing.
//   pomurako_embed_art OUTPUT.cpp
#include "art/artwork.h"

#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

namespace {

void WriteImage(QTextStream& out, const char* function, const QImage& image)
{
    const QString name = QString::fromLatin1(function);
    out << "namespace {\n\nconst unsigned char k" << name << "Bits[] = {";
    const uchar* bits = image.constBits();
    for (qsizetype i = 0; i < image.sizeInBytes(); ++i) out << (i % 24 == 0 ? "\n   " : "") << ' ' << int(bits[i]) << ',';
    out << "\n};\n";
    out << "const QRgb k" << name << "Colours[] = {";
    const QList<QRgb> colours = image.colorTable();
    for (qsizetype i = 0; i < colours.size(); ++i)
        out << (i % 6 == 0 ? "\n   " : "") << " 0x" << QString::number(colours[i], 16).rightJustified(8, u'0') << "u,";
    out << (colours.isEmpty() ? " 0u" : "") << "\n};\n\n}  // namespace\n\n";
    out << "QImage " << name << "()\n{\n";
    out << "    QImage image(k" << name << "Bits, " << image.width() << ", " << image.height() << ", "
        << image.bytesPerLine() << ", QImage::Format(" << int(image.format()) << "));\n";
    if (!colours.isEmpty())
        out << "    image.setColorTable(QList<QRgb>(std::begin(k" << name << "Colours), std::end(k" << name
            << "Colours)));\n";
    out << "    return image.copy();\n}\n\n";
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: pomurako_embed_art OUTPUT.cpp\n", stderr);
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "pomurako_embed_art: cannot write %s\n", argv[1]);
        return 1;
    }
    QTextStream out(&file);
    out << "// Written by pomurako_embed_art from art/builtin.cpp; do not edit.\n"
           "#include \"art/artwork.h\"\n\n#include <iterator>\n\nnamespace pomurako::art {\n\n";
    WriteImage(out, "BuiltStartupRabbit", pomurako::art::StartupRabbit());
    WriteImage(out, "BuiltProgramIcon", pomurako::art::ProgramIcon(32));
    out << "}  // namespace pomurako::art\n";
    out.flush();
    return file.error() == QFileDevice::NoError ? 0 : 1;
}
