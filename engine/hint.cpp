/*
 * Turns a diagnosis into one short hint in Japanese. ChildHint first builds the phrase that points
 * at the column, then picks the advice by mistake code and joins the two. Codes without advice of
 * their own fall out of the switch to a general hint.
 */
#include "engine/hint.h"

#include "engine/diagnosis.h"
#include "engine/places.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace pomurako {

namespace {

// "十のくらいを見てごらん。" or, without a column, nothing.
std::string LookAt(std::int32_t place)
{
    const std::string_view at = PlaceKurai(place);
    // Without this, a diagnosis with no column would give a hint that starts with a bare particle.
    if (at.empty()) return {};
    return std::string(at) + "を見てごらん。";
}

// Whether the column has a 0 on top over a digit.
bool ZeroOnTop(const Attempt& attempt, std::int32_t place)
{
    if (place < 1 || place > 4) return false;
    // A blank upper place holds -1 and counts as 0 here, so both 0 over 4 and blank over 4 are
    // true; 0 over 0 is not.
    return attempt.UpperNumber[place] <= 0 && attempt.LowerNumber[place] > 0;
}

}  // namespace

std::string ChildHint(const Attempt& attempt, const Diagnosis& d)
{
    const bool subtraction = attempt.Operation == Arithmetic::Subtraction;
    const std::string look = LookAt(d.Column);
    switch (d.Code) {
    case Mistake::None: return "";
    case Mistake::Unanswered: return "答えのマスに、数字を書いてみよう。";
    case Mistake::SmallerFromLarger:
        return look + "上の数字から下の数字がひけないときは、となりのくらいから１０をかりてくるよ。";
    case Mistake::BorrowNoDecrement: return look + "かりたら、１へらすよ。";
    case Mistake::BorrowAcrossZero: return look + "０のくらいからはかりられないので、もっと左からかりてくるよ。";
    case Mistake::ZeroMinusDigit: return look + "０からはひけないので、となりのくらいから１０をかりてくるよ。";
    case Mistake::CarryDropped: return look + "くり上がった１を、たすのをわすれないでね。";
    case Mistake::StopsBorrowAtZero:
        return look + "０からかりるときは、０を９にして、もっと左のくらいからかりてくるよ。";
    // One code covers two cases with opposite advice: for 0 - 4 the child must borrow, for 4 - 0
    // the digit stays as it is.
    case Mistake::ZeroColumnIsZero:
        if (ZeroOnTop(attempt, d.Column)) return look + "０からはひけないので、となりのくらいから１０をかりてくるよ。";
        return look + "０をひいても、数はへらないよ。";
    case Mistake::OperationSwapped:
        return look + (subtraction ? "しるしをよく見てね。これは、ひき算だよ。"
                                   : "しるしをよく見てね。これは、たし算だよ。");
    case Mistake::WholeColumnSum: return look + "１つのマスに数字は１つ。１０のまとまりは、となりのくらいにくり上げるよ。";
    case Mistake::WrongDigitCarried: return look + "マスには一のくらいの数字を書いて、くり上げるのは１だよ。";
    case Mistake::CarryAlwaysAdded: return look + "くり上がりがないときは、１をたさないよ。";
    case Mistake::FactSlip: return look + "その計算を、もういちどやってみよう。";
    // Praise for the right answer goes before the column, so look sits in the middle here.
    case Mistake::MarksMissing:
        return "答えはあっているよ。" + look +
               (subtraction ? "かりたら、上の小さいマスにのこりの数を書いて、ななめの線を引こう。"
                            : "くり上がりの１を、上の小さいマスに書いておこう。");
    // Leaves the switch for the general hints below, which also catch a code that has no case.
    case Mistake::Unknown: break;
    }
    if (look.empty()) return "一のくらいから、１つずつ計算してみよう。";
    return look + "１つずつ、もういちど計算してみよう。";
}

}  // namespace pomurako
