/*
 * Checks ExportCsv against real store files, each in a temporary folder of its own test. Rows go
 * in through RecordStore::Add, and the return code, the two streams and the file written are then
 * compared with what Csv and CsvHeader give. The streams are shared by the calls within a test, so
 * text from one call is still there for the next unless it is cleared.
 */
#include "store/export.h"
#include "store_fixtures.h"

#include "behaviour/tests/kiroku_rows.h"

#include <gtest/gtest.h>

#include <sstream>

namespace pomurako {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

KirokuRow Wrong(std::string child, std::string time)
{
    KirokuRow r = testing::WrongRow();
    r.Child = std::move(child);
    r.Time = std::move(time);
    return r;
}

TEST(Export, EveryChildToAFileOrStandardOutput)
{
    TempDir dir;
    RecordStore store(dir / "records.sqlite3");
    const std::vector<KirokuRow> rows = {Wrong("Sato, \"Hana\"", "2026-12-16T09:00:00+09:00"),
                                         Wrong("たろう", "2026-12-15T09:00:00+09:00")};
    for (const KirokuRow& r : rows) ASSERT_TRUE(store.Add(r));

    std::ostringstream out, err;
    ASSERT_EQ(ExportCsv(store, (dir / "out.csv").string(), out, err), 0) << err.str();
    const std::string csv = ReadBytes(dir / "out.csv");
    EXPECT_EQ(csv, Csv(store.AllRows()));
    // A quote inside a quoted field is doubled, and the comma in the name stays inside the quotes.
    // The numbers fit the mistake named: 503 - 128 is 375, while borrowing without lowering the
    // next digit gives 13 - 8, 10 - 2 and 5 - 1, so 485.
    EXPECT_NE(csv.find("\"Sato, \"\"Hana\"\"\",sub,503,128,375,485,wrong,0,1,12.5,borrow-no-decrement,tens,"),
              std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "out.csv.part"));

    ASSERT_EQ(ExportCsv(store, "-", out, err), 0);
    // The export to a file was given this stream too, so equality also shows that it wrote nothing
    // here.
    EXPECT_EQ(out.str(), csv);
    EXPECT_EQ(err.str(), "");
}

TEST(Export, NoStoreYetGivesTheHeaderAndMakesNothing)
{
    TempDir dir;
    RecordStore store(dir / "none" / "records.sqlite3");
    std::ostringstream out, err;
    ASSERT_EQ(ExportCsv(store, "-", out, err), 0);
    EXPECT_EQ(out.str(), CsvHeader());
    EXPECT_FALSE(std::filesystem::exists(dir / "none"));
}

TEST(Export, FailuresAreToldAndLeaveNoHalfFile)
{
    TempDir dir;
    std::ostringstream out, err;
    {
        RecordStore store(dir / "records.sqlite3");
        ASSERT_TRUE(store.Add(Wrong("はな", "2026-12-16T09:00:00+09:00")));
        EXPECT_EQ(ExportCsv(store, (dir / "no-such-folder" / "out.csv").string(), out, err), 1);
        EXPECT_NE(err.str().find("pomurako: cannot write"), std::string::npos) << err.str();
        EXPECT_NE(err.str().find("ぽむらこ:"), std::string::npos);
    }
    // Not a store: nothing is written, and the file is left as it was.
    WriteBytes(dir / "text.sqlite3", "not a database, only text");
    RecordStore text(dir / "text.sqlite3");
    // Drops the first failure's message, so that the text found below can only come from this
    // call.
    err.str("");
    EXPECT_EQ(ExportCsv(text, (dir / "out.csv").string(), out, err), 1);
    EXPECT_NE(err.str().find("cannot read the records"), std::string::npos) << err.str();
    EXPECT_FALSE(std::filesystem::exists(dir / "out.csv"));
    EXPECT_EQ(ReadBytes(dir / "text.sqlite3"), "not a database, only text");
}

}  // namespace
}  // namespace pomurako
