/*
 * Checks the JSON that carries a finished report to the page. ReportJson gets a summary built by
 * hand, so the figures do not depend on Summarise, and turns it into totals, chart, and one card
 * for each mistake with its trend and example. The whole text is compared once; the other cases
 * look only at the parts they are about.
 */
#include "behaviour/kiroku_report.h"

#include "behaviour/tests/kiroku_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pomurako {
namespace {

using testing::WrongRow;

TEST(ReportJson, TheViewsTextsChartAndEachKindWithItsTrendAndExample)
{
    KirokuSummary s;
    s.Days = {{.Date = "2026-12-14", .Problems = 3, .FirstRight = 2, .Seconds = 50},
              {.Date = "2026-12-15", .Problems = 0, .FirstRight = 0, .Seconds = 0}};
    s.Weeks = {{.Date = "2026-12-14", .Problems = 3, .FirstRight = 2, .Seconds = 50}};
    s.Problems = 3;
    s.FirstRight = 2;
    s.Seconds = 50;
    s.Mistakes = {{.Code = "borrow-no-decrement", .Count = 2, .Title = "くり下がり", .Example = WrongRow(), .PerWeek = {2}}};
    // The top of the axis for 3 problems is 5, so the bar is 3/5 = 0.6 high, and 2 of 3 right puts
    // the dot at 0.67. The last argument allows one label, so of two days only the newer is
    // labelled. In the example, 503 - 128 turns the 5 into 4 and the 0 into 9, hence the marks "49
    // " and two struck digits. The second column, counted from 0, holds the mistake.
    EXPECT_EQ(ReportJson(s, "はな", "2026-12-15", Span::Week, 1),
              R"j({"problems":3,"heading":"はな　今週（2026年12月14日〜12月15日）","totals":[)j"
              R"j({"label":"ときたもんだい","value":"3もん"},{"label":"1回目で正かい","value":"2もん（67%）"},)j"
              R"j({"label":"かかった時間","value":"1分未満"}],)j"
              R"j("chart":{"weekly":false,"unit":"1日ごと","empty":"",)j"
              R"j("problems":[{"text":"0","up":0},{"text":"1","up":0.2},{"text":"2","up":0.4},{"text":"3","up":0.6},)j"
              R"j({"text":"4","up":0.8},{"text":"5","up":1}],)j"
              R"j("percent":[{"text":"0%","up":0},{"text":"20%","up":0.2},{"text":"40%","up":0.4},)j"
              R"j({"text":"60%","up":0.6},{"text":"80%","up":0.8},{"text":"100%","up":1}],)j"
              R"j("bars":[{"label":"","tip":"12/14(月)　3もん、1回目で正かい 67%","centre":0.25,"width":0.31,)j"
              R"j("height":0.6,"dot":true,"dot_up":0.67},)j"
              R"j({"label":"12/15(火)","tip":"12/15(火)　0もん","centre":0.75,"width":0.31,"height":0,"dot":false,"dot_up":0}]},)j"
              R"j("mistakes":[{"code":"borrow-no-decrement","title":"くり下がり","count":"2回",)j"
              R"j("note":"十のくらいを1へらしていません。","upper":"503","lower":"128","entered":"485","right":"375",)j"
              R"j("operator":"−","marks":"49 ","struck":[1,1,0],"child_marks":false,"marked":1,)j"
              R"j("marked_is_mark":false,"extra_mark":false,)j"
              R"j("trend":{"counts":[2],"heights":[1],"first":"12/14〜","last":"12/14〜","words":"週ごと: 2"}}]})j");
}

// The options a problem was posed under go with its example, when it had some.
TEST(ReportJson, TheExampleSaysItsSettings)
{
    KirokuSummary s;
    KirokuRow posed = WrongRow();
    posed.Settings = "ひきざん・100まで・音なし";
    s.Mistakes = {{.Code = "borrow-no-decrement", .Count = 1, .Title = "くり下がり", .Example = posed, .PerWeek = {}}};
    const std::string json = ReportJson(s, "はな", "2026-12-16", Span::Week, 2);
    // The settings follow the note directly and carry their own heading. A row without settings
    // has no such key at all, as the text in the first case shows.
    EXPECT_NE(json.find(R"j("note":"十のくらいを1へらしていません。","settings":"せってい：ひきざん・100まで・音なし",)j"),
              std::string::npos)
        << json;
}

TEST(KirokuTextsJson, EveryTextOnce)
{
    const std::string json = KirokuTextsJson();
    // Only the start and the end are fixed, so texts between them can change freely. The spans at
    // the end keep the order week, four weeks, term, all.
    EXPECT_TRUE(json.starts_with(R"({"title":"ぽむらこ きろく","no_records":"まだきろくがありません。")"));
    EXPECT_TRUE(json.ends_with(R"("spans":["今週","4週間","今学期","ぜんぶ"]})"));
}

}  // namespace
}  // namespace pomurako
