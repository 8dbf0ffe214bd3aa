// Every field of a record row through each of its formats and back: the
// export, the page's JSON and the store. A field one of them misses comes
// back as its default and fails here.
#include "behaviour/class_view.h"
#include "behaviour/kiroku_fields.h"
#include "behaviour/kiroku_json.h"
#include "behaviour/tests/kiroku_rows.h"
#include "store/record_store.h"
#include "store_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <set>

namespace pomurako {
namespace {

using testing::ShownRow;
using testing::TempDir;
using testing::WrongRow;

// Every field away from its default, no two alike.
KirokuRow Full()
{
    KirokuRow r = WrongRow();
    r.Settings = "はんい 100まで・ひきざん";
    return r;
}

// Every field that can be none is.
KirokuRow Nones()
{
    KirokuRow r = ShownRow();
    r.Child = "";
    r.Kind = "add";
    return r;
}

struct Format {
    const char* name;
    std::function<std::vector<KirokuRow>(const std::vector<KirokuRow>&)> roundTrip;
    bool keepsSettings;
    friend void PrintTo(const Format& f, std::ostream* os) { *os << f.name; }
};

std::vector<KirokuRow> ThroughCsv(const std::vector<KirokuRow>& rows)
{
    const ReadRows read = ReadCsv(Csv(rows), "round.csv");
    EXPECT_TRUE(read.Skipped.empty()) << read.Skipped.front().Reason;
    return read.Rows;
}

std::vector<KirokuRow> ThroughJson(const std::vector<KirokuRow>& rows)
{
    std::string json = "[";
    for (const KirokuRow& r : rows) json += (json.size() > 1 ? "," : "") + RowJson(r);
    return RowsFromJson(json + "]").value_or(std::vector<KirokuRow>{});
}

std::vector<KirokuRow> ThroughStore(const std::vector<KirokuRow>& rows)
{
    TempDir dir;
    RecordStore store(dir / "records.sqlite3");
    EXPECT_TRUE(store.Add(rows)) << store.ProblemDetail();
    RecordStore again(dir / "records.sqlite3");
    return again.AllRows();
}

class RowFormats : public ::testing::TestWithParam<Format> {};

TEST_P(RowFormats, EveryFieldComesBack)
{
    const std::vector<KirokuRow> rows = {Nones(), Full()};
    std::vector<KirokuRow> want = rows;
    // The export leaves the start options out.
    if (!GetParam().keepsSettings)
        for (KirokuRow& r : want) r.Settings.clear();
    EXPECT_EQ(GetParam().roundTrip(rows), want);
}

INSTANTIATE_TEST_SUITE_P(Formats, RowFormats,
                         ::testing::Values(Format{"csv", ThroughCsv, false}, Format{"json", ThroughJson, true},
                                           Format{"store", ThroughStore, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RowFormats, TheTableHoldsEveryMemberOfTheRowOnce)
{
    // This stops compiling when the row gains a member: give it a field too.
    [[maybe_unused]] const auto& [time, child, kind, upper, lower, answer, entered, result, marksRight, firstTry,
                                  seconds, mistake, column, note, settings] = Full();
    EXPECT_EQ(KirokuFields().size(), 15u);
    std::set<std::string_view> names;
    for (const KirokuField& f : KirokuFields()) names.insert(f.Name);
    EXPECT_EQ(names.size(), KirokuFields().size());
}

// An unknown time (NaN) is the store's NULL and comes back unknown.
TEST(RowFormats, UnknownSecondsThroughTheStore)
{
    KirokuRow r = Full();
    r.Seconds = std::nan("");
    std::vector<KirokuRow> back = ThroughStore({r});
    ASSERT_EQ(back.size(), 1u);
    EXPECT_TRUE(std::isnan(back[0].Seconds));
    back[0].Seconds = r.Seconds = 0;
    EXPECT_EQ(back[0], r);
}

}  // namespace
}  // namespace pomurako
