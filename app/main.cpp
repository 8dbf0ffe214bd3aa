#include "answer/form2.h"
#include "app/application.h"
#include "app/who_window.h"
#include "art/artwork.h"
#include "behaviour/layout.h"
#include "behaviour/start.h"
#include "behaviour/who.h"
#include "behaviour/worksheet.h"
#include "engine/engine.h"
#include "engine/options.h"
#include "platform/error_box.h"
#include "platform/scale.h"
#include "platform/sound.h"
#include "platform/translations.h"
#include "platform/window_title.h"
#include "platform/worksheet_paint.h"
#include "handwriting/zinnia_recogniser.h"
#include "practice/form1.h"
#include "store/export.h"
#include "store/record_store.h"

#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QPdfWriter>
#include <QPixmap>

#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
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

// An X connection of the program's own, held until Qt has made its own: a
// server that resets when its last client leaves (a bare Xvfb, xinit, a
// kiosk) would otherwise reset just as Qt connects, and Qt would abort.
class HeldConnection {
public:
    HeldConnection() = default;
    explicit HeldConnection(xcb_connection_t* connection) : connection_(connection) {}
    HeldConnection(HeldConnection&& other) noexcept : connection_(std::exchange(other.connection_, nullptr)) {}
    HeldConnection& operator=(HeldConnection&&) = delete;
    HeldConnection(const HeldConnection&) = delete;
    HeldConnection& operator=(const HeldConnection&) = delete;
    ~HeldConnection() { Close(); }

    bool Answers() const { return connection_ && xcb_connection_has_error(connection_) == 0; }
    void Close()
    {
        if (connection_) xcb_disconnect(std::exchange(connection_, nullptr));
    }

private:
    xcb_connection_t* connection_ = nullptr;
};

struct DisplayCheck {
    bool canStart = true;
    HeldConnection x;  // open while the check has one
};

// Qt aborts, with a hint in English, when it cannot open its platform.
// What can be told before it tries is told here, in both languages, and
// the program ends normally. Platforms other than X are left to Qt.
DisplayCheck CheckDisplay(int argc, char** argv)
{
    const std::string platform = Setting(argc, argv, "-platform", "QT_QPA_PLATFORM");
    const bool x11 = platform == "xcb" || platform.starts_with("xcb:");
    if (!platform.empty() && !x11) return {};

    const std::string display = Setting(argc, argv, "-display", "DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool waylandToTry = !x11 && wayland && *wayland;
    if (display.empty()) {
        if (waylandToTry) return {};
        std::fputs("ぽむらこ: 画面（ディスプレイ）が見つからないので、起動できません。"
                   "デスクトップの中から起動してください。\n"
                   "pomurako: no display to open (neither DISPLAY nor WAYLAND_DISPLAY is set). "
                   "Start it from a desktop session.\n",
                   stderr);
        return {.canStart = false, .x = {}};
    }
    HeldConnection x(xcb_connect(display.c_str(), nullptr));
    if (x.Answers()) return {.canStart = true, .x = std::move(x)};
    if (waylandToTry) return {};
    std::fprintf(stderr,
                 "ぽむらこ: 画面（ディスプレイ %s）につながらないので、起動できません。\n"
                 "pomurako: cannot connect to the X display %s.\n",
                 display.c_str(), display.c_str());
    return {.canStart = false, .x = {}};
}

// The records view and the teacher's window are programs of their own beside this one.
int StartBeside(char** programArgv, const char* program, const char* what)
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path view = self.parent_path() / program;
    if (!error) {
        programArgv[0] = const_cast<char*>(view.c_str());
        execv(view.c_str(), programArgv);
        error.assign(errno, std::generic_category());  // execv returns only when it failed
    }
    const std::string reason = error.message();
    std::fprintf(stderr, "ぽむらこ: %sの画面を開けません（%s）。\npomurako: cannot start %s: %s\n", what,
                 reason.c_str(), view.c_str(), reason.c_str());
    return 1;
}

// The printed sheet needs fonts and a painter, never a display: it is
// drawn on Qt's offscreen platform wherever it is asked for.
int WriteWorksheet(const pomurako::StartOptions& options, pomurako::RecordStore& store, char* program,
                   const std::filesystem::path& target)
{
    using namespace pomurako;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char* argv[] = {program, nullptr};
    const QGuiApplication application(argc, argv);
    const std::vector<KirokuRow> rows = store.Rows(options.child);
    if (!store.Problem().empty())
        std::fprintf(stderr, "ぽむらこ: %s（プリントは えらんだ せっていで つくります）\n", store.Problem().c_str());
    SystemClock clock;
    ClockRandomSource random;
    const Worksheet sheet = MakeWorksheet(
        {.child = options.child, .rows = rows, .options = options, .today = clock.LocalTime().substr(0, 10)}, random);

    QFile standardOutput;
    const bool toStandardOutput = target == "-";
    if (toStandardOutput && !standardOutput.open(stdout, QIODevice::WriteOnly)) return 1;
    const auto writer = toStandardOutput ? std::make_unique<QPdfWriter>(&standardOutput)
                                         : std::make_unique<QPdfWriter>(QString::fromStdString(target.string()));
    writer->setTitle(QString::fromUtf8(kSheetTitle.data(), static_cast<qsizetype>(kSheetTitle.size())));
    writer->setCreator(QStringLiteral("pomurako"));
    if (platform::PaintWorksheet(*writer, sheet.layout)) return 0;
    std::fprintf(stderr, "ぽむらこ: プリントを %s に書けませんでした。\npomurako: cannot write the worksheet to %s\n",
                 target.c_str(), target.c_str());
    return 1;
}

}  // namespace

