// A source of records kept in memory, rows made up for a number of days
// before today, and dialogs answered by the test.
#pragma once

#include "behaviour/kiroku_source.h"
#include "kiroku/dialogs.h"

#include <QPrinter>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace pomurako::testing {

class FakeSource final : public KirokuSource {
public:
    // Names come in the order of their first row, each once. There is no list of children apart
    // from the rows, so a child whose rows are gone is gone too.
    std::vector<std::string> Children() override
    {
        ++childrenCalls;
        std::vector<std::string> names;
        for (const KirokuRow& r : rows)
            if (std::find(names.begin(), names.end(), r.Child) == names.end()) names.push_back(r.Child);
        return names;
    }
    // Hands out copies in stored order, so a caller that changes them leaves the source as it was.
    std::vector<KirokuRow> Rows(const std::string& child) override
    {
        ++rowsCalls;
        std::vector<KirokuRow> mine;
        for (const KirokuRow& r : rows)
            if (r.Child == child) mine.push_back(r);
        return mine;
    }
    bool DeleteChild(const std::string& child) override
    {
        // Noted before failDelete is looked at, so a test can see the attempt even when it fails.
        // A failed delete leaves the rows alone.
        deleted.push_back(child);
        if (failDelete) return false;
        std::erase_if(rows, [&](const KirokuRow& r) { return r.Child == child; });
        return true;
    }
    std::vector<KirokuRow> AllRows() override { return rows; }
    std::string Problem() override { return problem; }

    // Nothing here sorts, so a test that fills this has to keep the order itself.
    std::vector<KirokuRow> rows;  // time order
    std::string problem;
    bool failDelete = false;
    std::vector<std::string> deleted;
    int childrenCalls = 0;
    int rowsCalls = 0;
};

// A wrong answer of each kind, as a child would leave it.
struct SampleMistake {
    // Takes the same "add" or "sub" as KirokuRow's Kind.
    const char* kind;
    // answer is the right result and entered the child's: 143 - 28 is 115, and the first sample
    // enters 125.
    int upper, lower, answer, entered;
    const char *code, *column, *note;
};
inline const SampleMistake kSampleMistakes[] = {
    {"sub", 143, 28, 115, 125, "borrow-no-decrement", "tens", "十のくらいからかりたのに、十のくらいを1へらしていません。"},
    {"add", 38, 47, 85, 75, "carry-dropped", "tens", "一のくらいからのくり上がりの1をたしていません。"},
    {"sub", 52, 17, 35, 45, "smaller-from-larger", "ones", "一のくらいで、7から2をひいています。"},
    {"add", 256, 131, 387, 386, "fact-slip", "ones", "一のくらいの 6+1 をまちがえています。"},
    {"sub", 1300, 522, 778, 878, "borrow-across-zero", "hundreds", "0をまたぐくり下がりで、百のくらいをまちがえています。"},
};

// count rows over the days up to today, the children taking turns; about
// one problem in four is first answered wrong and then put right.
inline std::vector<KirokuRow> SampleRows(int count, const std::string& today, const std::vector<std::string>& children,
                                         int days = 400)
{
    using namespace std::chrono;
    int y = 0;
    unsigned m = 0, d = 0;
    // today must be in the form 2026-12-17. The fields stay 0 where it cannot be read, which gives
    // no valid date.
    std::sscanf(today.c_str(), "%d-%u-%u", &y, &m, &d);
    const sys_days last{year{y} / month{m} / day{d}};
    std::vector<KirokuRow> rows;
    rows.reserve(static_cast<std::size_t>(count));
    // i counts problems, not rows: a problem answered wrong adds two rows, so the loop watches the
    // number of rows instead.
    for (int i = 0; static_cast<int>(rows.size()) < count; ++i) {
        // Spreads the rows evenly: 200 rows over 30 days are 12960 seconds apart, so row 10 is at
        // 129600, which is day 1 and 43200 seconds. As the row number stays below count, the last
        // date is never after today.
        const long long at = static_cast<long long>(rows.size()) * days * 86400LL / count;  // seconds from the start
        const sys_days date = last - std::chrono::days{days - 1} + std::chrono::days{at / 86400};
        const year_month_day ymd{date};
        // Squeezes the day into a third, starting at 8:00: 43200 / 3 is four hours, so 12:00, and
        // the latest possible time is 15:59:59. Rows therefore stay in time order.
        const long long second = 8 * 3600 + (at % 86400) / 3;
        char time[40];
        std::snprintf(time, sizeof time, "%04d-%02u-%02uT%02lld:%02lld:%02lld+09:00", static_cast<int>(ymd.year()),
                      static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), second / 3600,
                      second / 60 % 60, second % 60);
        KirokuRow r;
        r.Time = time;
        r.Child = children[static_cast<std::size_t>(i) % children.size()];
        r.Kind = i % 2 ? "add" : "sub";
        r.Upper = 100 + i % 800;
        // At most 89, while Upper is at least 100, so a subtraction never goes below zero.
        r.Lower = 10 + i % 80;
        r.Answer = r.Kind == "add" ? r.Upper + r.Lower : r.Upper - r.Lower;
        r.Entered = r.Answer;
        r.Result = "right";
        r.MarksRight = true;
        r.FirstTry = true;
        r.Seconds = 10 + i % 40;
        if (i % 4 == 1) {
            // Mixes the samples in a fixed order, so each run gives the same rows: problems 1, 5,
            // 9, 13 and 17 take samples 0, 2, 3, 0 and 1.
            const SampleMistake& s = kSampleMistakes[static_cast<std::size_t>(i / 4 * 7 % 11 % 5)];
            r.Kind = s.kind;
            r.Upper = s.upper;
            r.Lower = s.lower;
            r.Answer = s.answer;
            r.Entered = s.entered;
            r.Result = "wrong";
            r.Mistake = s.code;
            r.Column = s.column;
            r.Note = s.note;
            rows.push_back(r);
            // The second try is a copy, so it keeps the child, the numbers and even the time of
            // the first. Only what a right answer changes is set again.
            KirokuRow fixed = r;
            fixed.Entered = s.answer;
            fixed.Result = "right";
            fixed.FirstTry = false;
            fixed.Seconds = r.Seconds + 20;
            fixed.Mistake.clear();
            fixed.Column.clear();
            fixed.Note.clear();
            // When the wrong answer was the last row asked for, its second try is dropped, so that
            // exactly count rows come back.
            if (static_cast<int>(rows.size()) < count) rows.push_back(fixed);
            continue;
        }
        rows.push_back(r);
    }
    return rows;
}

// Answers as the test says, and keeps what it was asked.
class AnsweringDialogs final : public kiroku::Dialogs {
public:
    bool Confirm(QWidget*, const QString& question) override
    {
        questions.append(question);
        return yes;
    }
    QString SaveFile(QWidget*, const QString&, const QString& suggested, const QString&) override
    {
        suggestions.append(suggested);
        return savePath;
    }
    bool ChoosePrinter(QWidget*, QPrinter& printer) override
    {
        // An empty path plays the user who cancels. Otherwise the printer is turned to a PDF file,
        // so no real one is needed.
        if (printPath.isEmpty()) return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printPath);
        return true;
    }

    QStringList OpenFiles(QWidget*, const QString&, const QString&) override { return openPaths; }

    // By default questions are answered no and the paths are empty, so a test has to ask for what
    // it wants to happen.
    bool yes = false;
    QStringList openPaths;
    QString savePath;
    QString printPath;
    QStringList questions;
    QStringList suggestions;
};

}  // namespace pomurako::testing
