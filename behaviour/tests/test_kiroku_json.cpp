/*
 * Checks the JSON form of rows in both directions: RowJson writes one row and RowsFromJson reads
 * an array of them. Reading fails on two levels. Text that is not a well-formed array gives no
 * value at all, while a well-formed element that does not fit a row is dropped and its neighbours
 * are kept. The last case repeats writing and reading under a locale with a decimal comma, which
 * is a setting of the whole process and has to be put back before anything is asserted.
 */
#include "behaviour/kiroku_json.h"

#include "behaviour/tests/kiroku_rows.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace pomurako {
namespace {

using testing::ShownRow;
using testing::WrongRow;

TEST(RowJson, EveryKeyNullWhereNone)
{
    // Absent numbers and flags are written as null and empty texts as "", so no key is ever left
    // out. The order of the keys is part of the comparison.
    EXPECT_EQ(RowJson(ShownRow()),
              R"({"time":"2026-12-16T09:05:31+09:00","child":"はな","kind":"sub","upper":503,"lower":128,)"
              R"("answer":375,"entered":null,"result":"shown","marks_right":null,"first_try":false,"seconds":12.5,)"
              R"("mistake":"","column":"","note":""})");
}

// Whatever a name holds comes back as it was.
TEST(RowJson, NamesComeBackAsTheyWere)
{
    // The names cover what JSON must escape (quotes, backslashes, control characters), a character
    // beyond the 16-bit range, and markup that has to pass through as plain text.
    for (const std::string name : {"", "say \"hi\", <script>alert(1)</script>", "a\\b\nc\td\x01", "はな🌸", "'"}) {
        KirokuRow r = WrongRow();
        r.Child = name;
        // The second row would come back damaged if the name were to end its own string too early.
        const auto rows = RowsFromJson("[" + RowJson(r) + "," + RowJson(ShownRow()) + "]");
        ASSERT_TRUE(rows) << name;
        ASSERT_EQ(rows->size(), 2u);
        EXPECT_EQ((*rows)[0], r);
        EXPECT_EQ((*rows)[1], ShownRow());
    }
}

// Text a browser's JSON.stringify may write, and what it reads as.
struct ReadCase {
    // The remaining fields hold what the single row in this text must read as. A key missing from
    // the text leaves its field at the default.
    const char* text;
    const char* child;
    std::optional<std::int32_t> entered;
    std::optional<bool> marksRight;
    double seconds;
};

class RowsRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(RowsRead, Fields)
{
    const auto rows = RowsFromJson(GetParam().text);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u);
    const KirokuRow& r = rows->front();
    EXPECT_EQ(r.Child, GetParam().child);
    EXPECT_EQ(r.Entered, GetParam().entered);
    EXPECT_EQ(r.MarksRight, GetParam().marksRight);
    EXPECT_DOUBLE_EQ(r.Seconds, GetParam().seconds);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RowsRead,
    ::testing::Values(
        ReadCase{R"([{"child":"a","entered":7,"marks_right":true,"seconds":1e1}])", "a", 7, true, 10},
        ReadCase{R"( [ { "seconds" : 0.25 , "child" : "b" , "entered" : null } ] )", "b", std::nullopt,
                 std::nullopt, 0.25},
        // Keys of a later version are passed over.
        ReadCase{R"([{"child":"c","later":"x","n":-3.5,"t":true,"z":null}])", "c", std::nullopt, std::nullopt, 0},
        ReadCase{R"([{"child":"d","extra":{"a":[1,2,{"b":null}],"c":{}},"more":[],"seconds":3}])", "d",
                 std::nullopt, std::nullopt, 3},
        ReadCase{R"([{"child":"\u306f\u306a\ud83c\udf38\/\""}])", "はな🌸/\"", std::nullopt, std::nullopt, 0},
        // A lone surrogate, as JSON.stringify writes it, is the replacement character.
        ReadCase{R"([{"child":"x\ud800y"}])", "x\xEF\xBF\xBDy", std::nullopt, std::nullopt, 0},
        ReadCase{R"([{"entered":0,"marks_right":false,"seconds":-0}])", "", 0, false, 0}));

// JSON has no NaN, and JSON.stringify writes it as null, so null reads back as NaN. A missing key
// differs from this and gives 0.
TEST(RowsFromJson, ANullSecondsIsNotKnown)
{
    const auto rows = RowsFromJson(R"([{"child":"a","seconds":null}])");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u);
    // NaN is unequal even to itself, so an equality check could not pass here.
    EXPECT_TRUE(std::isnan(rows->front().Seconds));
}

// A row that cannot be one is left out, and only that row: one bad row
// must not blank a child's whole view.
class RowsSkipped : public ::testing::TestWithParam<const char*> {};

TEST_P(RowsSkipped, OnlyThatRow)
{
    // The bad element stands between two good ones, which shows that reading picks up again at the
    // right place after it.
    const std::string text = std::string(R"([{"child":"a"},)") + GetParam() + R"(,{"child":"b"}])";
    const auto rows = RowsFromJson(text);
    ASSERT_TRUE(rows) << text;
    ASSERT_EQ(rows->size(), 2u) << text;
    EXPECT_EQ((*rows)[0].Child, "a");
    EXPECT_EQ((*rows)[1].Child, "b");
}

