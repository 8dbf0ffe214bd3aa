// Figures of the record store on this machine's disk:
//   the time of Add (each a committed transaction) with synchronous FULL and
//   NORMAL, median and 95th percentile;
//   reading one child's rows, every row, and the children, from a file of
//   100,000 records, and the size of that file;
//   deleting a child of 250,000 records while a drill adds one record every
//   50 ms: how long the delete took, the drill's longest Add, how many of
//   its records waited in memory, and how many were lost.
// Usage: store_bench [FOLDER] [ADDS]; the folder (default: the temporary
// folder) should be on the disk the records will live on; ADDS 0 skips
// the timing of Add.

#include "store/record_store.h"

#include <sys/vfs.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <sstream>
#include <thread>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace pomurako;
namespace fs = std::filesystem;
using Steady = std::chrono::steady_clock;

double Ms(Steady::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Everything in a row follows from n and children, so each run writes the same data. Record(5, 3)
// is a "sub" of 1005 and 5 with answer 1000, entered as 1010 and therefore "wrong".
KirokuRow Record(int n, int children)
{
    KirokuRow r;
    char time[40];
    // One a few seconds apart, as a child works.
    const long s = 1'800'000'000L + n * 7L;
    // Each part is cut from s on its own, with months of 30 days and a day that stays within 1 to
    // 28, so the date exists in any month but is not the calendar date of s. For n = 0 the text is
    // 2027-11-02T08:00:00+09:00.
    std::snprintf(time, sizeof time, "2027-%02ld-%02ldT%02ld:%02ld:%02ld+09:00", s / 2'592'000 % 12 + 1,
                  s / 86'400 % 28 + 1, s / 3600 % 24, s / 60 % 60, s % 60);
    r.Time = time;
    // Children take turns, so 100,000 records among four give each exactly 25,000.
    r.Child = "こども" + std::to_string(n % children);
    r.Kind = n % 2 == 0 ? "add" : "sub";
    r.Upper = 1000 + n % 9000;
    r.Lower = n % 1000;
    // Upper is at least 1000 and Lower at most 999, so a subtraction never goes below 1.
    r.Answer = r.Kind == "add" ? r.Upper + r.Lower : r.Upper - r.Lower;
    // Every fifth answer is ten too high, in keeping with the tens column named in its mistake
    // below.
    r.Entered = n % 5 == 0 ? r.Answer + 10 : r.Answer;
    r.Result = n % 5 == 0 ? "wrong" : "right";
    r.MarksRight = n % 7 != 0;
    r.FirstTry = n % 3 != 0;
    r.Seconds = 4.0 + n % 400 / 10.0;
    if (n % 5 == 0) {
        r.Mistake = "carry_forgotten";
        r.Column = "tens";
        r.Note = "十の位で、くり上がりを足し忘れたようです。";
    }
    return r;
}

struct Figures {
    double median, p95, max;
};

// Sorts its own copy and needs at least one value. Of 1000 times it takes those at index 500 and
// 950; of five, index 2 and 4, where p95 is the same as the maximum.
Figures Of(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[ms.size() * 95 / 100], ms.back()};
}

// Ends the whole run with the store's own account of the failure, so no figure is printed from a
// store that did not work.
[[noreturn]] void Fail(RecordStore& store)
{
    std::fprintf(stderr, "store_bench: %s\n", store.ProblemDetail().c_str());
    std::exit(1);
}

void AddTimes(const fs::path& folder, RecordStore::Sync sync, const char* name, int adds)
{
    // Each sync mode writes to a file of its own, so the second run does not start on the rows of
    // the first.
    const fs::path file = folder / (std::string("add-") + name + ".sqlite3");
    RecordStore store(file, sync);
    std::vector<double> ms;
    // The warming rounds have n below zero. Adding 10 keeps the record numbers from 0 upwards, and
    // these ten rows stay in the file though their times are not kept.
    for (int n = -10; n < adds; ++n) {  // the first ten open the file and warm it
        const auto start = Steady::now();
        if (!store.Add(Record(n + 10, 3))) Fail(store);
        if (n >= 0) ms.push_back(Ms(Steady::now() - start));
    }
    const Figures f = Of(ms);
    std::printf("Add, synchronous %-6s  %5d adds: median %.3f ms, p95 %.3f ms, max %.3f ms\n", name, adds, f.median,
                f.p95, f.max);
}

}  // namespace

