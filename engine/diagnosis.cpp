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
enum class Take : std::uint8_t { Right, ZeroNotPassed, ZeroSkipped, StopsAtZero, FirstZeroMadeNine };

// Whether some upper digit at place k or left of it is not 0: there is
// something to borrow from.
bool Lends(const Working& c, std::int32_t k)
{
    for (; k >= 1; --k)
        if (c[At(k)] > 0) return true;
    return false;
}

bool TakeOne(Working& c, std::int32_t k, Take take)
{
    if (!Lends(c, k)) return false;
    if (c[At(k)] > 0) {
        --c[At(k)];
        return true;
    }
    switch (take) {
    case Take::Right:
        for (; c[At(k)] == 0; --k) c[At(k)] = 9;
        --c[At(k)];
        return true;
    case Take::ZeroNotPassed:
        for (; c[At(k)] == 0; --k) c[At(k)] = 9;
        return true;
    case Take::ZeroSkipped:
        for (; c[At(k)] == 0; --k) {}
        --c[At(k)];
        return true;
    case Take::StopsAtZero: return true;
    case Take::FirstZeroMadeNine: c[At(k)] = 9; return true;
    }
    return false;
}

// The columns a subtraction answers by a rule of its own instead of subtracting.
struct ZeroRules {
    bool zeroMinusDigit = false;  // 0 - N = N
    bool zeroMinusN = false;      // 0 - N = 0
    bool nMinusZero = false;      // N - 0 = 0
};

// Whether place k of a row shows a digit (the ones always do).
bool Shown(const PlaceRow& row, std::int32_t k)
{
    for (std::int32_t j = 1; j <= k; ++j)
        if (row[j] != 0) return true;
    return k == 4;
}

std::optional<Trace> Subtract(const PlaceRow& u, const PlaceRow& l, Take take, ZeroRules rules)
{
    Working c{0, u[1], u[2], u[3], u[4]};
    Trace t;
    for (std::int32_t k = 4; k >= 1; --k) {
        const bool zeroOverDigit = c[At(k)] == 0 && l[k] > 0;
        if (rules.zeroMinusDigit && zeroOverDigit) {
            t.answer[k] = l[k];
            continue;
        }
        if ((rules.zeroMinusN && zeroOverDigit) || (rules.nMinusZero && l[k] == 0 && Shown(l, k) && c[At(k)] > 0)) {
            t.answer[k] = 0;
            continue;
        }
        const std::int32_t d = c[At(k)] - l[k];
        if (d >= 0) {
            t.answer[k] = d;
            continue;
        }
        if (k == 1 || !TakeOne(c, k - 1, take)) return std::nullopt;
        t.answer[k] = d + 10;
    }
    for (std::int32_t k = 1; k <= MarkRow::Size(); ++k) {
        const bool changed = c[At(k)] != u[k];
        t.marks[k] = changed ? c[At(k)] : EMPTY_DIGIT;
        t.strikes[k] = changed ? Strike::Struck : Strike::None;
    }
    return t;
}

std::int32_t ValueOf(const PlaceRow& row) { return ((row[1] * 10 + row[2]) * 10 + row[3]) * 10 + row[4]; }

PlaceRow DigitsOf(std::int32_t v)
{
    PlaceRow row;
    for (std::int32_t k = 4; k >= 1; --k, v /= 10) row[k] = v % 10;
    return row;
}

// The leftmost place where either number shows a digit.
std::int32_t TopColumn(const PlaceRow& u, const PlaceRow& l)
{
    for (std::int32_t k = 1; k <= 4; ++k)
        if (u[k] != 0 || l[k] != 0) return k;
    return 4;
}

Trace Blank()
{
    Trace t;
    t.marks.Fill(EMPTY_DIGIT);
    t.strikes.Fill(Strike::None);
    return t;
}

