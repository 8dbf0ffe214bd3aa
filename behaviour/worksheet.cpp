/*
 * Makes a practice sheet for printing: draws the problems, places them on a blank page and an
 * answer page, and writes the result as JSON. MakeWorksheet runs the path up to the layout: the
 * choices are settled first, then DrawSheetProblems takes the child's weak kinds in turn and falls
 * back on the choices once none of those can be posed, and LayOutWorksheet sizes one grid that
 * both pages share. WorksheetJson is a separate step on the finished Worksheet.
 */
#include "behaviour/worksheet.h"

#include "behaviour/kiroku_json.h"
#include "behaviour/kiroku_summary.h"
#include "behaviour/kiroku_view.h"
#include "behaviour/start.h"
#include "engine/review.h"

#include <algorithm>
#include <cstddef>

namespace pomurako {

namespace {

constexpr std::int32_t kWithCarry = 1;
// Draws before a problem already on the sheet is taken again.
constexpr int kTriesForAnother = 40;
// Draws of a kind either operation shows before the next range is tried.
constexpr int kTriesForTheKind = 16;

// A mistake to revisit, with the operation and range its search starts from; the defaults stay
// when no record carries the code.
struct Weak {
    std::string code;
    Arithmetic kind = Arithmetic::Addition;
    std::int32_t range = 0;
};

// Each kind to revisit at the kind and range of its latest record.
std::vector<Weak> WeakKinds(const std::vector<KirokuRow>& rows)
{
    std::vector<Weak> weak;
    for (const std::string& code : ReviewCodes(rows)) {
        Weak w{.code = code};
        for (auto r = rows.rbegin(); r != rows.rend(); ++r) {
            if (r->Mistake != code) continue;
            w.kind = KindOfRecord(r->Kind);
            // Range 4 is the last one DrawWeak tries, so a record whose range cannot be told gets
            // that range alone.
            w.range = RangeOfProblem(w.kind, r->Upper, r->Lower).value_or(4);
            break;
        }
        weak.push_back(w);
    }
    return weak;
}

// A problem of the kind at its range or the next one that poses it; of its
// record's operation where any range poses that one.
bool DrawWeak(const Weak& w, ExerciseState& s, RandomSource& random)
{
    // The first pass over the ranges takes only the recorded operation, the second either one.
    // From range 2 that means 2, 3, 4 for the recorded operation and then 2, 3, 4 again, with up
    // to sixteen draws each.
    for (const bool anyOperation : {false, true})
        for (std::int32_t range = w.range; range <= 4; ++range)
            for (int tried = 0; tried < kTriesForTheKind; ++tried) {
                // Drawn into a copy, so a draw of the wrong operation leaves the caller's state as
                // it was; only the random source moves on.
                ExerciseState drawn = s;
                if (!DrawReview(drawn, random, w.code, range, kWithCarry)) break;
                if (anyOperation || drawn.Operation == w.kind) {
                    s = drawn;
                    return true;
                }
            }
    return false;
}

bool SameProblem(const ExerciseState& a, const ExerciseState& b)
{
    return a.Operation == b.Operation && a.UpperNumber == b.UpperNumber && a.LowerNumber == b.LowerNumber;
}

bool OnSheet(const std::vector<SheetProblem>& sheet, const ExerciseState& s)
{
    return std::any_of(sheet.begin(), sheet.end(), [&](const SheetProblem& p) { return SameProblem(p.state, s); });
}

// --- the layout

// Rows of a problem in cells, from its top: the mark squares, the two
// numbers, the rule's gap, the answer squares.
constexpr double kMarksRow = 0.8;
constexpr double kRuleGap = 0.2;
// Comes to 0.8 + 1 + 1 + 0.2 + 1 = 4 cells. GridFor divides the height by it and Problem builds
// its rows from the same parts, so the two have to agree.
constexpr double kProblemRows = kMarksRow + 1 + 1 + kRuleGap + 1;
constexpr double kAnswerSquare = 0.9;  // of a cell
constexpr double kMarkSquare = 0.72;
constexpr double kLargestCell = 18;
constexpr double kGapAcross = 6;
constexpr double kGapDown = 7;
constexpr double kProblemsTop = 54;
constexpr double kProblemsBottom = kSheetHeight - kSheetMargin;
constexpr double kProblemsWidth = kSheetWidth - 2 * kSheetMargin;

std::int32_t ValueOf(const PlaceRow& row)
{
    std::int32_t v = 0;
    // Places run from 1 (thousands) to 4 (ones), with a blank read as zero: blank, blank, 4, 7
    // gives 47.
    for (std::int32_t k = 1; k <= 4; ++k) v = v * 10 + (IsBlank(row[k]) ? 0 : row[k]);
    return v;
}

int Digits(std::int32_t v)
{
    int n = 1;
    for (; v >= 10; v /= 10) ++n;
    return n;
}

// Digit columns: the upper number's in a subtraction; an addition's one
// more, for a carry into a new place, within the four places.
int ColumnsOf(const ExerciseState& s)
{
    const int upper = Digits(ValueOf(s.UpperNumber));
    if (s.Operation == Arithmetic::Subtraction) return upper;
    // 47 + 85 has two digits and gets three columns, enough for 132; four-digit numbers stay at
    // four.
    return std::min(4, std::max(upper, Digits(ValueOf(s.LowerNumber))) + 1);
}

// Place 1 (thousands) .. 4 (ones) of a digit column counted from the left.
std::int32_t PlaceOfColumn(int column, int columns) { return column + 5 - columns; }

// A rough width of a text in ems: kana and kanji one, the rest about half.
double Ems(std::string_view text)
{
    double ems = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Only the first byte of a UTF-8 character adds width; continuation bytes (0x80 to 0xBF)
        // fall through both tests. "はる2" comes to 2.6.
        if (byte < 0x80) ems += 0.6;
        else if (byte >= 0xC0) ems += 1.0;
    }
    return ems;
}

// The size that fits the text in width, at most `size` and at least `least`.
double Fitted(std::string_view text, double width, double size, double least)
{
    const double ems = Ems(text);
    // Twenty kana in a width of 106 give 5.3. An empty text has no width to divide by and keeps
    // `size`; `least` holds even where the text then runs wider.
    return ems <= 0 ? size : std::clamp(width / ems, least, size);
}

std::string CircledNumber(std::size_t n)
{
    // ① is U+2460; the sheet holds at most twelve.
    const auto cp = static_cast<unsigned>(0x2460 + n - 1);
    // Builds the three UTF-8 bytes by hand; n counts from 1, and 1 gives E2 91 A0.
    std::string out;
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
    return out;
}

std::string Digit(std::int32_t d) { return std::string(1, static_cast<char>('0' + d)); }

void Header(SheetPage& page, std::string_view title, std::string_view child, std::string_view today,
            std::string_view forGrownUp)
{
    const double left = kSheetMargin;
    const double right = kSheetWidth - kSheetMargin;
    page.texts.push_back({.box = {left, 14, 120, 11}, .text = std::string(title), .size = 8,
                          .align = SheetAlign::Left, .bold = true});
    page.texts.push_back({.box = {right - 60, 14, 60, 11}, .text = SheetDate(today), .size = 5,
                          .align = SheetAlign::Right});
    page.texts.push_back({.box = {left, 28, 24, 12}, .text = std::string(kSheetName), .size = 6,
                          .align = SheetAlign::Left});
    const double nameLeft = left + 26;
    constexpr double nameWidth = 110;
    if (!child.empty())
        page.texts.push_back({.box = {nameLeft + 2, 27, nameWidth - 4, 12}, .text = std::string(child),
                              .size = Fitted(child, nameWidth - 4, 7, 2.5), .align = SheetAlign::Left});
    page.lines.push_back({.x1 = nameLeft, .y1 = 40, .x2 = nameLeft + nameWidth, .y2 = 40, .width = 0.35});
    if (!forGrownUp.empty())
        page.texts.push_back({.box = {left, 42, right - left, 5}, .text = std::string(forGrownUp),
                              .size = Fitted(forGrownUp, right - left, 3.6, 2), .align = SheetAlign::Left,
                              .ink = SheetInk::Soft});
    page.lines.push_back({.x1 = left, .y1 = 49, .x2 = right, .y2 = 49, .width = 0.3, .ink = SheetInk::Soft});
}

// One problem with its top left at x, y in a block `columns` digits wide;
// with the answers, the working marks and strikes too.
void Problem(SheetPage& page, const SheetProblem& p, std::size_t number, double x, double y, double cell,
             int blockColumns, bool answers)
{
    const ExerciseState& s = p.state;
    const int columns = ColumnsOf(s);
    // A block is one cell wider than its digits, for the operator. Narrower problems are pushed
    // right so that the ones line up: two columns in a block of three start two cells in, with the
    // operator one cell in.
    const double digitsLeft = x + cell * (blockColumns - columns + 1);
    const auto columnX = [&](int c) { return digitsLeft + cell * c; };
    const double upperY = y + cell * kMarksRow;
    const double lowerY = upperY + cell;
    const double ruleY = lowerY + cell + cell * kRuleGap / 2;
    const double answerY = lowerY + cell + cell * kRuleGap;
    const double digitSize = cell * 0.78;
    const SheetInk answerInk = SheetInk::Answer;

    page.problems.push_back({x, y, cell * (blockColumns + 1), cell * kProblemRows});
    page.texts.push_back({.box = {x, y, cell, cell * kMarksRow}, .text = CircledNumber(number),
                          .size = cell * 0.55, .ink = SheetInk::Soft});
    for (int c = 0; c < columns; ++c) {
        const std::int32_t k = PlaceOfColumn(c, columns);
        const std::int32_t upper = s.UpperNumber[k];
        const std::int32_t lower = s.LowerNumber[k];
        if (!IsBlank(upper))
            page.texts.push_back({.box = {columnX(c), upperY, cell, cell}, .text = Digit(upper), .size = digitSize});
        if (!IsBlank(lower))
            page.texts.push_back({.box = {columnX(c), lowerY, cell, cell}, .text = Digit(lower), .size = digitSize});
        // A mark square over each column with digits but the ones.
        if (k <= 3 && (!IsBlank(upper) || !IsBlank(lower))) {
            // An addition's extra leading column holds no digit of either number, so it gets an
            // answer square but no mark square.
            const double side = cell * kMarkSquare;
            const SheetBox square{columnX(c) + (cell - side) / 2, y + (cell * kMarksRow - side) / 2, side, side};
            page.squares.push_back({.box = square, .mark = true});
            // A negative value means no mark; zero is a mark and gets written.
            const std::int32_t mark = s.CorrectionDigits[k];
            if (answers && mark >= 0) {
                page.texts.push_back({.box = square, .text = Digit(mark), .size = side * 0.8, .ink = answerInk});
                if (s.Operation == Arithmetic::Subtraction) {
                    // Strikes through the upper digit from bottom left to top right; y grows
                    // downwards, so y + h is the lower end.
                    const SheetBox d{columnX(c) + cell * 0.2, upperY + cell * 0.2, cell * 0.6, cell * 0.6};
                    page.lines.push_back({.x1 = d.x, .y1 = d.y + d.h, .x2 = d.x + d.w, .y2 = d.y,
                                          .width = cell * 0.05, .ink = answerInk});
                }
            }
        }
        const double side = cell * kAnswerSquare;
        const SheetBox square{columnX(c) + (cell - side) / 2, answerY + (cell - side) / 2, side, side};
        page.squares.push_back({.box = square});
        // The square is drawn on both pages, the digit only with the answers; a blank place stays
        // an empty square.
        if (answers && !IsBlank(s.AnswerDigits[k]))
            page.texts.push_back({.box = square, .text = Digit(s.AnswerDigits[k]), .size = digitSize,
                                  .ink = answerInk});
    }
    const double operatorX = digitsLeft - cell;
    page.texts.push_back({.box = {operatorX, lowerY, cell, cell},
                          .text = s.Operation == Arithmetic::Subtraction ? "−" : "+", .size = digitSize});
    page.lines.push_back({.x1 = operatorX, .y1 = ruleY, .x2 = columnX(columns), .y2 = ruleY, .width = cell * 0.04});
}

struct Grid {
    int across = 1;
    int rows = 1;
    double cell = 0;
};

// The most problems across that gives the largest cell.
Grid GridFor(std::size_t count, int blockColumns)
{
    Grid best;
    const double height = kProblemsBottom - kProblemsTop;
    for (int across = 1; across <= static_cast<int>(std::max<std::size_t>(count, 1)); ++across) {
        // Rounds up: eight problems three across take three rows. Counting an empty list as one
        // keeps both divisors in LayOutWorksheet above zero.
        const int rows = static_cast<int>((std::max<std::size_t>(count, 1) + static_cast<std::size_t>(across) - 1) /
                                          static_cast<std::size_t>(across));
        // Takes off the gaps between blocks before sharing the width out; the added one is the
        // operator's cell.
        const double byWidth = (kProblemsWidth - (across - 1) * kGapAcross) / (across * (blockColumns + 1));
        const double byHeight = (height - (rows - 1) * kGapDown) / (rows * kProblemRows);
        const double cell = std::min({kLargestCell, byWidth, byHeight});
        // The small margin keeps rounding noise from deciding. More across wins only with a really
        // larger cell, so on a tie the fewer across stay.
        if (cell > best.cell + 1e-9) best = {across, rows, cell};
    }
    return best;
}

void AppendNumber(std::string& json, const char* key, double v)
{
    json += '"';
    json += key;
    json += "\":";
    json += PlainNumber("%.3f", v);
}

void AppendBox(std::string& json, const SheetBox& b)
{
    // No braces here: callers open and close the object themselves, so they can add further fields
    // to the box.
    AppendNumber(json, "x", b.x);
    json += ',';
    AppendNumber(json, "y", b.y);
    json += ',';
    AppendNumber(json, "w", b.w);
    json += ',';
    AppendNumber(json, "h", b.h);
}

const char* InkName(SheetInk ink)
{
    switch (ink) {
    case SheetInk::Soft: return "soft";
    case SheetInk::Answer: return "answer";
    case SheetInk::Ink: break;
    }
    return "ink";
}

const char* AlignName(SheetAlign align)
{
    switch (align) {
    case SheetAlign::Left: return "left";
    case SheetAlign::Right: return "right";
    case SheetAlign::Centre: break;
    }
    return "centre";
}

}  // namespace

