// The diagnosis against an oracle of its own: the published procedural
// bugs written again here, digit by digit on the numbers, independently of
// the engine's procedures. For each bug, over problems drawn by the engine
// in every kind, range and mode, the bug's answer (with the squares left
// blank, and with the marks the bug leaves) goes through Diagnose: named,
// an honest tie (another code one of whose bugs writes the same answer with
// such marks), or missed. Then random wrong answers: how many get a bug's
// name, and whether each of those is an answer some bug writes.
//
//   diagnosis_bench [problems per setting, default 20000] [random answers, default 100000]
#include "engine/diagnosis.h"
#include "engine/engine.h"
#include "engine/worked_solution.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using pomurako::Arithmetic;
using pomurako::Attempt;
using pomurako::EMPTY_DIGIT;
using pomurako::PlaceRow;
using pomurako::Strike;

// Digits little-endian: d[0] the ones. Four places, so the marks over
// places 1..3 are d[1..3]'s squares (tens, hundreds, thousands).
using Digits = std::array<int, 4>;

// Little-endian digits with a 0 in each unused place, so 52 becomes {2, 5, 0, 0}. Anything above
// the thousands is dropped, so callers keep their values at 9999 or below.
Digits Split(int v) { return {v % 10, v / 10 % 10, v / 100 % 10, v / 1000 % 10}; }
int Join(const Digits& d) { return d[0] + 10 * d[1] + 100 * d[2] + 1000 * d[3]; }
// The number of places v is written with; 0 still takes one place, so loops over Width(v) run at
// least once.
int Width(int v) { return v >= 1000 ? 4 : v >= 100 ? 3 : v >= 10 ? 2 : 1; }

// What a bug leaves: the answer and, over the tens, hundreds and thousands,
// the digit in the mark square (-1 none) and the strike.
struct Paper {
    int answer = 0;
    // -1 is kept apart from 0 because a borrow can bring a 1 down to a written 0.
    std::array<int, 4> mark{-1, -1, -1, -1};  // [1..3]
    std::array<bool, 4> struck{};             // [1..3]
};

using Bug = std::function<std::optional<Paper>(int a, int b)>;

// One wrong procedure. An empty result from run means the procedure can't be carried out on this
// problem or its answer doesn't fit four places; main then leaves the bug out for that problem.
struct OracleBug {
    std::string_view name;
    std::string_view code;  // the code the diagnosis should give
    bool subtraction;
    Bug run;
};

// Column subtraction with a borrow rule: borrow(top, i) takes from the
// digits left of column i and says whether it could.
std::optional<Paper> Subtract(int a, int b, const std::function<bool(Digits&, int)>& borrow,
                              const std::function<std::optional<int>(const Digits&, const Digits&, int)>& column = {})
{
    // top is a working copy that the borrows change as the columns go leftwards; original stays as
    // it was, so the marks can be found at the end by comparing the two.
    Digits top = Split(a);
    const Digits bottom = Split(b);
    const Digits original = top;
    Digits out{};
    // Only the places of a are worked, so b must be no wider than a. Places of out beyond them
    // stay 0.
    for (int i = 0; i < Width(a); ++i) {
        if (column) {
            // The column rule sees top after the borrows made so far, not the digits of a. An
            // empty result from it means the ordinary subtraction applies to this column.
            if (const auto own = column(top, bottom, i)) {
                out[static_cast<std::size_t>(i)] = *own;
                continue;
            }
        }
        int t = top[static_cast<std::size_t>(i)];
        const int u = bottom[static_cast<std::size_t>(i)];
        if (t < u) {
            // A borrow that finds nothing to take gives up the whole problem. Whatever it already
            // changed in top is thrown away with it.
            if (!borrow(top, i)) return std::nullopt;
            // The ten goes to the local t only. top[i] keeps its own digit, so the column that
            // receives a borrow gets no mark from it.
            t += 10;
        }
        out[static_cast<std::size_t>(i)] = t - u;
    }
    Paper p;
    p.answer = Join(out);
    for (int i = 1; i <= 3; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // A mark is simply a digit that ended up different from the one in a. In 402 - 137 worked
        // rightly, top ends as 3 9 2, so the hundreds carry a struck 4 with 3 above and the tens a
        // struck 0 with 9 above.
        if (top[k] != original[k]) {
            p.mark[k] = top[k];
            p.struck[k] = true;
        }
    }
    return p;
}

