#include "store/record_store.h"

#include <sqlite3.h>

#include <sys/stat.h>
#include <sys/types.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iterator>
#include <limits>
#include <ostream>
#include <set>
#include <utility>

namespace pomurako {

namespace fs = std::filesystem;

std::filesystem::path DefaultRecordsFile(const char* xdg_data_home, const char* home)
{
    fs::path data;
    if (xdg_data_home != nullptr && fs::path(xdg_data_home).is_absolute()) {
        data = xdg_data_home;
    } else if (home != nullptr && fs::path(home).is_absolute()) {
        data = fs::path(home) / ".local" / "share";
    } else {
        return {};
    }
    return data / "pomurako" / "records.sqlite3";
}

std::filesystem::path DefaultRecordsFile()
{
    const char* home = std::getenv("HOME");
    std::string from_passwd;
    if (home == nullptr) {
        if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) {
            from_passwd = pw->pw_dir;
            home = from_passwd.c_str();
        }
    }
    return DefaultRecordsFile(std::getenv("XDG_DATA_HOME"), home);
}

namespace {

// A second copy of the program holding the lock must not freeze the
// child's window: a write waits this long and then gives up.
constexpr int kBusyMilliseconds = 200;

// What the parent reads. Single sentences without the final 。, so that
// the terminal line can put them in brackets.
constexpr const char* kNoPlace = "記録を置く場所が決められません";
constexpr const char* kNoFolder = "記録のフォルダを作れません";
constexpr const char* kBusy = "ほかのぽむらこが記録を使っています";
constexpr const char* kReadOnly = "記録のファイルに書き込めません";
constexpr const char* kFull = "ディスクがいっぱいで記録を書き込めません";
constexpr const char* kNotOurs = "記録のファイルが読めないので、手を付けずに残してあります";
constexpr const char* kNewer = "新しいぽむらこの記録なので、手を付けずに残してあります";
constexpr const char* kCannotWrite = "記録を保存できません";
constexpr const char* kCannotRead = "記録を読めません";

// --- Schema -------------------------------------------------------------
// Version 1. The columns are the export's keys; id keeps the order in which
// rows were added among rows of the same second.
constexpr const char* kCreateRecords1 = R"(
CREATE TABLE records_1 (
  id INTEGER PRIMARY KEY,
  time TEXT NOT NULL,
  child TEXT NOT NULL,
  kind TEXT NOT NULL,
  upper INTEGER NOT NULL,
  lower INTEGER NOT NULL,
  answer INTEGER NOT NULL,
  entered INTEGER,
  result TEXT NOT NULL,
  marks_right INTEGER,
  first_try INTEGER NOT NULL,
  seconds REAL,
  mistake TEXT NOT NULL,
  "column" TEXT NOT NULL,
  note TEXT NOT NULL
))";

// The pre-release table (version 0) had no id, "column" or note.
const std::set<std::string> kColumns0 = {"time",   "child",       "kind",      "upper",
                                         "lower",  "answer",      "entered",   "result",
                                         "marks_right", "first_try", "seconds", "mistake"};

// The columns of version 1, which the step from version 0 fills.
constexpr const char* kColumnList1 =
    R"(time, child, kind, upper, lower, answer, entered, result, marks_right, first_try, seconds, mistake, "column", note)";
// Version 2 adds the start options in words.
const std::string kColumnList = std::string(kColumnList1) + ", settings";

// Frees a statement however the function that made it returns.
struct Statement {
    sqlite3_stmt* s = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(s); }
};

// The step failed with this, for the caller to report.
struct StepError {
    std::string what;
};

std::string Text(sqlite3_stmt* st, int column)
{
    const auto* p = static_cast<const char*>(sqlite3_column_blob(st, column));
    const int n = sqlite3_column_bytes(st, column);
    return p != nullptr ? std::string(p, static_cast<std::size_t>(n)) : std::string();
}