// Later sources overrule earlier ones: the defaults of SheetChoices, then the newest record, then
// the start options. A range or carry out of bounds is passed over, not clamped.
SheetChoices SheetChoicesOf(const StartOptions& options, const std::vector<KirokuRow>& rows)
{
    SheetChoices c;
    if (!rows.empty()) {
        c.kind = KindOfRecord(rows.back().Kind);
        c.range = RangeOfProblem(c.kind, rows.back().Upper, rows.back().Lower).value_or(c.range);
    }
    if (options.kind) c.kind = KindAt(*options.kind).value_or(c.kind);
    if (options.range && *options.range >= 0 && *options.range <= 4) c.range = *options.range;
    if (options.carry && *options.carry >= 0 && *options.carry <= 2) c.carry = *options.carry;
    return c;
}

std::vector<SheetProblem> DrawSheetProblems(const std::vector<KirokuRow>& rows, const SheetChoices& choices,
                                            std::int32_t count, RandomSource& random)
{
    const auto wanted = static_cast<std::size_t>(std::clamp(count, kFewestProblems, kMostSheetProblems));
    std::vector<Weak> weak = WeakKinds(rows);
    // `next` hands the turns round: kinds A, B, C on a sheet of four give A, B, C, A.
    std::size_t next = 0;
    std::vector<SheetProblem> sheet;
    while (sheet.size() < wanted) {
        SheetProblem p;
        p.state.ResetForStartup();
        bool drawn = false;
        while (!weak.empty() && !drawn) {
            // After the last kind's turn, or once the last in the list is dropped, `next` equals
            // the size and has to wrap before it is used as an index.
            next %= weak.size();
            for (int tried = 0; tried < kTriesForAnother && !drawn; ++tried) {
                if (!DrawWeak(weak[next], p.state, random)) break;
                // A repeat is drawn again, but the fortieth draw is kept even so; otherwise a kind
                // with few different problems would be dropped as if it could not be posed.
                drawn = tried + 1 == kTriesForAnother || !OnSheet(sheet, p.state);
            }
            if (!drawn) {  // no range poses it
                // `next` stays put, since the following kind has moved into its place. Each round
                // either draws or removes a kind, so the loop ends.
                weak.erase(weak.begin() + static_cast<std::ptrdiff_t>(next));
                continue;
            }
            p.code = weak[next].code;
            ++next;
        }
        if (!drawn)
            for (int tried = 0; tried < kTriesForAnother; ++tried) {
                // Reached when no weak kind is left. `p.code` stays empty, which tells
                // MakeWorksheet that this problem revisits nothing. After forty repeats the last
                // draw is kept.
                NewProblem(p.state, random, choices.kind, choices.range, choices.carry);
                if (!OnSheet(sheet, p.state)) break;
            }
        sheet.push_back(std::move(p));
    }
    return sheet;
}

