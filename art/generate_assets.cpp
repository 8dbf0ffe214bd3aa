// Writes the program's picture and sound files, and on request the
// installed icons and a review sheet.
//
//   pomurako_assets [DIR] [--list LIST] [--icons ICONDIR] [--sheet FILE.png]
#include "art/artwork.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTextStream>

// Reads the command line, then runs up to four jobs in a fixed order: check the list, write the
// pictures and sounds, write the icons, save the contact sheet. They share one error string, and
// the first job to fill it stops those after it. The exit status is 0 on success, 1 for a failed
// job and 2 when the folder arguments do not fit.
int main(int argc, char* argv[])
{
    // Runs at build time, without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks its platform plugin while this object is built, so the variable must be set before
    // it.
    QGuiApplication app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes the pictures and sounds of pomurako."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("dir"), QStringLiteral("Folder for the BMP and WAV files."));
    const QCommandLineOption icons(QStringLiteral("icons"),
                                   QStringLiteral("Write the program icon as DIR/hicolor/NxN/apps/pomurako.png."),
                                   QStringLiteral("DIR"));
    const QCommandLineOption sheet(QStringLiteral("sheet"), QStringLiteral("Write a contact sheet of all pictures."),
                                   QStringLiteral("FILE.png"));
    const QCommandLineOption list(QStringList{QStringLiteral("list")},
                                  QStringLiteral("The list of file names to write, one a line; it must name exactly the "
                                                 "files this program draws."),
                                  QStringLiteral("FILE"));
    parser.addOption(list);
    parser.addOption(icons);
    parser.addOption(sheet);
    parser.process(app);

    QTextStream err(stderr);
    const QStringList dirs = parser.positionalArguments();
    // The list alone is no work to do: without a folder, icons or a sheet the run ends here with
    // the help text.
    if (dirs.size() > 1 || (dirs.isEmpty() && !parser.isSet(icons) && !parser.isSet(sheet))) {
        err << parser.helpText();
        return 2;
    }

    QString error;
    // Checked ahead of the writing, so a list that does not match stops the run before it has
    // written a file.
    if (error.isEmpty() && parser.isSet(list)) error = pomurako::art::CheckAssetList(parser.value(list));
    if (error.isEmpty() && !dirs.isEmpty())
        error = pomurako::art::WriteAssets(dirs.front());
    if (error.isEmpty() && parser.isSet(icons))
        error = pomurako::art::WriteIcons(parser.value(icons));
    if (error.isEmpty() && parser.isSet(sheet)) {
        const QString file = parser.value(sheet);
        if (!pomurako::art::ContactSheet().save(file, "PNG"))
            error = QStringLiteral("cannot write %1").arg(file);
    }
    if (!error.isEmpty()) {
        err << "pomurako_assets: " << error << '\n';
        return 1;
    }
    return 0;
}
