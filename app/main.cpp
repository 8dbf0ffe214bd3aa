#include "answer/form2.h"
#include "app/application.h"
#include "art/artwork.h"
#include "engine/engine.h"
#include "platform/error_box.h"
#include "platform/sound.h"
#include "practice/form1.h"

#include <QIcon>
#include <QPixmap>

namespace pomurako {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

}  // namespace pomurako

int main(int argc, char** argv)
{
    using namespace pomurako;
    // The windows are laid out in screen pixels, whatever the screen's DPI.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");

    TApplication application(argc, argv);
    application.Title = QStringLiteral("ぽむらこ");
    application.HelpFile = QStringLiteral("pomurako.hlp");
    // Both windows take the program icon from here.
    application.setWindowIcon(QIcon(QPixmap::fromImage(art::ProgramIcon(32))));

    ExerciseState state;
    ClockRandomSource random;
    platform::WavSoundPlayer sound;
    platform::MessageBoxErrorReporter errors(application.Title);

    TForm1 form1(state, random, sound, errors);
    application.DataModule1 = new TDataModule1(&application);
    TForm2 form2(state, errors);
    form1.SetAnswerView(&form2);

    form1.show();
    return application.exec();
}
