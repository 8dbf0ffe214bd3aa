#include "engine/diagnosis.h"

#include "engine/diagnosis_procedures.h"
#include "engine/engine.h"
#include "engine/places.h"
#include "engine/worked_solution.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace pomurako {

namespace diagnosis {

namespace {

using Working = std::array<std::int32_t, 5>;  // indexed like the rows, [0] unused

std::size_t At(std::int32_t k) { return static_cast<std::size_t>(k); }

// How a borrow takes 1 from place k and, through zeros, from the places left of it.
enum class Take : std::uint8_t { Right, ZeroNotPassed, ZeroSkipped };

bool TakeOne(Working& c, std::int32_t k, Take take)
{
    switch (take) {
    case Take::Right:
        for (; k >= 1; --k) {
            if (c[At(k)] > 0) {
                --c[At(k)];
                return true;
            }
            c[At(k)] = 9;
        }
        return false;
    case Take::ZeroNotPassed:
        if (c[At(k)] > 0) {
            --c[At(k)];
            return true;
        }
        for (; k >= 1 && c[At(k)] == 0; --k) c[At(k)] = 9;
        return k >= 1;
    case Take::ZeroSkipped:
        for (; k >= 1 && c[At(k)] == 0; --k) {}
        if (k < 1) return false;
        --c[At(k)];
        return true;
    }
    return false;
}

std::optional<PlaceRow> Subtract(const PlaceRow& u, const PlaceRow& l, Take take, bool zeroMinusDigit)
{
    Working c{0, u[1], u[2], u[3], u[4]};
    PlaceRow a;
    for (std::int32_t k = 4; k >= 1; --k) {
        if (zeroMinusDigit && c[At(k)] == 0 && l[k] > 0) {
            a[k] = l[k];
            continue;
        }
        const std::int32_t d = c[At(k)] - l[k];
        if (d >= 0) {
            a[k] = d;
            continue;
        }
        if (k == 1 || !TakeOne(c, k - 1, take)) return std::nullopt;
        a[k] = d + 10;
    }
    return a;
}

}  // namespace

Mistake NameOf(Procedure p)
{
    switch (p) {
    case Procedure::SmallerFromLarger: return Mistake::SmallerFromLarger;
    case Procedure::BorrowNoDecrement: return Mistake::BorrowNoDecrement;
    case Procedure::ZeroNotPassed:
    case Procedure::ZeroSkipped: return Mistake::BorrowAcrossZero;
    case Procedure::ZeroMinusDigit: return Mistake::ZeroMinusDigit;
    case Procedure::CarryDropped: return Mistake::CarryDropped;
    }
    return Mistake::Unknown;
}

bool ForSubtraction(Procedure p) { return p != Procedure::CarryDropped; }

std::optional<PlaceRow> RunProcedure(Procedure p, const PlaceRow& upper, const PlaceRow& lower)
{
    PlaceRow a;
    switch (p) {
    case Procedure::SmallerFromLarger:
        for (std::int32_t k = 1; k <= 4; ++k) a[k] = std::abs(upper[k] - lower[k]);
        return a;
    case Procedure::BorrowNoDecrement:
        for (std::int32_t k = 1; k <= 4; ++k) {
            const std::int32_t d = upper[k] - lower[k];
            a[k] = d < 0 ? d + 10 : d;
        }
        return a;
    case Procedure::ZeroNotPassed: return Subtract(upper, lower, Take::ZeroNotPassed, false);
    case Procedure::ZeroSkipped: return Subtract(upper, lower, Take::ZeroSkipped, false);
    case Procedure::ZeroMinusDigit: return Subtract(upper, lower, Take::Right, true);
    case Procedure::CarryDropped:
        for (std::int32_t k = 1; k <= 4; ++k) a[k] = (upper[k] + lower[k]) % 10;
        return a;
    }
    return std::nullopt;
}

PlaceRow PlainDigitsOf(const PlaceRow& row)
{
    PlaceRow plain;
    for (std::int32_t k = 1; k <= 4; ++k) plain[k] = row[k] < 0 ? 0 : row[k];
    return plain;
}

}  // namespace diagnosis

