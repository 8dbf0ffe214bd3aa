/*
 * Checks a printed practice sheet from the choice of its problems to the JSON that describes its
 * pages. Problems are drawn from a child's recorded mistakes, or from plain choices when no record
 * gives a mistake to revisit; the tests recompute each drawn problem with ordinary arithmetic and
 * have the engine judge its worked solution. The layout tests then take such problems and check
 * the geometry of the question page and the answer page, which must match place for place. The
 * last test runs the whole path from a request to the file name and JSON. Small helpers build the
 * records, read numbers back from their columns and compare boxes.
 */
#include "behaviour/worksheet.h"

#include "engine/diagnosis_procedures.h"
#include "engine/draw_rules.h"
#include "engine/engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace pomurako {
namespace {

using diagnosis::Procedure;

// Reads columns 1 to 4 from the thousands down to the ones, a blank counting as 0: blank, 5, 0, 3
// gives 0, 5, 50, 503. Element 0 is not read.
std::int32_t ValueOf(const PlaceRow& row)
{
    std::int32_t v = 0;
    for (std::int32_t k = 1; k <= 4; ++k) v = v * 10 + (IsBlank(row[k]) ? 0 : row[k]);
    return v;
}

// An empty code makes a right record, any other a wrong one. The answer is the exact result in
// both cases, and any kind but "sub" is added. Each record gets the same time, so only the
// position in the list tells which is later.
KirokuRow Mistaken(const std::string& code, const std::string& kind, std::int32_t upper, std::int32_t lower)
{
    KirokuRow r;
    r.Time = "2026-12-16T09:05:31+09:00";
    r.Child = "はな";
    r.Kind = kind;
    r.Upper = upper;
    r.Lower = lower;
    r.Answer = kind == "sub" ? upper - lower : upper + lower;
    r.Result = code.empty() ? "right" : "wrong";
    r.Mistake = code;
    return r;
}

// The wrong procedures a code names; none for the codes of no procedure.
std::vector<Procedure> ProceduresOf(const std::string& code)
{
    if (code == "smaller-from-larger") return {Procedure::SmallerFromLarger};
    if (code == "borrow-no-decrement") return {Procedure::BorrowNoDecrement};
    // Two different procedures share this code, and a problem drawn for it has to expose both of
    // them.
    if (code == "borrow-across-zero") return {Procedure::ZeroNotPassed, Procedure::ZeroSkipped};
    if (code == "zero-minus-digit-is-digit") return {Procedure::ZeroMinusDigit};
    if (code == "carry-dropped") return {Procedure::CarryDropped};
    // The empty result is a signal to the caller, which then asks for a carry or a borrow in place
    // of a telltale wrong answer.
    return {};
}

// The answers and marks of the sheet's second page, written in by a child
// and judged by the engine, are right.
void ExpectEngineJudgesTheAnswersRight(const ExerciseState& posed, const std::string& where)
{
    // Works on a copy, so the posed problem stays unanswered for the checks that follow.
    ExerciseState s = posed;
    s.EnteredAnswer = s.AnswerDigits;
    for (std::int32_t k = 1; k <= 3; ++k) {
        // A negative correction digit means that the column has no mark: 0 is entered there and
        // nothing is struck. A correction of 0 is a real mark, which is why the test is for below
        // zero and not for zero.
        s.EnteredCorrections[k] = s.CorrectionDigits[k] < 0 ? 0 : s.CorrectionDigits[k];
        s.StrikeMarks[k] = s.CorrectionDigits[k] >= 0 ? Strike::Struck : Strike::None;
    }
    const Verdict v = JudgeEntries(s, s.Operation);
    EXPECT_TRUE(v.AnswerRight) << where;
    EXPECT_TRUE(v.MarksRight) << where;
    // The engine has so far only been compared with its own solution; plain arithmetic on the two
    // numbers catches a solution that is wrong but consistent.
    const std::int32_t a = ValueOf(s.UpperNumber);
    const std::int32_t b = ValueOf(s.LowerNumber);
    EXPECT_EQ(ValueOf(s.AnswerDigits), s.Operation == Arithmetic::Subtraction ? a - b : a + b) << where;
}

struct WeakCase {
    std::string name;
    std::vector<KirokuRow> rows;  // in time order
    // This list and the two below it run in parallel and are read with one index, so they must
    // have the same length.
    std::vector<std::string> kinds;  // revisited in turn
    std::vector<Arithmetic> operations;
    std::vector<std::int32_t> ranges;  // the largest range of each kind's problems
};

class SheetOfWeakKinds : public ::testing::TestWithParam<WeakCase> {};

TEST_P(SheetOfWeakKinds, EveryProblemRevisitsAKindAndItsMistakeWouldShow)
{
    const WeakCase& c = GetParam();
    // The seed comes from the length of the case's name, 9 letters giving 279 for two_kinds.
    // Renaming a case can therefore change the problems it draws.
    ClockRandomSource random(static_cast<std::uint32_t>(c.name.size() * 31));
    const auto sheet = DrawSheetProblems(c.rows, SheetChoices{}, kSheetProblems, random);
    ASSERT_EQ(sheet.size(), static_cast<std::size_t>(kSheetProblems));
    std::set<std::tuple<Arithmetic, std::int32_t, std::int32_t>> seen;
    for (std::size_t i = 0; i < sheet.size(); ++i) {
        const ExerciseState& s = sheet[i].state;
        // The kinds take turns: with two of them, problems 1, 3, 5 revisit the first and 2, 4, 6
        // the second.
        const std::size_t kind = i % c.kinds.size();
        const std::int32_t a = ValueOf(s.UpperNumber);
        const std::int32_t b = ValueOf(s.LowerNumber);
        const std::string where = c.name + " #" + std::to_string(i + 1) + " " + std::to_string(a) +
                                  (s.Operation == Arithmetic::Subtraction ? " - " : " + ") + std::to_string(b);
        EXPECT_EQ(sheet[i].code, c.kinds[kind]) << where;
        EXPECT_EQ(s.Operation, c.operations[kind]) << where;
        const auto range = RangeOfProblem(s.Operation, a, b);
        // This has to stop the test, since the next line dereferences the range.
        ASSERT_TRUE(range.has_value()) << where;
        EXPECT_LE(*range, c.ranges[kind]) << where;
        // The operation is part of the key, so the same two numbers added and subtracted count as
        // two problems.
        seen.insert({s.Operation, a, b});
        ExpectEngineJudgesTheAnswersRight(s, where);
        // The named procedure, done on this problem, writes another answer.
        for (const Procedure p : ProceduresOf(sheet[i].code)) {
            const auto written =
                diagnosis::RunProcedure(p, diagnosis::PlainDigitsOf(s.UpperNumber), diagnosis::PlainDigitsOf(s.LowerNumber));
            // A procedure may yield no result for a problem; there is then no answer to compare,
            // and the problem passes this check.
            if (written) {
                EXPECT_NE(ValueOf(*written), ValueOf(s.AnswerDigits)) << where;
            }
        }
        // Without a procedure of its own: a carry or a borrow to do.
        if (ProceduresOf(sheet[i].code).empty()) {
            // Range 4 is the widest used here, so that the size of the numbers does not decide,
            // and carry 1 asks for a carry or a borrow. A problem that is not rejected therefore
            // has one.
            const bool mixed = s.Operation == Arithmetic::Subtraction ? !draw::SubtractionRejects(4, 1, a, b)
                                                                      : !draw::AdditionRejects(4, 1, a, b);
            EXPECT_TRUE(mixed) << where << " has no carry or borrow";
        }
    }
    EXPECT_EQ(seen.size(), sheet.size()) << "a problem twice on the sheet";
}

// In 503 − 128 the ones need a borrow that has to pass the 0 in the tens. In 58 + 47 both the ones
// (15) and the tens (10) carry, which takes the sum to 105.
const KirokuRow kBorrow = Mistaken("borrow-no-decrement", "sub", 503, 128);
const KirokuRow kCarry = Mistaken("carry-dropped", "add", 58, 47);

// In two_kinds the borrow has three records and the carry one, so the borrow leads although the
// carry was recorded first, and the right answer adds no kind. In unanswered_left_out two
// unanswered records outnumber the single carry and still get no turn. The ranges are upper
// bounds: a smaller problem passes as well.
INSTANTIATE_TEST_SUITE_P(
    Records, SheetOfWeakKinds,
    ::testing::Values(
        // The most frequent first; each at its record's range and kind.
        WeakCase{"two_kinds", {kCarry, kBorrow, kBorrow, Mistaken("", "add", 3, 4), kBorrow},
                 {"borrow-no-decrement", "carry-dropped"}, {Arithmetic::Subtraction, Arithmetic::Addition}, {3, 3}},
        WeakCase{"across_zero", {Mistaken("borrow-across-zero", "sub", 1000, 441)}, {"borrow-across-zero"},
                 {Arithmetic::Subtraction}, {3}},
        WeakCase{"zero_on_top", {Mistaken("zero-minus-digit-is-digit", "sub", 40, 17)}, {"zero-minus-digit-is-digit"},
                 {Arithmetic::Subtraction}, {2}},
        // A kind either operation shows keeps its record's operation.
        WeakCase{"slip_in_subtraction", {Mistaken("fact-slip", "sub", 52, 17)}, {"fact-slip"},
                 {Arithmetic::Subtraction}, {2}},
        WeakCase{"unknown_in_addition", {Mistaken("unknown", "add", 38, 47)}, {"unknown"}, {Arithmetic::Addition},
                 {2}},
        // The latest record of a kind gives its range.
        WeakCase{"latest_range", {Mistaken("carry-dropped", "add", 8, 5), Mistaken("carry-dropped", "add", 2358, 467)},
                 {"carry-dropped"}, {Arithmetic::Addition}, {4}},
        // A subtraction slip up to 10 has no borrow to revisit: the next range has.
        WeakCase{"slip_up_to_ten", {Mistaken("fact-slip", "sub", 7, 3)}, {"fact-slip"}, {Arithmetic::Subtraction},
                 {1}},
        // Unanswered is no kind to revisit; the rest go on.
        WeakCase{"unanswered_left_out", {Mistaken("unanswered", "sub", 52, 17), Mistaken("unanswered", "sub", 52, 17), kCarry},
                 {"carry-dropped"}, {Arithmetic::Addition}, {3}}),
    [](const ::testing::TestParamInfo<WeakCase>& info) { return info.param.name; });

// Without a mistake to revisit, the choices' ordinary draws.
TEST(SheetProblems, FallBackToTheChoicesWithoutMistakes)
{
    // Each case reaches the fallback by another way: no records, only right ones, only an
    // unanswered one, and a code that no draw knows. The choices differ from the records where
    // there are any, so a problem drawn from a record would show.
    const struct {
        std::string name;
        std::vector<KirokuRow> rows;
        SheetChoices choices;
    } cases[] = {
        {"no records", {}, {Arithmetic::Subtraction, 2, 0}},
        {"all right", {Mistaken("", "add", 3, 4), Mistaken("", "add", 30, 40)}, {Arithmetic::Addition, 3, 1}},
        {"only unanswered", {Mistaken("unanswered", "sub", 52, 17)}, {Arithmetic::Addition, 0, 2}},
        {"a kind no draw poses", {Mistaken("no-such-kind", "sub", 52, 17)}, {Arithmetic::Subtraction, 4, 2}},
    };
    for (const auto& c : cases) {
        ClockRandomSource random(3);
        const auto sheet = DrawSheetProblems(c.rows, c.choices, 10, random);
        ASSERT_EQ(sheet.size(), 10u) << c.name;
        std::set<std::tuple<std::int32_t, std::int32_t>> seen;
        for (const SheetProblem& p : sheet) {
            const std::int32_t a = ValueOf(p.state.UpperNumber);
            const std::int32_t b = ValueOf(p.state.LowerNumber);
            EXPECT_EQ(p.code, "") << c.name;
            EXPECT_EQ(p.state.Operation, c.choices.kind) << c.name;
            const bool rejected = c.choices.kind == Arithmetic::Subtraction
                                      ? draw::SubtractionRejects(c.choices.range, c.choices.carry, a, b)
                                      : draw::AdditionRejects(c.choices.range, c.choices.carry, a, b);
            EXPECT_FALSE(rejected) << c.name << " " << a << ", " << b;
            // A problem outside every range counts as 9, above any range chosen here, and so fails
            // the comparison instead of slipping through.
            EXPECT_LE(RangeOfProblem(p.state.Operation, a, b).value_or(9), c.choices.range) << c.name;
            ExpectEngineJudgesTheAnswersRight(p.state, c.name);
            // The operation is fixed within a case, so the two numbers are enough as a key. Their
            // order counts: 3 + 4 and 4 + 3 are different problems.
            seen.insert({a, b});
        }
        EXPECT_EQ(seen.size(), sheet.size()) << c.name;
    }
}

TEST(SheetProblems, CountWithinTheSheetsLimits)
{
    // Counts outside the limits are pulled to the nearest one and not refused: 0 and −3 make one
    // problem, 13 and 100 make twelve.
    for (const auto& [asked, made] : std::vector<std::pair<std::int32_t, std::size_t>>{
             {1, 1}, {5, 5}, {kMostSheetProblems, 12}, {0, 1}, {-3, 1}, {13, 12}, {100, 12}}) {
        ClockRandomSource random(5);
        EXPECT_EQ(DrawSheetProblems({kBorrow}, {}, asked, random).size(), made) << asked;
    }
}

TEST(SheetChoices, TheOptionsThenTheLatestRecordThenAdditionUpToTen)
{
    const auto options = [](std::optional<std::int32_t> kind, std::optional<std::int32_t> range,
                            std::optional<std::int32_t> carry) {
        StartOptions o;
        o.kind = kind;
        o.range = range;
        o.carry = carry;
        return o;
    };
    // Each field is settled by itself. In the fourth case the kind and the carry come from the
    // options while the range, 2, comes from the record of 52 − 17, though that record is a
    // subtraction and the sheet will add. In the third the later record, 503 − 128, decides both
    // kind and range.
    const struct {
        StartOptions options;
        std::vector<KirokuRow> rows;
        SheetChoices expected;
    } cases[] = {
        {{}, {}, {Arithmetic::Addition, 0, 2}},
        {options(KIND_SUBTRACTION, 3, 1), {}, {Arithmetic::Subtraction, 3, 1}},
        {{}, {Mistaken("", "add", 3, 4), Mistaken("", "sub", 503, 128)}, {Arithmetic::Subtraction, 3, 2}},
        {options(KIND_ADDITION, std::nullopt, 0), {Mistaken("", "sub", 52, 17)}, {Arithmetic::Addition, 2, 0}},
        {options(std::nullopt, 4, std::nullopt), {Mistaken("", "add", 12, 9)}, {Arithmetic::Addition, 4, 2}},
    };
    for (const auto& c : cases) EXPECT_EQ(SheetChoicesOf(c.options, c.rows), c.expected);
}

// --- the layout

bool Overlap(const SheetBox& a, const SheetBox& b)
{
    // The slack lets boxes touch: one from 0 to 10 and another from 10 to 20 do not overlap, even
    // when rounding moves the shared edge slightly.
    constexpr double e = 1e-6;
    return a.x + a.w > b.x + e && b.x + b.w > a.x + e && a.y + a.h > b.y + e && b.y + b.h > a.y + e;
}

bool Inside(const SheetBox& inner, const SheetBox& outer)
{
    // Here the slack works in the box's favour, so one that lies exactly on the margin is not
    // failed by rounding.
    constexpr double e = 1e-6;
    return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.x + inner.w <= outer.x + outer.w + e &&
           inner.y + inner.h <= outer.y + outer.h + e;
}

std::vector<SheetProblem> Problems(Arithmetic kind, std::int32_t range, std::int32_t count)
{
    ClockRandomSource random(static_cast<std::uint32_t>(range * 13 + count));
    // With no records the choices decide, and carry 1 gives each problem a carry or a borrow,
    // hence marks to lay out.
    return DrawSheetProblems({}, {kind, range, 1}, count, random);
}

const SheetBox kPrintable{kSheetMargin, kSheetMargin, kSheetWidth - 2 * kSheetMargin, kSheetHeight - 2 * kSheetMargin};

TEST(SheetLayout, InsideThePageWithoutOverlapsAndSquaresAPencilFills)
{
    // Forty characters is the longest name the name check accepts, and W is a wide letter, so this
    // strains the name's place. It is used for odd counts and a short name for even ones.
    const std::string longName(40, 'W');
    for (const Arithmetic kind : {Arithmetic::Addition, Arithmetic::Subtraction})
        for (std::int32_t range = 0; range <= 4; ++range)
            for (std::int32_t count = 1; count <= kMostSheetProblems; ++count) {
                if (kind == Arithmetic::Subtraction && range == 0) continue;  // no borrow up to 10
                const auto problems = Problems(kind, range, count);
                const std::string where = std::string(kind == Arithmetic::Addition ? "add" : "sub") + " range " +
                                          std::to_string(range) + " count " + std::to_string(count);
                const WorksheetLayout l = LayOutWorksheet(problems, count % 2 ? longName : "はな", "2026-12-18",
                                                          "れんしゅうする まちがい：くりあがり");
                // The pages are indexed below, so a wrong number of them must end the test here.
                ASSERT_EQ(l.pages.size(), 2u) << where;
                // An A4 page upright, in millimetres.
                EXPECT_EQ(l.width, 210);
                EXPECT_EQ(l.height, 297);
                for (std::size_t page = 0; page < 2; ++page) {
                    const SheetPage& p = l.pages[page];
                    ASSERT_EQ(p.problems.size(), problems.size()) << where;
                    std::vector<SheetBox> boxes;  // what must not overlap
                    for (const SheetSquare& s : p.squares) {
                        EXPECT_TRUE(Inside(s.box, kPrintable)) << where;
                        // The squares for marks may be smaller than those for answers; only the
                        // latter have a least size.
                        if (!s.mark) {
                            EXPECT_GE(s.box.w, kSmallestAnswerSquare) << where;
                        }
                        EXPECT_EQ(s.box.w, s.box.h) << where;
                        boxes.push_back(s.box);
                    }
                    for (const SheetText& t : p.texts) {
                        EXPECT_TRUE(Inside(t.box, kPrintable)) << where << " " << t.text;
                        EXPECT_LE(t.size, t.box.h + 1e-9) << where << " " << t.text;
                        // An answer's text lies inside its square by design and would always count
                        // as overlapping it, so it stays out of the overlap list and is checked
                        // for lying in a square instead.
                        if (t.ink != SheetInk::Answer) {
                            boxes.push_back(t.box);
                            continue;
                        }
                        // An answer is written in a square.
                        EXPECT_TRUE(std::any_of(p.squares.begin(), p.squares.end(),
                                                [&](const SheetSquare& s) { return Inside(t.box, s.box); }))
                            << where << " " << t.text;
                    }
                    for (std::size_t i = 0; i < boxes.size(); ++i)
                        for (std::size_t j = i + 1; j < boxes.size(); ++j)
                            EXPECT_FALSE(Overlap(boxes[i], boxes[j])) << where << " page " << page << " " << i << "/" << j;
                    // The problems' areas enclose their own squares and digits, so they are
                    // compared only with each other.
                    for (std::size_t i = 0; i < p.problems.size(); ++i) {
                        EXPECT_TRUE(Inside(p.problems[i], kPrintable)) << where;
                        for (std::size_t j = i + 1; j < p.problems.size(); ++j)
                            EXPECT_FALSE(Overlap(p.problems[i], p.problems[j])) << where;
                    }
                    for (const SheetLine& line : p.lines) {
                        // A line may be drawn in either direction, so the smaller coordinate
                        // becomes the corner and the size is made positive. Lines are not tested
                        // for overlap, as a strike has to cross its digit.
                        const SheetBox span{std::min(line.x1, line.x2), std::min(line.y1, line.y2),
                                            std::abs(line.x2 - line.x1), std::abs(line.y2 - line.y1)};
                        EXPECT_TRUE(Inside(span, kPrintable)) << where;
                    }
                }
                // The problems stand in the same places on both pages.
                EXPECT_EQ(l.pages[0].problems, l.pages[1].problems) << where;
                // Stops after the first failing combination, because one layout fault would
                // otherwise be reported again for many counts and ranges.
                if (::testing::Test::HasFailure()) return;
            }
}

// Keeps the order in which the page lists its texts; the checks for the title and for the sequence
// of answers depend on it.
std::vector<std::string> TextsOf(const SheetPage& page, SheetInk ink)
{
    std::vector<std::string> texts;
    for (const SheetText& t : page.texts)
        if (t.ink == ink) texts.push_back(t.text);
    return texts;
}

// 503 − 128 and 58 + 47 as on paper: the digits, the sign, the squares a
// pencil fills, and on the answers' page the answer, the marks and strikes.
TEST(SheetLayout, ProblemsAsOnPaperAndTheirAnswers)
{
    std::vector<SheetProblem> problems(2);
    problems[0].state.ResetForStartup();
    // Only the first problem gets its operation set below; the second relies on the reset leaving
    // addition.
    problems[1].state.ResetForStartup();
    problems[0].state.Operation = Arithmetic::Subtraction;
    draw::WriteSubtractionPlaces(problems[0].state.UpperNumber, 3, 503);
    draw::WriteSubtractionPlaces(problems[0].state.LowerNumber, 3, 128);
    draw::WriteAdditionPlaces(problems[1].state.UpperNumber, 2, 58);
    draw::WriteAdditionPlaces(problems[1].state.LowerNumber, 2, 47);
    // Must come after the operation and both numbers are written, since the solution is worked out
    // from them. For 503 − 128 the 5 becomes 4 and the 0 becomes 10, then 9 after lending to the
    // ones: 13 − 8 = 5, 9 − 2 = 7, 4 − 1 = 3.
    for (SheetProblem& p : problems) WorkOutSolution(p.state);
    const WorksheetLayout l = LayOutWorksheet(problems, "はな", "2026-12-18", "おうちの方へ");

    const SheetPage& sheet = l.pages[0];
    const SheetPage& answers = l.pages[1];
    for (const SheetPage* p : {&sheet, &answers}) {
        std::vector<std::string> ink = TextsOf(*p, SheetInk::Ink);
        // Tells only that each text is present, not how often: the 8 occurs in both problems, and
        // finding one is enough.
        for (const std::string want : {"はな", "なまえ", "2026年12月18日", "5", "0", "3", "1", "2", "8", "−", "+", "4", "7"})
            EXPECT_NE(std::find(ink.begin(), ink.end(), want), ink.end()) << want;
        const std::vector<std::string> soft = TextsOf(*p, SheetInk::Soft);
        EXPECT_NE(std::find(soft.begin(), soft.end(), "①"), soft.end());
        EXPECT_NE(std::find(soft.begin(), soft.end(), "②"), soft.end());
        // 503 − 128: 3 answer squares, marks over the hundreds and tens;
        // 58 + 47: 3 answer squares (a carry into the hundreds), a mark over the tens.
        EXPECT_EQ(std::count_if(p->squares.begin(), p->squares.end(), [](const SheetSquare& s) { return !s.mark; }), 6);
        EXPECT_EQ(std::count_if(p->squares.begin(), p->squares.end(), [](const SheetSquare& s) { return s.mark; }), 3);
    }
    // The title has to be the first ink text on its page, and it is what tells the two pages
    // apart.
    EXPECT_EQ(TextsOf(sheet, SheetInk::Ink).front(), kSheetTitle);
    EXPECT_EQ(TextsOf(answers, SheetInk::Ink).front(), kSheetAnswersTitle);
    EXPECT_TRUE(TextsOf(sheet, SheetInk::Answer).empty());
    EXPECT_EQ(TextsOf(sheet, SheetInk::Soft).size(), 2u);  // the numbers; the grown-up's line on the answers only
    // Column by column, the mark before the answer: 375 with 4 and 9 over
    // the struck 5 and 0; 105 with the carried 1 over the tens.
    EXPECT_EQ(TextsOf(answers, SheetInk::Answer),
              (std::vector<std::string>{"4", "3", "9", "7", "5", "1", "1", "0", "5"}));
    // Only strikes are lines in the answer ink. The subtraction strikes its 5 and its 0; the
    // addition's carried 1 is written over a digit that stays unstruck, which leaves two.
    const auto strikes = std::count_if(answers.lines.begin(), answers.lines.end(),
                                       [](const SheetLine& line) { return line.ink == SheetInk::Answer; });
    EXPECT_EQ(strikes, 2);
    EXPECT_TRUE(std::none_of(sheet.lines.begin(), sheet.lines.end(),
                             [](const SheetLine& line) { return line.ink == SheetInk::Answer; }));
}

TEST(SheetTexts, DateFileNameAndJson)
{
    EXPECT_EQ(SheetDate("2026-12-18"), "2026年12月18日");
    // The month and the day lose their leading zeros, and a text that is no date comes back as it
    // is.
    EXPECT_EQ(SheetDate("2027-01-05"), "2027年1月5日");
    EXPECT_EQ(SheetDate("someday"), "someday");
    EXPECT_EQ(SheetFileName("はな", "2026-12-18"), "pomurako-print-はな-2026-12-18.pdf");
    // Without a name its separator goes too, so no double dash is left. Characters such as a slash
    // or a quotation mark become an underscore, while kana stay.
    EXPECT_EQ(SheetFileName("", "2026-12-18"), "pomurako-print-2026-12-18.pdf");
    EXPECT_EQ(SheetFileName("a/b", "2026-12-18"), "pomurako-print-a_b-2026-12-18.pdf");

    WorksheetRequest request;
    // The quotation marks in the name test two things at once: they must be replaced in the file
    // name and escaped in the JSON.
    request.child = "\"はな\"";
    request.rows = {kBorrow};
    request.today = "2026-12-18";
    request.options.count = 3;
    ClockRandomSource random(9);
    const Worksheet sheet = MakeWorksheet(request, random);
    ASSERT_EQ(sheet.problems.size(), 3u);
    EXPECT_EQ(sheet.fileName, "pomurako-print-_はな_-2026-12-18.pdf");
    const std::string json = WorksheetJson(sheet);
    EXPECT_TRUE(json.starts_with("{\"file\":\"pomurako-print-_はな_-2026-12-18.pdf\",\"width\":210.000,"
                                 "\"height\":297.000,\"cell\":"))
        << json.substr(0, 120);
    // Looks for the name with a backslash before each of its quotation marks; unescaped, they
    // would end the JSON string early.
    EXPECT_NE(json.find("\"text\":\"\\\"はな\\\"\""), std::string::npos);
    EXPECT_NE(json.find("れんしゅうする まちがい："), std::string::npos);
    // Counts the mark squares in the text and compares them with the layout over both pages, so a
    // square lost or repeated in writing shows up.
    std::size_t marks = 0;
    for (std::size_t at = json.find("\"mark\":true"); at != std::string::npos; at = json.find("\"mark\":true", at + 1))
        ++marks;
    std::size_t expected = 0;
    for (const SheetPage& p : sheet.layout.pages)
        expected += static_cast<std::size_t>(std::count_if(p.squares.begin(), p.squares.end(),
                                                           [](const SheetSquare& s) { return s.mark; }));
    EXPECT_EQ(marks, expected);
    // A rough check that the objects are closed. It works by plain counting because no text on
    // this sheet contains a brace.
    EXPECT_EQ(std::count(json.begin(), json.end(), '{'), std::count(json.begin(), json.end(), '}'));

    // Without records, the line says what was drawn instead.
    request.rows.clear();
    // With the records gone these three choices must appear in words in the line for the
    // grown-ups: subtraction, up to 100, with borrowing.
    request.options.kind = KIND_SUBTRACTION;
    request.options.range = 2;
    request.options.carry = 1;
    const Worksheet plain = MakeWorksheet(request, random);
    EXPECT_NE(WorksheetJson(plain).find("もんだい：ひきざん・100まで・くりさがりあり"), std::string::npos);
}

}  // namespace
}  // namespace pomurako
