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
#include <memory>
#include <string>
#include <vector>

struct sqlite3;

namespace pomurako {

class Statement;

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
    // Commits the rows in order, all or none, in one transaction.
    bool Add(const std::vector<KirokuRow>& rows);
    // One child's rows in time order; empty when none or on failure.
    std::vector<KirokuRow> Rows(const std::string& child);
    // Every child's rows, by child and then in time order, for the export.
    std::vector<KirokuRow> AllRows();
    // The children that have rows, in byte order of their names.
    std::vector<std::string> Children();
    // Removes every row of the child and leaves none of their content in the
    // file's free space or its journal. A few thousand rows per transaction,
    // with a pause between, so a drill writing meanwhile gets its turn; a
    // delete cut short leaves some of the child's rows, never a damaged file.
    bool DeleteChild(const std::string& child);
    // Whether a write transaction can start now (making the file if needed).
    bool Writable();

    // How long a write waits for another program's lock before giving up.
    void SetBusyWait(int milliseconds);

    // The last failure for the parent, in Japanese; "" after a success.
    const std::string& Problem() const { return problem_; }
    // The last failure was another program holding the lock: trying again
    // later will likely succeed.
    bool Busy() const { return busy_; }
    // The last call found the file deleted or replaced since it was opened
    // and went on with the file now at that place (a new one when writing).
    bool Restarted() const { return restarted_; }
    // The file is read through a read-only connection because it cannot be
    // opened for writing (a read-only medium); writes try the file again.
    bool ReadOnly() const { return read_only_; }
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
    bool OpenFile(bool create);
    // Refuses a file not ours (schema version or shape) before any write.
    bool CheckFile();
    // Remembers which journal file is this connection's.
    void NoteJournal();
    bool OpenReadOnly();
    // Whether the file at the path is still the one the connection opened.
    bool SameFile() const;
    void Close();
    void Clear();
    bool Fail(const std::string& japanese, const std::string& what);
    bool FailSql(const std::string& what);
    // Refuses the file for the rest of this object's life: it is not ours to
    // change (not a database, damaged, or from a newer program).
    bool Refuse(const std::string& japanese, const std::string& what);
    bool Exec(const char* sql);
    bool Migrate();
    void EndFailedTransaction();
    std::vector<KirokuRow> Select(const char* count_sql, const std::string& sql, const std::string* child);
    bool Insert(const KirokuRow& row);
    bool AddRows(const KirokuRow* rows, std::size_t count);

    std::filesystem::path file_;
    Sync sync_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statement> insert_;
    int busy_milliseconds_;
    // The identity (device, inode) of the file the connection opened.
    unsigned long long device_ = 0;
    unsigned long long inode_ = 0;
    unsigned long long wal_device_ = 0;
    unsigned long long wal_inode_ = 0;
    int last_rc_ = 0;
    bool read_only_ = false;
    bool busy_ = false;
    bool restarted_ = false;
    bool refused_ = false;
    std::string refusal_;
    std::string refusal_detail_;
    std::string problem_;
    std::string detail_;
};

// The drill's Records port over a RecordStore. Never throws; the first
// failure is told once on the stream handed in (the terminal), in Japanese
// and English, and later ones are quiet.
//
// A record the store cannot take (another program holds the lock, the disk
// is full, the folder cannot be made) is kept in memory, in order, and
// written with the next record that can be: the drill's window never waits
// for a lock longer than the store's short busy wait. Closing tries once
// more with a long wait (kFinalWaitMilliseconds). Records still held when
// the program is killed are lost; the ones written never are.
class StoreRecords final : public Records {
public:
    using Convert = std::function<KirokuRow(const JudgementRecord&)>;
    // At most this many records are held; beyond, the oldest are dropped.
    static constexpr std::size_t kMaxHeld = 100'000;
    static constexpr int kFinalWaitMilliseconds = 10'000;

    // The store and the stream must outlive this.
    StoreRecords(RecordStore& store, Convert convert, std::ostream& say);
    ~StoreRecords() override;
    void Add(const JudgementRecord& record) override;
    // Writes the records held, if the store can take them now.
    void Flush();
    std::size_t Held() const { return held_.size(); }

private:
    void SayOnce(const std::string& japanese, const std::string& detail);
    void Say(const std::string& japanese, const std::string& english);

    RecordStore& store_;
    Convert convert_;
    std::ostream& say_;
    std::vector<KirokuRow> held_;
    bool said_ = false;
    bool said_restart_ = false;
};

}  // namespace pomurako
