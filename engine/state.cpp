#include "engine/engine.h"

namespace pomurako {

void ExerciseState::ResetForStartup()
{
    HeldTile = NO_TILE;
    Operation = Arithmetic::Addition;
    RoundState = ROUND_READY;
    ProblemCount = 0;
    CorrectCount = 0;
    CorrectionDigits.Fill(EMPTY_DIGIT);
    EnteredCorrections.Fill(0);
    StrikeMarks.Fill(Strike::None);
    UpperNumber.Fill(0);
    LowerNumber.Fill(0);
    // Never read: the answer squares stay hidden until the first problem.
    EnteredAnswer.Fill(0);
    AnswerDigits.Fill(0);
}

void ExerciseState::ResetForNewProblem()
{
    // The carried tile, the round and the counters survive a new problem.
    Operation = Arithmetic::Addition;
    CorrectionDigits.Fill(EMPTY_DIGIT);
    EnteredCorrections.Fill(0);
    StrikeMarks.Fill(Strike::None);
    UpperNumber.Fill(0);
    LowerNumber.Fill(0);
    EnteredAnswer.Fill(EMPTY_DIGIT);
    AnswerDigits.Fill(0);
}

void ExerciseState::RestartCounters()
{
    RoundState = ROUND_READY;
    ProblemCount = 0;
    CorrectCount = 0;
}

}  // namespace pomurako