// The right sum, its carries written over the places they go to.
std::optional<Trace> Add(const PlaceRow& u, const PlaceRow& l)
{
    const std::int32_t sum = ValueOf(u) + ValueOf(l);
    if (sum > 9999) return std::nullopt;
    Trace t = Blank();
    t.answer = DigitsOf(sum);
    std::int32_t carry = 0;
    for (std::int32_t k = 4; k >= 2; --k) {
        carry = (u[k] + l[k] + carry) / 10;
        if (carry > 0) t.marks[k - 1] = carry;
    }
    return t;
}

// Each column's own sum, the incoming carry never added: its ones written,
// and a sum of 10 or more carries 1 (written over the next place) that is
// lost, except that the top column's sum is written whole.
std::optional<Trace> CarryNotAdded(const PlaceRow& u, const PlaceRow& l)
{
    Trace t = Blank();
    const std::int32_t top = TopColumn(u, l);
    for (std::int32_t k = 4; k >= top; --k) {
        const std::int32_t s = u[k] + l[k];
        t.answer[k] = s % 10;
        if (s < 10) continue;
        if (k == 1) return std::nullopt;
        t.marks[k - 1] = 1;
        if (k == top) t.answer[k - 1] = 1;
    }
    return t;
}

std::optional<Trace> WholeColumnSum(const PlaceRow& u, const PlaceRow& l)
{
    std::int32_t v = 0;
    for (std::int32_t k = TopColumn(u, l); k <= 4; ++k) {
        const std::int32_t s = u[k] + l[k];
        v = v * (s >= 10 ? 100 : 10) + s;
        if (v > 9999) return std::nullopt;
    }
    Trace t = Blank();
    t.answer = DigitsOf(v);
    return t;
}

std::optional<Trace> WrongDigitCarried(const PlaceRow& u, const PlaceRow& l)
{
    Trace t = Blank();
    const std::int32_t top = TopColumn(u, l);
    std::int32_t carry = 0;
    for (std::int32_t k = 4; k >= top; --k) {
        const std::int32_t s = u[k] + l[k] + carry;
        t.answer[k] = s >= 10 ? s / 10 : s;
        carry = s >= 10 ? s % 10 : 0;
        if (carry == 0) continue;
        if (k == 1) return std::nullopt;
        t.marks[k - 1] = carry;
        if (k == top) t.answer[k - 1] = carry;
    }
    return t;
}

std::optional<Trace> CarryAlwaysAdded(const PlaceRow& u, const PlaceRow& l)
{
    Trace t = Blank();
    const std::int32_t top = TopColumn(u, l);
    for (std::int32_t k = 4; k >= top; --k) {
        const std::int32_t s = u[k] + l[k] + (k < 4 ? 1 : 0);
        t.answer[k] = s % 10;
        if (k > top) {
            t.marks[k - 1] = 1;
        } else if (s >= 10) {
            if (k == 1) return std::nullopt;
            t.marks[k - 1] = 1;
            t.answer[k - 1] = 1;
        }
    }
    return t;
}

}  // namespace

Mistake NameOf(Procedure p)
{
    switch (p) {
    case Procedure::StopsAtZero: return Mistake::StopsBorrowAtZero;
    case Procedure::SmallerFromLarger: return Mistake::SmallerFromLarger;
    case Procedure::BorrowNoDecrement: return Mistake::BorrowNoDecrement;
    case Procedure::ZeroNotPassed:
    case Procedure::ZeroSkipped:
    case Procedure::FirstZeroMadeNine: return Mistake::BorrowAcrossZero;
    case Procedure::ZeroMinusDigit: return Mistake::ZeroMinusDigit;
    case Procedure::NMinusZeroIsZero:
    case Procedure::ZeroMinusNIsZero:
    case Procedure::BothZeroRules: return Mistake::ZeroColumnIsZero;
    case Procedure::AddedInstead:
    case Procedure::SubtractedInstead: return Mistake::OperationSwapped;
    case Procedure::CarryNotAdded:
    case Procedure::CarryDropped: return Mistake::CarryDropped;
    case Procedure::WholeColumnSum: return Mistake::WholeColumnSum;
    case Procedure::WrongDigitCarried: return Mistake::WrongDigitCarried;
    case Procedure::CarryAlwaysAdded: return Mistake::CarryAlwaysAdded;
    }
    return Mistake::Unknown;
}

