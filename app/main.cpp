#include "answer/form2.h"
#include "app/application.h"
#include "art/artwork.h"
#include "behaviour/layout.h"
#include "engine/engine.h"
#include "platform/error_box.h"
#include "platform/scale.h"
#include "platform/sound.h"
#include "practice/form1.h"

#include <QIcon>
#include <QPixmap>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace pomurako {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

}  // namespace pomurako

namespace {

// The value after an option such as -platform, else the environment's.
std::string Setting(int argc, char** argv, const char* option, const char* variable)
{
    for (int i = 1; i + 1 < argc; ++i) {
        const char* arg = argv[i][0] == '-' && argv[i][1] == '-' ? argv[i] + 1 : argv[i];
        if (std::strcmp(arg, option) == 0) return argv[i + 1];
    }
    const char* value = std::getenv(variable);
    return value ? value : "";
}

bool XServerAnswers(const std::string& display)
{
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

// Qt aborts, with a hint in English, when it cannot open its platform.
// What can be told before it tries is told here, in both languages, and
// the program ends normally. Platforms other than X are left to Qt.
bool CanOpenDisplay(int argc, char** argv)
{
    const std::string platform = Setting(argc, argv, "-platform", "QT_QPA_PLATFORM");
    const bool x11 = platform == "xcb" || platform.starts_with("xcb:");
    if (!platform.empty() && !x11) return true;

    const std::string display = Setting(argc, argv, "-display", "DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool waylandToTry = !x11 && wayland && *wayland;
    if (display.empty()) {
        if (waylandToTry) return true;
        std::fputs("ぽむらこ: 画面（ディスプレイ）が見つからないので、起動できません。"
                   "デスクトップの中から起動してください。\n"
                   "pomurako: no display to open (neither DISPLAY nor WAYLAND_DISPLAY is set). "
                   "Start it from a desktop session.\n",
                   stderr);
        return false;
    }
    if (XServerAnswers(display) || waylandToTry) return true;
    std::fprintf(stderr,
                 "ぽむらこ: 画面（ディスプレイ %s）につながらないので、起動できません。\n"
                 "pomurako: cannot connect to the X display %s.\n",
                 display.c_str(), display.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace pomurako;
    if (!CanOpenDisplay(argc, argv)) return 1;
    platform::PrepareScaling();
    // The application object takes Qt's own options out of argv; a second
    // one needs them again.
    std::vector<std::string> arguments(argv, argv + argc);
    std::vector<char*> again;
    int againCount = 0;
    auto application = std::make_unique<TApplication>(argc, argv);
    const ControlLayout& window = LayoutOf(Control::Form1);
    if (const auto factor = platform::ScaleFactorToFit(QSize(window.width, window.height))) {
        // The desktop's factor would make the window larger than the screen.
        // Qt reads the factor only when the application object is made.
        application.reset();
        qputenv("QT_SCALE_FACTOR", *factor);
        for (std::string& a : arguments) again.push_back(a.data());
        again.push_back(nullptr);
        againCount = static_cast<int>(arguments.size());
        application = std::make_unique<TApplication>(againCount, again.data());
    }
    application->Title = QStringLiteral("ぽむらこ");
    application->HelpFile = QStringLiteral("pomurako.hlp");
    // Both windows take the program icon from here.
    application->setWindowIcon(QIcon(QPixmap::fromImage(art::ProgramIcon(32))));

    ExerciseState state;
    ClockRandomSource random;
    platform::WavSoundPlayer sound;
    platform::MessageBoxErrorReporter errors(application->Title);

    DefaultSettings settings;
    NoRecords records;

    TForm1 form1(state, random, sound, errors, settings, records);
    application->DataModule1 = new TDataModule1(application.get());
    TForm2 form2(state, errors);
    form1.SetModelAnswer(&form2.Behaviour());

    form1.show();
    return application->exec();
}
