// Writes the start-up rabbit that the program draws for itself into a BMP
// file, for the browser page, which cannot run the Qt drawing code.
//
//   pomurako_startup_picture FILE.bmp
#include "art/artwork.h"

#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QTextStream err(stderr);
    if (args.size() != 2) {
        err << "usage: pomurako_startup_picture FILE.bmp\n";
        return 2;
    }
    if (!pomurako::art::StartupRabbit().save(args.at(1), "BMP")) {
        err << "pomurako_startup_picture: cannot write " << args.at(1) << '\n';
        return 1;
    }
    return 0;
}
