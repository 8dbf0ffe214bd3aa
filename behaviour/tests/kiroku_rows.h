// Record rows the tests of the records, their formats and their store share.
#pragma once

#include "behaviour/kiroku.h"

namespace pomurako::testing {

// はな's 503 − 128 answered 485 at the first judgement: the tens not reduced.
inline KirokuRow WrongRow()
{
    KirokuRow r;
    r.Time = "2026-12-16T09:05:31+09:00";
    r.Child = "はな";
    r.Kind = "sub";
    r.Upper = 503;
    r.Lower = 128;
    r.Answer = 375;
    r.Entered = 485;
    r.Result = "wrong";
    r.MarksRight = false;
    r.FirstTry = true;
    r.Seconds = 12.5;
    r.Mistake = "borrow-no-decrement";
    r.Column = "tens";
    r.Note = "十のくらいを1へらしていません。";
    return r;
}

// The same problem's model answer looked at: nothing entered, no marks judged.
inline KirokuRow ShownRow()
{
    KirokuRow r = WrongRow();
    r.Result = "shown";
    r.Entered.reset();
    r.MarksRight.reset();
    r.FirstTry = false;
    r.Mistake = r.Column = r.Note = "";
    return r;
}

}  // namespace pomurako::testing
