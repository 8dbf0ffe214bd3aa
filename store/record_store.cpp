#include "store/record_store.h"

#include "behaviour/kiroku_fields.h"
#include "store/statement.h"

#include <sqlite3.h>

#include <sys/stat.h>
#include <sys/types.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iterator>
#include <limits>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <thread>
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
constexpr const char* kOldReadOnly = "古いぽむらこの記録が書き込めない場所にあるので、読めません";

// A large delete works in batches of this many rows with a pause between,
// long enough for a waiting writer's busy handler to find the lock free.
constexpr int kDeleteBatch = 5000;
constexpr auto kDeletePause = std::chrono::milliseconds(10);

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

// Every column of the table at versions 1 and 2.
const std::set<std::string> kColumns1 = [] {
    std::set<std::string> c = kColumns0;
    c.insert({"id", "column", "note"});
    return c;
}();
const std::set<std::string> kColumns2 = [] {
    std::set<std::string> c = kColumns1;
    c.insert("settings");
    return c;
}();

// The columns of version 1, which the step from version 0 fills.
constexpr const char* kColumnList1 =
    R"(time, child, kind, upper, lower, answer, entered, result, marks_right, first_try, seconds, mistake, "column", note)";

// The row's columns today, in the order of its fields, each quoted ("column"
// is a word of SQL).
const std::string kColumnList = [] {
    std::string list;
    for (const KirokuField& f : KirokuFields()) {
        if (!list.empty()) list += ", ";
        list += '"';
        list += f.Name;
        list += '"';
    }
    return list;
}();

// The step failed with this, for the caller to report.
struct StepError {
    std::string what;
};

// The names of the tables and indexes of the file, and whether it could be
// read at all (SQLITE_OK otherwise the error).
int SchemaObjects(sqlite3* db, std::vector<std::pair<std::string, std::string>>& objects)
{
    Statement st(db, "SELECT name, tbl_name FROM sqlite_schema");
    if (!st.Prepared()) return st.PrepareResult();
    int rc = SQLITE_OK;
    while ((rc = st.Step()) == SQLITE_ROW) objects.emplace_back(st.Text(0), st.Text(1));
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
    Statement st(db, "SELECT name FROM pragma_table_info('records')");
    if (!st.Prepared()) return st.PrepareResult();
    std::set<std::string> have;
    int rc = SQLITE_OK;
    while ((rc = st.Step()) == SQLITE_ROW) have.insert(st.Text(0));
    if (rc != SQLITE_DONE) return rc;
    for (const auto& c : kColumns0) {
        if (have.count(c) == 0) {
            error.what = "a records table of schema version 0 without the column " + c;
            return SQLITE_NOTADB;
        }
    }
    return SQLITE_OK;
}