int main(int programArgc, char** programArgv)
{
    using namespace pomurako;
    // The program's own options first: a wrong one, and the export, need no display.
    ParsedOptions parsed = ParseStartOptions({programArgv, programArgv + programArgc});
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "ぽむらこ: %s\npomurako: %s\n(pomurako --help)\n", parsed.errorJapanese.c_str(),
                     parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::puts(HelpText().c_str());
        return 0;
    }
    if (parsed.options.version) {
        std::puts(VersionText().c_str());
        return 0;
    }
    RecordStore store(DefaultRecordsFile());
    if (parsed.options.worksheet) {
        std::filesystem::path target = *parsed.options.worksheet;
        const char* caller = std::getenv("POMURAKO_CALLER_DIR");
        if (target != "-" && target.is_relative() && caller && *caller) target = caller / target;
        return WriteWorksheet(parsed.options, store, programArgv[0], target);
    }
    if (parsed.options.exportCsv) {
        // The launcher enters the pictures' folder; a relative name is the caller's.
        std::filesystem::path target = *parsed.options.exportCsv;
        const char* caller = std::getenv("POMURAKO_CALLER_DIR");
        if (target != "-" && target.is_relative() && caller && *caller) target = caller / target;
        return ExportCsv(store, target.string(), std::cout, std::cerr);
    }

    // The toolkit gets the rest.
    std::vector<char*> toolkitArgs;
    for (std::string& a : parsed.rest) toolkitArgs.push_back(a.data());
    toolkitArgs.push_back(nullptr);
    int argc = static_cast<int>(parsed.rest.size());
    char** argv = toolkitArgs.data();

    DisplayCheck display = CheckDisplay(argc, argv);
    if (!display.canStart) return 1;
    if (parsed.options.kiroku) return StartBeside(programArgv, "pomurako-kiroku", "きろく");
    if (parsed.options.teacher) return StartBeside(programArgv, "pomurako-teacher", "せんせい");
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
    // Qt holds its own connection now.
    display.x.Close();
    platform::UseJapaneseTranslations(*application);
    platform::KeepLegacyTitles(*application);
    application->Title = QStringLiteral("ぽむらこ");
    application->HelpFile = QStringLiteral("pomurako.hlp");
    // Both windows take the program icon from here.
    application->setWindowIcon(QIcon(QPixmap::fromImage(art::BuiltProgramIcon())));

    // Asked only when the records hold a named child: their file is read
    // when it exists, and only each child's latest time.
    if (parsed.options.child.empty()) {
        const WhoQuestion who = AskWho(store.LatestTimes(), false);
        if (who.ask) {
            const std::optional<std::string> chosen = AskWhoWindow(who);
            if (!chosen) return 0;
            parsed.options.child = *chosen;
        }
    }

    SystemClock clock;

    ExerciseState state;
    ClockRandomSource random;
    platform::WavSoundPlayer sound;
    platform::MessageBoxErrorReporter errors(application->Title);

    StartSettings start = SettingsFrom(parsed.options);
    // The records are read at start only when the options want them.
    if (ReadsRecords(parsed.options)) TakeRecords(start, parsed.options, store.Rows(parsed.options.child));
    GivenSettings settings(start);
    // The store opens at the first record, not here: start-up stays as quick.
    StoreRecords records(store, MakeRow, std::cerr);

    // Made once, here: reading a drawing then takes no start-up of its own.
    const handwriting::ZinniaRecogniser recogniser;
    if (!recogniser.Ready()) std::cerr << "pomurako: no writing by hand: " << recogniser.Error() << '\n';
    TForm1 form1(state, random, sound, errors, settings, records, clock, recogniser.Ready() ? &recogniser : nullptr);
    application->DataModule1 = new TDataModule1(application.get());
    TForm2 form2(state, errors);
    form1.SetModelAnswer(&form2.Behaviour());
    form2.SetInput(form1.Input());

    if (!parsed.options.child.empty())
        form1.setWindowTitle(QString::fromStdString(DrillTitle(window.caption, parsed.options.child)));
    form1.show();
    return application->exec();
}
