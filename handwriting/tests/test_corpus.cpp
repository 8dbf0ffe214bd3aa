// The corpus kept in the repository: the synthesiser's with its seed, and
// read by the desktop's recogniser.
#include "handwriting/tests/stroke_synth.h"
#include "handwriting/zinnia_recogniser.h"

#include <gtest/gtest.h>

#include <fstream>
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
