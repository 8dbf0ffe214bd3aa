// The teacher's window as a program of its own, started by `pomurako
// --teacher`: the drill's program does not load printing or the QR encoder.
// It takes every start option of the drill and fills its form with them.

#include "art/artwork.h"
#include "engine/options.h"
#include "platform/translations.h"
#include "teacher/teacher_window.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    using namespace pomurako;
    ParsedOptions parsed = ParseStartOptions({argv, argv + argc});
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "ぽむらこ せんせい: %s\npomurako-teacher: %s\n", parsed.errorJapanese.c_str(),
                     parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help || parsed.options.version) {
        std::puts((parsed.options.help ? HelpText() : VersionText()).c_str());
        return 0;
    }
    // The toolkit gets only what the options left.
    std::vector<char*> toolkitArgs;
    for (std::string& a : parsed.rest) toolkitArgs.push_back(a.data());
    toolkitArgs.push_back(nullptr);
    int toolkitArgc = static_cast<int>(parsed.rest.size());
    QApplication application(toolkitArgc, toolkitArgs.data());
    platform::UseJapaneseTranslations(application);
    application.setWindowIcon(QIcon(QPixmap::fromImage(art::BuiltProgramIcon())));
    return teacher::RunTeacherWindow(parsed.options);
}
