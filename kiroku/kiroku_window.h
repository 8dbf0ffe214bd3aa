// The きろく view: a top-level window of its own, never inside the drill's.
// For a parent: each child's problems and first-try right answers per day,
// the time spent, the most frequent mistakes with an example, and the
// export, the one-page report and the deletion of a child's records.
//
// Entry: RunKirokuWindow(source, clock) after the application object is
// made; it shows the window and runs the event loop until it is closed.
// Or make a KirokuWindow with the dialogs of your choice and show it.
#pragma once

#include "behaviour/kiroku_source.h"
#include "behaviour/kiroku_view.h"
#include "behaviour/ports.h"
#include "kiroku/dialogs.h"
#include "kiroku/painting.h"

#include <QWidget>

#include <string>
#include <vector>

class QButtonGroup;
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
    // the clock once, when the window is made.
    KirokuWindow(KirokuSource& source, const Clock& clock, Dialogs& dialogs, QWidget* parent = nullptr);
    ~KirokuWindow() override;

    // What is shown; for tests and the benchmark.
    const std::vector<std::string>& Children() const { return children_; }
    const std::string& Child() const { return child_; }
    Span CurrentSpan() const { return span_; }
    const KirokuSummary& Summary() const { return summary_; }

    void ChooseChild(int index);
    void ChooseSpan(Span span);
    void ExportCsv();
    void SavePdf();
    void Print();
    void DeleteChild();

private:
    void Reload();  // the children again, keeping the chosen one where it still is
    void ShowChild();
    void ShowSummary();
    void ShowProblem();
    void Tell(const std::string& line, bool failed);
    void FitHeading();
    void resizeEvent(QResizeEvent* event) override;
    Report CurrentReport() const;

    KirokuSource& source_;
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
    QWidget* report_ = nullptr;
    ChartView* chart_ = nullptr;
    std::vector<QLabel*> totalLabels_;
    std::vector<QLabel*> totals_;
    QLabel* noMistakes_ = nullptr;
    std::vector<MistakeCard*> cards_;
    QLabel* status_ = nullptr;
    QPushButton* export_ = nullptr;
    QPushButton* pdf_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* delete_ = nullptr;
};

// Shows a KirokuWindow with the Qt dialogs and runs the event loop.
int RunKirokuWindow(KirokuSource& source, const Clock& clock);

}  // namespace pomurako::kiroku
