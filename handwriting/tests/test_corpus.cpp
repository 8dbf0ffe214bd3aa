// The corpus kept in the repository: the synthesiser's with its seed, and
// read by the desktop's recogniser.
#include "handwriting/tests/stroke_synth.h"
#include "handwriting/zinnia_recogniser.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

namespace pomurako::handwriting {
namespace {

std::string FileText(const char* path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Corpus, IsTheSynthesisersWithItsSeed) {
    std::ostringstream made;
    WriteCorpus(made, MakeCorpus(kCorpusPerDigit, kCorpusSeed, kCorpusSide));
    std::string kept = FileText(POMURAKO_DIGITS_CORPUS);
    // Past the comment lines.
    while (kept.starts_with('#')) kept.erase(0, kept.find('\n') + 1);
    EXPECT_TRUE(kept == made.str()) << "write_corpus writes it again";
}

TEST(Corpus, ReadsBackAsWritten) {
    std::ifstream in(POMURAKO_DIGITS_CORPUS);
    const std::vector<Sample> corpus = ReadCorpus(in);
    ASSERT_EQ(corpus.size(), 10u * kCorpusPerDigit);
    std::ostringstream again;
    WriteCorpus(again, corpus);
    std::string kept = FileText(POMURAKO_DIGITS_CORPUS);
    while (kept.starts_with('#')) kept.erase(0, kept.find('\n') + 1);
    EXPECT_TRUE(kept == again.str());
}

TEST(Synthesiser, EveryStyleOfEveryDigitDrawsInkAroundTheSquare) {
    Seeded random(7);
    for (int digit = 0; digit <= 9; ++digit) {
        ASSERT_GE(Styles(digit).size(), 2u) << digit;
        for (const std::string& style : Styles(digit))
            for (Hand hand : {Hand::Neat, Hand::Young}) {
                const Sample s = Synthesise(digit, style, hand, 60, random);
                ASSERT_FALSE(s.drawing.strokes.empty());
                for (const Stroke& stroke : s.drawing.strokes) {
                    ASSERT_GE(stroke.size(), 2u) << digit << ' ' << style;
                    for (const InkPoint& p : stroke) {
                        // Young hands run outside the square, but not far.
                        EXPECT_GT(p.x, -60) << digit << ' ' << style;
                        EXPECT_LT(p.x, 120) << digit << ' ' << style;
                        EXPECT_GT(p.y, -60) << digit << ' ' << style;
                        EXPECT_LT(p.y, 120) << digit << ' ' << style;
                    }
                }
            }
    }
}

}  // namespace
}  // namespace pomurako::handwriting

namespace pomurako::handwriting {
namespace {

std::vector<Sample> KeptCorpus() {
    std::ifstream in(POMURAKO_DIGITS_CORPUS);
    return ReadCorpus(in);
}

// Each digit's usual school form, written neatly, is read right: the
// styles the model knows (bench/handwriting_bench.cpp prints all of them).
TEST(CorpusReading, NeatSchoolFormsAreReadRight) {
    const std::set<std::string> school = {"0 oval", "0 narrow", "1 stem", "1 flag", "2 angular", "3 round",
                                          "4 closed", "4 open", "5 body-first", "5 bar-first", "6 curve",
                                          "7 plain", "7 hook", "9 straight", "9 curved", "9 stem-apart"};
    const ZinniaRecogniser zinnia;
    int tried = 0;
    for (const Sample& s : KeptCorpus()) {
        const std::string style = std::to_string(s.digit) + " " + s.style;
        if (s.hand != Hand::Neat || !school.contains(style)) continue;
        ++tried;
        const auto best = zinnia.Digits(s.drawing);
        ASSERT_FALSE(best.empty());
        EXPECT_EQ(best[0].digit, s.digit) << style << " #" << tried;
    }
    EXPECT_GT(tried, 50);
}

// The whole corpus, young hands and styles the model does not know
// included: a floor under today's figures (77% right, 84% in the two best).
TEST(CorpusReading, AllOfItAboveAFloor) {
    const ZinniaRecogniser zinnia;
    int n = 0, right = 0, twoBest = 0;
    for (const Sample& s : KeptCorpus()) {
        const auto best = zinnia.Digits(s.drawing);
        ++n;
        right += !best.empty() && best[0].digit == s.digit;
        twoBest += best.size() > 1 && (best[0].digit == s.digit || best[1].digit == s.digit);
    }
    EXPECT_GE(right, n * 74 / 100);
    EXPECT_GE(twoBest, n * 80 / 100);
}

}  // namespace
}  // namespace pomurako::handwriting
