// The model answer: what it shows of a worked solution, and when it fills.
#include "fake_window.h"

#include <gtest/gtest.h>

namespace pomurako::testing {
namespace {

// One problem as raw state and what the form should show of it. The places run from thousands to
// units, -1 stands for a blank place, and the marks sit over the thousands, hundreds and tens.
struct AnswerCase {
    const char* name;
    Arithmetic operation;
    std::array<std::int32_t, 4> upper, lower, answer;
    std::array<std::int32_t, 3> marks;
    std::vector<std::string> boxes;     // marks 1-3, answer 1-4; "-" hidden
    std::vector<std::string> pictures;  // upper 1-4, sign, lower 1-4; "-" hidden
};

class ModelAnswer : public ::testing::TestWithParam<AnswerCase> {};

// The state is written by hand instead of posed, so a row can hold digits such as leading zeros
// that need exact control. One click on the practice window must then fill the form from that
// state.
TEST_P(ModelAnswer, FillsFromTheState)
{
    const AnswerCase& c = GetParam();
    Drill d;
    d.state.Operation = c.operation;
    for (int k = 1; k <= 4; ++k) {
        d.state.UpperNumber[k] = c.upper[k - 1];
        d.state.LowerNumber[k] = c.lower[k - 1];
        d.state.AnswerDigits[k] = c.answer[k - 1];
    }
    for (int k = 1; k <= 3; ++k) d.state.CorrectionDigits[k] = c.marks[k - 1];
    d.state.ProblemCount = 1;
    // Copied before the click, so that the comparisons at the end catch a form that writes into
    // the digits it shows.
    const ExerciseState before = d.state;
    d.practice.Click(Control::Button14);

    std::vector<std::string> boxes, pictures;
    // A hidden box is noted as "-", which keeps it apart from a visible box showing a zero or
    // nothing.
    for (int i = 0; i < 7; ++i) {
        const Control e = Offset(Control::Form2Edit1, i);
        boxes.push_back(d.window.Visible(e) ? d.window.Text(e) : "-");
    }
    for (int i = 0; i < 9; ++i) {
        const Control im = Offset(Control::Form2Image1, i);
        pictures.push_back(d.window.Visible(im) ? d.window.picture[Index(im)] : "-");
    }
    EXPECT_EQ(boxes, c.boxes);
    EXPECT_EQ(pictures, c.pictures);
    EXPECT_EQ(d.state.UpperNumber, before.UpperNumber);  // a view only
    EXPECT_EQ(d.state.AnswerDigits, before.AnswerDigits);
}

// In 305 − 8 = 297 the marks 2 and 9 replace the 3 and the 0, whose pictures change from n to b,
// while the 5 keeps its n picture. A zero mark shows in a subtraction (215 − 7) but hides in an
// addition (950 + 50). The last row hides the answer's thousands zero, yet shows its hundreds zero
// and the zeros of both numbers.
INSTANTIATE_TEST_SUITE_P(
    Table, ModelAnswer,
    ::testing::Values(
        AnswerCase{"27plus35", Arithmetic::Addition, {-1, -1, 2, 7}, {-1, -1, 3, 5}, {-1, -1, 6, 2}, {-1, -1, 1},
                   {"-", "-", "１", "-", "-", "６", "２"},
                   {"-", "-", "n2.bmp", "n7.bmp", "plus.bmp", "-", "-", "n3.bmp", "n5.bmp"}},
        AnswerCase{"305minus8", Arithmetic::Subtraction, {-1, 3, 0, 5}, {-1, -1, -1, 8}, {-1, 2, 9, 7}, {-1, 2, 9},
                   {"-", "２", "９", "-", "２", "９", "７"},
                   {"-", "b3.bmp", "b0.bmp", "n5.bmp", "minus.bmp", "-", "-", "-", "n8.bmp"}},
        AnswerCase{"215minus7KeepsItsZeroMark", Arithmetic::Subtraction, {-1, 2, 1, 5}, {-1, -1, -1, 7}, {-1, 2, 0, 8},
                   {-1, -1, 0}, {"-", "-", "０", "-", "２", "０", "８"},
                   {"-", "n2.bmp", "b1.bmp", "n5.bmp", "minus.bmp", "-", "-", "-", "n7.bmp"}},
        AnswerCase{"950plus50HidesItsZeroCarry", Arithmetic::Addition, {-1, 9, 5, 0}, {-1, -1, 5, 0}, {1, 0, 0, 0},
                   {-1, 1, 0}, {"-", "１", "-", "１", "０", "０", "０"},
                   {"-", "n9.bmp", "n5.bmp", "n0.bmp", "plus.bmp", "-", "-", "n5.bmp", "n0.bmp"}},
        AnswerCase{"thousandsZeroOfTheAnswer", Arithmetic::Addition, {0, 0, 1, 2}, {0, 0, 0, 3}, {0, 0, 1, 5},
                   {-1, -1, -1}, {"-", "-", "-", "-", "０", "１", "５"},
                   {"n0.bmp", "n0.bmp", "n1.bmp", "n2.bmp", "plus.bmp", "n0.bmp", "n0.bmp", "n0.bmp", "n3.bmp"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ModelAnswer, HiddenAndShownAgainIsFilledAnew)
{
    Drill d;
    d.Pose(false, 38, 47);
    d.practice.Click(Control::Button14);
    ASSERT_EQ(d.window.Text(Control::Form2Edit7), "５");
    d.answer.Click(Control::Form2Button1);  // もどる
    EXPECT_FALSE(d.window.Visible(Control::Form2));
    // 38 + 47 ends in 5, so a 6 put straight into the state can reach the box just by a second
    // filling; text kept from the first showing would still read ５.
    d.state.AnswerDigits[4] = 6;
    d.practice.Click(Control::Button14);
    EXPECT_EQ(d.window.Text(Control::Form2Edit7), "６");
}

}  // namespace
}  // namespace pomurako::testing
