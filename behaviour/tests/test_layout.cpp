// The layout table: one entry per control, parents before children, a tab
// chain without gaps, and the places the windows are built for.
#include "behaviour/layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace pomurako {
namespace {

TEST(Layout, EveryControlOnceAndParentsFirst)
{
    std::set<int> seen;
    for (const ControlLayout& s : Layout()) {
        EXPECT_TRUE(seen.insert(Index(s.id)).second) << s.name;
        EXPECT_TRUE(seen.count(Index(s.parent))) << s.name << " comes before its parent";
        EXPECT_EQ(&LayoutOf(s.id), &s);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), kControlCount);
}

TEST(Layout, EachWindowHasATabChainWithoutGaps)
{
    std::vector<int> order;
    for (const ControlLayout& s : Layout())
        if (s.tabOrder >= 0) order.push_back(s.tabOrder);
    std::sort(order.begin(), order.end());
    for (int i = 0; i < static_cast<int>(order.size()); ++i) EXPECT_EQ(order[i], i);
    // Squares first from the ones, then the marks from the tens.
    EXPECT_EQ(LayoutOf(Control::Edit12).tabOrder, 0);
    EXPECT_EQ(LayoutOf(Control::Edit9).tabOrder, 3);
    EXPECT_EQ(LayoutOf(Control::Edit16).tabOrder, 4);
    EXPECT_EQ(LayoutOf(Control::Edit8).tabOrder, -1);
    EXPECT_FALSE(LayoutOf(Control::Edit13).focusable);
}

TEST(Layout, PracticeWindowHasFiftyOneControls)
{
    int count = 0;
    for (const ControlLayout& s : Layout()) {
        Control window = s.parent;
        while (LayoutOf(window).kind != ControlKind::Window) window = LayoutOf(window).parent;
        if (window == Control::Form1 && s.kind != ControlKind::Window) ++count;
    }
    EXPECT_EQ(count, 51);
}

TEST(Layout, ColumnsLineUp)
{
    // Thousands to ones of the answer row and the upper digits share columns.
    EXPECT_EQ(LayoutOf(role::AnswerSquare(1)).left, LayoutOf(role::UpperDigit(1)).left);
    EXPECT_EQ(LayoutOf(role::AnswerSquare(2)).left, LayoutOf(role::UpperDigit(2)).left);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(LayoutOf(role::ModelAnswer(k)).left, LayoutOf(role::ModelUpper(k)).left);
        EXPECT_EQ(LayoutOf(role::ModelLower(k)).top, LayoutOf(role::ModelSign).top);
    }
    EXPECT_EQ(LayoutOf(Control::Form1).width, 707);
    EXPECT_EQ(LayoutOf(Control::Form1).height, 582);
    EXPECT_EQ(LayoutOf(Control::Form2).width, 440);
}

TEST(Layout, EverySquareAndPictureHasAnAccessibleName)
{
    for (const ControlLayout& s : Layout()) {
        if (s.kind == ControlKind::EditBox || s.kind == ControlKind::Image) {
            EXPECT_FALSE(s.accessibleName.empty()) << s.name;
        }
    }
    EXPECT_EQ(LayoutOf(role::AnswerSquare(1)).accessibleName, "こたえ　千のくらい");
    EXPECT_EQ(LayoutOf(role::AnswerSquare(4)).accessibleName, "こたえ　一のくらい");
    EXPECT_TRUE(LayoutOf(role::AnswerMessage).announces);
    EXPECT_TRUE(LayoutOf(role::MarksMessage).announces);
}

// Both shells place the radio items from these: the Qt window with its
// font's height, the page with the height it gives the caption.
TEST(Layout, RadioItemsShareTheSpareHeight)
{
    struct Case {
        int width, height, textHeight, count;
        std::vector<Rect> places;
    };
    const Case cases[] = {
        {167, 110, 15, 3, {{8, 16, 157, 30}, {8, 46, 157, 30}, {8, 76, 157, 30}}},
        // 31 spare pixels for four items of 7: the 3 left over split, 1 above.
        {100, 50, 14, 4, {{8, 16, 90, 7}, {8, 23, 90, 7}, {8, 30, 90, 7}, {8, 37, 90, 7}}},
        // Too small a group: items of no height, never negative.
        {6, 10, 14, 2, {{8, 15, 0, 0}, {8, 15, 0, 0}}},
        {100, 50, 14, 0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RadioItemPlaces(c.width, c.height, c.textHeight, c.count), c.places)
            << c.width << "x" << c.height << " text " << c.textHeight << " items " << c.count;
}

}  // namespace
}  // namespace pomurako
