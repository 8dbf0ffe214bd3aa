// The printed sheet: problems a child does by pencil, drawn from the kinds
// of mistake the child's records hold, in the drill's column layout on an
// A4 page, and a second page with the answers and the working marks. Both
// shells draw the layout as it is, in millimetres from the page's top left.
#pragma once

#include "behaviour/kiroku.h"
#include "engine/engine.h"
#include "engine/options.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pomurako {

inline constexpr std::string_view kSheetButton = "プリントをつくる";
inline constexpr std::string_view kSheetTitle = "ひっさん プリント";
inline constexpr std::string_view kSheetAnswersTitle = "ひっさん プリント　こたえ";
inline constexpr std::string_view kSheetName = "なまえ";
inline constexpr std::string_view kSheetBack = "もどる";

// What the sheet poses when the records name no mistake to revisit: the
// options' choices, else those of the child's latest record (its kind and
// the smallest range that poses it, carry mixed), else addition up to 10.
struct SheetChoices {
    Arithmetic kind = Arithmetic::Addition;
    std::int32_t range = 0;
    std::int32_t carry = 2;
    bool operator==(const SheetChoices&) const = default;
};
SheetChoices SheetChoicesOf(const StartOptions& options, const std::vector<KirokuRow>& rows);

// One problem, posed and worked out as the drill poses it, and the mistake
// kind it revisits ("" for a problem of the choices).
struct SheetProblem {
    ExerciseState state;
    std::string code;
};

// count problems (kFewestProblems .. kMostSheetProblems), no two alike where
// the draws allow. With the child's records (in time order) naming mistake
// kinds the review can pose, every problem revisits one, the kinds in turn,
// the most frequent first; each at the range of its latest record (or the
// next that can pose it), with carrying, and of that record's kind. Without,
// the ordinary draws of the choices.
std::vector<SheetProblem> DrawSheetProblems(const std::vector<KirokuRow>& rows, const SheetChoices& choices,
                                            std::int32_t count, RandomSource& random);

// --- the layout, in millimetres, the page's top left at 0, 0

inline constexpr double kSheetWidth = 210;   // A4 portrait
inline constexpr double kSheetHeight = 297;
inline constexpr double kSheetMargin = 14;
// No answer square is smaller than this: a six-year-old's pencil digit fits.
inline constexpr double kSmallestAnswerSquare = 10;

enum class SheetInk : std::uint8_t { Ink, Soft, Answer };
enum class SheetAlign : std::uint8_t { Left, Centre, Right };

struct SheetBox {
    double x = 0, y = 0, w = 0, h = 0;
    bool operator==(const SheetBox&) const = default;
};
// A text in its box, centred vertically; size is the font's pixel height.
struct SheetText {
    SheetBox box;
    std::string text;
    double size = 0;
    SheetAlign align = SheetAlign::Centre;
    bool bold = false;
    SheetInk ink = SheetInk::Ink;
};
struct SheetSquare {
    SheetBox box;
    bool mark = false;  // a small square over a column, for a carried 1 or a reduced digit
};
struct SheetLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double width = 0;
    SheetInk ink = SheetInk::Ink;
};
struct SheetPage {
    std::vector<SheetText> texts;
    std::vector<SheetSquare> squares;
    std::vector<SheetLine> lines;
    std::vector<SheetBox> problems;  // each problem's place, in the sheet's order
};
struct WorksheetLayout {
    double width = kSheetWidth;
    double height = kSheetHeight;
    double cell = 0;  // one digit column's width
    std::vector<SheetPage> pages;  // the problems, then the answers
};

// today: 2026-12-18. forGrownUp: a line on the answers' page ("" for none).
WorksheetLayout LayOutWorksheet(const std::vector<SheetProblem>& problems, std::string_view child,
                                std::string_view today, std::string_view forGrownUp);

// "2026年12月18日"; today as given when it is no date.
std::string SheetDate(std::string_view today);
// pomurako-print-はな-2026-12-18.pdf, without a name for the default child.
std::string SheetFileName(std::string_view child, std::string_view today);

// --- the whole sheet, as both shells make it

struct WorksheetRequest {
    std::string child;
    std::vector<KirokuRow> rows;  // the child's records, in time order
    StartOptions options;         // the choices; count: 0 for kSheetProblems
    std::string today;            // 2026-12-18
};
struct Worksheet {
    std::vector<SheetProblem> problems;
    WorksheetLayout layout;
    std::string fileName;
};
Worksheet MakeWorksheet(const WorksheetRequest& request, RandomSource& random);

// The layout as JSON for the page:
// {"file","width","height","cell","pages":[{"texts":[{"x","y","w","h","text","size","align","bold","ink"}],
//  "squares":[{"x","y","w","h","mark"}],"lines":[{"x1","y1","x2","y2","width","ink"}],"problems":[{"x","y","w","h"}]}]}
std::string WorksheetJson(const Worksheet& sheet);

}  // namespace pomurako