namespace {

using diagnosis::Procedure;

// The problem worked out as the drill poses it, with the child's entries.
struct Worked {
    ExerciseState state;
    PlaceRow plainAnswer;  // before the leading zeros were blanked
};

Worked WorkOut(const Attempt& attempt)
{
    Worked w;
    ExerciseState& s = w.state;
    s.ResetForNewProblem();
    s.Operation = attempt.Operation;
    s.UpperNumber = diagnosis::PlainDigitsOf(attempt.UpperNumber);
    s.LowerNumber = diagnosis::PlainDigitsOf(attempt.LowerNumber);
    solution::WorkOutColumns(s);
    w.plainAnswer = s.AnswerDigits;
    solution::BlankLeadingZeros(s.UpperNumber);
    solution::BlankLeadingZeros(s.LowerNumber);
    solution::BlankLeadingZeros(s.AnswerDigits);
    solution::BlankWorkingMarks(s);
    s.EnteredAnswer = attempt.EnteredAnswer;
    s.EnteredCorrections = attempt.EnteredCorrections;
    s.StrikeMarks = attempt.StrikeMarks;
    return w;
}

// Whether the entered answer is what plain digits show, read square by
// square as the judging reads it.
bool Writes(const PlaceRow& plain, const PlaceRow& entered)
{
    PlaceRow shown = plain;
    solution::BlankLeadingZeros(shown);
    for (std::int32_t k = 1; k <= 4; ++k)
        if (!SquarePasses(shown[k], entered[k])) return false;
    return true;
}

// The first place from the ones where two plain rows differ; 0 if none.
std::int32_t FirstDifference(const PlaceRow& a, const PlaceRow& b)
{
    for (std::int32_t k = 4; k >= 1; --k)
        if (a[k] != b[k]) return k;
    return 0;
}

struct Named {
    Procedure procedure;
    std::int32_t column;
};

// The first procedure of the precedence list that writes the child's answer.
std::optional<Named> NamedProcedure(const Attempt& attempt, const PlaceRow& rightPlain)
{
    const PlaceRow u = diagnosis::PlainDigitsOf(attempt.UpperNumber);
    const PlaceRow l = diagnosis::PlainDigitsOf(attempt.LowerNumber);
    const bool subtraction = attempt.Operation == Arithmetic::Subtraction;
    for (const Procedure p : diagnosis::kProcedures) {
        if (diagnosis::ForSubtraction(p) != subtraction) continue;
        const auto written = diagnosis::RunProcedure(p, u, l);
        if (!written || !Writes(*written, attempt.EnteredAnswer)) continue;
        const std::int32_t column = FirstDifference(*written, rightPlain);
        if (column != 0) return Named{p, column};
    }
    return std::nullopt;
}

bool AnswerBlank(const PlaceRow& entered)
{
    for (std::int32_t k = 1; k <= 4; ++k)
        if (!IsBlank(entered[k])) return false;
    return true;
}

bool IsDigit(std::int32_t v) { return v >= 0 && v <= 9; }

}  // namespace

// Precedence, first that applies:
//   Unanswered (no answer square filled);
//   None, then MarksMissing (the answer right);
//   the named procedures in the order of diagnosis::kProcedures
//     (BorrowNoDecrement, SmallerFromLarger, BorrowAcrossZero, ZeroMinusDigit;
//     CarryDropped for an addition);
//   FactSlip (one written digit off, whatever the marks: many children
//     carry and borrow in their heads);
//   Unknown.
Diagnosis Diagnose(const Attempt& attempt)
{
    if (AnswerBlank(attempt.EnteredAnswer)) return {Mistake::Unanswered, 0};

    const Worked w = WorkOut(attempt);
    const ExerciseState& s = w.state;
    const Verdict v = JudgeEntries(s, attempt.Operation);

    if (v.AnswerRight) {
        if (v.MarksRight) return {Mistake::None, 0};
        for (std::int32_t k = MarkRow::Size(); k >= 1; --k)
            if (!MarkPasses(s, attempt.Operation, k)) return {Mistake::MarksMissing, k};
        return {Mistake::MarksMissing, 0};  // unreachable: the marks failed somewhere
    }

    if (const auto named = NamedProcedure(attempt, w.plainAnswer))
        return {diagnosis::NameOf(named->procedure), named->column};

    std::int32_t wrong = 0;
    std::int32_t firstWrong = 0;
    for (std::int32_t k = 4; k >= 1; --k) {
        if (SquarePasses(s.AnswerDigits[k], s.EnteredAnswer[k])) continue;
        ++wrong;
        if (firstWrong == 0) firstWrong = k;
    }
    const bool slip = wrong == 1 && IsDigit(s.AnswerDigits[firstWrong]) && IsDigit(s.EnteredAnswer[firstWrong]);
    return {slip ? Mistake::FactSlip : Mistake::Unknown, firstWrong};
}

std::string_view MistakeCode(Mistake m)
{
    switch (m) {
    case Mistake::None: return "";
    case Mistake::Unanswered: return "unanswered";
    case Mistake::SmallerFromLarger: return "smaller-from-larger";
    case Mistake::BorrowNoDecrement: return "borrow-no-decrement";
    case Mistake::BorrowAcrossZero: return "borrow-across-zero";
    case Mistake::CarryDropped: return "carry-dropped";
    case Mistake::FactSlip: return "fact-slip";
    case Mistake::MarksMissing: return "marks-missing";
    case Mistake::ZeroMinusDigit: return "zero-minus-digit-is-digit";
    case Mistake::Unknown: return "unknown";
    }
    return "unknown";
}

std::string_view ColumnName(std::int32_t place) { return PlaceCode(place); }