WorksheetLayout LayOutWorksheet(const std::vector<SheetProblem>& problems, std::string_view child,
                                std::string_view today, std::string_view forGrownUp)
{
    // The widest problem sets the block for the whole sheet, so one cell size fits them all.
    int blockColumns = 1;
    for (const SheetProblem& p : problems) blockColumns = std::max(blockColumns, ColumnsOf(p.state));
    const Grid grid = GridFor(problems.size(), blockColumns);
    const double cell = grid.cell;
    const double slotWidth = kProblemsWidth / grid.across;
    const double blockWidth = cell * (blockColumns + 1);
    // Spreads the rows over the height, but leaves at most two gaps between them: a cell of 18
    // gives a pitch of 72 + 14 = 86 at most. One gap is added to the height because the last row
    // needs none after it.
    const double pitchDown = std::min((kProblemsBottom - kProblemsTop + kGapDown) / grid.rows,
                                      cell * kProblemRows + 2 * kGapDown);

    WorksheetLayout layout;
    layout.cell = cell;
    // Both pages run through the same coordinates, so an answer lies exactly where its empty
    // square is. The blank page comes first.
    for (const bool answers : {false, true}) {
        SheetPage page;
        Header(page, answers ? kSheetAnswersTitle : kSheetTitle, child, today, answers ? forGrownUp : "");
        for (std::size_t i = 0; i < problems.size(); ++i) {
            // With three across, the fifth problem (i = 4) lands in column 1 of row 1, both
            // counted from 0.
            const auto across = static_cast<double>(i % static_cast<std::size_t>(grid.across));
            const auto down = static_cast<double>(i / static_cast<std::size_t>(grid.across));
            const double x = kSheetMargin + slotWidth * across + (slotWidth - blockWidth) / 2;
            const double y = kProblemsTop + pitchDown * down;
            Problem(page, problems[i], i + 1, x, y, cell, blockColumns, answers);
        }
        layout.pages.push_back(std::move(page));
    }
    return layout;
}