// The correct borrow, shared by the bugs whose fault lies elsewhere and by the right working in
// main. For 3002 - 5 it passes two zeros, makes the thousands 2 and both zeros 9, and the answer
// is 2997.
bool RightBorrow(Digits& top, int i)
{
    int j = i + 1;
    while (j < 4 && top[static_cast<std::size_t>(j)] == 0) ++j;
    // Nothing has been changed yet at this point, so a failed borrow leaves top as it was.
    if (j >= 4) return false;
    --top[static_cast<std::size_t>(j)];
    for (int z = i + 1; z < j; ++z) top[static_cast<std::size_t>(z)] = 9;
    return true;
}

// Columns with their own sums, the carries of `carry` (the sum of the
// column) written over the next place.
Paper WithCarries(const std::array<int, 4>& written, int answer)
{
    Paper p;
    p.answer = answer;
    // A carry of 0 counts as nothing written and keeps the -1. The strikes stay false, since
    // carrying crosses out no digit.
    for (int i = 1; i <= 3; ++i)
        if (written[static_cast<std::size_t>(i)] > 0) p.mark[static_cast<std::size_t>(i)] = written[static_cast<std::size_t>(i)];
    return p;
}

// Several procedures can share one code: three give borrow-across-zero, two zero-column-is-zero,
// two carry-dropped, and operation-swapped has one for each operation. main keeps its tallies by
// position in this list and looks up "added instead" by its name, so that name must stay in step
// with the lookup.
std::vector<OracleBug> Bugs()
{
    std::vector<OracleBug> bugs;
    // Subtraction.
    bugs.push_back({"smaller-from-larger", "smaller-from-larger", true, [](int a, int b) -> std::optional<Paper> {
                        const Digits t = Split(a), u = Split(b);
                        Digits out{};
                        for (std::size_t i = 0; i < 4; ++i) out[i] = std::abs(t[i] - u[i]);
                        return Paper{Join(out), {-1, -1, -1, -1}, {}};
                    }});
    // The borrow reports success without touching top, so the ten comes from nowhere and no mark
    // is left: 53 - 17 gives 13 - 7 = 6 and 5 - 1 = 4, so 46. On 52 - 17 this bug and
    // smaller-from-larger both write 45, which is the kind of tie main has to allow for.
    bugs.push_back({"borrow-no-decrement", "borrow-no-decrement", true,
                    [](int a, int b) { return Subtract(a, b, [](Digits&, int) { return true; }); }});
    // 402 - 137 turns the 0 into 9 but leaves the 4 alone, giving 365 instead of 265.
    bugs.push_back({"borrow across 0: zeros made 9, next kept", "borrow-across-zero", true, [](int a, int b) {
                        return Subtract(a, b, [](Digits& top, int i) {
                            int j = i + 1;
                            // With a nonzero neighbour this is the correct borrow, so the bug
                            // shows only where a borrow meets a 0.
                            if (j < 4 && top[static_cast<std::size_t>(j)] > 0) {
                                --top[static_cast<std::size_t>(j)];
                                return true;
                            }
                            for (; j < 4 && top[static_cast<std::size_t>(j)] == 0; ++j) top[static_cast<std::size_t>(j)] = 9;
                            // Running off the thousands means no digit was there to borrow from,
                            // and Subtract then gives up the problem.
                            return j < 4;
                        });
                    }});
    // The 4 of 402 - 137 pays for the ones and the 0 stays 0, so the tens must borrow again: 12 -
    // 7 = 5, 10 - 3 = 7, 2 - 1 = 1, giving 175.
    bugs.push_back({"borrow across 0: zeros skipped", "borrow-across-zero", true, [](int a, int b) {
                        return Subtract(a, b, [](Digits& top, int i) {
                            int j = i + 1;
                            while (j < 4 && top[static_cast<std::size_t>(j)] == 0) ++j;
                            // Because skipped zeros stay 0, a later column can find the left side
                            // used up. In 102 - 37 the ones take the only hundred and the tens
                            // then find nothing, so the bug has no answer there.
                            if (j >= 4) return false;
                            --top[static_cast<std::size_t>(j)];
                            return true;
                        });
                    }});
    // Only the neighbouring place is ever touched. With a single 0 the result equals that of the
    // first variant (402 - 137 gives 365), but with two they part: 3002 - 5 gives 3097 here and
    // 3997 there, as the second 0 stays 0.
    bugs.push_back({"borrow from 0 (first 0 made 9, stop)", "borrow-across-zero", true, [](int a, int b) {
                        return Subtract(a, b, [a](Digits& top, int i) {
                            const auto j = static_cast<std::size_t>(i + 1);
                            // The place borrowed from must be one that a really has; otherwise the
                            // empty place left of a would be taken for a 0 and made 9.
                            if (j >= 4 || a < static_cast<int>(j == 1 ? 10 : j == 2 ? 100 : 1000)) return false;
                            if (top[j] == 0) top[j] = 9;
                            else --top[j];
                            return true;
                        });
                    }});
    // A 0 next door is left as it is and the ten is taken all the same. In 402 - 137 the ones give
    // 5, the tens then borrow properly from the 4, and the answer is 275 with a mark over the
    // hundreds only.
    bugs.push_back({"stops borrow at 0", "stops-borrow-at-zero", true, [](int a, int b) {
                        return Subtract(a, b, [a](Digits& top, int i) {
                            const auto j = static_cast<std::size_t>(i + 1);
                            if (j >= 4 || a < static_cast<int>(j == 1 ? 10 : j == 2 ? 100 : 1000)) return false;
                            if (top[j] > 0) --top[j];
                            return true;
                        });
                    }});
    // 40 - 17 gives 7 in the ones with no borrow, so 37. A digit brought down to 0 by an earlier
    // borrow counts too: in 113 - 57 the tens become 0 - 5 and 5 is written, giving 156.
    bugs.push_back({"0 - N = N", "zero-minus-digit-is-digit", true, [](int a, int b) {
                        return Subtract(a, b, RightBorrow, [](const Digits& t, const Digits& u, int i) -> std::optional<int> {
                            const auto k = static_cast<std::size_t>(i);
                            if (t[k] == 0 && u[k] > 0) return u[k];
                            return std::nullopt;
                        });
                    }});
    // 47 - 20 gives 0 in the ones and so 20.
    bugs.push_back({"N - 0 = 0", "zero-column-is-zero", true, [](int a, int b) {
                        return Subtract(a, b, RightBorrow, [b](const Digits& t, const Digits& u, int i) -> std::optional<int> {
                            const auto k = static_cast<std::size_t>(i);
                            // The zeros must be written ones. Places left of b are empty, not 0,
                            // so 147 - 20 gives 120 and keeps its hundreds digit.
                            if (i < Width(b) && u[k] == 0 && t[k] > 0) return 0;
                            return std::nullopt;
                        });
                    }});
    // 40 - 17 gives 0 in the ones and, with no borrow made, 3 in the tens: 30.
    bugs.push_back({"0 - N = 0", "zero-column-is-zero", true, [](int a, int b) {
                        return Subtract(a, b, RightBorrow, [](const Digits& t, const Digits& u, int i) -> std::optional<int> {
                            const auto k = static_cast<std::size_t>(i);
                            if (t[k] == 0 && u[k] > 0) return 0;
                            return std::nullopt;
                        });
                    }});
    // The sum is taken whole and the loop serves only to find the carries, each stored at the
    // place it is written over. For 58 and 27 the paper holds 85 with a 1 over the tens.
    bugs.push_back({"added instead", "operation-swapped", true, [](int a, int b) -> std::optional<Paper> {
                        if (a + b > 9999) return std::nullopt;
                        const Digits t = Split(a), u = Split(b);
                        std::array<int, 4> carried{};
                        int carry = 0;
                        for (std::size_t i = 0; i < 3; ++i) {
                            carry = (t[i] + u[i] + carry) / 10;
                            carried[i + 1] = carry;
                        }
                        return WithCarries(carried, a + b);
                    }});
    // Addition.
    bugs.push_back({"carry written, not added", "carry-dropped", false, [](int a, int b) -> std::optional<Paper> {
                        const Digits t = Split(a), u = Split(b);
                        const int top = std::max(Width(a), Width(b)) - 1;
                        std::array<int, 4> carried{};
                        int answer = 0;
                        for (int i = 0; i <= top; ++i) {
                            const int s = t[static_cast<std::size_t>(i)] + u[static_cast<std::size_t>(i)];
                            const int scale = i == 0 ? 1 : i == 1 ? 10 : i == 2 ? 100 : 1000;
                            // The leftmost column is written whole, not cut to its last digit: 95
                            // + 48 gives 13 there and so 133, where "every carry dropped" gives
                            // 33.
                            answer += (i == top ? s : s % 10) * scale;
                            if (s >= 10 && i < 3) carried[static_cast<std::size_t>(i + 1)] = 1;
                        }
                        if (answer > 9999) return std::nullopt;
                        return WithCarries(carried, answer);
                    }});
    // Every column is cut to its last digit, the leftmost included, so 95 + 48 gives 33. Nothing
    // is written over the columns.
    bugs.push_back({"every carry dropped", "carry-dropped", false, [](int a, int b) -> std::optional<Paper> {
                        const Digits t = Split(a), u = Split(b);
                        Digits out{};
                        for (std::size_t i = 0; i < 4; ++i) out[i] = (t[i] + u[i]) % 10;
                        return Paper{Join(out), {-1, -1, -1, -1}, {}};
                    }});
    // The column sums are set side by side as text, from the left: 58 + 27 gives 7 and 15, so 715.
    // More than four digits wouldn't fit the answer squares.
    bugs.push_back({"whole column sum", "whole-column-sum", false, [](int a, int b) -> std::optional<Paper> {
                        const Digits t = Split(a), u = Split(b);
                        std::string text;
                        for (int i = std::max(Width(a), Width(b)) - 1; i >= 0; --i)
                            text += std::to_string(t[static_cast<std::size_t>(i)] + u[static_cast<std::size_t>(i)]);
                        if (text.size() > 4) return std::nullopt;
                        return Paper{std::stoi(text), {-1, -1, -1, -1}, {}};
                    }});
    // The tens of a column sum are written down and its ones carried. In 58 + 27 the 15 writes 1
    // and carries 5, then 5 + 2 + 5 = 12 writes 1 and carries 2, and that last 2 goes in front:
    // 211.
    bugs.push_back({"wrong digit carried", "wrong-digit-carried", false, [](int a, int b) -> std::optional<Paper> {
                        const Digits t = Split(a), u = Split(b);
                        const int width = std::max(Width(a), Width(b));
                        std::array<int, 4> carried{};
                        int answer = 0, carry = 0, scale = 1;
                        for (int i = 0; i < width; ++i, scale *= 10) {
                            const int s = t[static_cast<std::size_t>(i)] + u[static_cast<std::size_t>(i)] + carry;
                            answer += (s >= 10 ? s / 10 : s) * scale;
                            // A sum of exactly 10 carries 0, which WithCarries leaves unmarked.
                            carry = s >= 10 ? s % 10 : 0;
                            if (i < 3) carried[static_cast<std::size_t>(i + 1)] = carry;
                        }
                        // After the loop, scale stands one place left of the last column, so a
                        // remaining carry becomes the leading digit.
                        answer += carry * scale;
                        if (answer > 9999 || (carry > 0 && width == 4)) return std::nullopt;
                        return WithCarries(carried, answer);
                    }});
    // Every column but the ones gets an extra 1 whether or not one is due: 21 + 34 gives 65. Where
    // each of those carries really is due the answer is right, and main passes over the problem.
    bugs.push_back({"carry always added", "carry-always-added", false, [](int a, int b) -> std::optional<Paper> {
                        const Digits t = Split(a), u = Split(b);
                        const int width = std::max(Width(a), Width(b));
                        std::array<int, 4> carried{};
                        int answer = 0, scale = 1, s = 0;
                        for (int i = 0; i < width; ++i, scale *= 10) {
                            s = t[static_cast<std::size_t>(i)] + u[static_cast<std::size_t>(i)] + (i > 0 ? 1 : 0);
                            answer += s % 10 * scale;
                            // No 1 is written past the leftmost column here; that square is filled
                            // below, and only when the last sum really reaches 10.
                            if (i + 1 < width) carried[static_cast<std::size_t>(i + 1)] = 1;
                        }
                        if (s >= 10) {
                            if (width == 4) return std::nullopt;
                            answer += scale;
                            carried[static_cast<std::size_t>(width)] = 1;
                        }
                        return WithCarries(carried, answer);
                    }});
    bugs.push_back({"subtracted instead", "operation-swapped", false,
                    [](int a, int b) -> std::optional<Paper> {
                        // The columns run over the width of a, so a smaller upper number can't be
                        // worked by Subtract.
                        if (a < b) return std::nullopt;
                        return Subtract(a, b, RightBorrow);
                    }});
    return bugs;
}