void BindText(sqlite3_stmt* st, int i, const std::string& s)
{
    // A NUL inside a name is kept: the length is given, not searched for.
    sqlite3_bind_text64(st, i, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// The names of the tables and indexes of the file, and whether it could be
// read at all (SQLITE_OK otherwise the error).
int SchemaObjects(sqlite3* db, std::vector<std::pair<std::string, std::string>>& objects)
{
    Statement st;
    int rc = sqlite3_prepare_v2(db, "SELECT name, tbl_name FROM sqlite_schema", -1, &st.s, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
        auto text = [&](int i) {
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st.s, i));
            return std::string(p != nullptr ? p : "");
        };
        objects.emplace_back(text(0), text(1));
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// A file of version 0 is new (empty), or holds the pre-release table and
// nothing else. Anything else is not ours and is left alone.
int CheckVersion0(sqlite3* db, StepError& error, bool& old_table)
{
    std::vector<std::pair<std::string, std::string>> objects;
    if (int rc = SchemaObjects(db, objects); rc != SQLITE_OK) return rc;
    old_table = false;
    for (const auto& [name, table] : objects) {
        if (table != "records") {
            error.what = "a file of schema version 0 with a table that is not ours: " + table;
            return SQLITE_NOTADB;
        }
        old_table = old_table || name == "records";
    }
    if (!old_table) return SQLITE_OK;
    Statement st;
    int rc = sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('records')", -1, &st.s, nullptr);
    if (rc != SQLITE_OK) return rc;
    std::set<std::string> have;
    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) have.insert(Text(st.s, 0));
    if (rc != SQLITE_DONE) return rc;
    for (const auto& c : kColumns0) {
        if (have.count(c) == 0) {
            error.what = "a records table of schema version 0 without the column " + c;
            return SQLITE_NOTADB;
        }
    }
    return SQLITE_OK;
}

// Version 0 to 1: the pre-release table, when there is one, is copied into
// the new table in the order its rows were added; a new file gets the table.
int Step0To1(sqlite3* db, StepError& error)
{
    bool old_table = false;
    if (int rc = CheckVersion0(db, error, old_table); rc != SQLITE_OK) return rc;
    std::string sql = kCreateRecords1;
    sql += ";\n";
    if (old_table) {
        sql += std::string("INSERT INTO records_1 (") + kColumnList1 +
               ") SELECT IFNULL(time, ''), IFNULL(child, ''), IFNULL(kind, ''), IFNULL(upper, 0), "
               "IFNULL(lower, 0), IFNULL(answer, 0), entered, IFNULL(result, ''), marks_right, "
               "IFNULL(first_try, 0), seconds, IFNULL(mistake, ''), '', '' FROM records ORDER BY rowid;\n"
               "DROP TABLE records;\n";
    }
    sql += "ALTER TABLE records_1 RENAME TO records;\n"
           "CREATE INDEX records_child_time ON records (child, time);\n";
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
}

// Version 1 to 2: the start options in words; rows from before have none.
int Step1To2(sqlite3* db, StepError&)
{
    return sqlite3_exec(db, "ALTER TABLE records ADD COLUMN settings TEXT NOT NULL DEFAULT ''", nullptr, nullptr,
                        nullptr);
}

// Migration steps in order: kSteps[v] takes a file from version v to v + 1.
// A new version adds its step at the end; a step runs inside the
// migration's one transaction.
using MigrationStep = int (*)(sqlite3*, StepError&);
constexpr MigrationStep kSteps[] = {Step0To1, Step1To2};
constexpr int kVersion = static_cast<int>(std::size(kSteps));

int ReadUserVersion(sqlite3* db, int& version)
{
    Statement st;
    int rc = sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st.s, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(st.s);
    if (rc != SQLITE_ROW) return rc;
    version = sqlite3_column_int(st.s, 0);
    return SQLITE_OK;
}

// The errno of the last failed call on the file or its journal: SQLite
// keeps it per file, and the process's errno is often reset by then.
int SystemErrno(sqlite3* db)
{
    int err = 0;
    if (db == nullptr) return 0;
    sqlite3_file* journal = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &journal) == SQLITE_OK &&
        journal != nullptr && journal->pMethods != nullptr &&
        journal->pMethods->xFileControl(journal, SQLITE_FCNTL_LAST_ERRNO, &err) == SQLITE_OK && err != 0) {
        return err;
    }
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_LAST_ERRNO, &err) == SQLITE_OK && err != 0) return err;
    return sqlite3_system_errno(db);
}