int main(int argc, char** argv)
{
    const fs::path base = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path();
    const int adds = argc > 2 ? std::atoi(argv[2]) : 1000;
    // mkdtemp writes the folder's real name over the six X in place, so it needs a string it may
    // change, and folder is taken from it only afterwards.
    std::string pattern = (base / "pomurako-store-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("store_bench: mkdtemp");
        return 1;
    }
    const fs::path folder = pattern;
    struct statfs fs_info{};
    statfs(folder.c_str(), &fs_info);
    std::printf("folder %s (filesystem type 0x%lx)\n", folder.c_str(), static_cast<unsigned long>(fs_info.f_type));

    // Besides skipping the timing, this keeps Of from getting an empty list.
    if (adds > 0) {
        AddTimes(folder, RecordStore::Sync::Full, "FULL", adds);
        AddTimes(folder, RecordStore::Sync::Normal, "NORMAL", adds);
    }

    constexpr int kRecords = 100'000;
    constexpr int kChildren = 4;
    const fs::path file = folder / "records.sqlite3";
    {
        // Filled as the program fills it, one transaction per record.
        RecordStore store(file, RecordStore::Sync::Normal);
        const auto start = Steady::now();
        for (int n = 0; n < kRecords; ++n) {
            if (!store.Add(Record(n, kChildren))) Fail(store);
        }
        std::printf("filling %d records (NORMAL): %.1f s\n", kRecords, Ms(Steady::now() - start) / 1000);
    }
    // Read after the block above has closed its store. A megabyte here is a million bytes.
    std::printf("file size for %d records: %.1f MB (%.0f bytes a record)\n", kRecords,
                static_cast<double>(fs::file_size(file)) / 1e6,
                static_cast<double>(fs::file_size(file)) / kRecords);

    // Each round makes a new store and reads twice: the first read on it is cold, the second warm.
    // Cold refers to the store object only; the system may still hold the file in its cache.
    auto time = [&](const char* what, auto&& read) {
        std::vector<double> cold, warm;
        std::size_t got = 0;
        for (int round = 0; round < 5; ++round) {
            RecordStore store(file);
            auto start = Steady::now();
            got = read(store);
            cold.push_back(Ms(Steady::now() - start));
            start = Steady::now();
            read(store);
            warm.push_back(Ms(Steady::now() - start));
            // The readers hand back rows and no status, so a failed read is noticed only by asking
            // the store.
            if (!store.Problem().empty()) Fail(store);
        }
        std::printf("%-34s %6zu rows: %.1f ms with opening the file, %.1f ms open (medians of 5)\n", what, got,
                    Of(cold).median, Of(warm).median);
    };
    time("Rows(one child of 4)", [](RecordStore& s) { return s.Rows("こども1").size(); });
    time("AllRows()", [](RecordStore& s) { return s.AllRows().size(); });
    time("Children()", [](RecordStore& s) { return s.Children().size(); });
    time("LatestTimes() (asked at start)", [](RecordStore& s) { return s.LatestTimes().size(); });
    {
        RecordStore one(folder / "one-child.sqlite3", RecordStore::Sync::Normal);
        for (int n = 0; n < kRecords; ++n) {
            // With one child, n % 1 is always 0, so all rows belong to こども0.
            if (!one.Add(Record(n, 1))) Fail(one);
        }
    }
    // Puts the one-child file in place of the four-child one. The lambda time opens whatever is at
    // that path, so the next call reads the new rows; the store that wrote them is closed by then.
    fs::rename(folder / "one-child.sqlite3", file);
    time("Rows(the only child)", [](RecordStore& s) { return s.Rows("こども0").size(); });

    {
        const fs::path big = folder / "big.sqlite3";
        constexpr int kBig = 250'000;
        {
            RecordStore store(big, RecordStore::Sync::Normal);
            std::vector<KirokuRow> rows;
            for (int n = 0; n < kBig; ++n) rows.push_back(Record(n, 1));
            // Hands over all rows in one call, unlike the record by record filling above.
            if (!store.Add(rows)) Fail(store);
        }
        // Written by the parent thread and read by the drill's loop, hence atomic.
        std::atomic<bool> deleting = true;
        // A plain double is enough: the parent writes it before clearing the flag, and it is read
        // only after join().
        double delete_ms = 0;
        std::thread parent([&] {
            // The parent thread opens its own store on the same file, so the delete and the
            // drill's adds meet at the file and not in a shared object.
            RecordStore store(big);
            const auto start = Steady::now();
            if (!store.DeleteChild("こども0")) Fail(store);
            delete_ms = Ms(Steady::now() - start);
            deleting = false;
        });
        RecordStore drill(big);
        std::ostringstream said;
        int added = 0;
        std::size_t held_most = 0;
        double longest = 0;
        {
            // Turns a judgement into a row. Seconds carries the running number of the record, and
            // the child's name is replaced so that the delete of こども0 leaves these rows alone and
            // they can be counted at the end.
            StoreRecords records(drill, [](const JudgementRecord& j) {
                KirokuRow r = Record(static_cast<int>(j.Seconds), 1);
                r.Child = "ドリル";
                return r;
            }, said);
            while (deleting) {
                JudgementRecord j;
                j.Seconds = ++added;
                const auto start = Steady::now();
                records.Add(j);
                // Only Add is timed; the pause between records is outside.
                longest = std::max(longest, Ms(Steady::now() - start));
                // Held() is asked after each Add, and the highest answer is kept.
                held_most = std::max(held_most, records.Held());
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            parent.join();
        }
        // Counted once the parent has been joined and records has gone out of scope. What was
        // added but is not found here is reported as lost: 40 added and 40 found gives 0.
        const auto kept = drill.Rows("ドリル").size();
        std::printf("DeleteChild of %d records: %.0f ms; meanwhile %d records added, longest Add %.1f ms, "
                    "%zu held at most, %d lost\n",
                    kBig, delete_ms, added, longest, held_most, added - static_cast<int>(kept));
    }

    // By now the stores opened above are out of scope, and the folder goes with all the files made
    // in it.
    fs::remove_all(folder);
    return 0;
}