// Each text is valid JSON of the wrong shape: a fraction or 1e12 for a 32-bit number, a number for
// a text, null for first_try, which unlike entered and marks_right must have a value, or an
// element that is no object at all.
INSTANTIATE_TEST_SUITE_P(Texts, RowsSkipped,
                         ::testing::Values(R"({"child":1})", R"({"upper":1.5})", R"({"upper":"1"})",
                                           R"({"upper":1e12})", R"({"first_try":null})", R"({"marks_right":1})",
                                           R"({"entered":"7"})", R"({"seconds":{"s":1}})",
                                           R"({"child":"x","kind":["add"]})", "7", "null", R"("row")", "[1,[2]]"));

TEST(RowsFromJson, EmptyArray)
{
    // No rows is a valid answer and must stay distinct from a refused text, which gives no value.
    const auto rows = RowsFromJson(" [ ] ");
    ASSERT_TRUE(rows);
    EXPECT_TRUE(rows->empty());
}

class RowsRefused : public ::testing::TestWithParam<const char*> {};

TEST_P(RowsRefused, NotRows) { EXPECT_FALSE(RowsFromJson(GetParam())) << GetParam(); }

// Here the JSON itself is broken: cut short, a comma too many, text after the array, bad escapes,
// a raw line break inside a string, NaN, a missing colon. Mismatched brackets refuse the text even
// under an unknown key, so skipped values are still checked.
INSTANTIATE_TEST_SUITE_P(Texts, RowsRefused,
                         ::testing::Values("", "{}", "[", "[{]", "[{}", "[{},]", "[{}] x", R"([{"child":"a)",
                                           R"([{"child":"\x"}])", R"([{"child":"\u12"}])",
                                           "[{\"child\":\"a\nb\"}]", R"([{"seconds":NaN}])", R"([{"child" "a"}])",
                                           R"([{"extra":{"x":1]}])", R"([{"extra":[1}])", R"([{"upper":"1}])",
                                           // Nesting no row has.
                                           "[{\"x\":[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}]"));

// A locale that writes 12,5: German, made once from Debian's locale
// sources when the system has none compiled.
bool CommaLocale()
{
    // The first name that is installed stays set for the process, so on a true result the caller
    // has to restore LC_NUMERIC.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"}) {
        if (std::setlocale(LC_NUMERIC, name) != nullptr) return true;
    }
    namespace fs = std::filesystem;
    // The fixed name lets later runs find the locale that an earlier one made.
    const fs::path made = fs::temp_directory_path() / "pomurako-locales";
    // The C library looks at LOCPATH while setlocale runs. The variable is needed only for that
    // call, and the locale stays set after it is removed.
    auto from = [](const fs::path& dir) {
        setenv("LOCPATH", dir.c_str(), 1);
        const bool set = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
        unsetenv("LOCPATH");
        return set;
    };
    if (fs::exists(made / "de_DE.UTF-8" / "LC_NUMERIC") && from(made)) return true;
    // Made aside and moved into place whole: tests may run side by side.
    std::string aside = (fs::temp_directory_path() / "pomurako-locales-XXXXXX").string();
    // mkdtemp writes the chosen letters over the X's in place, so it needs the string's own
    // buffer; aside then holds the real path.
    if (mkdtemp(aside.data()) == nullptr) return false;
    const std::string make = "localedef -c -i de_DE -f UTF-8 '" + aside + "/de_DE.UTF-8' >/dev/null 2>&1";
    // Only a command that could not be started ends the search here. Whether localedef made a
    // usable locale shows when from tries to set it.
    if (std::system(make.c_str()) == -1) return false;
    std::error_code ec;
    // The move fails if another run has already put its filled directory there. The error code
    // keeps that from throwing, and this run then uses its own copy.
    fs::rename(aside, made, ec);
    return from(ec ? fs::path(aside) : made);
}

TEST(Numbers, APointInEveryLocale)
{
    if (!CommaLocale()) GTEST_SKIP() << "no locale with a decimal comma (Debian's locales package makes one)";
    char check[16];
    std::snprintf(check, sizeof check, "%.1f", 12.5);
    // Kept as proof that the comma was really in force. Without it the checks below could pass in
    // a plain locale and show nothing.
    const std::string written = check;
    KirokuRow r = WrongRow();
    r.Seconds = 12.5;
    const std::string csv = Csv({r});
    const std::string json = RowJson(r);
    const auto read = RowsFromJson(R"([{"child":"a","seconds":0.25}])");
    // Restored before the first ASSERT, which returns at once on failure and would otherwise leave
    // the comma to the tests that follow.
    std::setlocale(LC_NUMERIC, "C");
    ASSERT_EQ(written, "12,5") << "the locale was set";
    EXPECT_NE(csv.find(",12.5,"), std::string::npos) << csv;
    EXPECT_NE(json.find(R"("seconds":12.5,)"), std::string::npos) << json;
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 1u);
    // A reader that follows the locale would stop at the point and give 0. The comparison can be
    // exact because 0.25 has an exact binary form.
    EXPECT_EQ(read->front().Seconds, 0.25);
}

}  // namespace
}  // namespace pomurako
