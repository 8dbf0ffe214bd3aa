// The きろく view as a program of its own, started by `pomurako --kiroku`:
// the drill's program does not load what the view needs (printing), so it
// starts as quickly as without the records.

#include "art/artwork.h"
#include "behaviour/ports.h"
#include "engine/options.h"
#include "platform/translations.h"
#include "kiroku/kiroku_window.h"
#include "store/kiroku_source.h"
#include "store/record_store.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

#include <cstdio>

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
    RecordStore store(DefaultRecordsFile());
    StoreKirokuSource source(store);
    SystemClock clock;
    return kiroku::RunKirokuWindow(source, clock);
}
