#include "engine/engine.h"

#include <cstdint>

namespace pomurako {

// An entry of 0 or less (empty, or a written 0) stands for "nothing" where
// nothing is expected.
bool SquarePasses(std::int32_t expected, std::int32_t entered)
{
    return expected < 0 ? entered <= 0 : entered == expected;
}

bool MarkPasses(const ExerciseState& s, std::optional<Arithmetic> kind, std::int32_t k)
{
    const std::int32_t expected = s.CorrectionDigits[k];
    const bool passes = SquarePasses(expected, s.EnteredCorrections[k]);
    if (kind == Arithmetic::Subtraction && expected >= 0) return passes && s.StrikeMarks[k] == Strike::Struck;
    return passes;
}

Verdict JudgeEntries(const ExerciseState& s, std::optional<Arithmetic> kind)
{
    Verdict v{true, true};
    for (std::int32_t k = 1; k <= PlaceRow::Size(); ++k)
        v.AnswerRight = v.AnswerRight && SquarePasses(s.AnswerDigits[k], s.EnteredAnswer[k]);

    // The rule follows the kind selected now, not the kind the problem was
    // posed with; a subtraction also wants each borrowed-from digit struck.
    if (kind) {
        for (std::int32_t k = 1; k <= MarkRow::Size(); ++k)
            v.MarksRight = v.MarksRight && MarkPasses(s, kind, k);
    }
    return v;
}

void RecordVerdict(ExerciseState& s, const Verdict& v)
{
    if (!v.AnswerRight) {
        s.RoundState = ROUND_WRONG;
        return;
    }
    // Only a right answer at the first judgement counts.
    if (s.RoundState == ROUND_POSED) ++s.CorrectCount;
    s.RoundState = ROUND_READY;
}

std::int32_t ScorePercent(const ExerciseState& s)
{
    if (s.ProblemCount <= 0) return 0;
    // Multiply first, in 64 bits so that large counts cannot overflow.
    return static_cast<std::int32_t>(std::int64_t{s.CorrectCount} * 100 / s.ProblemCount);
}

}  // namespace pomurako
