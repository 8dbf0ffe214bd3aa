// The teacher's window as a program of its own, started by `pomurako
// --teacher`: the drill's program does not load printing or the QR encoder.

#include "art/artwork.h"
#include "engine/options.h"
#include "platform/translations.h"
#include "teacher/teacher_window.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

#include <cstdio>

int main(int argc, char** argv)
{
    using namespace pomurako;
    const ParsedOptions parsed = ParseStartOptions({argv, argv + argc});
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "ぽむらこ せんせい: オプションがまちがっています（%s）。\npomurako-teacher: %s\n",
                     parsed.errorJapanese.c_str(), parsed.error.c_str());
        return 2;
    }
    QApplication application(argc, argv);
    platform::UseJapaneseTranslations(application);
    application.setWindowIcon(QIcon(QPixmap::fromImage(art::BuiltProgramIcon())));
    return teacher::RunTeacherWindow();
}
