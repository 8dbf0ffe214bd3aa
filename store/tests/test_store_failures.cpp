// A store that is killed, cannot be made, cannot be written, fills the disk
// or is locked by another copy of the program: what was committed stays,
// the file stays sound, and the drill is told once and goes on.
#include "store/export.h"
#include "store/kiroku_source.h"
#include "store/record_store.h"
#include "store_fixtures.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace pomurako {
namespace {

using testing::Db;
using testing::IntegrityCheck;
using testing::ReadBytes;
using testing::SampleRow;
using testing::TempDir;
using testing::WriteBytes;

// The drill's record carries its number in Seconds; the converter the
// tests hand in makes the sample row of that number.
JudgementRecord Judgement(int n, const std::string& child)
{
    JudgementRecord j;
    j.Child = child;
    j.Seconds = n;
    return j;
}
KirokuRow FromJudgement(const JudgementRecord& j) { return SampleRow(static_cast<int>(j.Seconds), j.Child); }

std::vector<KirokuRow> Samples(int from, int to, const std::string& child)
{
    std::vector<KirokuRow> rows;
    for (int n = from; n <= to; ++n) rows.push_back(SampleRow(n, child));
    return rows;
}

int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// Runs body in a child process; the child's exit status, or -signal.
int InChild(const std::function<int()>& body)
{
    std::cout.flush();
    const pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

bool WriteAll(int fd, const std::string& s) { return write(fd, s.data(), s.size()) == static_cast<ssize_t>(s.size()); }

std::string ReadAll(int fd)
{
    std::string out;
    char buf[4096];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0) out.append(buf, static_cast<std::size_t>(n));
    return out;
}

TEST(StoreFailures, KilledWriterLosesNoCommittedRecord)
{
    TempDir dir;
    const auto file = dir / "records.sqlite3";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    int committed_in_all = 0;
    for (int round = 0; round < 5; ++round) {
        const std::string child = "round " + std::to_string(round);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        std::cout.flush();
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            RecordStore store(file);
            for (std::int32_t n = 1;; ++n) {
                if (!store.Add(SampleRow(n, child))) _exit(3);
                // Said only once Add has returned: each count is committed.
                if (write(fds[1], &n, sizeof n) != sizeof n) _exit(4);
            }
        }
        close(fds[1]);
        std::int32_t first = 0;
        ASSERT_EQ(read(fds[0], &first, sizeof first), static_cast<ssize_t>(sizeof first));
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 30000));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;
        const std::string reported = ReadAll(fds[0]);
        close(fds[0]);
        std::int32_t last = first;
        if (reported.size() >= sizeof last) {
            std::memcpy(&last, reported.data() + (reported.size() / sizeof last - 1) * sizeof last, sizeof last);
        }

        RecordStore store(file);
        const auto rows = store.Rows(child);
        // Every reported record, and at most the one being added when killed.
        ASSERT_GE(rows.size(), static_cast<std::size_t>(last)) << store.ProblemDetail();
        ASSERT_LE(rows.size(), static_cast<std::size_t>(last) + 1);
        EXPECT_EQ(rows, Samples(1, static_cast<int>(rows.size()), child));
        EXPECT_EQ(IntegrityCheck(file), "ok");
        committed_in_all += last;
    }
    std::cout << "committed before the kills: " << committed_in_all << " records in 5 rounds\n";
}

TEST(StoreFailures, AFolderThatCannotBeMadeIsToldOnceAndTheDrillGoesOn)
{
    TempDir dir;
    // A regular file where the folder should be: not even root can make it.
    const auto blocker = dir / "share";
    WriteBytes(blocker, "not a folder");
    const auto file = blocker / "pomurako" / "records.sqlite3";
    RecordStore store(file);
    EXPECT_FALSE(store.Writable());
    EXPECT_NE(store.Problem(), "");
    EXPECT_NE(store.ProblemDetail().find("share"), std::string::npos) << store.ProblemDetail();

    std::ostringstream said;
    StoreRecords records(store, FromJudgement, said);
    for (int n = 1; n <= 3; ++n) records.Add(Judgement(n, "たろう"));
    EXPECT_EQ(Lines(said.str()), 1) << said.str();
    EXPECT_NE(said.str().find("ぽむらこ: "), std::string::npos) << said.str();
    EXPECT_NE(said.str().find("pomurako: cannot save records ("), std::string::npos) << said.str();
    EXPECT_EQ(ReadBytes(blocker), "not a folder");

    // The way is clear again: the records kept meanwhile are stored with the
    // next ones, in order, and nothing more is said.
    std::filesystem::remove(blocker);
    records.Add(Judgement(4, "たろう"));
    records.Add(Judgement(5, "たろう"));
    EXPECT_EQ(store.Rows("たろう"), Samples(1, 5, "たろう")) << store.ProblemDetail();
    EXPECT_EQ(Lines(said.str()), 1);
}

