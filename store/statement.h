// One prepared SQLite statement, finalized however its owner lets go of it.
// Binds count from 1, columns from 0, as in SQLite's own API.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace pomurako {

class Statement {
public:
    Statement() = default;
    // Prepares sql; Prepared() tells whether that worked, the connection why not.
    Statement(sqlite3* db, std::string_view sql, unsigned flags = 0)
    {
        rc_ = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), flags, &st_, nullptr);
    }
    ~Statement() { sqlite3_finalize(st_); }
    Statement(Statement&& other) noexcept : st_(std::exchange(other.st_, nullptr)), rc_(other.rc_) {}
    Statement& operator=(Statement&& other) noexcept
    {
        std::swap(st_, other.st_);
        std::swap(rc_, other.rc_);
        return *this;
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Prepared() const { return rc_ == SQLITE_OK && st_ != nullptr; }
    // SQLITE_OK, or the error that left no statement.
    int PrepareResult() const { return rc_; }

    // The text is not copied: it must outlive the steps that use it. A NUL
    // inside it is kept, as its length is given, not searched for.
    void BindText(int i, std::string_view text)
    {
        sqlite3_bind_text64(st_, i, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    void BindInt(int i, std::int64_t n) { sqlite3_bind_int64(st_, i, n); }
    void BindReal(int i, double d) { sqlite3_bind_double(st_, i, d); }  // NaN is stored as NULL
    void BindNull(int i) { sqlite3_bind_null(st_, i); }

    // SQLITE_ROW while there are rows, SQLITE_DONE at the end, or the error.
    int Step() { return sqlite3_step(st_); }
    // Ready to run again with the same values bound.
    void Rewind() { sqlite3_reset(st_); }
    // Ready to run again, with no values bound.
    void Reset()
    {
        sqlite3_reset(st_);
        sqlite3_clear_bindings(st_);
    }

    bool Null(int column) const { return sqlite3_column_type(st_, column) == SQLITE_NULL; }
    std::int64_t Int(int column) const { return sqlite3_column_int64(st_, column); }
    double Real(int column) const { return sqlite3_column_double(st_, column); }
    // The bytes as stored, NULs included; "" for NULL.
    std::string Text(int column) const
    {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(st_, column));
        const int n = sqlite3_column_bytes(st_, column);
        return p != nullptr ? std::string(p, static_cast<std::size_t>(n)) : std::string();
    }

private:
    sqlite3_stmt* st_ = nullptr;
    int rc_ = SQLITE_MISUSE;
};

}  // namespace pomurako