bool IsRefusal(int rc)
{
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Makes each missing folder of the path, readable by this user only.
bool MakeFolders(const fs::path& folder, std::string& what)
{
    fs::path sofar;
    for (const auto& part : folder) {
        sofar /= part;
        if (mkdir(sofar.c_str(), 0700) == 0) continue;
        const int err = errno;
        struct stat st{};
        if (err == EEXIST && stat(sofar.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
        what = "cannot make folder " + sofar.string() + ": " +
               std::strerror(err == EEXIST ? ENOTDIR : err);
        return false;
    }
    return true;
}

}  // namespace

int RecordStore::SchemaVersion() { return kVersion; }

RecordStore::RecordStore(std::filesystem::path file, Sync sync) : file_(std::move(file)), sync_(sync) {}

RecordStore::~RecordStore() { Close(); }

void RecordStore::Close()
{
    sqlite3_finalize(insert_);
    insert_ = nullptr;
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool RecordStore::Fail(const std::string& japanese, const std::string& what)
{
    problem_ = japanese;
    detail_ = file_.string() + ": " + what;
    return false;
}

bool RecordStore::Refuse(const std::string& japanese, const std::string& what)
{
    if (db_ != nullptr) {
        // Closing a file in WAL mode would copy its journal into it.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    Close();
    refused_ = true;
    Fail(japanese, what);
    refusal_ = problem_;
    refusal_detail_ = detail_;
    return false;
}

bool RecordStore::FailSql(const std::string& what)
{
    const int rc = sqlite3_extended_errcode(db_);
    const int err = SystemErrno(db_);
    std::string detail = what + ": " + sqlite3_errmsg(db_) + " (" + sqlite3_errstr(rc) + ")";
    if (err != 0) detail += std::string(", ") + std::strerror(err);
    if (IsRefusal(rc)) return Refuse(kNotOurs, detail);

    const char* japanese = what.rfind("read", 0) == 0 ? kCannotRead : kCannotWrite;
    bool reopen = false;
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: japanese = kBusy; break;
    case SQLITE_FULL: japanese = kFull; break;
    case SQLITE_READONLY:
    case SQLITE_PERM:
        // The connection stays read-only: the next call opens the file again.
        japanese = kReadOnly;
        reopen = true;
        break;
    case SQLITE_CANTOPEN: reopen = true; break;
    case SQLITE_IOERR:
        reopen = true;
        if (err == EFBIG || err == ENOSPC || err == EDQUOT) japanese = kFull;
        break;
    default: break;
    }
    EndFailedTransaction();
    if (reopen) Close();
    return Fail(japanese, detail);
}

void RecordStore::EndFailedTransaction()
{
    if (db_ != nullptr && sqlite3_get_autocommit(db_) == 0) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

bool RecordStore::Exec(const char* sql)
{
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool RecordStore::Open(Need need)
{
    if (refused_) {
        // The reason found when the file was refused still holds.
        problem_ = refusal_;
        detail_ = refusal_detail_;
        return false;
    }
    if (db_ != nullptr) return true;
    if (file_.empty()) return Fail(kNoPlace, "no place for the records: HOME is not an absolute path");

    std::error_code ec;
    const bool exists = fs::exists(file_, ec);
    if (!exists) {
        if (need == Need::Read) return true;  // nothing stored yet
        std::string what;
        if (!MakeFolders(file_.parent_path(), what)) return Fail(kNoFolder, what);
    }
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (!exists) flags |= SQLITE_OPEN_CREATE;
    // Any failure below leaves no connection: the next call starts again.
    auto fail = [this](const std::string& what) {
        FailSql(what);
        Close();
        return false;
    };
    if (sqlite3_open_v2(file_.c_str(), &db_, flags, nullptr) != SQLITE_OK) return fail("open");
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyMilliseconds);

    // What the file is, before anything that could write to it.
    int version = 0;
    if (ReadUserVersion(db_, version) != SQLITE_OK) return fail("read the schema version");
    if (version > kVersion) {
        return Refuse(kNewer, "schema version " + std::to_string(version) + " is newer than " +
                                  std::to_string(kVersion) + "; the file is left as it is");
    }
    // Reading the schema also finds a damaged first page before WAL is set.
    StepError error;
    bool old_table = false;
    std::vector<std::pair<std::string, std::string>> objects;
    const int rc = version == 0 ? CheckVersion0(db_, error, old_table) : SchemaObjects(db_, objects);
    if (rc != SQLITE_OK) {
        if (!error.what.empty()) return Refuse(kNotOurs, error.what + "; the file is left as it is");
        return fail("read the schema");
    }
    // The journal stays WAL once set; the other settings are this connection's:
    // the whole of a large file stays in memory while its rows are read (16 MB).
    if (!Exec("PRAGMA journal_mode = WAL")) return fail("set the journal mode");
    if (!Exec(sync_ == Sync::Full ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL") ||
        !Exec("PRAGMA secure_delete = ON") || !Exec("PRAGMA cache_size = -16384")) {
        return fail("set up the connection");
    }
    if (version < kVersion && !Migrate()) {
        Close();
        return false;
    }
    return true;
}

bool RecordStore::Migrate()
{
    if (!Exec("BEGIN IMMEDIATE")) return FailSql("begin the migration");
    int version = 0;
    // Another copy of the program may have migrated the file meanwhile.
    if (ReadUserVersion(db_, version) != SQLITE_OK) return FailSql("read the schema version");
    for (int v = version; v < kVersion; ++v) {
        StepError error;
        const int rc = kSteps[v](db_, error);
        if (rc == SQLITE_OK) continue;
        if (!error.what.empty()) {
            EndFailedTransaction();
            return Refuse(kNotOurs, error.what + "; the file is left as it is");
        }
        return FailSql("migrate from schema version " + std::to_string(v));
    }
    const std::string set_version = "PRAGMA user_version = " + std::to_string(kVersion);
    if (!Exec(set_version.c_str())) return FailSql("set the schema version");
    if (!Exec("COMMIT")) return FailSql("commit the migration");
    return true;
}

bool RecordStore::Add(const KirokuRow& row)
{
    problem_.clear();
    detail_.clear();
    if (!Open(Need::Write)) return false;
    if (insert_ == nullptr) {
        const std::string sql = std::string("INSERT INTO records (") + kColumnList +
                                ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15)";
        if (sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &insert_, nullptr) != SQLITE_OK) {
            return FailSql("prepare the insert");
        }
    }
    if (!Exec("BEGIN IMMEDIATE")) return FailSql("begin a write");
    sqlite3_stmt* st = insert_;
    BindText(st, 1, row.Time);
    BindText(st, 2, row.Child);
    BindText(st, 3, row.Kind);
    sqlite3_bind_int(st, 4, row.Upper);
    sqlite3_bind_int(st, 5, row.Lower);
    sqlite3_bind_int(st, 6, row.Answer);
    if (row.Entered) {
        sqlite3_bind_int(st, 7, *row.Entered);
    } else {
        sqlite3_bind_null(st, 7);
    }
    BindText(st, 8, row.Result);
    if (row.MarksRight) {
        sqlite3_bind_int(st, 9, *row.MarksRight ? 1 : 0);
    } else {
        sqlite3_bind_null(st, 9);
    }
    sqlite3_bind_int(st, 10, row.FirstTry ? 1 : 0);
    sqlite3_bind_double(st, 11, row.Seconds);  // NaN becomes NULL, read back as NaN
    BindText(st, 12, row.Mistake);
    BindText(st, 13, row.Column);
    BindText(st, 14, row.Note);
    BindText(st, 15, row.Settings);
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (rc != SQLITE_DONE) return FailSql("write a record");
    if (!Exec("COMMIT")) return FailSql("commit a record");
    return true;
}

std::vector<KirokuRow> RecordStore::Select(const char* count_sql, const char* sql, const std::string* child)
{
    std::vector<KirokuRow> rows;
    {
        // Counted on the index first: growing the vector row by row costs
        // more than this on a hundred thousand rows.
        Statement count;
        if (sqlite3_prepare_v2(db_, count_sql, -1, &count.s, nullptr) == SQLITE_OK) {
            if (child != nullptr) BindText(count.s, 1, *child);
            if (sqlite3_step(count.s) == SQLITE_ROW) {
                rows.reserve(static_cast<std::size_t>(sqlite3_column_int64(count.s, 0)));
            }
        }
    }
    Statement st;
    if (sqlite3_prepare_v2(db_, sql, -1, &st.s, nullptr) != SQLITE_OK) {
        FailSql("read the records");
        return {};
    }
    if (child != nullptr) BindText(st.s, 1, *child);
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
        KirokuRow& r = rows.emplace_back();
        r.Time = Text(st.s, 0);
        r.Child = Text(st.s, 1);
        r.Kind = Text(st.s, 2);
        r.Upper = sqlite3_column_int(st.s, 3);
        r.Lower = sqlite3_column_int(st.s, 4);
        r.Answer = sqlite3_column_int(st.s, 5);
        if (sqlite3_column_type(st.s, 6) != SQLITE_NULL) r.Entered = sqlite3_column_int(st.s, 6);
        r.Result = Text(st.s, 7);
        if (sqlite3_column_type(st.s, 8) != SQLITE_NULL) r.MarksRight = sqlite3_column_int(st.s, 8) != 0;
        r.FirstTry = sqlite3_column_int(st.s, 9) != 0;
        r.Seconds = sqlite3_column_type(st.s, 10) == SQLITE_NULL ? std::numeric_limits<double>::quiet_NaN()
                                                                 : sqlite3_column_double(st.s, 10);
        r.Mistake = Text(st.s, 11);
        r.Column = Text(st.s, 12);
        r.Note = Text(st.s, 13);
        r.Settings = Text(st.s, 14);
    }
    if (rc != SQLITE_DONE) {
        FailSql("read the records");
        return {};
    }
    return rows;
}

std::vector<KirokuRow> RecordStore::Rows(const std::string& child)
{
    problem_.clear();
    detail_.clear();
    if (!Open(Need::Read) || db_ == nullptr) return {};
    // The (child, time) index gives this order without a sort.
    const std::string sql =
        std::string("SELECT ") + kColumnList + " FROM records WHERE child = ?1 ORDER BY time, id";
    return Select("SELECT count(*) FROM records WHERE child = ?1", sql.c_str(), &child);
}

std::vector<KirokuRow> RecordStore::AllRows()
{
    problem_.clear();
    detail_.clear();
    if (!Open(Need::Read) || db_ == nullptr) return {};
    const std::string sql = std::string("SELECT ") + kColumnList + " FROM records ORDER BY child, time, id";
    return Select("SELECT count(*) FROM records", sql.c_str(), nullptr);
}

std::vector<std::string> RecordStore::Children()
{
    problem_.clear();
    detail_.clear();
    std::vector<std::string> children;
    if (!Open(Need::Read) || db_ == nullptr) return children;
    Statement st;
    // From one name to the next on the index, not through every row.
    constexpr const char* kSql =
        "WITH RECURSIVE c(name) AS (SELECT min(child) FROM records UNION ALL "
        "SELECT (SELECT min(child) FROM records WHERE child > name) FROM c WHERE name IS NOT NULL) "
        "SELECT name FROM c WHERE name IS NOT NULL";
    if (sqlite3_prepare_v2(db_, kSql, -1, &st.s, nullptr) != SQLITE_OK) {
        FailSql("read the children");
        return {};
    }
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) children.push_back(Text(st.s, 0));
    if (rc != SQLITE_DONE) {
        FailSql("read the children");
        return {};
    }
    return children;
}

bool RecordStore::DeleteChild(const std::string& child)
{
    problem_.clear();
    detail_.clear();
    if (!Open(Need::Read)) return false;
    if (db_ == nullptr) return true;  // no file: nothing to delete
    if (!Exec("BEGIN IMMEDIATE")) return FailSql("begin a delete");
    Statement st;
    if (sqlite3_prepare_v2(db_, "DELETE FROM records WHERE child = ?1", -1, &st.s, nullptr) != SQLITE_OK) {
        return FailSql("delete a child's records");
    }
    BindText(st.s, 1, child);
    if (sqlite3_step(st.s) != SQLITE_DONE) return FailSql("delete a child's records");
    if (!Exec("COMMIT")) return FailSql("commit a delete");
    // secure_delete zeroed the freed space; the journal still holds the
    // old pages until it is copied back and emptied. A reader in another
    // copy of the program may hold it back: the delete stands either way.
    Exec("PRAGMA wal_checkpoint(TRUNCATE)");
    return true;
}

bool RecordStore::Writable()
{
    problem_.clear();
    detail_.clear();
    if (!Open(Need::Write)) return false;
    if (!Exec("BEGIN IMMEDIATE")) return FailSql("begin a write");
    Exec("ROLLBACK");
    return true;
}

// --- The drill's port -----------------------------------------------------

StoreRecords::StoreRecords(RecordStore& store, Convert convert, std::ostream& say)
    : store_(store), convert_(std::move(convert)), say_(say)
{
}

void StoreRecords::Add(const JudgementRecord& record)
{
    try {
        if (!store_.Add(convert_(record))) SayOnce(store_.Problem(), store_.ProblemDetail());
    } catch (const std::exception& e) {
        SayOnce(kCannotWrite, e.what());
    } catch (...) {
        SayOnce(kCannotWrite, "unknown exception");
    }
}

void StoreRecords::SayOnce(const std::string& japanese, const std::string& detail)
{
    if (said_) return;
    said_ = true;
    try {
        say_ << "ぽむらこ: きろくを保存できません（" << japanese << "）。練習はこのまま続けられます。"
             << " / pomurako: cannot save records (" << detail << "); the drill goes on." << std::endl;
    } catch (...) {
        // The terminal is gone too; the drill goes on all the same.
    }
}

std::vector<ChildLatest> RecordStore::LatestTimes()
{
    problem_.clear();
    detail_.clear();
    std::vector<ChildLatest> children;
    if (!Open(Need::Read) || db_ == nullptr) return children;
    Statement st;
    // One step along the index per child, as Children() walks it.
    constexpr const char* kSql =
        "WITH RECURSIVE c(name) AS (SELECT min(child) FROM records UNION ALL "
        "SELECT (SELECT min(child) FROM records WHERE child > name) FROM c WHERE name IS NOT NULL) "
        "SELECT name, (SELECT max(time) FROM records WHERE child = name) FROM c WHERE name IS NOT NULL";
    if (sqlite3_prepare_v2(db_, kSql, -1, &st.s, nullptr) != SQLITE_OK) {
        FailSql("read the children");
        return {};
    }
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) children.push_back({Text(st.s, 0), Text(st.s, 1)});
    if (rc != SQLITE_DONE) {
        FailSql("read the children");
        return {};
    }
    return children;
}

}  // namespace pomurako
