#include "engine/worked_solution.h"

#include <array>

namespace pomurako {

namespace solution {

namespace {

void AddColumns(ExerciseState& s)
{
    const PlaceRow& u = s.UpperNumber;
    const PlaceRow& l = s.LowerNumber;
    PlaceRow& a = s.AnswerDigits;
    MarkRow& m = s.CorrectionDigits;

    std::int32_t sum = u[4] + l[4];
    a[4] = sum % 10;
    m[3] = sum / 10;
    sum = u[3] + l[3] + m[3];
    a[3] = sum % 10;
    m[2] = sum / 10;
    sum = u[2] + l[2] + m[2];
    a[2] = sum % 10;
    m[1] = sum / 10;
    // Sums stay within four places, so no carry leaves the thousands.
    a[1] = u[1] + l[1] + m[1];
}

void SubtractColumns(ExerciseState& s)
{
    const PlaceRow& u = s.UpperNumber;
    const PlaceRow& l = s.LowerNumber;
    PlaceRow& a = s.AnswerDigits;
    MarkRow& m = s.CorrectionDigits;

    // Working copy of the upper digits, indexed like the rows; the marks
    // compare it with the untouched upper row.
    std::array<std::int32_t, 5> c{0, u[1], u[2], u[3], u[4]};
    // Takes 1 from column k, passing through zeros to the left. The upper
    // operand is never the smaller, so the thousands never go negative.
    const auto takeOne = [&c](std::int32_t k) {
        for (; k >= 1; --k) {
            --c[static_cast<std::size_t>(k)];
            if (c[static_cast<std::size_t>(k)] >= 0 || k == 1) return;
            c[static_cast<std::size_t>(k)] += 10;
        }
    };

    std::int32_t d = c[4] - l[4];
    if (d >= 0) {
        a[4] = d;
    } else {
        a[4] = d + 10;
        takeOne(3);
        m[3] = c[3];
        if (c[2] != u[2]) m[2] = c[2];
    }

    d = c[3] - l[3];
    if (d >= 0) {
        a[3] = d;
    } else {
        a[3] = d + 10;
        takeOne(2);
        m[2] = c[2];
        if (c[1] != u[1]) m[1] = c[1];
    }

    d = c[2] - l[2];
    if (d >= 0) {
        a[2] = d;
    } else {
        a[2] = d + 10;
        --c[1];
    }

    if (c[1] != u[1]) m[1] = c[1];
    a[1] = c[1] - l[1];
}

}  // namespace

void WorkOutColumns(ExerciseState& s)
{
    if (s.Operation == Arithmetic::Subtraction)
        SubtractColumns(s);
    else
        AddColumns(s);
}

void BlankLeadingZeros(PlaceRow& row)
{
    for (std::int32_t k = 1; k <= 3 && row[k] == 0; ++k)
        row[k] = EMPTY_DIGIT;
}

void BlankWorkingMarks(ExerciseState& s)
{
    MarkRow& m = s.CorrectionDigits;
    for (std::int32_t k = 1; k <= 3; ++k) {
        const bool noDigits = s.UpperNumber[k] == EMPTY_DIGIT && s.LowerNumber[k] == EMPTY_DIGIT;
        if (m[k] != 0 && !noDigits) return;
        m[k] = EMPTY_DIGIT;
    }
}

}  // namespace solution

void WorkOutSolution(ExerciseState& s)
{
    solution::WorkOutColumns(s);
    solution::BlankLeadingZeros(s.UpperNumber);
    solution::BlankLeadingZeros(s.LowerNumber);
    solution::BlankLeadingZeros(s.AnswerDigits);
    solution::BlankWorkingMarks(s);
    ++s.ProblemCount;
    s.RoundState = ROUND_POSED;
}

}  // namespace pomurako