// A file of version 1 or later holds our table with exactly its columns,
// its index, and nothing else but SQLite's own: another program's file with
// a table of the same name is left alone, whatever its user_version says.
int CheckShape(sqlite3* db, int version, StepError& error)
{
    const std::string at = "a file of schema version " + std::to_string(version);
    Statement st(db, "SELECT type, name, tbl_name FROM sqlite_schema");
    if (!st.Prepared()) return st.PrepareResult();
    bool table = false;
    int rc = SQLITE_OK;
    while ((rc = st.Step()) == SQLITE_ROW) {
        const std::string type = st.Text(0), name = st.Text(1), of = st.Text(2);
        if (name.rfind("sqlite_", 0) == 0) continue;
        const bool ours = (type == "table" && name == "records") ||
                          (type == "index" && name == "records_child_time" && of == "records");
        if (!ours) {
            error.what = at + " with a " + type + " that is not ours: " + name;
            return SQLITE_NOTADB;
        }
        table = table || name == "records";
    }
    if (rc != SQLITE_DONE) return rc;
    if (!table) {
        error.what = at + " without the records table";
        return SQLITE_NOTADB;
    }
    Statement columns(db, "SELECT name FROM pragma_table_info('records')");
    if (!columns.Prepared()) return columns.PrepareResult();
    std::set<std::string> have;
    while ((rc = columns.Step()) == SQLITE_ROW) have.insert(columns.Text(0));
    if (rc != SQLITE_DONE) return rc;
    if (have != (version == 1 ? kColumns1 : kColumns2)) {
        error.what = at + " with a records table of other columns than ours";
        return SQLITE_NOTADB;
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
    Statement st(db, "PRAGMA user_version");
    if (!st.Prepared()) return st.PrepareResult();
    if (const int rc = st.Step(); rc != SQLITE_ROW) return rc;
    version = static_cast<int>(st.Int(0));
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
// The path as a URI's path: every byte but the plainest escaped.
std::string UriPath(const fs::path& file)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : file.string()) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '-' ||
            c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

bool Identity(const fs::path& file, unsigned long long& device, unsigned long long& inode)
{
    struct stat st{};
    if (stat(file.c_str(), &st) != 0) return false;
    device = static_cast<unsigned long long>(st.st_dev);
    inode = static_cast<unsigned long long>(st.st_ino);
    return true;
}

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

RecordStore::RecordStore(std::filesystem::path file, Sync sync)
    : file_(std::move(file)), sync_(sync), busy_milliseconds_(kBusyMilliseconds)
{
}

RecordStore::~RecordStore() { Close(); }

void RecordStore::SetBusyWait(int milliseconds)
{
    busy_milliseconds_ = milliseconds;
    if (db_ != nullptr) sqlite3_busy_timeout(db_, milliseconds);
}

void RecordStore::Close()
{
    insert_.reset();
    sqlite3_close_v2(db_);
    db_ = nullptr;
    read_only_ = false;
}

void RecordStore::Clear()
{
    problem_.clear();
    detail_.clear();
    busy_ = false;
    restarted_ = false;
}

bool RecordStore::SameFile() const
{
    unsigned long long device = 0, inode = 0;
    return Identity(file_, device, inode) && device == device_ && inode == inode_;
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
    last_rc_ = rc;
    const int err = SystemErrno(db_);
    std::string detail = what + ": " + sqlite3_errmsg(db_) + " (" + sqlite3_errstr(rc) + ")";
    if (err != 0) detail += std::string(", ") + std::strerror(err);
    // A file read as immutable may change under that read: that is no
    // reason to refuse it for good.
    if (IsRefusal(rc) && !read_only_) return Refuse(kNotOurs, detail);

    const char* japanese = what.rfind("read", 0) == 0 ? kCannotRead : kCannotWrite;
    bool reopen = false;
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        japanese = kBusy;
        busy_ = true;
        break;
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
    if (reopen || read_only_) Close();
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
    if (db_ != nullptr) {
        if (!SameFile()) {
            // Deleted or replaced under us: what this connection writes would
            // go to a file no one will read. Its journal goes into the file it
            // opened, wherever that is now; SQLite does not remove a moved
            // file's journal, and left at the name it would be replayed into
            // the file that comes there, so it goes, but only if it is ours.
            Exec("PRAGMA wal_checkpoint(TRUNCATE)");
            unsigned long long device = 0, inode = 0;
            fs::path wal = file_, shm = file_;
            wal += "-wal";
            shm += "-shm";
            if (wal_inode_ != 0 && Identity(wal, device, inode) && device == wal_device_ && inode == wal_inode_) {
                unlink(wal.c_str());
                unlink(shm.c_str());
            }
            sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            Close();
            restarted_ = true;
        } else if (need == Need::Write && read_only_) {
            Close();  // the medium may be writable again
        } else {
            return true;
        }
    }
    if (file_.empty()) return Fail(kNoPlace, "no place for the records: HOME is not an absolute path");

    std::error_code ec;
    const bool exists = fs::exists(file_, ec);
    if (!exists) {
        if (need == Need::Read) return true;  // nothing stored yet
        std::string what;
        if (!MakeFolders(file_.parent_path(), what)) return Fail(kNoFolder, what);
    }
    if (OpenFile(!exists)) return true;
    // A file that cannot be opened for writing, as on a read-only medium,
    // where WAL cannot make its shared-memory file, is still read.
    const int primary = last_rc_ & 0xff;
    if (need == Need::Write || refused_ || db_ != nullptr ||
        (primary != SQLITE_READONLY && primary != SQLITE_CANTOPEN && primary != SQLITE_PERM)) {
        return false;
    }
    return OpenReadOnly();
}

bool RecordStore::OpenFile(bool create)
{
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (create) flags |= SQLITE_OPEN_CREATE;
    // Any failure below leaves no connection: the next call starts again.
    auto fail = [this](const std::string& what) {
        FailSql(what);
        Close();
        return false;
    };
    if (sqlite3_open_v2(file_.c_str(), &db_, flags, nullptr) != SQLITE_OK) return fail("open");
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busy_milliseconds_);
    if (!Identity(file_, device_, inode_)) return fail("find the file just opened");

    // What the file is, before anything that could write to it.
    if (!CheckFile()) {
        if (db_ != nullptr) Close();
        return false;
    }
    int version = 0;
    ReadUserVersion(db_, version);
    // The journal stays WAL once set; the other settings are this connection's:
    // the whole of a large file stays in memory while its rows are read (16 MB).
    if (!Exec("PRAGMA journal_mode = WAL")) return fail("set the journal mode");
    if (!Exec(sync_ == Sync::Full ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL") ||
        !Exec("PRAGMA secure_delete = ON") || !Exec("PRAGMA cache_size = -16384")) {
        return fail("set up the connection");
    }
    wal_device_ = wal_inode_ = 0;
    if (version < kVersion && !Migrate()) {
        Close();
        return false;
    }
    NoteJournal();
    return true;
}

void RecordStore::NoteJournal()
{
    // The journal is made at the first write of a new file.
    if (wal_inode_ != 0) return;
    fs::path wal = file_;
    wal += "-wal";
    if (!Identity(wal, wal_device_, wal_inode_)) wal_device_ = wal_inode_ = 0;
}

bool RecordStore::CheckFile()
{
    int version = 0;
    if (ReadUserVersion(db_, version) != SQLITE_OK) return FailSql("read the schema version");
    if (version > kVersion) {
        return Refuse(kNewer, "schema version " + std::to_string(version) + " is newer than " +
                                  std::to_string(kVersion) + "; the file is left as it is");
    }
    if (version < 0) {
        return Refuse(kNotOurs, "schema version " + std::to_string(version) + " is none of ours" +
                                    "; the file is left as it is");
    }
    // Reading the schema also finds a damaged first page before WAL is set.
    StepError error;
    bool old_table = false;
    const int rc = version == 0 ? CheckVersion0(db_, error, old_table) : CheckShape(db_, version, error);
    if (rc != SQLITE_OK) {
        if (!error.what.empty()) return Refuse(kNotOurs, error.what + "; the file is left as it is");
        return FailSql("read the schema");
    }
    return true;
}

bool RecordStore::OpenReadOnly()
{
    const std::string problem = problem_, detail = detail_;
    // immutable: no lock and no shared memory, which a read-only place
    // cannot hold; nothing else may be writing a file there.
    const std::string uri = "file:" + UriPath(file_) + "?mode=ro&immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        FailSql("open read-only");
        Close();
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    if (!Identity(file_, device_, inode_) || !CheckFile()) {
        // Refused files were told by CheckFile; otherwise the first reason stands.
        if (!refused_) {
            problem_ = problem;
            detail_ = detail;
        }
        Close();
        return false;
    }
    int version = 0;
    ReadUserVersion(db_, version);
    if (version != kVersion) {
        Close();
        return Fail(kOldReadOnly, "schema version " + std::to_string(version) +
                                      " needs a migration, and the file cannot be written: " + detail);
    }
    read_only_ = true;
    problem_.clear();
    detail_.clear();
    return true;
}

bool RecordStore::Migrate()
{
    if (!Exec("BEGIN IMMEDIATE")) return FailSql("begin the migration");
    int version = 0;
    // Another copy of the program may have migrated the file meanwhile.
    if (ReadUserVersion(db_, version) != SQLITE_OK) return FailSql("read the schema version");
    if (version < 0 || version > kVersion) {
        EndFailedTransaction();
        return Refuse(kNotOurs, "schema version " + std::to_string(version) + " was set meanwhile" +
                                    "; the file is left as it is");
    }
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

bool RecordStore::Add(const KirokuRow& row) { return AddRows(&row, 1); }

bool RecordStore::Add(const std::vector<KirokuRow>& rows) { return AddRows(rows.data(), rows.size()); }

bool RecordStore::AddRows(const KirokuRow* rows, std::size_t count)
{
    Clear();
    if (!Open(Need::Write)) return false;
    if (insert_ == nullptr) {
        std::string sql = "INSERT INTO records (" + kColumnList + ") VALUES (";
        for (std::size_t i = 1; i <= KirokuFields().size(); ++i) sql += (i > 1 ? ", ?" : "?") + std::to_string(i);
        sql += ')';
        auto insert = std::make_unique<Statement>(db_, sql, SQLITE_PREPARE_PERSISTENT);
        if (!insert->Prepared()) return FailSql("prepare the insert");
        insert_ = std::move(insert);
    }
    if (!Exec("BEGIN IMMEDIATE")) return FailSql("begin a write");
    for (std::size_t i = 0; i < count; ++i) {
        if (!Insert(rows[i])) return FailSql("write a record");
    }
    if (!Exec("COMMIT")) return FailSql("commit a record");
    NoteJournal();
    return true;
}

bool RecordStore::Insert(const KirokuRow& row)
{
    Statement& st = *insert_;
    int i = 0;
    for (const KirokuField& f : KirokuFields()) {
        ++i;
        std::visit(PerType{
                       [&](std::string KirokuRow::*m) { st.BindText(i, row.*m); },
                       [&](std::int32_t KirokuRow::*m) { st.BindInt(i, row.*m); },
                       [&](std::optional<std::int32_t> KirokuRow::*m) {
                           if (row.*m)
                               st.BindInt(i, *(row.*m));
                           else
                               st.BindNull(i);
                       },
                       [&](bool KirokuRow::*m) { st.BindInt(i, row.*m ? 1 : 0); },
                       [&](std::optional<bool> KirokuRow::*m) {
                           if (row.*m)
                               st.BindInt(i, *(row.*m) ? 1 : 0);
                           else
                               st.BindNull(i);
                       },
                       // NaN becomes NULL, read back as NaN.
                       [&](double KirokuRow::*m) { st.BindReal(i, row.*m); },
                   },
                   f.Member);
    }
    const int rc = st.Step();
    st.Reset();
    return rc == SQLITE_DONE;
}

namespace {

// The row from a statement whose columns are kColumnList.
void ReadRow(const Statement& st, KirokuRow& r)
{
    int i = 0;
    for (const KirokuField& f : KirokuFields()) {
        std::visit(PerType{
                       [&](std::string KirokuRow::*m) { r.*m = st.Text(i); },
                       [&](std::int32_t KirokuRow::*m) { r.*m = static_cast<std::int32_t>(st.Int(i)); },
                       [&](std::optional<std::int32_t> KirokuRow::*m) {
                           if (!st.Null(i)) r.*m = static_cast<std::int32_t>(st.Int(i));
                       },
                       [&](bool KirokuRow::*m) { r.*m = st.Int(i) != 0; },
                       [&](std::optional<bool> KirokuRow::*m) {
                           if (!st.Null(i)) r.*m = st.Int(i) != 0;
                       },
                       [&](double KirokuRow::*m) {
                           r.*m = st.Null(i) ? std::numeric_limits<double>::quiet_NaN() : st.Real(i);
                       },
                   },
                   f.Member);
        ++i;
    }
}

}  // namespace

std::vector<KirokuRow> RecordStore::Select(const char* count_sql, const std::string& sql, const std::string* child)
{
    std::vector<KirokuRow> rows;
    {
        // Counted on the index first: growing the vector row by row costs
        // more than this on a hundred thousand rows.
        Statement count(db_, count_sql);
        if (count.Prepared()) {
            if (child != nullptr) count.BindText(1, *child);
            if (count.Step() == SQLITE_ROW) rows.reserve(static_cast<std::size_t>(count.Int(0)));
        }
    }
    Statement st(db_, sql);
    if (!st.Prepared()) {
        FailSql("read the records");
        return {};
    }
    if (child != nullptr) st.BindText(1, *child);
    int rc = SQLITE_OK;
    while ((rc = st.Step()) == SQLITE_ROW) ReadRow(st, rows.emplace_back());
    if (rc != SQLITE_DONE) {
        FailSql("read the records");
        return {};
    }
    return rows;
}

std::vector<KirokuRow> RecordStore::Rows(const std::string& child)
{
    Clear();
    if (!Open(Need::Read) || db_ == nullptr) return {};
    // The (child, time) index gives this order without a sort.
    const std::string sql = "SELECT " + kColumnList + " FROM records WHERE child = ?1 ORDER BY time, id";
    return Select("SELECT count(*) FROM records WHERE child = ?1", sql, &child);
}

std::vector<KirokuRow> RecordStore::AllRows()
{
    Clear();
    if (!Open(Need::Read) || db_ == nullptr) return {};
    const std::string sql = "SELECT " + kColumnList + " FROM records ORDER BY child, time, id";
    return Select("SELECT count(*) FROM records", sql, nullptr);
}

// Each child's name in c, from one name to the next on the index, not
// through every row.
constexpr std::string_view kChildWalk =
    "WITH RECURSIVE c(name) AS (SELECT min(child) FROM records UNION ALL "
    "SELECT (SELECT min(child) FROM records WHERE child > name) FROM c WHERE name IS NOT NULL) ";

std::vector<std::string> RecordStore::Children()
{
    Clear();
    std::vector<std::string> children;
    if (!Open(Need::Read) || db_ == nullptr) return children;
    Statement st(db_, std::string(kChildWalk) + "SELECT name FROM c WHERE name IS NOT NULL");
    if (!st.Prepared()) {
        FailSql("read the children");
        return {};
    }
    int rc = SQLITE_OK;
    while ((rc = st.Step()) == SQLITE_ROW) children.push_back(st.Text(0));
    if (rc != SQLITE_DONE) {
        FailSql("read the children");
        return {};
    }
    return children;
}

bool RecordStore::DeleteChild(const std::string& child)
{
    Clear();
    if (!Open(Need::Read)) return false;
    if (db_ == nullptr) return true;  // no file: nothing to delete
    if (read_only_) return Fail(kReadOnly, "the file is on a medium that cannot be written");
    Statement st(db_, "DELETE FROM records WHERE id IN (SELECT id FROM records WHERE child = ?1 LIMIT ?2)");
    if (!st.Prepared()) return FailSql("delete a child's records");
    st.BindText(1, child);
    st.BindInt(2, kDeleteBatch);
    for (bool first = true;; first = false) {
        if (!first) std::this_thread::sleep_for(kDeletePause);
        if (!Exec("BEGIN IMMEDIATE")) return FailSql("begin a delete");
        if (st.Step() != SQLITE_DONE) return FailSql("delete a child's records");
        const int deleted = sqlite3_changes(db_);
        st.Rewind();
        if (!Exec("COMMIT")) return FailSql("commit a delete");
        if (deleted < kDeleteBatch) break;
    }
    // secure_delete zeroed the freed space; the journal still holds the
    // old pages until it is copied back and emptied. A reader in another
    // copy of the program may hold it back: the delete stands either way.
    Exec("PRAGMA wal_checkpoint(TRUNCATE)");
    return true;
}

bool RecordStore::Writable()
{
    Clear();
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

StoreRecords::~StoreRecords()
{
    if (held_.empty()) return;
    // The window is closing: a lock of seconds may be waited out now.
    store_.SetBusyWait(kFinalWaitMilliseconds);
    Flush();
    if (held_.empty()) return;
    const std::string n = std::to_string(held_.size());
    Say("ぽむらこ: きろくが " + n + " こ、保存できないままおわります（" + store_.Problem() + "）。",
        "pomurako: " + n + " records could not be saved (" + store_.ProblemDetail() + ").");
}

void StoreRecords::Add(const JudgementRecord& record)
{
    try {
        held_.push_back(convert_(record));
        if (held_.size() > kMaxHeld) held_.erase(held_.begin());
    } catch (const std::exception& e) {
        SayOnce(kCannotWrite, e.what());
        return;
    } catch (...) {
        SayOnce(kCannotWrite, "unknown exception");
        return;
    }
    Flush();
}

void StoreRecords::Flush()
{
    if (held_.empty()) return;
    try {
        const bool written = store_.Add(held_);
        if (store_.Restarted() && !said_restart_) {
            said_restart_ = true;
            Say("ぽむらこ: きろくのファイルが消されたか、入れかえられました。これからのきろくは「" +
                    store_.File().string() + "」に保存します。",
                "pomurako: the records file was deleted or replaced while open; records from now on go to " +
                    store_.File().string() + ".");
        }
        if (written) {
            held_.clear();
        } else {
            SayOnce(store_.Problem(), store_.ProblemDetail());
        }
    } catch (const std::exception& e) {
        SayOnce(kCannotWrite, e.what());
    }
}

void StoreRecords::SayOnce(const std::string& japanese, const std::string& detail)
{
    if (said_) return;
    said_ = true;
    Say("ぽむらこ: きろくをいま保存できません（" + japanese +
            "）。きろくはおぼえておいて、保存できるようになったら保存します。練習はこのまま続けられます。",
        "pomurako: cannot save records (" + detail +
            ") now; they are kept and saved once the store takes them; the drill goes on.");
}

void StoreRecords::Say(const std::string& japanese, const std::string& english)
{
    try {
        say_ << japanese << " / " << english << std::endl;
    } catch (...) {
        // The terminal is gone too; the drill goes on all the same.
    }
}

std::vector<ChildLatest> RecordStore::LatestTimes()
{
    Clear();
    std::vector<ChildLatest> children;
    if (!Open(Need::Read) || db_ == nullptr) return children;
    Statement st(db_, std::string(kChildWalk) + "SELECT name, (SELECT max(time) FROM records WHERE child = name) "
                                                "FROM c WHERE name IS NOT NULL");
    if (!st.Prepared()) {
        FailSql("read the children");
        return {};
    }
    int rc = SQLITE_OK;
    while ((rc = st.Step()) == SQLITE_ROW) children.push_back({st.Text(0), st.Text(1)});
    if (rc != SQLITE_DONE) {
        FailSql("read the children");
        return {};
    }
    return children;
}

}  // namespace pomurako
