// The きろく view as a program of its own, started by `pomurako --kiroku`:
// the drill's program does not load what the view needs (printing), so it
// starts as quickly as without the records.

#include "art/artwork.h"
#include "behaviour/ports.h"
#include "engine/options.h"
#include "kiroku/kiroku_window.h"
#include "store/kiroku_source.h"
#include "store/record_store.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

#include <cstdio>
#include <string>
#include <string_view>

int main(int argc, char** argv)
{
    using namespace pomurako;
    const ParsedOptions parsed = ParseStartOptions({argv, argv + argc});
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "ぽむらこ きろく: オプションがまちがっています（%s）。\npomurako-kiroku: %s\n",
                     parsed.error.c_str(), parsed.error.c_str());
        return 2;
    }
    QApplication application(argc, argv);
    application.setWindowIcon(QIcon(QPixmap::fromImage(art::BuiltProgramIcon())));
    const std::string file = DefaultRecordsFile();
    RecordStore store(file);
    StoreKirokuSource source(store);
    SystemClock clock;
    // The view opens on the child named by --child; without it, on the first.
    bool named = false;
    for (int i = 1; i < argc; ++i)
        named = named || std::string_view(argv[i]) == "--child" || std::string_view(argv[i]).starts_with("--child=");
    const std::string* child = named ? &parsed.options.child : nullptr;
    return kiroku::RunKirokuWindow(source, clock, child, QString::fromStdString(file));
}
