// The きろく view as a program of its own, started by `pomurako --kiroku`:
// the drill's program does not load what the view needs (printing), so it
// starts as quickly as without the records.

#include "art/artwork.h"
#include "behaviour/ports.h"
#include "engine/options.h"
#include "kiroku/class_window.h"
#include "kiroku/kiroku_window.h"
#include "platform/translations.h"
#include "store/kiroku_source.h"
#include "store/record_store.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QPixmap>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    using namespace pomurako;
    const ParsedOptions parsed = ParseStartOptions({argv, argv + argc});
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "ぽむらこ きろく: オプションがまちがっています（%s）。\npomurako-kiroku: %s\n",
                     parsed.errorJapanese.c_str(), parsed.error.c_str());
        return 2;
    }
    QApplication application(argc, argv);
    platform::UseJapaneseTranslations(application);
    application.setWindowIcon(QIcon(QPixmap::fromImage(art::BuiltProgramIcon())));
    SystemClock clock;
    if (!parsed.options.kirokuFiles.empty()) {
        // The class: the files only, not this device's records. The launcher
        // enters the pictures' folder; a relative name is the caller's.
        const char* caller = std::getenv("POMURAKO_CALLER_DIR");
        const QDir from(caller && *caller ? QString::fromLocal8Bit(caller) : QDir::currentPath());
        QStringList paths;
        for (const std::string& f : parsed.options.kirokuFiles) paths << from.absoluteFilePath(QString::fromLocal8Bit(f));
        kiroku::QtDialogs dialogs;
        kiroku::ClassWindow window(kiroku::ReadClassFiles(paths), clock.LocalTime().substr(0, 10), dialogs);
        window.show();
        return QApplication::exec();
    }
    const std::string file = DefaultRecordsFile();
    RecordStore store(file);
    StoreKirokuSource source(store);
    // The view opens on the child named by --child (never empty when given);
    // without it, on the first.
    const std::string* child = parsed.options.child.empty() ? nullptr : &parsed.options.child;
    return kiroku::RunKirokuWindow(source, clock, child, QString::fromStdString(file), parsed.options);
}