// Fills the row from the thousands at place 1 to the ones at place 4. v must lie in 0..9999,
// because the thousands are not cut to a single digit.
PlaceRow Shown(int v)
{
    PlaceRow row;
    row[1] = v / 1000;
    row[2] = v / 100 % 10;
    row[3] = v / 10 % 10;
    row[4] = v % 10;
    pomurako::solution::BlankLeadingZeros(row);
    return row;
}

// The way back from a row to its number; a negative entry is an empty square and counts as 0.
int ValueOf(const PlaceRow& row)
{
    int v = 0;
    for (std::int32_t k = 1; k <= 4; ++k) v = v * 10 + (row[k] < 0 ? 0 : row[k]);
    return v;
}

// Builds what the child would hand in. A null marks pointer stands for squares and strikes left
// blank.
Attempt AttemptOf(bool subtraction, int a, int b, int answer, const Paper* marks)
{
    Attempt at;
    at.Operation = subtraction ? Arithmetic::Subtraction : Arithmetic::Addition;
    at.UpperNumber = Shown(a);
    at.LowerNumber = Shown(b);
    at.EnteredAnswer = Shown(answer);
    at.EnteredCorrections.Fill(0);
    at.StrikeMarks.Fill(Strike::None);
    if (marks) {
        // Digits little-endian [1..3] are the tens, hundreds, thousands:
        // places 3, 2, 1 of the rows.
        for (int i = 1; i <= 3; ++i) {
            const auto k = static_cast<std::size_t>(i);
            // No mark and a written 0 both come out as 0 in the squares, so a 1 borrowed down to 0
            // is told apart only by its strike.
            at.EnteredCorrections[4 - i] = marks->mark[k] < 0 ? 0 : marks->mark[k];
            at.StrikeMarks[4 - i] = marks->struck[k] ? Strike::Struck : Strike::None;
        }
    }
    return at;
}

