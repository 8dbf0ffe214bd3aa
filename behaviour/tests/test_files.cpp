// Every picture and sound the behaviour may ask for is on the one list of
// files that the build draws and the package installs, and nothing else is.
#include "behaviour/glyphs.h"
#include "engine/engine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace pomurako {
namespace {

std::set<std::string> Listed()
{
    std::ifstream in(POMURAKO_ASSET_LIST);
    std::set<std::string> names;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') names.insert(line);
    return names;
}

TEST(Files, TheListHoldsExactlyWhatTheWindowsAskFor)
{
    std::vector<std::string> names = {files::kMascot, files::kPlus,       files::kMinus,      files::kRight,
                                      files::kWrong,  files::kMarksWrong, files::kRightSound, files::kWrongSound,
                                      PlainDigitPictureName(EMPTY_DIGIT), files::kFinish};
    for (int d = 0; d <= 9; ++d) {
        names.push_back(PlainDigitPictureName(d));
        names.push_back(StruckDigitPictureName(d));
    }
    const std::set<std::string> asked(names.begin(), names.end());
    EXPECT_EQ(asked.size(), names.size()) << "two pictures or sounds share a file";
    EXPECT_EQ(Listed(), asked);
}

TEST(Files, EveryListedPictureHasAReaderDescriptionButTheBlank)
{
    for (const std::string& name : Listed()) {
        if (name.ends_with(".wav")) continue;
        EXPECT_EQ(PictureDescription(name).empty(), name == "nb.bmp") << name;
    }
}

}  // namespace
}  // namespace pomurako
