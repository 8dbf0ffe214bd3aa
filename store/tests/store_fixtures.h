// What the store's tests share: a folder of their own, the bytes of a file,
// SQLite opened directly, and rows that differ in every field.
#pragma once

#include "behaviour/kiroku.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

namespace pomurako {

// A failed comparison of rows shows them, not their bytes.
inline void PrintTo(const KirokuRow& r, std::ostream* out)
{
    *out << "{" << r.Time << " " << r.Child << " " << r.Kind << " " << r.Upper << " " << r.Lower << " " << r.Seconds
         << "}";
}

}  // namespace pomurako

namespace pomurako::testing {

class TempDir {
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "pomurako-store-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
    }
    ~TempDir()
    {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

// SQLite opened directly, as a test sees the file.
class Db {
public:
    explicit Db(const std::filesystem::path& file)
    {
        if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) ADD_FAILURE() << "open " << file;
    }
    ~Db() { sqlite3_close(db_); }
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    int Exec(const std::string& sql)
    {
        char* message = nullptr;
        const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message);
        if (message != nullptr) last_error_ = message;
        sqlite3_free(message);
        return rc;
    }
    // The first column of the first row, as text; "" when none.
    std::string One(const std::string& sql)
    {
        sqlite3_stmt* st = nullptr;
        std::string out;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
            const auto* p = sqlite3_column_text(st, 0);
            if (p != nullptr) out = reinterpret_cast<const char*>(p);
        }
        sqlite3_finalize(st);
        return out;
    }
    const std::string& last_error() const { return last_error_; }

private:
    sqlite3* db_ = nullptr;
    std::string last_error_;
};

inline std::string IntegrityCheck(const std::filesystem::path& file)
{
    Db db(file);
    return db.One("PRAGMA integrity_check");
}

// A plain row; n shows in the numbers, the time and the seconds.
inline KirokuRow SampleRow(int n, const std::string& child = "たろう")
{
    KirokuRow r;
    char time[32];
    std::snprintf(time, sizeof time, "2026-12-16T%02d:%02d:%02d+09:00", n / 3600 % 24, n / 60 % 60, n % 60);
    r.Time = time;
    r.Child = child;
    r.Kind = n % 2 == 0 ? "add" : "sub";
    r.Upper = 1000 + n;
    r.Lower = n % 1000;
    r.Answer = r.Kind == "add" ? r.Upper + r.Lower : r.Upper - r.Lower;
    r.Entered = r.Answer;
    r.Result = "right";
    r.MarksRight = true;
    r.FirstTry = true;
    r.Seconds = n + 0.25;
    return r;
}

}  // namespace pomurako::testing
