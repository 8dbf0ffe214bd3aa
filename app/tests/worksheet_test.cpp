// The real program writes a child's printed sheet with no display at all:
// two A4 pages, read back with poppler's pdftotext, whose words and their
// places give the problems, the answers and the child's name.
#include "store/record_store.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace pomurako {
namespace {

namespace fs = std::filesystem;

struct Word {
    double x0, y0, x1, y1;
    std::string text;
};
using Page = std::vector<Word>;

std::string Read(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int Shell(const std::string& command)
{
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// pdftotext -bbox: each page's words with their boxes, in points.
std::vector<Page> Words(const fs::path& pdf, const fs::path& html)
{
    if (Shell("pdftotext -bbox '" + pdf.string() + "' '" + html.string() + "'") != 0) return {};
    const std::string text = Read(html);
    static const std::regex word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    std::vector<Page> pages;
    std::size_t at = 0;
    while ((at = text.find("<page ", at)) != std::string::npos) {
        const std::size_t end = text.find("</page>", at);
        const std::string body = text.substr(at, end - at);
        Page page;
        for (auto m = std::sregex_iterator(body.begin(), body.end(), word); m != std::sregex_iterator(); ++m)
            page.push_back({std::stod((*m)[1]), std::stod((*m)[2]), std::stod((*m)[3]), std::stod((*m)[4]), (*m)[5]});
        pages.push_back(page);
        at = end;
    }
    return pages;
}

bool IsDigit(const Word& w) { return w.text.size() == 1 && w.text[0] >= '0' && w.text[0] <= '9'; }

struct Problem {
    double top = 0, left = 0;  // the sign's place on the page
    std::string sign;
    int upper = 0, lower = 0;
    std::string answer;  // the digits written below the rule; "" when none
};

// The digits of one row of a problem: on the line whose top is near `top`,
// right of the sign, up to the problem's ones column.
std::string Row(const Page& page, double top, double left, double right, double tolerance)
{
    std::map<double, std::string> digits;
    for (const Word& w : page)
        if (IsDigit(w) && std::abs(w.y0 - top) < tolerance && w.x0 > left && w.x1 <= right + 0.5) digits[w.x0] = w.text;
    std::string row;
    for (const auto& [x, d] : digits) row += d;
    return row;
}

// Each sign with the digits of its problem: the lower number right of it,
// bounded by the next sign on the line; the upper number a line above, the
// answer a line below, in the same columns.
std::vector<Problem> Problems(const Page& page)
{
    std::vector<Problem> problems;
    for (const Word& sign : page) {
        if (sign.text != "−" && sign.text != "+") continue;
        double next = 1e9;
        for (const Word& w : page)
            if ((w.text == "−" || w.text == "+") && std::abs(w.y0 - sign.y0) < 1 && w.x0 > sign.x0) next = std::min(next, w.x0);
        double ones = 0;
        double pitch = 0;
        for (const Word& w : page)
            if (IsDigit(w) && std::abs(w.y0 - sign.y0) < 1 && w.x0 > sign.x0 && w.x0 < next) ones = std::max(ones, w.x1);
        const double height = sign.y1 - sign.y0;
        // The upper row: the nearest line of digits above, ending in the same column.
        for (const Word& w : page)
            if (IsDigit(w) && w.y0 < sign.y0 - height / 2 && std::abs(w.x1 - ones) < 1)
                pitch = pitch == 0 ? sign.y0 - w.y0 : std::min(pitch, sign.y0 - w.y0);
        Problem p;
        p.top = sign.y0;
        p.left = sign.x0;
        p.sign = sign.text;
        p.lower = std::stoi(Row(page, sign.y0, sign.x1, ones, 1));
        p.upper = std::stoi(Row(page, sign.y0 - pitch, sign.x0, ones, 1));
        // The answer stands in its squares a little more than a line below.
        for (const Word& w : page)
            if (IsDigit(w) && w.y0 > sign.y0 + pitch / 2 && w.y0 < sign.y0 + pitch * 1.8 && w.x0 > sign.x0 &&
                w.x1 <= ones + 0.5) {
                p.answer = Row(page, w.y0, sign.x0, ones, 1);
                break;
            }
        problems.push_back(p);
    }
    // In reading order, line by line: pdftotext's own order differs between the pages.
    std::sort(problems.begin(), problems.end(), [](const Problem& a, const Problem& b) {
        if (std::abs(a.top - b.top) >= 1) return a.top < b.top;
        return a.left < b.left;
    });
    return problems;
}

// Whether some column below the top one borrows: there the digit borrowed
// from is not reduced by the child of this kind, and the answer changes.
bool Borrows(int upper, int lower)
{
    for (; upper >= 10; upper /= 10, lower /= 10)
        if (upper % 10 < lower % 10) return true;
    return false;
}

bool Has(const Page& page, const std::string& text)
{
    for (const Word& w : page)
        if (w.text == text) return true;
    return false;
}

KirokuRow Row(const std::string& child, const std::string& kind, int upper, int lower, int entered,
              const std::string& mistake)
{
    KirokuRow r;
    r.Time = "2026-12-16T09:05:31+09:00";
    r.Child = child;
    r.Kind = kind;
    r.Upper = upper;
    r.Lower = lower;
    r.Answer = kind == "sub" ? upper - lower : upper + lower;
    r.Entered = entered;
    r.Result = "wrong";
    r.MarksRight = false;
    r.FirstTry = true;
    r.Seconds = 8;
    r.Mistake = mistake;
    r.Column = "tens";
    return r;
}

class Worksheet : public ::testing::Test {
protected:
    void SetUp() override
    {
        char name[] = "/tmp/pomurako-worksheet-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir = name;
        ASSERT_EQ(Shell("command -v pdftotext >/dev/null && command -v pdfinfo >/dev/null"), 0)
            << "poppler-utils is needed (scripts/setup.sh)";
    }
    void TearDown() override { fs::remove_all(dir); }

    // The program with neither an X nor a Wayland display nor a platform named.
    int Program(const std::string& arguments)
    {
        return Shell("cd '" + dir.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_DATA_HOME='" +
                   (dir / "data").string() + "' '" POMURAKO_PROGRAM "' " + arguments + " >out.txt 2>err.txt");
    }

    fs::path dir;
};

TEST_F(Worksheet, WritesTheChildsWeakKindsAndTheAnswersWithoutADisplay)
{
    {
        RecordStore store(dir / "data" / "pomurako" / "records.sqlite3");
        // はな does not reduce the digit borrowed from; たろう drops carries.
        ASSERT_TRUE(store.Add({Row("はな", "sub", 52, 17, 45, "borrow-no-decrement"),
                               Row("たろう", "add", 58, 47, 95, "carry-dropped"),
                               Row("はな", "sub", 83, 29, 64, "borrow-no-decrement")}));
    }
    ASSERT_EQ(Program("--worksheet sheet.pdf --child はな --count 6"), 0) << Read(dir / "err.txt");
    const std::string info = [&] {
        Shell("pdfinfo '" + (dir / "sheet.pdf").string() + "' >'" + (dir / "info.txt").string() + "'");
        return Read(dir / "info.txt");
    }();
    EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
    EXPECT_NE(info.find("(A4)"), std::string::npos) << info;

    const std::vector<Page> pages = Words(dir / "sheet.pdf", dir / "sheet.html");
    ASSERT_EQ(pages.size(), 2u);
    std::vector<std::vector<Problem>> problems;
    for (const Page& page : pages) {
        EXPECT_TRUE(Has(page, "はな"));
        EXPECT_TRUE(Has(page, "なまえ"));
        EXPECT_TRUE(Has(page, "①") && Has(page, "⑥") && !Has(page, "⑦"));
        problems.push_back(Problems(page));
        ASSERT_EQ(problems.back().size(), 6u);
    }
    for (std::size_t i = 0; i < 6; ++i) {
        const Problem& sheet = problems[0][i];
        const Problem& answers = problems[1][i];
        const std::string what = std::to_string(sheet.upper) + " " + sheet.sign + " " + std::to_string(sheet.lower);
        // はな's kind only: subtractions, each with a borrow (where the
        // mistake shows), the same on both pages.
        EXPECT_EQ(sheet.sign, "−") << what;
        EXPECT_EQ(sheet.answer, "") << what << ": an answer on the child's page";
        EXPECT_EQ(answers.upper, sheet.upper) << what;
        EXPECT_EQ(answers.lower, sheet.lower) << what;
        EXPECT_EQ(answers.answer, std::to_string(sheet.upper - sheet.lower)) << what;
        EXPECT_TRUE(Borrows(sheet.upper, sheet.lower)) << what << ": no borrow, where the mistake would show";
        EXPECT_LE(sheet.upper, 100) << what << ": beyond the records' range";
    }
}

TEST_F(Worksheet, WithoutRecordsTheChosenSettingsAndAFileThatCannotBeWrittenIsTold)
{
    ASSERT_EQ(Program("--worksheet sheet.pdf --kind add --range 1000 --carry none --count 3"), 0)
        << Read(dir / "err.txt");
    const std::vector<Page> pages = Words(dir / "sheet.pdf", dir / "sheet.html");
    ASSERT_EQ(pages.size(), 2u);
    const std::vector<Problem> problems = Problems(pages[1]);
    ASSERT_EQ(problems.size(), 3u);
    for (const Problem& p : problems) {
        EXPECT_EQ(p.sign, "+");
        EXPECT_EQ(p.answer, std::to_string(p.upper + p.lower));
        EXPECT_LT(p.upper + p.lower, 1000);
        EXPECT_LT(p.upper % 10 + p.lower % 10, 10) << "a carry under くりあがりなし";
    }

    EXPECT_EQ(Program("--worksheet missing/sheet.pdf"), 1);
    EXPECT_NE(Read(dir / "err.txt").find("cannot write the worksheet to missing/sheet.pdf"), std::string::npos)
        << Read(dir / "err.txt");
    EXPECT_EQ(Program("--worksheet sheet.pdf --count 13"), 2);
    EXPECT_NE(Read(dir / "err.txt").find("--count: 13 problems do not fit"), std::string::npos);
}

}  // namespace
}  // namespace pomurako
