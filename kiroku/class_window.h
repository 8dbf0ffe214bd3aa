// The class view: the CSV files a teacher collected, merged into one table
// of the children (sortable by a click on a column's header), the children
// who need help with each kind of mistake, what could not be read, and the
// one-page A4 report and the merged CSV. Its rules are in
// behaviour/class_view.*; this window only draws them.
#pragma once

#include "behaviour/class_view.h"
#include "kiroku/dialogs.h"

#include <QStringList>
#include <QWidget>

#include <string>
#include <vector>

class QLabel;
class QPagedPaintDevice;
class QPainter;
class QPushButton;
class QSizeF;
class QTableWidget;

namespace pomurako::kiroku {

// The files as the class view reads them: each at most kClassLargestFile,
// named by its file name; one that cannot be read says why.
std::vector<CsvFile> ReadClassFiles(const QStringList& paths);

class ClassWindow final : public QWidget {
    Q_OBJECT
public:
    // today: the local date, 2026-12-17. The dialogs outlive the window.
    ClassWindow(const std::vector<CsvFile>& files, std::string today, Dialogs& dialogs, QWidget* parent = nullptr);
    ~ClassWindow() override;

    const ClassTable& Table() const { return table_; }
    const MergedRows& Merged() const { return merged_; }

    // A second click on the same column turns the order round; a figure
    // sorts the largest first, the name from あ.
    void SortBy(int column);
    void ExportCsv();
    void SavePdf();
    void Print();

private:
    void ShowTable();
    void Tell(const std::string& line, bool failed);

    Dialogs& dialogs_;
    std::string today_;
    int files_ = 0;
    MergedRows merged_;
    ClassTable table_;
    std::vector<std::string> notice_;

    QLabel* summary_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QLabel* help_ = nullptr;
    QLabel* notice_label_ = nullptr;
    QLabel* status_ = nullptr;
};

// The class on one page of the device, scaled to fit; false when the device
// could not be painted on.
bool PaintClassReport(QPagedPaintDevice& device, const ClassTable& table, const std::string& summary,
                      const std::string& today);
void PaintClassPage(QPainter& p, const QSizeF& size, const ClassTable& table, const std::string& summary,
                    const std::string& today);

// Asks for the files and opens a class window over them (closed, it is
// deleted); nothing when none were chosen.
void OpenClassWindow(QWidget* parent, Dialogs& dialogs, const std::string& today);

}  // namespace pomurako::kiroku