// Whether the child's marks (as a bug left them) leave room for the bug:
// what the diagnosis calls evidence, said again here.
bool MarksFit(const Paper& bug, const Paper* child)
{
    if (!child) return true;
    for (std::size_t k = 1; k <= 3; ++k) {
        if (child->mark[k] >= 1 && child->mark[k] != bug.mark[k]) return false;
        if (child->struck[k] && !bug.struck[k]) return false;
    }
    return true;
}

// The first place from the ones (4) leftwards where two answers differ.
std::int32_t FirstDifference(int x, int y)
{
    for (std::int32_t k = 4; k >= 1; --k, x /= 10, y /= 10)
        if (x % 10 != y % 10) return k;
    return 0;
}

// Each applied case lands in exactly one of named, tie and missed, so the three add up to applied.
// columnRight is counted beside them, whatever the code was.
struct Tally {
    long applied = 0, named = 0, tie = 0, missed = 0, columnRight = 0;
    std::map<std::string, long> missedAs;
    std::map<std::string, long> tieAs;
};

// A bug that never applied shows as 0 instead of dividing by zero.
double Percent(long part, long whole) { return whole == 0 ? 0.0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole); }

}  // namespace

int main(int argc, char** argv)
{
    const long perSetting = argc > 1 ? std::atol(argv[1]) : 20000;
    const long randomAnswers = argc > 2 ? std::atol(argv[2]) : 100000;
    const std::vector<OracleBug> bugs = Bugs();
    std::vector<std::array<Tally, 2>> tallies(bugs.size());  // [0] blank marks, [1] the bug's own marks
    // Both tables start at zero because the vector value-initialises its elements. Here the inner
    // index is the range, then 0 for applied and 1 for named.
    std::vector<std::array<std::array<long, 2>, 5>> byRange(bugs.size());  // blank: applied, named

    pomurako::ClockRandomSource random(20261218u);
    pomurako::ExerciseState s;
    s.ResetForStartup();
    long problems = 0;
    std::vector<std::array<int, 3>> drawn;  // kind, a, b: kept for the random answers
    for (std::int32_t kind = 0; kind <= 1; ++kind)
        for (std::int32_t range = 0; range <= 4; ++range)
            for (std::int32_t mode = 0; mode <= 2; ++mode)
                for (long n = 0; n < perSetting; ++n) {
                    pomurako::NewProblem(s, random, pomurako::KindAt(kind), range, mode);
                    // The operation and the numbers are read back from the state, so the oracle
                    // works on exactly what was posed.
                    const bool subtraction = s.Operation == Arithmetic::Subtraction;
                    const int a = ValueOf(s.UpperNumber), b = ValueOf(s.LowerNumber);
                    const int right = subtraction ? a - b : a + b;
                    ++problems;
                    // A third of the problems is enough for the random answers: at 20000 per
                    // setting that is 6667 from each of the 30 settings, 200010 in all.
                    if (n % 3 == 0) drawn.push_back({subtraction ? 1 : 0, a, b});
                    // All papers are worked before any is judged, because the tie check below
                    // looks at every bug's answer to the same problem. Bugs of the other operation
                    // get an empty entry, which keeps the indices in step with bugs.
                    std::vector<std::optional<Paper>> papers;
                    for (const OracleBug& bug : bugs)
                        papers.push_back(bug.subtraction == subtraction ? bug.run(a, b) : std::nullopt);
                    for (std::size_t i = 0; i < bugs.size(); ++i) {
                        // A bug that happens to give the right answer leaves nothing to diagnose.
                        if (!papers[i] || papers[i]->answer == right) continue;
                        for (int withMarks = 0; withMarks <= 1; ++withMarks) {
                            const Paper* marks = withMarks ? &*papers[i] : nullptr;
                            Tally& t = tallies[i][static_cast<std::size_t>(withMarks)];
                            ++t.applied;
                            const pomurako::Diagnosis d =
                                pomurako::Diagnose(AttemptOf(subtraction, a, b, papers[i]->answer, marks));
                            const std::string code(pomurako::MistakeCode(d.Code));
                            // Checked before the code is looked at, so a tie or a miss can still
                            // have found the right column.
                            if (d.Column == FirstDifference(papers[i]->answer, right)) ++t.columnRight;
                            if (!withMarks) ++byRange[i][static_cast<std::size_t>(range)][0];
                            if (code == bugs[i].code) {
                                if (!withMarks) ++byRange[i][static_cast<std::size_t>(range)][1];
                                ++t.named;
                                continue;
                            }
                            bool honest = false;
                            // The code is already known to differ from the expected one, so bug i
                            // can't excuse itself here. The other bug must apply to this problem,
                            // write the same answer and, when marks were given, agree with them.
                            for (std::size_t j = 0; j < bugs.size(); ++j)
                                honest = honest || (papers[j] && bugs[j].code == code && papers[j]->answer == papers[i]->answer &&
                                                    MarksFit(*papers[j], marks));
                            if (honest) {
                                ++t.tie;
                                ++t.tieAs[code];
                            } else {
                                // This also takes in codes that no bug here carries, such as a
                                // plain slip or unknown.
                                ++t.missed;
                                ++t.missedAs[code];
                            }
                        }
                    }
                }

    std::printf("Diagnosis against its own oracle: %ld problems drawn (%ld per kind, range and mode)\n\n", problems,
                perSetting);
    std::printf("%-40s %-26s %9s | %7s %7s %7s %7s | %7s %7s %7s\n", "bug", "expected code", "applied", "named%",
                "tie%", "missed%", "column%", "named%", "tie%", "missed%");
    std::printf("%-40s %-26s %9s | %31s | %23s\n", "", "", "", "squares left blank", "with the bug's own marks");
    for (std::size_t i = 0; i < bugs.size(); ++i) {
        const Tally& b = tallies[i][0];
        const Tally& m = tallies[i][1];
        // printf needs terminated text, which a string_view doesn't promise, hence the temporary
        // strings; they live until the call is over.
        std::printf("%-40s %-26s %9ld | %7.2f %7.2f %7.2f %7.2f | %7.2f %7.2f %7.2f\n", std::string(bugs[i].name).c_str(),
                    std::string(bugs[i].code).c_str(), b.applied, Percent(b.named, b.applied), Percent(b.tie, b.applied),
                    Percent(b.missed, b.applied), Percent(b.columnRight, b.applied), Percent(m.named, m.applied),
                    Percent(m.tie, m.applied), Percent(m.missed, m.applied));
    }
    std::printf("\nNamed %% by range, squares left blank (applied in brackets):\n");
    std::printf("%-40s %16s %16s %16s %16s %16s\n", "bug", "up to 10", "up to 20", "up to 100", "up to 1000",
                "up to 9999");
    for (std::size_t i = 0; i < bugs.size(); ++i) {
        std::printf("%-40s", std::string(bugs[i].name).c_str());
        for (const auto& [applied, named] : byRange[i]) {
            // A dash tells a bug that never applied in this range from one that applied and was
            // never named.
            if (applied == 0) std::printf(" %16s", "-");
            else std::printf(" %7.2f (%6ld)", Percent(named, applied), applied);
        }
        std::printf("\n");
    }
    std::printf("\nTies by the code given instead (blank / own marks):\n");
    for (std::size_t i = 0; i < bugs.size(); ++i)
        for (int withMarks = 0; withMarks <= 1; ++withMarks)
            for (const auto& [code, count] : tallies[i][static_cast<std::size_t>(withMarks)].tieAs)
                std::printf("  %-40s %-6s %-26s %ld\n", std::string(bugs[i].name).c_str(), withMarks ? "marks" : "blank",
                            code.c_str(), count);
    std::printf("\nMissed answers by the code given instead (blank / own marks):\n");
    for (std::size_t i = 0; i < bugs.size(); ++i)
        for (int withMarks = 0; withMarks <= 1; ++withMarks)
            for (const auto& [code, count] : tallies[i][static_cast<std::size_t>(withMarks)].missedAs)
                std::printf("  %-40s %-6s %-26s %ld\n", std::string(bugs[i].name).c_str(), withMarks ? "marks" : "blank",
                            code.c_str(), count);

    // Random wrong answers on the drawn problems, the squares left blank:
    // uniform up to 9999, uniform near the problem's size, and the right
    // answer with one digit changed.
    pomurako::ClockRandomSource guess(99u);
    std::array<long, 3> tried{}, bugNamed{}, falseNamed{}, slips{}, bugNamedRightMarks{};
    // Gives the marks of a correct solution, to be paired with a wrong answer. An empty result
    // makes the caller leave the squares blank.
    const auto rightPaper = [&bugs](bool subtraction, int a, int b) {
        // The right working: the right borrows, or the right carries (the
        // sum that "added instead" writes for a subtraction).
        if (subtraction) return Subtract(a, b, RightBorrow);
        for (const OracleBug& bug : bugs)
            if (bug.name == "added instead") return bug.run(a, b);
        return std::optional<Paper>{};
    };
    std::map<std::string, long> namedAs, namedAsWithRightMarks;
    for (long n = 0; n < randomAnswers; ++n) {
        const auto& [kind, a, b] = drawn[static_cast<std::size_t>(guess.Uniform(static_cast<std::int32_t>(drawn.size())))];
        const bool subtraction = kind == 1;
        const int rightAnswer = subtraction ? a - b : a + b;
        // The three kinds of answer take turns, so each gets about a third of the draws.
        const auto family = static_cast<std::size_t>(n % 3);
        int answer = 0;
        if (family == 0) {
            answer = guess.Uniform(10000);
        } else if (family == 1) {
            // The floor of 10 keeps some spread for tiny problems: an upper number of 3 still
            // draws from 0 to 20. Large ones can pass 9999 and are dropped below.
            answer = guess.Uniform(2 * std::max(a, 10) + 1);
        } else {
            Digits d = Split(rightAnswer);
            const auto k = static_cast<std::size_t>(guess.Uniform(Width(rightAnswer)));
            // The shift is 1 to 9 modulo 10, so the digit always changes: a 7 with a draw of 4
            // becomes 2. A leading digit may become 0 and shorten the answer.
            d[k] = (d[k] + 1 + guess.Uniform(9)) % 10;
            answer = Join(d);
        }
        // Dropped draws are not replaced, so tried can add up to less than the number asked for,
        // and the percentages are taken over tried.
        if (answer == rightAnswer || answer > 9999) continue;
        ++tried[family];
        const auto right = rightPaper(subtraction, a, b);
        // The same wrong answer is diagnosed twice, here with correct marks and below with none,
        // to show how far the marks hold back a bug's name.
        const std::string withRightMarks(
            pomurako::MistakeCode(pomurako::Diagnose(AttemptOf(subtraction, a, b, answer, right ? &*right : nullptr)).Code));
        if (withRightMarks != "fact-slip" && withRightMarks != "unknown") {
            ++bugNamedRightMarks[family];
            ++namedAsWithRightMarks[withRightMarks];
        }
        const pomurako::Diagnosis d = pomurako::Diagnose(AttemptOf(subtraction, a, b, answer, nullptr));
        const std::string code(pomurako::MistakeCode(d.Code));
        if (code == "fact-slip") ++slips[family];
        // These codes name no wrong procedure, so they don't count as a bug's name. Slips have
        // been counted just above.
        if (code == "fact-slip" || code == "unknown" || code == "marks-missing") continue;
        ++bugNamed[family];
        ++namedAs[code];
        // The name holds if any procedure of that code writes exactly this answer; one is enough,
        // since several share a code.
        bool written = false;
        for (const OracleBug& bug : bugs) {
            if (bug.subtraction != subtraction || bug.code != code) continue;
            const auto paper = bug.run(a, b);
            written = written || (paper && paper->answer == answer);
        }
        if (!written) ++falseNamed[family];
    }
    std::printf("\nRandom wrong answers (%ld drawn), squares left blank:\n", randomAnswers);
    // The order must match the family numbers 0, 1 and 2 used in the loop above.
    const char* families[] = {"uniform 0..9999", "uniform 0..2x upper", "one digit changed"};
    std::printf("  %-22s %9s %10s %10s %12s %22s\n", "answers", "tried", "bug name%", "fact-slip%", "false names",
                "bug name% right marks");
    for (std::size_t f = 0; f < 3; ++f)
        std::printf("  %-22s %9ld %10.3f %10.2f %12ld %22.3f\n", families[f], tried[f], Percent(bugNamed[f], tried[f]),
                    Percent(slips[f], tried[f]), falseNamed[f], Percent(bugNamedRightMarks[f], tried[f]));
    std::printf("  names given:");
    for (const auto& [code, count] : namedAs) std::printf(" %s %ld;", code.c_str(), count);
    std::printf("\n  names given with the right marks:");
    for (const auto& [code, count] : namedAsWithRightMarks) std::printf(" %s %ld;", code.c_str(), count);
    std::printf("\n  (a false name: a bug's code on an answer none of the oracle's bugs of that code writes)\n");
    // The run only reports: misses and false names don't change the exit code.
    return 0;
}