TEST(StoreFailures, AReadOnlyFileIsNotChangedAndIsToldOnce)
{
    TempDir dir;
    const auto folder = dir / "pomurako";
    const auto file = folder / "records.sqlite3";
    {
        RecordStore store(file);
        for (int n = 1; n <= 3; ++n) ASSERT_TRUE(store.Add(SampleRow(n)));
    }
    const std::string before = ReadBytes(file);
    namespace fs = std::filesystem;
    fs::permissions(dir.path(), fs::perms(0755));
    fs::permissions(folder, fs::perms(0555));
    fs::permissions(file, fs::perms(0444));

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // Root writes whatever the permissions say: the child becomes nobody.
    const int status = InChild([&] {
        close(fds[0]);
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 77;
        RecordStore store(file);
        std::ostringstream said;
        StoreRecords records(store, FromJudgement, said);
        const bool writable = store.Writable();
        const bool added = store.Add(SampleRow(4));
        const std::string problem = store.Problem();
        for (int n = 5; n <= 7; ++n) records.Add(Judgement(n, "たろう"));
        std::ostringstream report;
        report << writable << added << (problem.empty() ? 0 : 1) << Lines(said.str()) << "\n" << said.str();
        return WriteAll(fds[1], report.str()) ? 0 : 4;
    });
    close(fds[1]);
    const std::string report = ReadAll(fds[0]);
    close(fds[0]);
    fs::permissions(folder, fs::perms(0700));
    fs::permissions(file, fs::perms(0600));
    if (status == 77) GTEST_SKIP() << "running as root, and the child could not become the user nobody";
    ASSERT_EQ(status, 0);
    // Not writable, not added, a problem given, one line said.
    EXPECT_EQ(report.substr(0, 4), "0011") << report;
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_EQ(RecordStore(file).Rows("たろう"), Samples(1, 3, "たろう"));
    EXPECT_EQ(IntegrityCheck(file), "ok");
}

TEST(StoreFailures, AFullDiskKeepsEarlierRecordsAndTheStoreRecovers)
{
    TempDir dir;
    const auto file = dir / "records.sqlite3";
    {
        RecordStore store(file);
        for (int n = 1; n <= 5; ++n) ASSERT_TRUE(store.Add(SampleRow(n, "before")));
    }
    const auto size = std::filesystem::file_size(file);

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // The child's files may not grow past a little more than the store is
    // now, as on a full disk; the rest of the test process is unaffected.
    const int status = InChild([&] {
        close(fds[0]);
        signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit small = old;
        small.rlim_cur = static_cast<rlim_t>(size) + 40 * 1024;
        if (setrlimit(RLIMIT_FSIZE, &small) != 0) return 5;

        RecordStore store(file);
        std::ostringstream said;
        StoreRecords records(store, FromJudgement, said);
        std::ostringstream report;
        std::string problem;
        for (int n = 1; n <= 200; ++n) {
            records.Add(Judgement(n, "full"));
            if (store.Problem().empty()) {
                report << n << " ";
            } else if (problem.empty()) {
                problem = store.Problem() + " / " + store.ProblemDetail();
            }
        }
        report << "\n";
        if (setrlimit(RLIMIT_FSIZE, &old) != 0) return 6;
        for (int n = 1; n <= 3; ++n) records.Add(Judgement(n, "after"));
        report << Lines(said.str()) << "\n" << problem << "\n" << said.str();
        return WriteAll(fds[1], report.str()) ? 0 : 4;
    });
    close(fds[1]);
    const std::string report = ReadAll(fds[0]);
    close(fds[0]);
    ASSERT_EQ(status, 0) << report;
    std::cout << report;

    std::istringstream in(report);
    std::string stored_line;
    int lines_said = 0;
    std::getline(in, stored_line);
    in >> lines_said;
    std::vector<KirokuRow> stored;
    std::istringstream numbers(stored_line);
    for (int n; numbers >> n;) stored.push_back(SampleRow(n, "full"));
    ASSERT_FALSE(stored.empty()) << "the limit left no room for a single record";
    ASSERT_LT(stored.size(), 200u) << "the disk never filled";

    // The records that met the full disk were kept and written once it had room.
    RecordStore store(file);
    EXPECT_EQ(store.Rows("before"), Samples(1, 5, "before")) << store.ProblemDetail();
    EXPECT_EQ(store.Rows("full"), Samples(1, 200, "full"));
    EXPECT_EQ(store.Rows("after"), Samples(1, 3, "after"));
    EXPECT_EQ(lines_said, 1);
    EXPECT_EQ(IntegrityCheck(file), "ok");
}

