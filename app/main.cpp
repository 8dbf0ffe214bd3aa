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

#include <memory>
#include <string>
#include <vector>

namespace pomurako {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

}  // namespace pomurako

int main(int argc, char** argv)
{
    using namespace pomurako;
    platform::PrepareScaling();
    // The application object takes Qt's own options out of argv; a second
    // one needs them again.
    std::vector<std::string> arguments(argv, argv + argc);
    std::vector<char*> again;
    int againCount = 0;
    auto application = std::make_unique<TApplication>(argc, argv);
    const ControlSpec& window = Spec(Control::Form1);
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

    TForm1 form1(state, random, sound, errors);
    application->DataModule1 = new TDataModule1(application.get());
    TForm2 form2(state, errors);
    form1.SetAnswerView(&form2);

    form1.show();
    return application->exec();
}
