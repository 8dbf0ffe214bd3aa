/*
 * Reads all records into one CSV string before any output is opened, then sends it to the stream
 * or to a file. The file path goes through WriteWhole and a rename, and failures found on the way
 * end in Refuse, whose result is the exit status.
 */
#include "store/export.h"

#include "behaviour/kiroku.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <unistd.h>

namespace pomurako {

namespace {

int Refuse(std::ostream& err, const std::string& japanese, const std::string& english)
{
    err << "ぽむらこ: " << japanese << "\npomurako: " << english << '\n';
    return 1;
}

// Writes all of text to the file and flushes it to the disk.
bool WriteWhole(const std::filesystem::path& file, const std::string& text, std::string& reason)
{
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) {
        reason = std::strerror(errno);
        return false;
    }
    // Stops at the first step that fails, so errno still belongs to it. The sync comes before the
    // caller's rename, so the target's name is not given to unsynced data.
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0 &&
                         fsync(fileno(f)) == 0;
    if (!written) reason = std::strerror(errno);
    // Closes even after a failed write, but then keeps the earlier reason.
    const bool closed = std::fclose(f) == 0;
    if (written && !closed) reason = std::strerror(errno);
    return written && closed;
}

}  // namespace

int ExportCsv(RecordStore& store, const std::string& target, std::ostream& out, std::ostream& err)
{
    const std::vector<KirokuRow> rows = store.AllRows();
    // An empty result can mean no records or a failed read; only Problem tells them apart.
    if (!store.Problem().empty())
        return Refuse(err, "記録を読めないので、書き出せませんでした。" + store.Problem(),
                      "cannot read the records: " + store.ProblemDetail());
    const std::string csv = Csv(rows);
    if (target == "-") {
        out.write(csv.data(), static_cast<std::streamsize>(csv.size()));
        out.flush();
        if (!out) return Refuse(err, "書き出せませんでした。", "cannot write to standard output");
        return 0;
    }
    const std::filesystem::path file(target);
    std::filesystem::path partial = file;
    // Appends to the name, so "a.csv" becomes "a.csv.part" in the same folder.
    partial += ".part";
    std::string reason;
    if (!WriteWhole(partial, csv, reason)) {
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        return Refuse(err, "「" + target + "」に書き出せませんでした（" + reason + "）。",
                      "cannot write " + target + ": " + reason);
    }
    std::error_code renamed;
    std::filesystem::rename(partial, file, renamed);
    if (renamed) {
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        return Refuse(err, "「" + target + "」に書き出せませんでした（" + renamed.message() + "）。",
                      "cannot write " + target + ": " + renamed.message());
    }
    return 0;
}

}  // namespace pomurako
