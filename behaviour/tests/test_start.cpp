// What the start settings change: the choices at start, a set of a given
// length, the options kept with each record.
#include "behaviour/kiroku.h"
#include "behaviour/kiroku_json.h"
#include "behaviour/start.h"
#include "fake_window.h"

#include <gtest/gtest.h>

#include <functional>

namespace pomurako::testing {
namespace {

void Start(Drill& d, const StartSettings& s)
{
    d.settings.start = s;
    d.practice.FormCreate();
}

struct ChoiceCase {
    const char* name;
    StartSettings settings;
    std::array<int, 3> before;  // as the window has them
    std::array<int, 3> choice;
    bool enabled;
};

class StartChoices : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(StartChoices, SelectsAndLocks)
{
    const ChoiceCase& c = GetParam();
    Drill d;
    d.window.choice = c.before;
    Start(d, c.settings);
    EXPECT_EQ(d.window.choice, c.choice);
    EXPECT_EQ(d.window.choiceEnabled, (std::array<bool, 3>{c.enabled, c.enabled, c.enabled}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, StartChoices,
    ::testing::Values(ChoiceCase{"none", {}, {1, 3, 2}, {1, 3, 2}, true},
                      ChoiceCase{"all", {.kind = KIND_SUBTRACTION, .range = 2, .carry = 1}, {0, 0, 0},
                                 {KIND_SUBTRACTION, 2, 1}, true},
                      ChoiceCase{"rangeOnly", {.range = 4}, {1, 1, 2}, {1, 4, 2}, true},
                      ChoiceCase{"lockOnly", {.lock = true}, {1, 3, 0}, {1, 3, 0}, false},
                      ChoiceCase{"allLocked", {.kind = KIND_ADDITION, .range = 0, .carry = 2, .lock = true},
                                 {1, 4, 0}, {KIND_ADDITION, 0, 2}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The big button poses from the choices the settings selected.
TEST(StartChoices, PoseReadsTheSelectedChoices)
{
    Drill d;
    Start(d, {.kind = KIND_SUBTRACTION, .range = 4, .carry = 2, .lock = true});
    d.random.Script({999, 0});  // R(9999) + 1 each: 1000 - 1
    d.practice.Click(Control::SpeedButton1);
    EXPECT_EQ(d.state.Operation, Arithmetic::Subtraction);
    EXPECT_EQ(d.window.Shown(role::Sign), "minus.bmp");
}

void Right(Drill& d)
{
    d.Pose(false, 38, 47);
    d.EnterAnswer({-1, -1, 8, 5});
    d.EnterMarks({-1, -1, 1});
    d.practice.Click(Control::SpeedButton1);
}

void Shown(Drill& d)
{
    d.Pose(false, 38, 47);
    d.practice.Click(Control::Button14);
}

void WrongThenShown(Drill& d)
{
    d.Pose(false, 38, 47);
    d.EnterAnswer({-1, -1, 7, 5});
    d.practice.Click(Control::SpeedButton1);
    d.practice.Click(Control::Button14);
}

void WrongThenRight(Drill& d)
{
    d.Pose(false, 38, 47);
    d.EnterAnswer({-1, -1, 7, 5});
    d.practice.Click(Control::SpeedButton1);
    d.EnterAnswer({-1, -1, 8, 5});
    d.EnterMarks({-1, -1, 1});
    d.practice.Click(Control::SpeedButton1);
}

struct SetCase {
    const char* name;
    std::vector<std::function<void(Drill&)>> problems;
    std::string count, score;
};

class EndOfSet : public ::testing::TestWithParam<SetCase> {};

// The last problem finished, the window shows the score and the finish,
// and the big button poses no more until the set is started again.
TEST_P(EndOfSet, EndsAfterTheLastProblem)
{
    const SetCase& c = GetParam();
    Drill d;
    Start(d, {.count = static_cast<std::int32_t>(c.problems.size())});
    for (const auto& problem : c.problems) {
        EXPECT_NE(d.window.Text(role::BigButton), "おわり");
        problem(d);
    }
    EXPECT_EQ(d.window.Text(role::BigButton), "おわり");
    EXPECT_EQ(d.window.Text(role::AnswerMessage), "おわり！");
    EXPECT_EQ(d.window.Text(role::MarksMessage), "よくがんばったね。");
    EXPECT_EQ(d.window.Shown(role::VerdictPicture), "hanamaru.bmp");
    EXPECT_EQ(d.window.Text(role::CountBox), c.count);
    EXPECT_EQ(d.window.Text(role::ScoreBox), c.score);

    const std::size_t records = d.records.added.size();
    d.practice.Click(Control::SpeedButton1);  // the script is empty: a draw would throw
    EXPECT_EQ(d.state.ProblemCount, static_cast<std::int32_t>(c.problems.size()));
    EXPECT_EQ(d.records.added.size(), records);
    EXPECT_EQ(d.window.Shown(role::VerdictPicture), "hanamaru.bmp");

    d.random.Script({12, 34});
    d.practice.Click(Control::Button12);
    EXPECT_EQ(d.state.ProblemCount, 1);
    EXPECT_EQ(d.state.CorrectCount, 0);
    EXPECT_EQ(d.window.Text(role::BigButton), "はんてい");
    EXPECT_EQ(d.window.Text(role::AnswerMessage), "");
    EXPECT_EQ(d.window.Text(role::MarksMessage), "");
    EXPECT_EQ(d.window.picture[Index(role::VerdictPicture)], "mascot.bmp");
}

INSTANTIATE_TEST_SUITE_P(Table, EndOfSet,
                         ::testing::Values(SetCase{"oneRight", {Right}, "1", "100"},
                                           SetCase{"oneShown", {Shown}, "1", "0"},
                                           SetCase{"rightThenWrongShown", {Right, WrongThenShown}, "2", "50"},
                                           SetCase{"threeMixed", {Shown, WrongThenRight, Right}, "3", "33"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A wrong answer leaves the last problem open: the set is not over yet.
TEST(EndOfSet, WrongLastAnswerKeepsTheProblem)
{
    Drill d;
    Start(d, {.count = 1});
    d.Pose(false, 38, 47);
    d.EnterAnswer({-1, -1, 7, 5});
    d.practice.Click(Control::SpeedButton1);
    EXPECT_EQ(d.window.Text(role::BigButton), "はんてい");
    EXPECT_EQ(d.window.Shown(role::VerdictPicture), "batu1.bmp");
}

// Without a count the drill never ends a set.
TEST(EndOfSet, NoCountNoEnd)
{
    Drill d;
    for (int i = 0; i < 3; ++i) Right(d);
    EXPECT_EQ(d.window.Text(role::BigButton), "つぎをやる");
    EXPECT_EQ(d.window.Shown(role::VerdictPicture), "maru1.bmp");
}

// Muted, nothing the child does makes a sound.
TEST(Settings, MuteSilencesEveryPath)
{
    Drill d;
    Start(d, {.mute = true, .count = 4});
    Right(d);
    WrongThenShown(d);
    WrongThenRight(d);
    Shown(d);
    EXPECT_EQ(d.window.Text(role::BigButton), "おわり");
    EXPECT_TRUE(d.window.sounds.empty());
}

TEST(Settings, RecordsCarryTheOptionsInWords)
{
    Drill d;
    Start(d, {.child = "はな", .count = 1, .inWords = "ひきざん・10もん"});
    WrongThenShown(d);
    ASSERT_EQ(d.records.added.size(), 2u);
    for (const JudgementRecord& r : d.records.added) EXPECT_EQ(r.Settings, "ひきざん・10もん");
    EXPECT_EQ(MakeRow(d.records.added[0]).Settings, "ひきざん・10もん");
}

// The page keeps the words with each row; rows from before keep none.
TEST(Settings, RowJsonKeepsTheWords)
{
    KirokuRow with;
    with.Settings = "たしざん・\"10\"まで";
    KirokuRow without;
    EXPECT_EQ(RowJson(without).find("settings"), std::string::npos);
    const auto back = RowsFromJson("[" + RowJson(with) + "," + RowJson(without) + "]");
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, (std::vector<KirokuRow>{with, without}));
}

// A practice window over a seeded generator, for draws that are many.
struct SeededDrill {
    explicit SeededDrill(StartSettings s, std::array<int, 3> choice)
    {
        settings.start = std::move(s);
        window.choice = choice;
        practice.FormCreate();
    }
    // Poses and lets the answer be shown, as often as asked.
    template <typename F>
    void Each(int problems, F&& look)
    {
        for (int i = 0; i < problems; ++i) {
            practice.Click(Control::SpeedButton1);
            look(state);
            practice.Click(Control::Button14);
        }
    }
    ExerciseState state;
    ClockRandomSource random{20261216};
    FakeWindow window;
    FixedSettings settings;
    RecordingRecords records;
    FakeClock clock;
    PracticeBehaviour practice{state, random, window, settings, records, clock};
};

int Number(const PlaceRow& places)
{
    int n = 0;
    for (int k = 1; k <= 4; ++k) n = n * 10 + (IsBlank(places[k]) ? 0 : places[k]);
    return n;
}

int DigitSum(int n)
{
    int sum = 0;
    for (; n > 0; n /= 10) sum += n % 10;
    return sum;
}

// Each carry takes nine from the digit sum of the total.
bool HasCarry(const ExerciseState& s)
{
    const int a = Number(s.UpperNumber), b = Number(s.LowerNumber);
    return DigitSum(a) + DigitSum(b) != DigitSum(a + b);
}

// Each borrow adds nine to the digit sum of what is left over the digit sum
// of the upper number.
bool HasBorrow(const ExerciseState& s)
{
    const int a = Number(s.UpperNumber), b = Number(s.LowerNumber);
    return DigitSum(a - b) + DigitSum(b) != DigitSum(a);
}

// Up to 100, a borrow through a zero needs 100 on top: ordinary draws pose
// it about once in a hundred, the review every time it comes: about a third.
TEST(Review, AboutOneProblemInThree)
{
    SeededDrill d({.review = {"borrow-across-zero"}}, {KIND_SUBTRACTION, 2, 2});
    int acrossZero = 0;
    d.Each(300, [&](const ExerciseState& s) {
        ASSERT_EQ(s.Operation, Arithmetic::Subtraction);
        acrossZero += Number(s.UpperNumber) == 100 && Number(s.LowerNumber) % 10 != 0;
    });
    EXPECT_GT(acrossZero, 70);
    EXPECT_LT(acrossZero, 140);
    EXPECT_EQ(d.state.ProblemCount, 300);
}

// "なし" selected (locked or not): no review problem carries or borrows.
TEST(Review, KeepsNoCarrySelected)
{
    const std::vector<std::string> codes{"carry-dropped", "smaller-from-larger", "borrow-no-decrement",
                                         "borrow-across-zero", "fact-slip", "marks-missing", "unknown"};
    for (const std::int32_t kind : {KIND_ADDITION, KIND_SUBTRACTION})
        for (std::int32_t range = 1; range <= 4; ++range) {
            SeededDrill d({.lock = true, .review = codes}, {kind, range, 0});
            d.Each(60, [&](const ExerciseState& s) {
                ASSERT_FALSE(s.Operation == Arithmetic::Addition ? HasCarry(s) : HasBorrow(s))
                    << kind << " range " << range << ": " << Number(s.UpperNumber) << ", " << Number(s.LowerNumber);
            });
        }
}

TEST(Review, NoneWithoutCodes)
{
    SeededDrill d({}, {KIND_ADDITION, 1, 0});
    d.Each(200, [](const ExerciseState& s) { ASSERT_FALSE(HasCarry(s)); });
}

// A code of the other operation never changes the kind the child chose.
TEST(Review, KeepsTheKindSelected)
{
    SeededDrill d({.review = {"carry-dropped", "borrow-across-zero"}}, {KIND_SUBTRACTION, 2, 2});
    int acrossZero = 0;
    d.Each(200, [&](const ExerciseState& s) {
        ASSERT_EQ(s.Operation, Arithmetic::Subtraction);
        acrossZero += Number(s.UpperNumber) == 100 && Number(s.LowerNumber) % 10 != 0;
    });
    EXPECT_GT(acrossZero, 40);
}

TEST(StartMapping, OptionsToSettings)
{
    StartOptions o;
    o.child = "はな";
    o.kind = KIND_SUBTRACTION;
    o.range = 2;
    o.carry = 1;
    o.count = 10;
    o.lock = true;
    o.mute = true;
    o.review = true;
    o.hint = true;
    const StartSettings s = SettingsFrom(o);
    EXPECT_EQ(s.child, "はな");
    EXPECT_EQ(s.kind, KIND_SUBTRACTION);
    EXPECT_EQ(s.range, 2);
    EXPECT_EQ(s.carry, 1);
    EXPECT_EQ(s.count, 10);
    EXPECT_TRUE(s.lock);
    EXPECT_TRUE(s.mute);
    EXPECT_TRUE(s.review.empty());  // the codes come from the records
    EXPECT_TRUE(s.hint);
    EXPECT_EQ(s.inWords, "ひきざん・100まで・くりさがりあり・10もん・音なし・えらべない・ふくしゅう・ヒント");

    StartOptions childOnly;
    childOnly.child = "はな";
    const StartSettings none = SettingsFrom(childOnly);
    EXPECT_EQ(none.child, "はな");
    EXPECT_FALSE(none.hint);
    EXPECT_EQ(none.inWords, "");
    EXPECT_FALSE(none.kind || none.range || none.carry || none.lock || none.mute);
    EXPECT_EQ(none.count, 0);
}

TEST(StartMapping, AddressNoticeNamesTheWrongOption)
{
    const ParsedOptions wrong = ParseAddress("kind=mul&count=10");
    ASSERT_FALSE(wrong.error.empty());
    const std::string notice = AddressNotice(wrong.errorJapanese);
    EXPECT_EQ(notice, "アドレスの設定がまちがっています（kind（しゅるい）: 「mul」はつかえません（add、subのどれか））。"
                      "ふつうの設定ではじめます。");
}

TEST(StartMapping, ReviewCodesMostFrequentFirst)
{
    std::vector<KirokuRow> rows;
    for (const char* m : {"", "carry-dropped", "unanswered", "borrow-across-zero", "borrow-across-zero",
                          "unanswered", "unanswered", "carry-dropped", "borrow-across-zero"}) {
        KirokuRow r;
        r.Mistake = m;
        rows.push_back(r);
    }
    EXPECT_EQ(ReviewCodes(rows), (std::vector<std::string>{"borrow-across-zero", "carry-dropped"}));
    EXPECT_TRUE(ReviewCodes({}).empty());
}

}  // namespace
}  // namespace pomurako::testing
