// The store keeps rows exactly as they are, finds them by child in time
// order, migrates the pre-release file, and never changes a file that is
// not its own.
#include "store/export.h"
#include "store/kiroku_source.h"
#include "store/record_store.h"
#include "store_fixtures.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <cmath>
#include <sstream>
#include <limits>
#include <string>
#include <vector>

namespace pomurako {
namespace {

using testing::Db;
using testing::IntegrityCheck;
using testing::ReadBytes;
using testing::SampleRow;
using testing::TempDir;
using testing::WriteBytes;

// Takes the row by value, so the caller's row keeps its own child.
KirokuRow WithChild(KirokuRow r, std::string child)
{
    r.Child = std::move(child);
    return r;
}

// Each case is read back twice: by the store that wrote it, and by a second one opened after the
// first has closed. The second reading can only come from the file, not from anything the first
// store still held.
TEST(RecordStore, KeepsEveryFieldExactly)
{
    struct Case {
        const char* name;
        KirokuRow row;
    };
    // A shown answer has nothing entered and nothing marked. Both optionals are emptied, so the
    // store has to bring them back as none and not as 0 or false.
    KirokuRow shown = SampleRow(3);
    shown.Result = "shown";
    shown.Entered.reset();
    shown.MarksRight.reset();
    shown.FirstTry = false;
    KirokuRow wrong = SampleRow(4);
    wrong.Result = "wrong";
    wrong.Entered = 0;  // a zero entered is not "none entered"
    wrong.MarksRight = false;
    // Seventeen significant digits, as many as a double can need to survive being written in
    // decimal. Seconds rounded anywhere on the way would fail the comparison.
    wrong.Seconds = 12.345678901234567;
    wrong.Mistake = "borrow_forgotten";
    wrong.Column = "tens";
    wrong.Note = "十の位で、くり下がりを忘れたようです。\n二行目";
    KirokuRow extremes = SampleRow(5);
    // The ends of int, to show that no sum or narrower column on the way changes them.
    extremes.Upper = INT_MIN;
    extremes.Lower = INT_MAX;
    extremes.Answer = -1;
    extremes.Seconds = 1e-9;
    // The name with a NUL is built with its length of 5: a, NUL, b and two bytes. Without the
    // length the string would end at the NUL and hold only the a, and the case would show nothing.
    const std::vector<Case> cases = {
        {"plain", SampleRow(1)},
        {"csv specials in the name", WithChild(SampleRow(2), "a,\"b\"\nc\r\n;'--")},
        {"brackets and kana", WithChild(SampleRow(2), "「たろう」")},
        {"default child", WithChild(SampleRow(2), std::string(kDefaultChild))},
        {"NUL and bytes that are not UTF-8", WithChild(SampleRow(2), std::string("a\0b\xff\xfe", 5))},
        {"shown: no entry, no marks", shown},
        {"wrong with diagnosis and fractional seconds", wrong},
        {"extreme numbers", extremes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto file = dir / "records.sqlite3";
        {
            // The block ends this store's life before the file is opened again below.
            RecordStore store(file);
            ASSERT_TRUE(store.Add(c.row)) << store.ProblemDetail();
            EXPECT_EQ(store.Rows(c.row.Child), std::vector<KirokuRow>{c.row});
        }
        RecordStore reopened(file);
        EXPECT_EQ(reopened.Rows(c.row.Child), std::vector<KirokuRow>{c.row});
        EXPECT_EQ(reopened.Children(), std::vector<std::string>{c.row.Child});
        EXPECT_EQ(reopened.Problem(), "");
    }
}

// The time decides first, and the order of adding decides between equal times. The rows are told
// apart by their notes, since the two made with 10 for child b are alike in everything else.
TEST(RecordStore, RowsComeInTimeOrderThenInTheOrderAdded)
{
    TempDir dir;
    RecordStore store(dir / "records.sqlite3");
    // The number sets the row's place in time, so a greater n is a later row; the note repeats
    // child and number to make the expected lists readable.
    auto at = [](int n, const std::string& child, const std::string& note) {
        KirokuRow r = SampleRow(n, child);
        r.Note = note;
        return r;
    };
    // Added out of time order; two in the same second.
    const std::vector<KirokuRow> added = {at(30, "b", "b30"),       at(10, "b", "b10 first"),
                                          at(20, "a", "a20"),       at(10, "b", "b10 second"),
                                          at(5, "a", "a5"),         at(40, "b", "b40")};
    for (const auto& r : added) ASSERT_TRUE(store.Add(r)) << store.ProblemDetail();

    auto notes = [](const std::vector<KirokuRow>& rows) {
        std::vector<std::string> out;
        for (const auto& r : rows) out.push_back(r.Note);
        return out;
    };
    EXPECT_EQ(notes(store.Rows("b")), (std::vector<std::string>{"b10 first", "b10 second", "b30", "b40"}));
    EXPECT_EQ(notes(store.Rows("a")), (std::vector<std::string>{"a5", "a20"}));
    // All rows come grouped by child, and only within a child by time: a20 stands before b10
    // although it is later.
    EXPECT_EQ(notes(store.AllRows()),
              (std::vector<std::string>{"a5", "a20", "b10 first", "b10 second", "b30", "b40"}));
    // A child without rows gives an empty list and is no problem, unlike a file that cannot be
    // read.
    EXPECT_TRUE(store.Rows("c").empty());
    EXPECT_EQ(store.Problem(), "");
}

// A DELETE in SQLite can leave the old bytes lying in the file's free space, so it is not enough
// that the rows no longer come back. The raw bytes are searched as well, for the note and for the
// child's name.
TEST(RecordStore, DeleteChildRemovesOnlyThatChildAndLeavesNoTrace)
{
    TempDir dir;
    const auto file = dir / "records.sqlite3";
    RecordStore store(file);
    const std::string secret = "hanako-secret-7Q2";
    for (int n = 0; n < 50; ++n) {
        KirokuRow h = SampleRow(n, "はなこ");
        h.Note = secret;
        ASSERT_TRUE(store.Add(h));
        ASSERT_TRUE(store.Add(SampleRow(n, "たろう")));
    }
    // The empty name is a child like the others, and it must outlive the deletion of another one.
    ASSERT_TRUE(store.Add(SampleRow(1, "")));
    // The names come in byte order: the empty one first, then た (E3 81 9F) before は (E3 81 AF).
    EXPECT_EQ(store.Children(), (std::vector<std::string>{"", "たろう", "はなこ"}));
    // In WAL mode a committed row may still be in the journal and not yet in the main file, so the
    // two are searched together. The files are read anew at each call.
    auto on_disk = [&] { return ReadBytes(file) + ReadBytes(file.string() + "-wal"); };
    ASSERT_NE(on_disk().find(secret), std::string::npos) << "the check below would prove nothing";

    EXPECT_TRUE(store.DeleteChild("はなこ")) << store.ProblemDetail();
    EXPECT_EQ(store.Children(), (std::vector<std::string>{"", "たろう"}));
    EXPECT_TRUE(store.Rows("はなこ").empty());
    EXPECT_EQ(store.Rows("たろう").size(), 50u);
    EXPECT_EQ(on_disk().find(secret), std::string::npos);
    EXPECT_EQ(on_disk().find("はなこ"), std::string::npos);

    // Deleting a child that has no rows succeeds and changes nothing.
    EXPECT_TRUE(store.DeleteChild("nobody"));
    EXPECT_EQ(store.Children(), (std::vector<std::string>{"", "たろう"}));
    EXPECT_EQ(IntegrityCheck(file), "ok");
}

// A store that has no file yet answers every reading call with nothing and a delete with success,
// and none of these may create a folder. Only the first Add makes the path.
TEST(RecordStore, TouchesNothingUntilTheFirstWriteThenMakesPrivateFolders)
{
    TempDir dir;
    const auto folder = dir / "share";
    const auto file = folder / "pomurako" / "records.sqlite3";
    RecordStore store(file);
    EXPECT_TRUE(store.Rows("たろう").empty());
    EXPECT_TRUE(store.Children().empty());
    EXPECT_TRUE(store.AllRows().empty());
    EXPECT_TRUE(store.DeleteChild("たろう"));
    EXPECT_EQ(store.Problem(), "");
    EXPECT_FALSE(std::filesystem::exists(folder));

    ASSERT_TRUE(store.Add(SampleRow(1))) << store.ProblemDetail();
    // Both levels were missing, so both were made by the store, and both must be open to the owner
    // alone.
    for (const auto& f : {folder, folder / "pomurako"}) {
        struct stat st{};
        // The mask keeps the nine permission bits and drops the file type that st_mode also holds.
        ASSERT_EQ(stat(f.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u) << f;
    }
    EXPECT_EQ(store.Rows("たろう").size(), 1u);
}

// An absolute XDG_DATA_HOME wins, even with no home. Otherwise .local/share under an absolute home
// is used, and with neither of them the path is empty.
TEST(DefaultRecordsFile, FollowsTheXdgRule)
{
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // An empty or relative xdg counts as unset, so "relative/data" falls back to the home folder.
    // The home is held to the same rule: "home/k" gives no path at all, not one that depends on
    // the current folder.
    const Case cases[] = {
        {"/data", "/home/k", "/data/pomurako/records.sqlite3"},
        {nullptr, "/home/k", "/home/k/.local/share/pomurako/records.sqlite3"},
        {"", "/home/k", "/home/k/.local/share/pomurako/records.sqlite3"},
        {"relative/data", "/home/k", "/home/k/.local/share/pomurako/records.sqlite3"},
        {"/data", nullptr, "/data/pomurako/records.sqlite3"},
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
        {"", "home/k", ""},
    };
    for (const auto& c : cases) {
        // A std::string may not be made from a null pointer, so an unset value gets a word of its
        // own.
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
        EXPECT_EQ(DefaultRecordsFile(c.xdg, c.home), std::filesystem::path(c.expected));
    }
}

TEST(DefaultRecordsFile, ReadsThisProcessEnvironment)
{
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied, because the pointer getenv gave may no longer be good once setenv has changed the
    // variable.
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", "/elsewhere", 1);
    EXPECT_EQ(DefaultRecordsFile(), std::filesystem::path("/elsewhere/pomurako/records.sqlite3"));
    // Unset and empty are different states of the environment, so a variable that was not there is
    // removed again and not set to "". The check above is an EXPECT, which lets the test reach
    // this point even when it fails.
    if (old) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

// The empty path is what DefaultRecordsFile gives when it finds no folder. A store made with it
// must refuse the row and give a reason.
TEST(RecordStore, AFileWithNoPlaceSaysSo)
{
    RecordStore store("");
    EXPECT_FALSE(store.Add(SampleRow(1)));
    EXPECT_NE(store.Problem(), "");
    EXPECT_NE(store.ProblemDetail(), "");
}

// The pre-release file: the same table without id, column and note, and
// no schema version.
void MakeVersion0(const std::filesystem::path& file)
{
    Db db(file);
    // The version is left unset, which SQLite reads as 0. The rows are not in time order and two
    // of them share 10:00:05, so a migration that lost the order of adding would show. The numbers
    // fit the mistake: 27 + 15 is 42, and 32 without the carry.
    ASSERT_EQ(db.Exec("CREATE TABLE records (time TEXT, child TEXT, kind TEXT, upper INTEGER, lower INTEGER,"
                      " answer INTEGER, entered INTEGER, result TEXT, marks_right INTEGER,"
                      " first_try INTEGER, seconds REAL, mistake TEXT);"
                      "INSERT INTO records VALUES"
                      " ('2026-12-01T10:00:05+09:00', 'たろう', 'add', 27, 15, 42, 32, 'wrong', 0, 1, 8.5,"
                      "  'carry_forgotten'),"
                      " ('2026-12-01T10:00:00+09:00', 'たろう', 'add', 27, 15, 42, NULL, 'shown', NULL, 0, 3.25,"
                      "  ''),"
                      " ('2026-12-01T10:00:05+09:00', 'たろう', 'sub', 50, 8, 42, 42, 'right', 1, 0, 2.0, ''),"
                      " ('2026-12-01T09:00:00+09:00', '', 'sub', 9, 9, 0, 0, 'right', 1, 1, 1.0, '');"),
              SQLITE_OK)
        << db.last_error();
}

// A migrated file ends as a new one starts: the same schema, this
// program's version, and whole.
void ExpectTheSchemaOfANewFile(const TempDir& dir, const std::filesystem::path& migrated)
{
    const auto fresh = dir / "fresh.sqlite3";
    // The store is a temporary and is closed at the end of this statement, before the file is
    // opened below.
    ASSERT_TRUE(RecordStore(fresh).Add(SampleRow(1)));
    // SQLite keeps the text of each CREATE statement, so a difference in spacing or quoting counts
    // too. Sorting by name leaves out the order in which the tables and indexes were made.
    const std::string schema = "SELECT group_concat(sql, ';') FROM (SELECT sql FROM sqlite_schema ORDER BY name)";
    Db migrated_db(migrated);
    Db fresh_db(fresh);
    EXPECT_EQ(migrated_db.One(schema), fresh_db.One(schema));
    EXPECT_EQ(migrated_db.One("PRAGMA user_version"), std::to_string(RecordStore::SchemaVersion()));
    EXPECT_EQ(IntegrityCheck(migrated), "ok");
}

// Builds a row as an old file gives it back. The three empty strings at the end are Column, Note
// and Settings, which the version 0 table does not have. The values are matched by position, so
// their order must stay that of the members of KirokuRow.
KirokuRow Row(std::string time, std::string child, std::string kind, int upper, int lower, int answer,
              std::optional<int> entered, std::string result, std::optional<bool> marks, bool first,
              double seconds, std::string mistake)
{
    return KirokuRow{std::move(time), std::move(child), std::move(kind), upper,  lower,   answer,
                     entered,         std::move(result), marks,          first, seconds, std::move(mistake),
                     "",              "",                 ""};
}

TEST(RecordStore, MigratesThePreReleaseFileKeepingEveryRow)
{
    TempDir dir;
    const auto file = dir / "records.sqlite3";
    MakeVersion0(file);

    RecordStore store(file);
    // The row of 10:00:00 was inserted second and comes first here, while the two of 10:00:05 keep
    // the order in which they were inserted. The NULLs come back as none.
    EXPECT_EQ(store.Rows("たろう"),
              (std::vector<KirokuRow>{
                  Row("2026-12-01T10:00:00+09:00", "たろう", "add", 27, 15, 42, std::nullopt, "shown",
                      std::nullopt, false, 3.25, ""),
                  Row("2026-12-01T10:00:05+09:00", "たろう", "add", 27, 15, 42, 32, "wrong", false, true, 8.5,
                      "carry_forgotten"),
                  Row("2026-12-01T10:00:05+09:00", "たろう", "sub", 50, 8, 42, 42, "right", true, false, 2.0, ""),
              }))
        << store.ProblemDetail();
    EXPECT_EQ(store.Rows("").size(), 1u);
    // Column and Note are filled to show that the migrated table takes values in the columns it
    // has gained.
    KirokuRow added = SampleRow(7);
    added.Column = "ones";
    added.Note = "一の位";
    ASSERT_TRUE(store.Add(added)) << store.ProblemDetail();
    EXPECT_EQ(store.Rows("たろう").back(), added);

    ExpectTheSchemaOfANewFile(dir, file);
    // The journal mode is kept in the file itself, so a fresh connection can see what the
    // migration set.
    EXPECT_EQ(Db(file).One("PRAGMA journal_mode"), "wal");
}

// A file of version 1: rows without the options in words.
TEST(RecordStore, MigratesVersion1AddingTheSettingsColumn)
{
    TempDir dir;
    const auto file = dir / "records.sqlite3";
    {
        // This connection lives only in the block, so the file is closed before the store opens
        // it.
        Db db(file);
        // Version 1's table as its step made it, to the byte.
        ASSERT_EQ(db.Exec("PRAGMA journal_mode = WAL;"
                          "\nCREATE TABLE records_1 (\n  id INTEGER PRIMARY KEY,\n  time TEXT NOT NULL,\n"
                          "  child TEXT NOT NULL,\n  kind TEXT NOT NULL,\n  upper INTEGER NOT NULL,\n"
                          "  lower INTEGER NOT NULL,\n  answer INTEGER NOT NULL,\n  entered INTEGER,\n"
                          "  result TEXT NOT NULL,\n  marks_right INTEGER,\n  first_try INTEGER NOT NULL,\n"
                          "  seconds REAL,\n  mistake TEXT NOT NULL,\n  \"column\" TEXT NOT NULL,\n"
                          "  note TEXT NOT NULL\n);\n"
                          "ALTER TABLE records_1 RENAME TO records;\n"
                          "CREATE INDEX records_child_time ON records (child, time);"
                          "INSERT INTO records (time, child, kind, upper, lower, answer, entered, result,"
                          " marks_right, first_try, seconds, mistake, \"column\", note) VALUES"
                          " ('2026-12-01T10:00:05+09:00', 'たろう', 'add', 27, 15, 42, 32, 'wrong', 0, 1, 8.5,"
                          "  'carry-dropped', 'tens', 'くりあがり');"
                          "PRAGMA user_version = 1;"),
                  SQLITE_OK)
            << db.last_error();
    }
    RecordStore store(file);
    // Row leaves the last three fields empty. Column and Note are set below because version 1 has
    // them; Settings stays empty, as an old row must have it after the new column is added.
    KirokuRow old = Row("2026-12-01T10:00:05+09:00", "たろう", "add", 27, 15, 42, 32, "wrong", false, true, 8.5,
                        "carry-dropped");
    old.Column = "tens";
    old.Note = "くりあがり";
    EXPECT_EQ(store.Rows("たろう"), std::vector<KirokuRow>{old}) << store.ProblemDetail();
    KirokuRow added = SampleRow(7);
    added.Settings = "ひきざん・100まで・10もん";
    ASSERT_TRUE(store.Add(added)) << store.ProblemDetail();
    EXPECT_EQ(store.Rows("たろう").back(), added);

    ExpectTheSchemaOfANewFile(dir, file);
    // The helper compares with SchemaVersion(), which moves along with the program. The number
    // written out here fails when the version is raised, and so calls for a look at this test.
    EXPECT_EQ(Db(file).One("PRAGMA user_version"), "2");
}

// Files the store must leave exactly as they are, whatever is asked of it.
TEST(RecordStore, LeavesFilesThatAreNotItsOwnUntouched)
{
    // Each make writes one file at the path it is given. It is a plain function pointer, so the
    // lambdas below cannot capture anything.
    struct Case {
        const char* name;
        void (*make)(const std::filesystem::path&);
    };
    const Case cases[] = {
        {"newer schema version",
         [](const std::filesystem::path& f) {
             Db db(f);
             // Holds a column the store does not know, under a version above its own.
             db.Exec("CREATE TABLE records (time TEXT, child TEXT, mood TEXT);"
                     "INSERT INTO records VALUES ('2030-01-01T00:00:00+09:00', 'たろう', 'happy');"
                     "PRAGMA user_version = 99;");
         }},
        {"newer schema version in WAL mode",
         [](const std::filesystem::path& f) {
             Db db(f);
             db.Exec("PRAGMA journal_mode = WAL; CREATE TABLE records (x); INSERT INTO records VALUES (1);"
                     "PRAGMA user_version = 99;");
         }},
        {"a text file", [](const std::filesystem::path& f) { WriteBytes(f, "time,child\n2026,たろう\n"); }},
        {"a damaged database of ours",
         [](const std::filesystem::path& f) {
             ASSERT_TRUE(RecordStore(f).Add(SampleRow(1)));
             std::string bytes = ReadBytes(f);
             // The first 100 bytes are the header of an SQLite file and stay as they were. The
             // file still looks like a database, but what follows in its first 4096 bytes is no
             // longer readable as a schema.
             for (std::size_t i = 100; i < 4096 && i < bytes.size(); ++i) bytes[i] = '\xab';
             WriteBytes(f, bytes);
         }},
        {"another program's database",
         [](const std::filesystem::path& f) {
             Db db(f);
             // The version here is 0, as in the pre-release file, so the version alone cannot
             // decide whether a file is to be migrated.
             db.Exec("CREATE TABLE photos (name TEXT); INSERT INTO photos VALUES ('たろう.jpg');");
         }},
        {"a records table of version 0 that is not ours",
         [](const std::filesystem::path& f) {
             Db db(f);
             // Version and table name both match the pre-release file; only the missing columns
             // tell the two apart.
             db.Exec("CREATE TABLE records (time TEXT, child TEXT); INSERT INTO records VALUES ('t', 'c');");
         }},
        // A schema number below every one of ours is not an index into the steps.
        {"a negative schema version",
         [](const std::filesystem::path& f) {
             ASSERT_TRUE(RecordStore(f).Add(SampleRow(1)));
             Db(f).Exec("PRAGMA user_version = -1");
         }},
        {"the least schema version",
         [](const std::filesystem::path& f) {
             Db db(f);
             // The least number a signed 32-bit version can hold.
             db.Exec("CREATE TABLE records (x); PRAGMA user_version = -2147483648;");
         }},
        {"another program's records table at version 1",
         [](const std::filesystem::path& f) {
             Db db(f);
             // Here the version is one the store would migrate, and the table has the right name,
             // so only its columns show that it is not the store's.
             db.Exec("CREATE TABLE records (id INTEGER PRIMARY KEY, name TEXT, score INTEGER);"
                     "INSERT INTO records (name, score) VALUES ('たろう', 90); PRAGMA user_version = 1;");
         }},
        {"another program's records table at version 2",
         [](const std::filesystem::path& f) {
             Db db(f);
             db.Exec("PRAGMA journal_mode = WAL; CREATE TABLE records (id INTEGER PRIMARY KEY, child TEXT);"
                     "INSERT INTO records (child) VALUES ('たろう'); PRAGMA user_version = 2;");
         }},
        {"our table at version 2 beside a table of another program",
         [](const std::filesystem::path& f) {
             ASSERT_TRUE(RecordStore(f).Add(SampleRow(1)));
             // The records table is the store's own and complete. The second table alone is enough
             // for the file to be refused.
             Db(f).Exec("CREATE TABLE photos (name TEXT); INSERT INTO photos VALUES ('たろう.jpg');");
         }},
        {"version 1 without the note column",
         [](const std::filesystem::path& f) {
             Db db(f);
             // Fourteen columns where version 1 has fifteen: a single missing one must stop the
             // migration before it changes anything.
             db.Exec("CREATE TABLE records (id INTEGER PRIMARY KEY, time TEXT, child TEXT, kind TEXT,"
                     " upper INTEGER, lower INTEGER, answer INTEGER, entered INTEGER, result TEXT,"
                     " marks_right INTEGER, first_try INTEGER, seconds REAL, mistake TEXT, \"column\" TEXT);"
                     "PRAGMA user_version = 1;");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto file = dir / "records.sqlite3";
        c.make(file);
        // A failed ASSERT inside make only leaves the lambda, so the file is checked again here.
        ASSERT_TRUE(std::filesystem::exists(file));
        const std::string before = ReadBytes(file);
        std::string problem;
        {
            RecordStore store(file);
            EXPECT_FALSE(store.Add(SampleRow(1)));
            // The reason is taken from the first refused call and compared after the others, the
            // reading ones included.
            problem = store.Problem();
            EXPECT_NE(problem, "");
            EXPECT_NE(store.ProblemDetail(), "");
            EXPECT_FALSE(store.Writable());
            EXPECT_FALSE(store.DeleteChild("たろう"));
            EXPECT_TRUE(store.Rows("たろう").empty());
            EXPECT_TRUE(store.Children().empty());
            EXPECT_TRUE(store.AllRows().empty());
            EXPECT_EQ(store.Problem(), problem) << "the reason holds for every later call";
        }
        {
            // The drill, the records view and the export, each on its own.
            RecordStore store(file);
            std::ostringstream said;
            // The converter ignores the judgement and returns the same row each time. Two records
            // are refused, but only one line may be said.
            StoreRecords records(store, [](const JudgementRecord&) { return SampleRow(2); }, said);
            records.Add(JudgementRecord{});
            records.Add(JudgementRecord{});
            const std::string told = said.str();
            EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
            RecordStore viewed(file);
            StoreKirokuSource source(viewed);
            EXPECT_TRUE(source.Children().empty());
            EXPECT_EQ(source.Problem(), problem);
            RecordStore exported(file);
            std::ostringstream out, err;
            // The export fails without writing even the header. This sets a file that cannot be
            // read apart from one that does not exist, for which it writes the header and returns
            // 0.
            EXPECT_EQ(ExportCsv(exported, "-", out, err), 1);
            EXPECT_EQ(out.str(), "");
        }
        {
            // A new look at the same file, reading first.
            RecordStore store(file);
            // Above, the first call was a write; here it is a read. Both ways must end in the same
            // reason, and a read that comes first must not open the way for the Add after it.
            EXPECT_TRUE(store.Rows("たろう").empty());
            EXPECT_EQ(store.Problem(), problem);
            EXPECT_FALSE(store.Add(SampleRow(1)));
        }
        // Compared after all the stores above have been closed, so anything written on closing
        // would be seen as well.
        EXPECT_EQ(ReadBytes(file), before);
    }
}

// One entry for each child, in the order of the names, with the greatest time among that child's
// rows. Asking a store that has no file gives nothing and makes none.
TEST(RecordStore, LatestTimesGiveEachChildsLastRecord)
{
    TempDir dir;
    const auto file = dir / "records.sqlite3";
    {
        RecordStore none(file);
        EXPECT_TRUE(none.LatestTimes().empty());
        EXPECT_FALSE(std::filesystem::exists(file)) << "asking made the file";
    }
    RecordStore store(file);
    // The latest row is added last for this child and first for the next one (40 before 10), so
    // neither the first nor the last row added would pass for the latest in both.
    for (int n : {30, 5, 70}) ASSERT_TRUE(store.Add(SampleRow(n, "はなこ")));
    for (int n : {40, 10}) ASSERT_TRUE(store.Add(SampleRow(n, "たろう")));
    ASSERT_TRUE(store.Add(SampleRow(90, "")));
    const auto latest = store.LatestTimes();
    // Has to stop the test when the size is wrong, since the loop below reads three entries by
    // index.
    ASSERT_EQ(latest.size(), 3u);
    const std::pair<std::string, std::string> want[] = {{"", SampleRow(90).Time},
                                                        {"たろう", SampleRow(40).Time},
                                                        {"はなこ", SampleRow(70).Time}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(latest[i].child, want[i].first);
        EXPECT_EQ(latest[i].latest, want[i].second);
    }
}

}  // namespace
}  // namespace pomurako