// The subtraction procedures come first in the enumeration.
bool ForSubtraction(Procedure p) { return p <= Procedure::AddedInstead; }

std::optional<Trace> RunTrace(Procedure p, const PlaceRow& u, const PlaceRow& l)
{
    Trace t = Blank();
    switch (p) {
    case Procedure::SmallerFromLarger:
        for (std::int32_t k = 1; k <= 4; ++k) t.answer[k] = std::abs(u[k] - l[k]);
        return t;
    case Procedure::BorrowNoDecrement:
        for (std::int32_t k = 1; k <= 4; ++k) {
            const std::int32_t d = u[k] - l[k];
            t.answer[k] = d < 0 ? d + 10 : d;
        }
        return t;
    case Procedure::StopsAtZero: return Subtract(u, l, Take::StopsAtZero, {});
    case Procedure::ZeroNotPassed: return Subtract(u, l, Take::ZeroNotPassed, {});
    case Procedure::ZeroSkipped: return Subtract(u, l, Take::ZeroSkipped, {});
    case Procedure::FirstZeroMadeNine: return Subtract(u, l, Take::FirstZeroMadeNine, {});
    case Procedure::ZeroMinusDigit: return Subtract(u, l, Take::Right, {.zeroMinusDigit = true});
    case Procedure::NMinusZeroIsZero: return Subtract(u, l, Take::Right, {.nMinusZero = true});
    case Procedure::ZeroMinusNIsZero: return Subtract(u, l, Take::Right, {.zeroMinusN = true});
    case Procedure::BothZeroRules: return Subtract(u, l, Take::Right, {.zeroMinusN = true, .nMinusZero = true});
    case Procedure::AddedInstead: return Add(u, l);
    case Procedure::CarryNotAdded: return CarryNotAdded(u, l);
    case Procedure::CarryDropped:
        for (std::int32_t k = 1; k <= 4; ++k) t.answer[k] = (u[k] + l[k]) % 10;
        return t;
    case Procedure::WholeColumnSum: return WholeColumnSum(u, l);
    case Procedure::WrongDigitCarried: return WrongDigitCarried(u, l);
    case Procedure::CarryAlwaysAdded: return CarryAlwaysAdded(u, l);
    case Procedure::SubtractedInstead:
        if (ValueOf(u) < ValueOf(l)) return std::nullopt;
        return Subtract(u, l, Take::Right, {});
    }
    return std::nullopt;
}

std::optional<PlaceRow> RunProcedure(Procedure p, const PlaceRow& upper, const PlaceRow& lower)
{
    const auto t = RunTrace(p, upper, lower);
    if (!t) return std::nullopt;
    return t->answer;
}

