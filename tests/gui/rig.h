// A practice window and a model-answer window wired as the program wires
// them, with recording services, in a folder holding a copy of the
// program's pictures and sounds.
#pragma once

#include "answer/form2.h"
#include "fakes.h"
#include "practice/form1.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <initializer_list>
#include <memory>
#include <vector>

namespace pomurako::testing {

inline QString AssetDir() { return QStringLiteral(POMURAKO_ASSET_DIR); }

// Kind, range and mode indices, and the draws that give a known problem.
struct Problem {
    int kind, range, mode;
    std::vector<std::int32_t> draws;
};

// Problems whose draws pass at the first attempt.
inline Problem Add(int a, int b) { return {KIND_ADDITION, 4, 2, {a, b}}; }       // R(10000) each
inline Problem Sub(int a, int b) { return {KIND_SUBTRACTION, 4, 2, {a - 1, b - 1}}; }  // R(9999) + 1 each

class Rig {
public:
    // Draws come from `drawFrom` when given, else from the script. With a
    // recogniser a finger or a pen may write.
    explicit Rig(const StartSettings& start = {}, RandomSource* drawFrom = nullptr,
                 const Recogniser* recogniser = nullptr)
    {
        settings.start = start;
        QDir assets(AssetDir());
        for (const QString& name : assets.entryList({"*.bmp", "*.wav"}, QDir::Files))
            QFile::copy(assets.filePath(name), folder.filePath(name));
        QDir::setCurrent(folder.path());
        form1 = std::make_unique<TForm1>(state, drawFrom ? *drawFrom : random, sound, errors, settings, records,
                                         clock, recogniser);
        form2 = std::make_unique<TForm2>(state, errors);
        form1->SetModelAnswer(&form2->Behaviour());
        form2->SetInput(form1->Input());
        form1->show();
        (void)QTest::qWaitForWindowExposed(form1.get());
    }
    ~Rig()
    {
        form2.reset();
        form1.reset();
        QDir::setCurrent(QDir::tempPath());
    }

    void RemoveFile(const QString& name) { QFile::remove(folder.filePath(name)); }
    QString FullPath(const QString& name) const { return QDir(folder.path()).absoluteFilePath(name); }

    void Choose(const Problem& p)
    {
        form1->RadioGroup3->SetItemIndex(p.kind);
        form1->RadioGroup1->SetItemIndex(p.range);
        form1->RadioGroup2->SetItemIndex(p.mode);
        random.Script(p.draws);
    }
    // Presses the big button in ROUND_READY: a new problem.
    void Pose(const Problem& p)
    {
        Choose(p);
        Click(form1->SpeedButton1);
    }

    QWindow* WindowOf(QWidget* w) const { return w->window()->windowHandle(); }
    QPoint InWindow(QWidget* w, QPoint at = {-1, -1}) const
    {
        if (at == QPoint(-1, -1)) at = w->rect().center();
        return w->mapTo(w->window(), at);
    }
    void Click(QWidget* w, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(WindowOf(w), button, {}, InWindow(w));
    }
    void Press(QWidget* w, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(WindowOf(w), button, {}, InWindow(w));
    }
    void Release(QWidget* w, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(WindowOf(w), button, {}, InWindow(w));
    }
    void MoveTo(QWidget* w, QPoint at = {-1, -1}) { QTest::mouseMove(WindowOf(w), InWindow(w, at)); }
    // Carries a tile onto a control: press, cross to it, release, move once more.
    void Carry(QWidget* tile, QWidget* target, Qt::MouseButton button = Qt::LeftButton)
    {
        Press(tile, button);
        MoveTo(target);
        Release(target, button);
        MoveTo(target, target->rect().center() + QPoint(2, 1));
    }

    QWidget* Tile(std::int32_t digit) const
    {
        TForm1& f = *form1;
        QWidget* tiles[] = {f.Button10, f.Button1, f.Button2, f.Button3, f.Button4, f.Button5,
                            f.Button6, f.Button7, f.Button8, f.Button9};
        return digit == SLASH_TILE ? f.Button11 : tiles[digit];
    }
    QWidget* AnswerSquare(int k) const
    {
        QWidget* s[] = {form1->Edit9, form1->Edit10, form1->Edit11, form1->Edit12};
        return s[k - 1];
    }
    QWidget* MarkSquare(int k) const
    {
        QWidget* s[] = {form1->Edit14, form1->Edit15, form1->Edit16};
        return s[k - 1];
    }
    QWidget* UpperImage(int k) const
    {
        QWidget* s[] = {form1->Image1, form1->Image2, form1->Image3, form1->Image4};
        return s[k - 1];
    }
    // Enters digits by carrying tiles; -1 leaves a place alone.
    void EnterAnswer(const QList<int>& digits)
    {
        for (int k = 1; k <= digits.size(); ++k)
            if (digits[k - 1] >= 0) Carry(Tile(digits[k - 1]), AnswerSquare(k));
    }
    void EnterMarks(const QList<int>& digits)
    {
        for (int k = 1; k <= digits.size(); ++k)
            if (digits[k - 1] >= 0) Carry(Tile(digits[k - 1]), MarkSquare(k));
    }

    QTemporaryDir folder;
    ExerciseState state;
    ScriptedRandom random;
    RecordingSound sound;
    RecordingErrors errors;
    FixedSettings settings;
    RecordingRecords records;
    FakeClock clock;
    std::unique_ptr<TForm1> form1;
    std::unique_ptr<TForm2> form2;
};

}  // namespace pomurako::testing