std::string SheetDate(std::string_view today)
{
    const auto date = ReadDate(today);
    if (!date) return std::string(today);
    // The casts drop leading zeros: 5 January 2026 prints as 2026年1月5日.
    return std::to_string(static_cast<int>(date->year())) + "年" +
           std::to_string(static_cast<unsigned>(date->month())) + "月" +
           std::to_string(static_cast<unsigned>(date->day())) + "日";
}

std::string SheetFileName(std::string_view child, std::string_view today)
{
    constexpr std::size_t kNameBytes = 96;
    const std::string name = SafeFileNamePart(child, kNameBytes);
    // The hyphen behind the name goes when the name is empty. Ten characters hold YYYY-MM-DD, so a
    // time after the date stays out of the file name.
    return "pomurako-print-" + (name.empty() ? std::string() : name + "-") +
           SafeFileNamePart(today.substr(0, std::min<std::size_t>(today.size(), 10)), 10) + ".pdf";
}

Worksheet MakeWorksheet(const WorksheetRequest& request, RandomSource& random)
{
    Worksheet sheet;
    // Zero stands for no count given and has to be replaced before the clamp in DrawSheetProblems
    // sees it.
    const std::int32_t count = request.options.count == 0 ? kSheetProblems : request.options.count;
    const SheetChoices choices = SheetChoicesOf(request.options, request.rows);
    sheet.problems = DrawSheetProblems(request.rows, choices, count, random);

    // For the grown-up: what the sheet revisits, or the choices it was drawn with.
    std::vector<std::string> codes;
    // Takes each code once, in the order the sheet first shows it.
    for (const SheetProblem& p : sheet.problems)
        if (!p.code.empty() && std::find(codes.begin(), codes.end(), p.code) == codes.end()) codes.push_back(p.code);
    std::string line;
    if (!codes.empty()) {
        // One revisited problem is enough for this line; the choices are named only when no
        // problem has a code.
        line = "れんしゅうする まちがい：";
        for (std::size_t i = 0; i < codes.size(); ++i) line += (i ? "、" : "") + MistakeTitle(codes[i]);
    } else {
        StartOptions chosen;
        chosen.kind = choices.kind == Arithmetic::Subtraction ? KIND_SUBTRACTION : KIND_ADDITION;
        chosen.range = choices.range;
        if (choices.range != 0) chosen.carry = choices.carry;
        line = "もんだい：" + OptionsInWords(chosen);
    }
    // LayOutWorksheet puts `line` on the answer page alone.
    sheet.layout = LayOutWorksheet(sheet.problems, request.child, request.today, line);
    sheet.fileName = SheetFileName(request.child, request.today);
    return sheet;
}