bool Contradicts(const Trace& trace, const MarkRow& entered, const StrikeRow& struck)
{
    for (std::int32_t k = 1; k <= MarkRow::Size(); ++k) {
        if (entered[k] >= 1 && entered[k] != trace.marks[k]) return true;
        if (struck[k] == Strike::Struck && trace.strikes[k] != Strike::Struck) return true;
    }
    return false;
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

// The first procedure of the precedence list that writes the child's answer
// and whose marks the child's do not contradict.
std::optional<Named> NamedProcedure(const Attempt& attempt, const PlaceRow& rightPlain)
{
    const PlaceRow u = diagnosis::PlainDigitsOf(attempt.UpperNumber);
    const PlaceRow l = diagnosis::PlainDigitsOf(attempt.LowerNumber);
    const bool subtraction = attempt.Operation == Arithmetic::Subtraction;
    for (const Procedure p : diagnosis::kProcedures) {
        if (diagnosis::ForSubtraction(p) != subtraction) continue;
        const auto trace = diagnosis::RunTrace(p, u, l);
        if (!trace || !Writes(trace->answer, attempt.EnteredAnswer)) continue;
        if (diagnosis::Contradicts(*trace, attempt.EnteredCorrections, attempt.StrikeMarks)) continue;
        const std::int32_t column = FirstDifference(trace->answer, rightPlain);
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
//   the named procedures in the order of diagnosis::kProcedures, each
//     only where it writes every answer square as the child did and the
//     child's marks do not contradict it (diagnosis::Contradicts: a digit
//     written over a place where the procedure writes another or none, a
//     digit struck that it does not strike; blank squares are no evidence).
//     Subtraction: StopsBorrowAtZero, BorrowNoDecrement, ZeroMinusDigit,
//     SmallerFromLarger, BorrowAcrossZero (the zeros made 9 and the digit
//     past them kept, the zeros skipped, the first zero made 9 and the
//     borrow stopped there), ZeroColumnIsZero (N - 0 = 0, 0 - N = 0, or
//     both), OperationSwapped (added). Addition: CarryDropped (the carry
//     written or not, never added, the top column's sum whole; or every
//     carry lost), WholeColumnSum, WrongDigitCarried, CarryAlwaysAdded,
//     OperationSwapped (subtracted, where the upper number is not the
//     smaller). The list says how ties go and why;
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
    case Mistake::StopsBorrowAtZero: return "stops-borrow-at-zero";
    case Mistake::ZeroColumnIsZero: return "zero-column-is-zero";
    case Mistake::OperationSwapped: return "operation-swapped";
    case Mistake::WholeColumnSum: return "whole-column-sum";
    case Mistake::WrongDigitCarried: return "wrong-digit-carried";
    case Mistake::CarryAlwaysAdded: return "carry-always-added";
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
        if (k >= 1 && k <= 3 && attempt.EnteredCorrections[k] == 1)
            return Join({at, "の上にくり上がりの1を書いたのに、", at, "の計算で1をたしていません。"});
        if (k >= 1 && k <= 3) return Join({at, "で、", right, "からくり上がった1をたしていません。"});
        break;
    case Mistake::StopsBorrowAtZero:
        if (k >= 1 && k <= 3 && u[k] == 0)
            return Join({right, "で", at, "の0からかりるときに、0を9にしないで、かりるのをやめています。"});
        if (k >= 1) return Join({at, "から答えがちがいます。0のくらいからかりるときに、かりるのをやめています。"});
        break;
    case Mistake::ZeroColumnIsZero:
        if (k >= 1 && u[k] == 0 && l[k] > 0)
            return Join({at, "で、0から", Digit(l[k]), "を引くのに、くり下がりをしないで答えを0にしています。"});
        if (k >= 1 && l[k] == 0) return Join({at, "で、0を引いた答えを0にしています。"});
        if (k >= 1) return Join({at, "の答えがちがいます。0のあるくらいの答えを0にしています。"});
        break;
    case Mistake::OperationSwapped:
        if (k >= 1)
            return Join({attempt.Operation == Arithmetic::Subtraction ? "ひき算なのに、たし算をしています（"
                                                                       : "たし算なのに、ひき算をしています（",
                         at, "から答えがちがいます）。"});
        break;
    case Mistake::WholeColumnSum:
        if (k >= 1)
            return Join({at, "から答えがちがいます。くり上がりをしないで、くらいごとのたし算の答えを",
                         "2けたのまま書いています。"});
        break;
    case Mistake::WrongDigitCarried:
        if (k >= 1)
            return Join({at, "から答えがちがいます。たした数が10以上のとき、答えの十のくらいの数字を書いて、",
                         "一のくらいの数字をくり上げています。"});
        break;
    case Mistake::CarryAlwaysAdded:
        if (k >= 1) return Join({at, "で、くり上がりがないのに、1をたしています。"});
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
