// The きろく view: a top-level window of its own, never inside the drill's.
// For a parent: each child's problems and first-try right answers per day
// or week, the time spent, every kind of mistake with its weeks and an
// example, and the export, the one-page report and the deletion of a
// child's records. It reloads when the store's file changes.
//
// Entry: RunKirokuWindow(source, clock, child, storeFile) after the
// application object is made; it shows the window and runs the event loop
// until it is closed. Or make a KirokuWindow with the dialogs of your
// choice and show it.
#pragma once

#include "behaviour/kiroku_source.h"
#include "behaviour/kiroku_view.h"
#include "behaviour/ports.h"
#include "behaviour/worksheet.h"
#include "kiroku/dialogs.h"
#include "kiroku/painting.h"

#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <string>
#include <vector>

class QButtonGroup;
class QFileSystemWatcher;
class QGridLayout;
class QScrollArea;
class QLabel;
class QListWidget;
class QPushButton;
class QVBoxLayout;

namespace pomurako::kiroku {

class ChartView;
class MistakeCard;

class KirokuWindow final : public QWidget {
    Q_OBJECT
public:
    // The source, clock and dialogs outlive the window. Today is read from
    // the clock when the window is made and at each refresh.
    KirokuWindow(KirokuSource& source, const Clock& clock, Dialogs& dialogs, QWidget* parent = nullptr);
    ~KirokuWindow() override;

    // What is shown; for tests and the benchmark.
    const std::vector<std::string>& Children() const { return children_; }
    const std::string& Child() const { return child_; }
    Span CurrentSpan() const { return span_; }
    const KirokuSummary& Summary() const { return summary_; }
    int Refreshes() const { return refreshes_; }

    void ChooseChild(int index);
    void ChooseChildNamed(const std::string& child);  // nothing when the child has no records
    void ChooseSpan(Span span);
    // Reloads, keeping the child and the span, a moment after the store's
    // file or its write-ahead log changes (a drill wrote a record).
    void WatchStore(const QString& file);
    void Refresh();
    void ExportCsv();
    void SavePdf();
    void Print();
    // The child's printed sheet of weak kinds, saved as PDF or printed;
    // without mistakes to revisit, of the choices these options make.
    void SetSheetOptions(const StartOptions& options) { sheetOptions_ = options; }
    // A sheet as the button makes it now (its problems drawn afresh).
    Worksheet CurrentSheet() const;
    void SaveSheetPdf();
    void PrintSheet();
    void DeleteChild();

private:
    void Reload();  // the children again, keeping the chosen one where it still is
    void Rewatch();
    void StoreChanged();
    std::string StoreSignature() const;
    void ShowChild();
    void ShowSummary();
    void ShowProblem();
    void Tell(const std::string& line, bool failed);
    void FitHeading();
    void resizeEvent(QResizeEvent* event) override;
    Report CurrentReport() const;

    static constexpr int kCardsPerRow = 3;

    KirokuSource& source_;
    const Clock& clock_;
    Dialogs& dialogs_;
    std::string today_;
    std::vector<std::string> children_;
    std::string child_;
    bool chosen_ = false;  // child_ names a child of the list
    std::vector<KirokuRow> rows_;
    Span span_ = Span::Week;
    KirokuSummary summary_;

    QListWidget* list_ = nullptr;
    QButtonGroup* spans_ = nullptr;
    QLabel* heading_ = nullptr;
    QLabel* problem_ = nullptr;
    QLabel* empty_ = nullptr;
    QScrollArea* report_ = nullptr;
    ChartView* chart_ = nullptr;
    std::vector<QLabel*> totalLabels_;
    std::vector<QLabel*> totals_;
    QLabel* noMistakes_ = nullptr;
    QGridLayout* cards_ = nullptr;
    std::vector<MistakeCard*> cardList_;
    QFileSystemWatcher* watcher_ = nullptr;
    QStringList watched_;
    std::string signature_;
    QTimer refresh_;
    int refreshes_ = 0;
    QLabel* status_ = nullptr;
    QPushButton* export_ = nullptr;
    QPushButton* pdf_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* sheet_ = nullptr;
    StartOptions sheetOptions_;
};

// Shows a KirokuWindow with the Qt dialogs and runs the event loop; on the
// child when given and it has records; watching storeFile when given; the
// options' choices for a sheet without mistakes to revisit.
int RunKirokuWindow(KirokuSource& source, const Clock& clock, const std::string* child = nullptr,
                    const QString& storeFile = {}, const StartOptions& options = {});

}  // namespace pomurako::kiroku
