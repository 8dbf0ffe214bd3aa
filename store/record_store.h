// The desktop's store of the children's records: one SQLite file on this
// device, nothing sent anywhere. Each record is committed before Add returns,
// so a killed program loses none; a store that cannot be written only says
// so and the drill goes on.
#pragma once

#include "behaviour/kiroku.h"
#include "behaviour/ports.h"
#include "behaviour/who.h"

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace pomurako {

// $XDG_DATA_HOME/pomurako/records.sqlite3; XDG_DATA_HOME unset, empty or
// relative means HOME/.local/share. Empty when HOME is not an absolute path.
// Null pointers stand for unset variables.
std::filesystem::path DefaultRecordsFile(const char* xdg_data_home, const char* home);
// The same from this process's environment (HOME unset: the user's home
// directory from the password database).
std::filesystem::path DefaultRecordsFile();

class RecordStore {
public:
    // NORMAL (with WAL) keeps every committed record when the program is
    // killed, FULL also through a power cut. FULL waits for the disk on each
    // record (milliseconds here, against some 30 microseconds: store_bench),
    // so the program uses NORMAL; a power cut may lose the last records but
    // never damages the file.
    enum class Sync { Full, Normal };

    // Touches nothing yet: the file is opened on first use, and the file and
    // its folder are made on the first write.
    explicit RecordStore(std::filesystem::path file, Sync sync = Sync::Normal);
    ~RecordStore();
    RecordStore(const RecordStore&) = delete;
    RecordStore& operator=(const RecordStore&) = delete;

    // Each call below clears Problem() and sets it again if it fails.
    // One thread at a time; other processes may share the file.

    // Commits the row, in a transaction of its own, before returning.
    bool Add(const KirokuRow& row);
    // One child's rows in time order; empty when none or on failure.
    std::vector<KirokuRow> Rows(const std::string& child);
    // Every child's rows, by child and then in time order, for the export.
    std::vector<KirokuRow> AllRows();
    // The children that have rows, in byte order of their names.
    std::vector<std::string> Children();
    // Removes every row of the child, in one transaction, and leaves none of
    // their content in the file's free space or its journal.
    bool DeleteChild(const std::string& child);
    // Whether a write transaction can start now (making the file if needed).
    bool Writable();

    // The last failure for the parent, in Japanese; "" after a success.
    const std::string& Problem() const { return problem_; }
    // The same for the terminal: the file and SQLite's own words, in English.
    const std::string& ProblemDetail() const { return detail_; }

    const std::filesystem::path& File() const { return file_; }

    // The schema version this program writes (PRAGMA user_version).
    static int SchemaVersion();

    // Each child with rows and the time of their latest row, in byte order
    // of the names, read from the index alone; empty when there is no file.
    std::vector<ChildLatest> LatestTimes();

private:
    enum class Need { Read, Write };
    // Opens, checks and migrates the file on first use. False with the
    // problem set when it cannot be used; for reading, true with no
    // connection when the file does not exist yet.
    bool Open(Need need);
    void Close();
    bool Fail(const std::string& japanese, const std::string& what);
    bool FailSql(const std::string& what);
    // Refuses the file for the rest of this object's life: it is not ours to
    // change (not a database, damaged, or from a newer program).
    bool Refuse(const std::string& japanese, const std::string& what);
    bool Exec(const char* sql);
    bool Migrate();
    void EndFailedTransaction();
    std::vector<KirokuRow> Select(const char* count_sql, const char* sql, const std::string* child);

    std::filesystem::path file_;
    Sync sync_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    bool refused_ = false;
    std::string refusal_;
    std::string refusal_detail_;
    std::string problem_;
    std::string detail_;
};

// The drill's Records port over a RecordStore. Never throws; the first
// failure is told once on the stream handed in (the terminal), in Japanese
// and English, and later ones are quiet. Records go on being stored whenever
// the store can take them again.
class StoreRecords final : public Records {
public:
    using Convert = std::function<KirokuRow(const JudgementRecord&)>;
    // The store and the stream must outlive this.
    StoreRecords(RecordStore& store, Convert convert, std::ostream& say);
    void Add(const JudgementRecord& record) override;

private:
    void SayOnce(const std::string& japanese, const std::string& detail);

    RecordStore& store_;
    Convert convert_;
    std::ostream& say_;
    bool said_ = false;
};

}  // namespace pomurako
