// おまかせ in the real practice window: a child whose records in the store
// show addition without carrying and subtraction without borrowing mastered
// is posed carrying and borrowing problems, the choices showing each pick,
// locked.
#include "behaviour/start.h"
#include "rig.h"
#include "store/record_store.h"

#include <QTemporaryDir>
#include <QTest>

using namespace pomurako;
using namespace pomurako::testing;

namespace {

const std::string kChild = "はな";

// Four right first tries, answer and marks, at each step without carrying.
std::vector<KirokuRow> MasteredWithoutCarrying()
{
    std::vector<KirokuRow> rows;
    int minute = 0;
    const auto add = [&](const char* kind, int a, int b) {
        for (int i = 0; i < 4; ++i, ++minute) {
            KirokuRow r;
            r.Time = "2026-12-16T09:" + std::string(minute < 10 ? "0" : "") + std::to_string(minute) + ":00+09:00";
            r.Child = kChild;
            r.Kind = kind;
            r.Upper = a;
            r.Lower = b;
            r.Answer = r.Kind == "add" ? a + b : a - b;
            r.Entered = r.Answer;
            r.Result = "right";
            r.MarksRight = true;
            r.FirstTry = true;
            r.Seconds = 6;
            rows.push_back(r);
        }
    };
    for (const auto& [a, b] : std::vector<std::pair<int, int>>{{3, 4}, {12, 5}, {23, 45}}) add("add", a, b);
    for (const auto& [a, b] : std::vector<std::pair<int, int>>{{7, 3}, {17, 5}, {58, 23}}) add("sub", a, b);
    return rows;
}

int Shown(const Rig& rig, int firstImage)
{
    int n = 0;
    for (int k = 0; k < 4; ++k) {
        const platform::ImageBox* image = rig.form1->findChild<platform::ImageBox*>(
            QStringLiteral("Image%1").arg(firstImage + k));
        if (!image || !image->isVisible()) continue;
        n = n * 10 + image->PictureName().mid(1, 1).toInt();
    }
    return n;
}

int DigitSum(int n)
{
    int sum = 0;
    for (; n > 0; n /= 10) sum += n % 10;
    return sum;
}

}  // namespace

class AutoTest : public QObject {
    Q_OBJECT

private slots:
    void masteredWithoutCarryingPosesCarrying()
    {
        QTemporaryDir data;
        RecordStore store(std::filesystem::path(data.path().toStdString()) / "records.sqlite3");
        QVERIFY(store.Add(MasteredWithoutCarrying()));

        // As the program starts: the options, then the child's records.
        const StartOptions options{.child = kChild, .autoPick = true};
        StartSettings start = SettingsFrom(options);
        QVERIFY(ReadsRecords(options));
        TakeRecords(start, options, store.Rows(kChild));
        QCOMPARE(start.history.size(), std::size_t{24});

        ClockRandomSource random(20261218u);
        Rig rig(start, &random);
        TForm1& f = *rig.form1;
        QCOMPARE(f.RadioGroup3->ItemIndex(), KIND_ADDITION);
        QCOMPARE(f.RadioGroup1->ItemIndex(), 1);  // 20まで
        QCOMPARE(f.RadioGroup2->ItemIndex(), 1);  // くりあがりあり

        for (int i = 0; i < 12; ++i) {
            rig.Click(f.SpeedButton1);
            const int a = Shown(rig, 1), b = Shown(rig, 6);
            const bool addition = f.Image5->PictureName() == QStringLiteral("plus.bmp");
            QCOMPARE(addition, i % 2 == 0);  // the kinds take turns
            QCOMPARE(f.RadioGroup3->ItemIndex(), addition ? KIND_ADDITION : KIND_SUBTRACTION);
            QCOMPARE(f.RadioGroup1->ItemIndex(), 1);
            QCOMPARE(f.RadioGroup2->ItemIndex(), 1);
            // Each carry takes nine from the digit sum; each borrow adds nine.
            if (addition)
                QVERIFY2(DigitSum(a) + DigitSum(b) != DigitSum(a + b) && a + b <= 20,
                         qPrintable(QStringLiteral("%1 + %2").arg(a).arg(b)));
            else
                QVERIFY2(DigitSum(a - b) + DigitSum(b) != DigitSum(a) && a <= 20,
                         qPrintable(QStringLiteral("%1 - %2").arg(a).arg(b)));
            for (platform::RadioGroup* g : {f.RadioGroup1, f.RadioGroup2, f.RadioGroup3}) QVERIFY(!g->isEnabled());
            rig.Click(f.Button14);
        }

        // A click on another item changes nothing; the last pick was a subtraction's.
        f.RadioGroup3->Item(KIND_ADDITION)->click();
        f.RadioGroup1->Item(4)->click();
        QCOMPARE(f.RadioGroup3->ItemIndex(), KIND_SUBTRACTION);
        QCOMPARE(f.RadioGroup1->ItemIndex(), 1);
        QCOMPARE(rig.records.added.size(), std::size_t{12});
    }
};

QTEST_MAIN(AutoTest)
#include "test_auto.moc"
