// The model file's reader and writer, and the digits-only model that the
// build takes out of the full one, as libzinnia itself loads them.
#include "handwriting/digit_model.h"
#include "handwriting/zinnia_model.h"

#include <gtest/gtest.h>
#include <zinnia.h>

#include <fstream>
#include <iterator>
#include <memory>

namespace pomurako::handwriting {
namespace {

// Covers the edges of the format: negative numbers, a character without weights, a name of several
// bytes in UTF-8, a name of 15 bytes that with a closing zero fills its 16, and a large feature
// number.
std::vector<ModelCharacter> Fixture() {
    return {{"0", -0.5f, {{1, 0.25f}, {7, -1.5f}}},
            {"あ", 1.0f, {}},
            {"123456789012345", 2.0f, {{2000000, 3.0f}}}};
}

TEST(ZinniaModel, WrittenFileReadsBackTheSameCharacters) {
    const std::vector<unsigned char> bytes = WriteModel(Fixture());
    // Header 12 bytes; each character 16 + 4 bytes and 8 per pair, the -1 included.
    EXPECT_EQ(bytes.size(), 12u + (20 + 24) + (20 + 8) + (20 + 16));
    const auto back = ReadModel(bytes);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // Exact comparison is right for the floats too, since they are stored and read back
        // without any arithmetic.
        EXPECT_EQ((*back)[i].name, Fixture()[i].name);
        EXPECT_EQ((*back)[i].bias, Fixture()[i].bias);
        EXPECT_EQ((*back)[i].weights, Fixture()[i].weights);
    }
}

// Each case spoils a good file in one way and expects a part of the message that names the cause,
// so a file refused for the wrong reason fails the test.
TEST(ZinniaModel, BrokenFilesAreRefusedWithTheirReason) {
    const std::vector<unsigned char> good = WriteModel(Fixture());
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        const char* reason;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}, "shorter than the header"});
    // A changed length alone, shorter or longer, is reported through the magic number. The later
    // cases therefore alter bytes in place, to get past that check.
    cases.push_back({"cut in a character", {good.begin(), good.begin() + 30}, "magic"});
    auto extra = good;
    extra.push_back(0);
    cases.push_back({"one byte more", extra, "magic"});
    auto version = good;
    // The lowest byte of the version, which follows the four bytes of the magic number.
    version[4] = 2;
    cases.push_back({"another version", version, "version 2"});
    auto fewer = good;
    // With a count of 2 the third character's 36 bytes are left over; with 4, further below, the
    // data ends before a fourth character.
    fewer[8] = 2;  // says two characters, holds three
    cases.push_back({"count too small", fewer, "bytes after"});
    auto more = good;
    more[8] = 4;
    cases.push_back({"count too large", more, "cut short"});
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ReadModel(c.bytes, &error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

TEST(ZinniaModel, KeepTakesTheNamedCharactersInTheirOrder) {
    // Asks in another order than the fixture's, and for a "9" that it lacks: the order asked for
    // wins, and the missing name is passed over.
    const auto kept = Keep(Fixture(), {"あ", "9", "0"});
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].name, "あ");
    EXPECT_EQ(kept[1].name, "0");
}

std::vector<unsigned char> ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(DigitModel, ZinniaLoadsExactlyTheTenDigits) {
    const auto model = DigitModel();
    // Wide bounds around the expected 25 kB: they catch an empty or a full model without fixing
    // the exact size.
    EXPECT_GT(model.size(), 20000u);
    EXPECT_LT(model.size(), 30000u);
    // The same model is opened from memory and from the file, since the build writes it in both
    // forms.
    std::unique_ptr<zinnia::Recognizer> fromBytes(zinnia::Recognizer::create());
    ASSERT_TRUE(fromBytes->open(reinterpret_cast<const char*>(model.data()), model.size()))
        << fromBytes->what();
    std::unique_ptr<zinnia::Recognizer> fromFile(zinnia::Recognizer::create());
    ASSERT_TRUE(fromFile->open(POMURAKO_DIGIT_MODEL_FILE)) << fromFile->what();
    for (zinnia::Recognizer* r : {fromBytes.get(), fromFile.get()}) {
        ASSERT_EQ(r->size(), 10u);
        // The index is also the digit, which holds because the build tool asks for the digits in
        // rising order.
        for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(r->value(i), std::to_string(i));
    }
    EXPECT_EQ(ReadFile(POMURAKO_DIGIT_MODEL_FILE),
              std::vector<unsigned char>(model.begin(), model.end()));
}

// The digits keep their weights: a drawing gets the same score for each
// digit from the digits-only model as from the full one.
TEST(DigitModel, ScoresEachDigitAsTheFullModelDoes) {
    std::unique_ptr<zinnia::Recognizer> full(zinnia::Recognizer::create());
    ASSERT_TRUE(full->open(POMURAKO_ZINNIA_MODEL)) << full->what();
    std::unique_ptr<zinnia::Recognizer> digits(zinnia::Recognizer::create());
    const auto model = DigitModel();
    ASSERT_TRUE(digits->open(reinterpret_cast<const char*>(model.data()), model.size()));

    std::unique_ptr<zinnia::Character> drawing(zinnia::Character::create());
    // The size of the square that the coordinates below are given in.
    drawing->set_width(100);
    drawing->set_height(100);
    // A 4: down and across, then the stem.
    for (auto [x, y] : {std::pair{40, 10}, {30, 40}, {20, 65}, {50, 65}, {85, 65}}) drawing->add(0, x, y);
    for (auto [x, y] : {std::pair{65, 20}, {65, 55}, {65, 90}}) drawing->add(1, x, y);

    // Asks for every character of the full model: a shorter list could leave out digits that score
    // badly. The caller owns the results, hence the unique_ptr.
    std::unique_ptr<zinnia::Result> all(full->classify(*drawing, full->size()));
    std::unique_ptr<zinnia::Result> ten(digits->classify(*drawing, 10));
    ASSERT_TRUE(all && ten);
    ASSERT_EQ(ten->size(), 10u);
    EXPECT_STREQ(ten->value(0), "4");
    // Results are ordered by score, and in the full list other characters stand between the
    // digits, so each digit is looked up by name, not by position.
    for (std::size_t i = 0; i < ten->size(); ++i) {
        bool found = false;
        for (std::size_t j = 0; j < all->size() && !found; ++j) {
            if (std::string(all->value(j)) == ten->value(i)) {
                // Allows for the last bits of float rounding.
                EXPECT_FLOAT_EQ(all->score(j), ten->score(i)) << ten->value(i);
                found = true;
            }
        }
        // Without this a digit missing from the full list would pass with no score compared.
        EXPECT_TRUE(found) << ten->value(i);
    }
}

}  // namespace
}  // namespace pomurako::handwriting