std::string WorksheetJson(const Worksheet& sheet)
{
    const WorksheetLayout& l = sheet.layout;
    std::string json = "{\"file\":";
    AppendJsonString(json, sheet.fileName);
    json += ',';
    AppendNumber(json, "width", l.width);
    json += ',';
    AppendNumber(json, "height", l.height);
    json += ',';
    AppendNumber(json, "cell", l.cell);
    json += ",\"pages\":[";
    for (std::size_t i = 0; i < l.pages.size(); ++i) {
        const SheetPage& page = l.pages[i];
        // The index is zero for the first element only, which gets no comma before it; the lists
        // below work the same way, and an empty one comes out as [].
        json += i ? ",{\"texts\":[" : "{\"texts\":[";
        for (std::size_t t = 0; t < page.texts.size(); ++t) {
            const SheetText& x = page.texts[t];
            json += t ? ",{" : "{";
            AppendBox(json, x.box);
            json += ",\"text\":";
            AppendJsonString(json, x.text);
            json += ',';
            AppendNumber(json, "size", x.size);
            json += ",\"align\":\"";
            json += AlignName(x.align);
            // The literal also closes the align string and opens the ink one, which InkName fills
            // and the next literal ends.
            json += x.bold ? "\",\"bold\":true,\"ink\":\"" : "\",\"bold\":false,\"ink\":\"";
            json += InkName(x.ink);
            json += "\"}";
        }
        json += "],\"squares\":[";
        for (std::size_t s = 0; s < page.squares.size(); ++s) {
            json += s ? ",{" : "{";
            AppendBox(json, page.squares[s].box);
            json += page.squares[s].mark ? ",\"mark\":true}" : ",\"mark\":false}";
        }
        json += "],\"lines\":[";
        for (std::size_t n = 0; n < page.lines.size(); ++n) {
            const SheetLine& x = page.lines[n];
            json += n ? ",{" : "{";
            AppendNumber(json, "x1", x.x1);
            json += ',';
            AppendNumber(json, "y1", x.y1);
            json += ',';
            AppendNumber(json, "x2", x.x2);
            json += ',';
            AppendNumber(json, "y2", x.y2);
            json += ',';
            AppendNumber(json, "width", x.width);
            json += ",\"ink\":\"";
            json += InkName(x.ink);
            json += "\"}";
        }
        json += "],\"problems\":[";
        for (std::size_t b = 0; b < page.problems.size(); ++b) {
            json += b ? ",{" : "{";
            AppendBox(json, page.problems[b]);
            json += '}';
        }
        json += "]}";
    }
    json += "]}";
    return json;
}

}  // namespace pomurako