namespace {

std::string Join(std::initializer_list<std::string_view> parts)
{
    std::string line;
    for (const std::string_view p : parts) line += p;
    return line;
}

std::string Digit(std::int32_t d) { return std::to_string(d); }

// What is wrong with the marks over column k, after the answer's verdict.
std::string MarksNote(const Attempt& attempt, std::int32_t k, std::string_view verdict)
{
    const Worked w = WorkOut(attempt);
    const std::int32_t expected = w.state.CorrectionDigits[k];
    const std::int32_t entered = attempt.EnteredCorrections[k];
    const bool subtraction = attempt.Operation == Arithmetic::Subtraction;
    const std::string_view at = PlaceKurai(k);
    if (expected < 0)
        return Join({verdict, at, "の上の小さなマスに、いらない数字が書いてあります。"});
    if (!subtraction) {
        if (entered <= 0) return Join({verdict, at, "の上の小さなマスに、くり上がりの1が書けていません。"});
        return Join({verdict, at, "の上の小さなマスの数字がちがっています（くり上がりは1です）。"});
    }
    if (!SquarePasses(expected, entered)) {
        if (entered <= 0 && expected != 0)
            return Join({verdict, "くり下がりで", at, "の上の小さなマスに書く、のこりの数", Digit(expected),
                         "が書けていません。"});
        return Join({verdict, at, "の上の小さなマスの数字がちがっています", "（くり下がりでのこる数は",
                     Digit(expected), "です）。"});
    }
    return Join({verdict, "くり下がりでかりた", at, "の数字に、ななめの線（／）が引けていません。"});
}

}  // namespace

std::string MistakeNote(const Attempt& attempt, const Diagnosis& d)
{
    const std::int32_t k = d.Column;
    const std::string_view at = PlaceKurai(k);
    const std::string_view right = PlaceKurai(k + 1);  // the column right of k; "" at the ones
    const PlaceRow u = diagnosis::PlainDigitsOf(attempt.UpperNumber);
    const PlaceRow l = diagnosis::PlainDigitsOf(attempt.LowerNumber);
    switch (d.Code) {
    case Mistake::None: return "";
    case Mistake::Unanswered: return "答えのマスに、まだ何も書かれていません。";
    case Mistake::SmallerFromLarger:
        if (k >= 1 && u[k] < l[k])
            return Join({at, "で、上の数字のほうが小さいので、くり下がりをしないで",
                         "下の数字から上の数字を引いています。"});
        return Join({at, "の答えがちがいます。くり下がりをしないで、",
                     "どのくらいも大きい数字から小さい数字を引いています。"});
    case Mistake::BorrowNoDecrement:
        if (k >= 1 && k <= 3) return Join({right, "で", at, "からかりたのに、", at, "を1へらしていません。"});
        break;
    case Mistake::BorrowAcrossZero: {
        const auto notPassed = diagnosis::RunProcedure(Procedure::ZeroNotPassed, u, l);
        if (k >= 1 && k <= 3 && notPassed && Writes(*notPassed, attempt.EnteredAnswer))
            return Join({right, "の0を9にしたのに、", at, "を1へらしていません。"});
        if (k >= 1) return Join({at, "の0をとばして、その左のくらいからかりています。"});
        break;
    }
    case Mistake::ZeroMinusDigit:
        if (k >= 1 && u[k] == 0 && l[k] > 0)
            return Join({at, "で、0から", Digit(l[k]), "を引くのに、くり下がりをしないで答えを", Digit(l[k]),
                         "にしています。"});
        if (k >= 1)
            return Join({at, "の答えがちがいます。上の数字が0のくらいで、",
                         "くり下がりをしないで下の数字をそのまま書いています。"});
        break;
    case Mistake::CarryDropped:
        if (k >= 1 && k <= 3) return Join({at, "で、", right, "からくり上がった1をたしていません。"});
        break;
    case Mistake::FactSlip: {
        if (k < 1) break;
        const Worked w = WorkOut(attempt);
        const Arithmetic kind = attempt.Operation;
        // A slip made without the marks keeps the missing mark in view.
        for (std::int32_t m = MarkRow::Size(); m >= 1; --m)
            if (!MarkPasses(w.state, kind, m))
                return MarksNote(attempt, m, Join({at, "の数字だけがちがっています。また、"}));
        // Praise the carries or borrows only where the problem had some.
        bool carried = false;
        for (std::int32_t m = 1; m <= MarkRow::Size(); ++m) carried = carried || w.state.CorrectionDigits[m] >= 0;
        if (!carried) return Join({at, "の数字だけがちがっています。そのくらいの計算をいっしょにたしかめてください。"});
        return Join({at, "の数字だけがちがっています。",
                     attempt.Operation == Arithmetic::Subtraction ? "くり下がり" : "くり上がり",
                     "はできているので、そのくらいの計算をいっしょにたしかめてください。"});
    }
    case Mistake::MarksMissing:
        if (k >= 1 && k <= 3) return MarksNote(attempt, k, "答えは正しいです。");
        return "答えは正しいです。上の小さなマスの書き方を見なおしてください。";
    case Mistake::Unknown: break;
    }
    if (k >= 1) return Join({at, "から答えがちがっています。1つずつ、いっしょに見なおしてください。"});
    return "答えがちがっています。1つずつ、いっしょに見なおしてください。";
}

}  // namespace pomurako