TEST(StoreFailures, ALockedStoreGivesUpSoonAndTheDrillKeepsItsRecords)
{
    TempDir dir;
    const auto file = dir / "records.sqlite3";
    RecordStore store(file);
    for (int n = 1; n <= 3; ++n) ASSERT_TRUE(store.Add(SampleRow(n)));

    Db other(file);  // another copy of the program, in the middle of a write
    ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE"), SQLITE_OK) << other.last_error();

    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(store.Add(SampleRow(4)));
    const auto waited = std::chrono::steady_clock::now() - start;
    std::cout << "Add on a locked store gave up after "
              << std::chrono::duration_cast<std::chrono::milliseconds>(waited).count() << " ms\n";
    EXPECT_NE(store.Problem(), "");
    EXPECT_FALSE(store.Writable());
    EXPECT_EQ(store.Rows("たろう"), Samples(1, 3, "たろう")) << "reading goes on under a writer";

    // A store opened for the first time while the other holds the lock.
    RecordStore second(file);
    std::ostringstream said;
    StoreRecords records(second, FromJudgement, said);
    for (int n = 5; n <= 7; ++n) records.Add(Judgement(n, "たろう"));
    EXPECT_EQ(Lines(said.str()), 1) << said.str();

    ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
    records.Add(Judgement(8, "たろう"));
    EXPECT_TRUE(store.Writable());
    EXPECT_TRUE(store.Add(SampleRow(9)));
    // The drill's records made under the lock come first, in their order.
    std::vector<KirokuRow> expected = Samples(1, 3, "たろう");
    for (int n = 5; n <= 8; ++n) expected.push_back(SampleRow(n));
    expected.push_back(SampleRow(9));
    EXPECT_EQ(store.Rows("たろう"), expected);
    EXPECT_EQ(Lines(said.str()), 1);
    EXPECT_EQ(IntegrityCheck(file), "ok");
}

// Another program holding the write lock, in a process of its own, from
// when this returns until `hold` has passed.
class LockHolder {
public:
    LockHolder(const std::filesystem::path& file, std::chrono::milliseconds hold)
    {
        int fds[2];
        if (pipe(fds) != 0) std::abort();
        std::cout.flush();
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            Db db(file);
            const char ok = db.Exec("BEGIN EXCLUSIVE") == SQLITE_OK ? 'y' : 'n';
            if (write(fds[1], &ok, 1) != 1) _exit(4);
            std::this_thread::sleep_for(hold);
            _exit(db.Exec("COMMIT") == SQLITE_OK ? 0 : 3);
        }
        close(fds[1]);
        char ok = 'n';
        locked_ = read(fds[0], &ok, 1) == 1 && ok == 'y';
        close(fds[0]);
    }
    ~LockHolder() { Wait(); }
    bool locked() const { return locked_; }
    int Wait()
    {
        if (pid_ > 0) {
            waitpid(pid_, &status_, 0);
            pid_ = 0;
        }
        return status_;
    }

private:
    pid_t pid_ = 0;
    int status_ = 0;
    bool locked_ = false;
};

TEST(StoreFailures, ALockOfSecondsLosesNoRecordAndKeepsTheirOrder)
{
    TempDir dir;
    const auto file = dir / "records.sqlite3";
    RecordStore store(file);
    std::ostringstream said;
    StoreRecords records(store, FromJudgement, said);
    records.Add(Judgement(1, "たろう"));

    using Clock = std::chrono::steady_clock;
    LockHolder other(file, std::chrono::seconds(3));
    ASSERT_TRUE(other.locked());
    // A record every 100 ms, as a quick child, through the lock and after it.
    const auto start = Clock::now();
    int n = 1;
    std::size_t held_most = 0;
    Clock::duration longest{};
    while (Clock::now() - start < std::chrono::milliseconds(4000)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const auto before = Clock::now();
        records.Add(Judgement(++n, "たろう"));
        longest = std::max(longest, Clock::now() - before);
        held_most = std::max(held_most, records.Held());
    }
    EXPECT_EQ(other.Wait(), 0);
    const auto rows = store.Rows("たろう");
    std::cout << n << " records, " << held_most << " held at most under a 3 s lock, "
              << (n - static_cast<int>(rows.size())) << " lost; the longest Add took "
              << std::chrono::duration_cast<std::chrono::milliseconds>(longest).count() << " ms\n";
    EXPECT_GT(held_most, 0u) << "the lock never held a record back";
    EXPECT_EQ(records.Held(), 0u);
    EXPECT_EQ(rows, Samples(1, n, "たろう"));
    EXPECT_EQ(Lines(said.str()), 1) << said.str();
}

