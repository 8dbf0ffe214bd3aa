// おまかせ in the practice window: the choices set to the model's pick and
// locked, each problem of the picked step, the judgements fed back, the
// review interleaved; the records read at start only when wanted.
#include "behaviour/kiroku.h"
#include "behaviour/start.h"
#include "fake_window.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace pomurako::testing {
namespace {

using mastery::Observation;
constexpr auto kAdd = Arithmetic::Addition;
constexpr auto kSub = Arithmetic::Subtraction;

// `n` problems of a + b (a - b) first tried, right or not.
void Tries(std::vector<Observation>& h, Arithmetic kind, int a, int b, int n, bool right = true,
           const std::string& mistake = "")
{
    for (int i = 0; i < n; ++i)
        h.push_back({.kind = kind, .upper = a, .lower = b, .firstTry = true, .right = right, .mistake = mistake});
}

// Addition without carrying and subtraction without borrowing mastered, the
// latest a subtraction.
std::vector<Observation> NoCarryingMastered()
{
    std::vector<Observation> h;
    for (const auto& [a, b] : std::vector<std::pair<int, int>>{{3, 4}, {12, 5}, {23, 45}}) Tries(h, kAdd, a, b, 4);
    for (const auto& [a, b] : std::vector<std::pair<int, int>>{{7, 3}, {17, 5}, {58, 23}}) Tries(h, kSub, a, b, 4);
    return h;
}

int Number(const PlaceRow& places)
{
    int n = 0;
    for (int k = 1; k <= 4; ++k) n = n * 10 + (IsBlank(places[k]) ? 0 : places[k]);
    return n;
}

struct AutoDrill {
    explicit AutoDrill(std::vector<Observation> history, std::array<int, 3> choice = {1, 4, 2})
    {
        settings.start.autoPick = true;
        settings.start.history = std::move(history);
        window.choice = choice;
        practice.FormCreate();
    }
    void Pose() { practice.Click(Control::SpeedButton1); }
    std::optional<mastery::Step> PosedStep() const
    {
        return mastery::StepOf(state.Operation, Number(state.UpperNumber), Number(state.LowerNumber));
    }
    // The right answer carried in, tile by tile; no marks (none are needed
    // without carrying or borrowing).
    void AnswerRight()
    {
        for (int k = 1; k <= 4; ++k) {
            if (IsBlank(state.AnswerDigits[k])) continue;
            practice.MouseDown(role::Tile(state.AnswerDigits[k]), MouseButton::Left);
            practice.MouseMove(role::AnswerSquare(k));
        }
        practice.Click(Control::SpeedButton1);
    }
    ExerciseState state;
    ClockRandomSource random{20261218};
    FakeWindow window;
    FixedSettings settings;
    RecordingRecords records;
    FakeClock clock;
    PracticeBehaviour practice{state, random, window, settings, records, clock};
};

struct StartCase {
    const char* name;
    std::vector<Observation> history;
    std::array<int, 3> choice;
};

class AutoStart : public ::testing::TestWithParam<StartCase> {};

// Whatever the window or the other options chose, the choices show the
// pick and are locked.
TEST_P(AutoStart, ShowsThePickLocked)
{
    const StartCase& c = GetParam();
    AutoDrill d(c.history);
    EXPECT_EQ(d.window.choice, c.choice);
    EXPECT_EQ(d.window.choiceEnabled, (std::array<bool, 3>{false, false, false}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, AutoStart,
    ::testing::Values(StartCase{"noRecords", {}, {KIND_ADDITION, 0, 0}},
                      StartCase{"afterAnAddition",
                                [] {
                                    std::vector<Observation> h;
                                    Tries(h, kAdd, 3, 4, 1);
                                    return h;
                                }(),
                                {KIND_SUBTRACTION, 0, 0}},
                      StartCase{"noCarryingMastered", NoCarryingMastered(), {KIND_ADDITION, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// With carrying's first steps ahead, kinds take turns and every problem
// carries or borrows, of the step its choices show; the choices stay locked.
TEST(Auto, PosesThePickedStep)
{
    AutoDrill d(NoCarryingMastered());
    for (int i = 0; i < 40; ++i) {
        d.Pose();
        const bool addition = i % 2 == 0;
        ASSERT_EQ(d.state.Operation, addition ? kAdd : kSub) << i;
        ASSERT_EQ(d.PosedStep(), addition ? mastery::Step::AddCarryTo20 : mastery::Step::SubBorrowTo20)
            << Number(d.state.UpperNumber) << ", " << Number(d.state.LowerNumber);
        ASSERT_EQ(d.window.choice, (std::array<int, 3>{addition ? KIND_ADDITION : KIND_SUBTRACTION, 1, 1}));
        ASSERT_EQ(d.window.choiceEnabled, (std::array<bool, 3>{false, false, false}));
        d.practice.Click(Control::Button14);  // shown: not mastered yet
    }
    EXPECT_EQ(d.records.added.size(), 40u);
}

// The drill's own judgements move the ladder: four right first tries at
// each kind's first step, and the next problems are a step up.
TEST(Auto, ClimbsWithTheChildsAnswers)
{
    AutoDrill d({});
    for (int i = 0; i < 8; ++i) {
        d.Pose();
        ASSERT_EQ(d.PosedStep(), i % 2 == 0 ? mastery::Step::AddTo10 : mastery::Step::SubTo10);
        d.AnswerRight();
        ASSERT_EQ(d.window.Text(role::AnswerMessage), "せいかい！");
    }
    d.Pose();
    EXPECT_EQ(d.PosedStep(), mastery::Step::AddTo20);
    EXPECT_EQ(d.window.choice, (std::array<int, 3>{KIND_ADDITION, 1, 0}));
    d.AnswerRight();
    d.Pose();
    EXPECT_EQ(d.PosedStep(), mastery::Step::SubTo20);
}

// A borrow through a zero, a mistake of the latest records, comes back at
// the subtraction step in use (up to 100: 100 - n) every third problem,
// never from the step's own draws.
TEST(Auto, RevisitsTheLatestMistakesAtTheStep)
{
    std::vector<Observation> h = NoCarryingMastered();
    Tries(h, kSub, 13, 8, 4);
    Tries(h, kAdd, 8, 5, 4);
    Tries(h, kSub, 100, 19, 2, false, "borrow-across-zero");  // 34 problems, the latest a subtraction
    AutoDrill d(h);
    int acrossZero = 0;
    for (int i = 0; i < 30; ++i) {
        d.Pose();
        const bool review = (34 + i) % 3 == 2;
        const bool across = d.PosedStep() == mastery::Step::SubAcrossZero;
        acrossZero += across;
        if (across) {
            ASSERT_TRUE(review) << i;
        }
        if (d.state.Operation == kSub) {
            ASSERT_EQ(d.window.choice, (std::array<int, 3>{KIND_SUBTRACTION, 2, 1}));
            if (!review) {
                ASSERT_EQ(d.PosedStep(), mastery::Step::SubBorrowTo100);
            }
        }
        d.practice.Click(Control::Button14);
    }
    EXPECT_EQ(acrossZero, 5);  // the subtraction half of ten review turns
}

TEST(AutoRecords, ReadOnlyWhenWanted)
{
    KirokuRow right{.Kind = "sub", .Upper = 52, .Lower = 17, .Result = "right", .MarksRight = true, .FirstTry = true};
    KirokuRow marksWrong = right;
    marksWrong.MarksRight = false;
    KirokuRow shown{.Kind = "add", .Upper = 8, .Lower = 5, .Result = "shown", .FirstTry = true};
    KirokuRow again{.Kind = "add", .Upper = 8, .Lower = 5, .Result = "wrong", .MarksRight = true, .FirstTry = false,
                    .Mistake = "carry-dropped"};
    const std::vector<KirokuRow> rows{right, marksWrong, shown, again};

    StartOptions none;
    StartSettings s = SettingsFrom(none);
    EXPECT_FALSE(ReadsRecords(none));
    TakeRecords(s, none, rows);
    EXPECT_TRUE(s.history.empty());
    EXPECT_TRUE(s.review.empty());

    const StartOptions autoPick{.autoPick = true};
    EXPECT_TRUE(ReadsRecords(autoPick));
    s = SettingsFrom(autoPick);
    EXPECT_TRUE(s.autoPick);
    EXPECT_EQ(s.inWords, "おまかせ");
    TakeRecords(s, autoPick, rows);
    EXPECT_TRUE(s.review.empty());  // おまかせ revisits mistakes itself
    ASSERT_EQ(s.history.size(), 4u);
    EXPECT_EQ(s.history[0].kind, kSub);
    EXPECT_EQ(s.history[0].upper, 52);
    EXPECT_EQ(s.history[0].lower, 17);
    // Right means the answer and the marks; a look at the answer is not right.
    EXPECT_EQ((std::array<bool, 4>{s.history[0].right, s.history[1].right, s.history[2].right, s.history[3].right}),
              (std::array<bool, 4>{true, false, false, false}));
    EXPECT_FALSE(s.history[3].firstTry);
    EXPECT_EQ(s.history[3].mistake, "carry-dropped");

    const StartOptions review{.review = true};
    EXPECT_TRUE(ReadsRecords(review));
    s = SettingsFrom(review);
    TakeRecords(s, review, rows);
    EXPECT_TRUE(s.history.empty());
    EXPECT_EQ(s.review, std::vector<std::string>{"carry-dropped"});
}

}  // namespace
}  // namespace pomurako::testing