TEST(StoreFailures, RecordsHeldAtTheEndWaitOutTheLock)
{
    TempDir dir;
    const auto file = dir / "records.sqlite3";
    RecordStore store(file);
    ASSERT_TRUE(store.Add(SampleRow(1)));
    LockHolder other(file, std::chrono::milliseconds(1500));
    ASSERT_TRUE(other.locked());
    {
        std::ostringstream said;
        StoreRecords records(store, FromJudgement, said);
        for (int n = 2; n <= 4; ++n) records.Add(Judgement(n, "たろう"));
        EXPECT_EQ(records.Held(), 3u);
    }  // the window closes while the other still holds the lock
    EXPECT_EQ(other.Wait(), 0);
    EXPECT_EQ(RecordStore(file).Rows("たろう"), Samples(1, 4, "たろう"));
}

TEST(StoreFailures, ALargeDeleteLetsTheDrillWriteAndLeavesNoTrace)
{
    TempDir dir;
    const auto file = dir / "records.sqlite3";
    const std::string gone = "けすこ-7f3a";
    {
        RecordStore store(file);
        std::vector<KirokuRow> many;
        for (int n = 0; n < 150'000; ++n) many.push_back(SampleRow(n, gone));
        ASSERT_TRUE(store.Add(many)) << store.ProblemDetail();
    }
    std::atomic<bool> deleting = true;
    std::atomic<bool> deleted = false;
    std::chrono::steady_clock::duration took{};
    std::thread parent([&] {
        RecordStore store(file);
        const auto start = std::chrono::steady_clock::now();
        deleted = store.DeleteChild(gone);
        took = std::chrono::steady_clock::now() - start;
        deleting = false;
    });
    // The drill writes meanwhile through its own connection.
    RecordStore store(file);
    std::ostringstream said;
    int n = 0, met_busy = 0;
    {
        StoreRecords records(store, FromJudgement, said);
        while (deleting || n < 5) {
            records.Add(Judgement(++n, "たろう"));
            if (records.Held() > 0) ++met_busy;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        parent.join();
    }
    std::cout << "deleting 150,000 rows took "
              << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms; " << n
              << " records added meanwhile, " << met_busy << " of them held back by the lock\n";
    EXPECT_TRUE(deleted);
    EXPECT_EQ(store.Rows("たろう"), Samples(1, n, "たろう"));
    EXPECT_TRUE(store.Rows(gone).empty());
    store.DeleteChild("nobody");  // empties the journal once no delete is under way
    std::string bytes = ReadBytes(file);
    for (const char* suffix : {"-wal", "-shm"}) {
        auto more = file;
        more += suffix;
        bytes += ReadBytes(more);
    }
    EXPECT_EQ(bytes.find(gone), std::string::npos) << "the child's name is still in the file or its journal";
    EXPECT_EQ(IntegrityCheck(file), "ok");
}

// The file deleted or replaced under an open store: the next records go to
// the file now at that place, and that is said once.
struct MovedCase {
    const char* name;
    void (*move)(const std::filesystem::path& file, const std::filesystem::path& other);
    bool keeps_other;  // the rows of the file moved in stay
    bool moved_away;   // the store's file now lives at the other place
};

class FileMoved : public ::testing::TestWithParam<MovedCase> {};

TEST_P(FileMoved, TheNextRecordsGoToANewFileAndThatIsSaidOnce)
{
    TempDir dir;
    const auto file = dir / "pomurako" / "records.sqlite3";
    const auto other = dir / "other.sqlite3";
    ASSERT_TRUE(RecordStore(other).Add(SampleRow(1, "はな")));

    RecordStore store(file);
    std::ostringstream said;
    StoreRecords records(store, FromJudgement, said);
    for (int n = 1; n <= 3; ++n) records.Add(Judgement(n, "たろう"));
    ASSERT_EQ(store.Rows("たろう"), Samples(1, 3, "たろう"));

    GetParam().move(file, other);
    for (int n = 4; n <= 6; ++n) records.Add(Judgement(n, "たろう"));
    EXPECT_EQ(Lines(said.str()), 1) << said.str();
    EXPECT_NE(said.str().find("deleted or replaced"), std::string::npos) << said.str();
    EXPECT_NE(said.str().find("入れかえられました"), std::string::npos) << said.str();

    RecordStore again(file);
    EXPECT_EQ(again.Rows("たろう"), Samples(4, 6, "たろう")) << again.ProblemDetail();
    EXPECT_EQ(again.Rows("はな").size(), GetParam().keeps_other ? 1u : 0u);
    EXPECT_EQ(store.Rows("たろう"), Samples(4, 6, "たろう")) << "the view of the open store sees it too";
    EXPECT_EQ(IntegrityCheck(file), "ok");
    if (GetParam().moved_away) {
        // What it held before the move went with it, journal and all.
        EXPECT_EQ(RecordStore(other).Rows("たろう"), Samples(1, 3, "たろう"));
        EXPECT_EQ(IntegrityCheck(other), "ok");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, FileMoved,
    ::testing::Values(
        MovedCase{"the file deleted",
                  [](const std::filesystem::path& file, const std::filesystem::path&) {
                      std::filesystem::remove(file);
                  },
                  false, false},
        MovedCase{"the folder deleted",
                  [](const std::filesystem::path& file, const std::filesystem::path&) {
                      std::filesystem::remove_all(file.parent_path());
                  },
                  false, false},
        MovedCase{"another store renamed over it",
                  [](const std::filesystem::path& file, const std::filesystem::path& other) {
                      std::filesystem::rename(other, file);
                  },
                  true, false},
        MovedCase{"the file moved away",
                  [](const std::filesystem::path& file, const std::filesystem::path& other) {
                      std::filesystem::rename(file, other);
                  },
                  false, true}),
    [](const auto& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// A store on a medium no one can write to: read with an immutable
// connection, since WAL cannot make its shared-memory file there. Root
// writes through any permissions, so the reader runs as the user nobody;
// the test is skipped where it cannot become nobody.
TEST(StoreFailures, AReadOnlyMediumIsStillReadAndExported)
{
    TempDir dir;
    const auto folder = dir / "pomurako";
    const auto file = folder / "records.sqlite3";
    {
        RecordStore store(file);
        for (int n = 1; n <= 3; ++n) ASSERT_TRUE(store.Add(SampleRow(n)));
    }
    ASSERT_FALSE(std::filesystem::exists(folder / "records.sqlite3-wal")) << "closed without its checkpoint";
    const std::string before = ReadBytes(file);
    namespace fs = std::filesystem;
    fs::permissions(dir.path(), fs::perms(0755));
    fs::permissions(folder, fs::perms(0555));
    fs::permissions(file, fs::perms(0444));

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const int status = InChild([&] {
        close(fds[0]);
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 77;
        if (access(folder.c_str(), W_OK) == 0) return 78;
        RecordStore store(file);
        std::ostringstream report;
        const auto rows = store.Rows("たろう");
        report << (rows == Samples(1, 3, "たろう")) << (store.Children() == std::vector<std::string>{"たろう"});
        StoreKirokuSource source(store);
        report << !source.Problem().empty() << (source.Rows("たろう").size() == 3);
        std::ostringstream out, err;
        report << (ExportCsv(store, "-", out, err) == 0) << Lines(out.str()) << !store.Add(SampleRow(4));
        report << "\n" << source.Problem() << "\n" << err.str();
        return WriteAll(fds[1], report.str()) ? 0 : 4;
    });
    close(fds[1]);
    const std::string report = ReadAll(fds[0]);
    close(fds[0]);
    fs::permissions(folder, fs::perms(0700));
    fs::permissions(file, fs::perms(0600));
    if (status == 77) GTEST_SKIP() << "running as root, and the child could not become the user nobody";
    if (status == 78) GTEST_SKIP() << "the folder is still writable for this user";
    ASSERT_EQ(status, 0) << report;
    // The rows and the children read, the view told it cannot write but
    // shown the rows, the export of a header and 3 rows, no write.
    EXPECT_EQ(report.substr(0, 7), "1111141") << report;
    std::cout << report.substr(8);
    EXPECT_EQ(ReadBytes(file), before);
}

TEST(StoreRecords, NeverThrowsWhenTheConverterDoes)
{
    TempDir dir;
    RecordStore store(dir / "records.sqlite3");
    std::ostringstream said;
    StoreRecords records(store, [](const JudgementRecord&) -> KirokuRow { throw std::runtime_error("bad row"); },
                         said);
    EXPECT_NO_THROW(records.Add(Judgement(1, "たろう")));
    EXPECT_NO_THROW(records.Add(Judgement(2, "たろう")));
    EXPECT_EQ(Lines(said.str()), 1);
    EXPECT_NE(said.str().find("bad row"), std::string::npos) << said.str();
}

}  // namespace
}  // namespace pomurako
