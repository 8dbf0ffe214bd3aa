/*
 * Shows a class's results gathered from several CSV files in a window, and paints the same table
 * onto paper. The files are read with their failures noted, merged once in the constructor and
 * made into a table that the grid, the PDF and the printer all draw from. A click on a heading
 * changes that table and refills the grid, so paper follows the order on screen, while the CSV
 * export writes the merged rows instead. Painting is split in two: one function sets up the page,
 * the other draws it with whatever painter it is given.
 */
#include "kiroku/class_window.h"

#include "kiroku/painting.h"
#include "kiroku/widgets.h"
#include "platform/fonts.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace pomurako::kiroku {

namespace {

const QColor kWarm(0x7a, 0x55, 0x10);

// Made empty; the caller sets the text. Wrapping lets a long line grow downward instead of
// widening the window.
QLabel* WrappedLabel(int pixels, bool bold = false, const QColor& colour = kInk)
{
    QLabel* label = PlainLabel({}, pixels, bold, colour);
    label->setWordWrap(true);
    return label;
}

QString Lines(const std::vector<std::string>& lines)
{
    QStringList out;
    for (const std::string& l : lines) out << Text(l);
    return out.join(QLatin1Char('\n'));
}

// Each kind that someone made: its name, then who made it, most first.
std::vector<std::string> HelpLines(const ClassTable& table)
{
    std::vector<std::string> lines;
    for (const HelpList& h : table.Help) {
        std::string who;
        // The separator goes before every name but the first, so one child stands alone and two
        // read as "A、B".
        for (const std::string& c : h.Children) who += (who.empty() ? "" : "、") + c;
        lines.push_back(ClassKindLabel(h.Code) + "：" + who);
    }
    return lines;
}

}  // namespace

// Gives one entry for each path, in the same order. A file that cannot be used keeps its name and
// gets a Problem with its Text left empty, so the merge still hears of it.
std::vector<CsvFile> ReadClassFiles(const QStringList& paths)
{
    std::vector<CsvFile> files;
    for (const QString& path : paths) {
        CsvFile file;
        file.Name = QFileInfo(path).fileName().toStdString();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            file.Problem = kClassUnreadable;
        } else if (f.size() > static_cast<qint64>(kClassLargestFile)) {
            file.Problem = kClassTooLarge;
        } else {
            // Asks for one byte more than the limit, so that a longer file shows itself: were the
            // limit 10, getting 11 bytes would mean too large and getting 10 would mean it fits. A
            // pipe reports a size of 0 and passes the check above, so this is where it is caught.
            const QByteArray bytes = f.read(static_cast<qint64>(kClassLargestFile) + 1);
            if (bytes.size() > static_cast<qsizetype>(kClassLargestFile)) file.Problem = kClassTooLarge;  // grew, or a pipe
            else file.Text.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        }
        files.push_back(std::move(file));
    }
    return files;
}

// Members are initialised in the order the class declares them, so merged_ and today_ must come
// before table_, and merged_ before notice_. The table takes today_, since the parameter has been
// moved from by then.
ClassWindow::ClassWindow(const std::vector<CsvFile>& files, std::string today, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window), dialogs_(dialogs), today_(std::move(today)), files_(static_cast<int>(files.size())),
      merged_(MergeCsvFiles(files)), table_(MakeClassTable(merged_.Rows, today_)), notice_(ClassNotice(merged_, 8))
{
    setWindowTitle(Text(kClassTitle));
    setObjectName(QStringLiteral("class"));
    UsePaper(*this);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(16, 16, 16, 14);
    root->setSpacing(10);
    QLabel* title = WrappedLabel(22, true);
    title->setText(Text(kClassTitle));
    root->addWidget(title);
    summary_ = WrappedLabel(15, false, kSoftInk);
    summary_->setObjectName(QStringLiteral("summary"));
    root->addWidget(summary_);

    notice_label_ = WrappedLabel(14, false, kWarm);
    notice_label_->setObjectName(QStringLiteral("notice"));
    // A label paints no background of its own by default; without this the palette colour set
    // below would not show.
    notice_label_->setAutoFillBackground(true);
    notice_label_->setContentsMargins(10, 6, 10, 6);
    QPalette soft = notice_label_->palette();
    soft.setColor(QPalette::Window, QColor(0xfd, 0xf3, 0xd6));
    notice_label_->setPalette(soft);
    notice_label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    root->addWidget(notice_label_);

    grid_ = new QTableWidget;
    grid_->setObjectName(QStringLiteral("class-table"));
    grid_->setFont(Font(15));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setAlternatingRowColors(true);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setFont(Font(14, true));
    // Sorting is done on table_ and not by the widget, so the header only has to report clicks and
    // show the arrow.
    grid_->horizontalHeader()->setSectionsClickable(true);
    grid_->horizontalHeader()->setSortIndicatorShown(true);
    grid_->horizontalHeader()->setStretchLastSection(false);
    // The grid alone has a stretch factor, so it takes the spare height when the window grows.
    root->addWidget(grid_, 1);

    QLabel* helpHeading = WrappedLabel(17, true);
    helpHeading->setText(Text(kClassHelpHeading));
    root->addWidget(helpHeading);
    help_ = WrappedLabel(15);
    help_->setObjectName(QStringLiteral("help"));
    help_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    root->addWidget(help_);

    status_ = WrappedLabel(14);
    status_->setObjectName(QStringLiteral("status"));
    root->addWidget(status_);

    auto* buttons = new QHBoxLayout;
    // The buttons have no parent yet; they get the window as theirs when the row is added to the
    // root layout.
    const auto button = [&](std::string_view text, const char* name) {
        auto* b = new QPushButton(Text(text));
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimumHeight(34);
        b->setFont(Font(15));
        buttons->addWidget(b);
        return b;
    };
    QPushButton* exportButton = button(kClassExport, "export");
    QPushButton* pdf = button(kPdfButton, "pdf");
    QPushButton* print = button(kPrintButton, "print");
    buttons->addStretch();
    root->addLayout(buttons);
    // Without rows there is nothing to export or print, so all three buttons stay disabled. The
    // table's rows are not added to later, so this is decided once.
    const bool any = !table_.Rows.empty();
    for (QPushButton* b : {exportButton, pdf, print}) b->setEnabled(any);

    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, &ClassWindow::SortBy);
    connect(exportButton, &QPushButton::clicked, this, &ClassWindow::ExportCsv);
    connect(pdf, &QPushButton::clicked, this, &ClassWindow::SavePdf);
    connect(print, &QPushButton::clicked, this, &ClassWindow::Print);

    summary_->setText(Text(ClassSummaryLine(table_, files_)));
    notice_label_->setText(Lines(notice_));
    notice_label_->setVisible(!notice_.empty());
    const std::vector<std::string> help = HelpLines(table_);
    // An empty list has two meanings: there are results but no mistakes to list, or there are no
    // results at all.
    help_->setText(help.empty() ? Text(any ? kClassNoMistakes : kClassNoRows) : Lines(help));
    // While hidden, the line takes no room in the layout.
    status_->hide();
    ShowTable();
    resize(1000, 720);
}

ClassWindow::~ClassWindow() = default;

void ClassWindow::SortBy(int column)
{
    // The chosen column and direction are kept in table_, so the refill must come after this.
    ClickClassColumn(table_, column);
    ShowTable();
}

// Rebuilds the whole grid from table_, headings included. The columns are the fixed ones followed
// by one for each kind in the table, so their number depends on the class.
void ClassWindow::ShowTable()
{
    const int columns = kByFirstKind + static_cast<int>(table_.Kinds.size());
    // Deletes the old cells and headings but keeps the old dimensions, which are set again next.
    grid_->clear();
    grid_->setColumnCount(columns);
    grid_->setRowCount(static_cast<int>(table_.Rows.size()));
    QStringList labels;
    for (int c = 0; c < columns; ++c) labels << Text(ClassColumnLabel(table_, c));
    grid_->setHorizontalHeaderLabels(labels);
    for (int r = 0; r < static_cast<int>(table_.Rows.size()); ++r) {
        const std::vector<std::string> cells = ClassCells(table_, table_.Rows[static_cast<std::size_t>(r)]);
        // Bounded by both counts, so a row with fewer cells leaves the rest blank.
        for (int c = 0; c < columns && c < static_cast<int>(cells.size()); ++c) {
            auto* item = new QTableWidgetItem(Text(cells[static_cast<std::size_t>(c)]));
            item->setTextAlignment(c == kByChild ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
            // The grid takes ownership of the item.
            grid_->setItem(r, c, item);
        }
    }
    // Brings the arrow into line with table_. This does not emit sectionClicked, so it cannot lead
    // back into SortBy.
    grid_->horizontalHeader()->setSortIndicator(table_.SortColumn,
                                                table_.Descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    grid_->resizeColumnsToContents();
    // Must follow the fitting above, which would undo it. The name column gets at least 160
    // pixels: 120 becomes 160, while 210 stays.
    grid_->setColumnWidth(kByChild, std::max(grid_->columnWidth(kByChild), 160));
}

void ClassWindow::Tell(const std::string& line, bool failed) { ShowStatus(*status_, line, failed); }

void ClassWindow::ExportCsv()
{
    const QString path =
        dialogs_.SaveFile(this, Text(kClassExport), Text(ClassCsvFileName(today_)), QStringLiteral("CSV (*.csv)"));
    // An empty path ends it quietly, with nothing written and no message.
    if (path.isEmpty()) return;
    const bool written = WriteFile(path, Csv(merged_.Rows));
    Tell(written ? SavedLine(path.toStdString()) : std::string(kSaveFailed), !written);
}

void ClassWindow::SavePdf()
{
    const QString path =
        dialogs_.SaveFile(this, Text(kPdfButton), Text(ClassPdfFileName(today_)), QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty()) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setDocName(Text(kClassTitle));
    // The summary is made afresh from the same table and file count as the window's own line, so
    // the two agree.
    const bool written = PaintClassReport(printer, table_, ClassSummaryLine(table_, files_), today_);
    Tell(written ? SavedLine(path.toStdString()) : std::string(kSaveFailed), !written);
}

void ClassWindow::Print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(Text(kClassTitle));
    // The page size and document name are set before the dialog, which gets the printer already
    // prepared. If it returns false, nothing is painted or told.
    if (!dialogs_.ChoosePrinter(this, printer)) return;
    // Only a failure is reported; a job that was painted leaves the status line as it was.
    if (!PaintClassReport(printer, table_, ClassSummaryLine(table_, files_), today_))
        Tell(std::string(kPrintFailed), true);
}

// The page layout is set before painting begins, because the device's width and height, read
// below, depend on it. Everything goes on a single page. Returns false when painting cannot start
// or does not finish properly.
bool PaintClassReport(QPagedPaintDevice& device, const ClassTable& table, const std::string& summary,
                      const std::string& today)
{
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageOrientation(QPageLayout::Portrait);
    device.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    QPainter p;
    if (!p.begin(&device)) return false;
    PaintClassPage(p, QSizeF(device.width(), device.height()), table, summary, today);
    return p.end();
}

// All positions below are in layout pixels, not the device's own. A4 less two 12 mm margins is 186
// mm wide, and 186 / 25.4 * 96 gives 703.
void PaintClassPage(QPainter& p, const QSizeF& size, const ClassTable& table, const std::string& summary,
                    const std::string& today)
{
    // Laid out at A4's width inside the margins (703 px at 96 per inch), as
    // tall as the class needs, then scaled down to fit the page when longer.
    const double width = 703;
    const int columns = kByFirstKind + static_cast<int>(table.Kinds.size());
    const double rowHeight = 20;
    const double nameWidth = 150;
    // The figures share what the names leave: with 11 columns each gets (703 - 150) / 10 = 55.3.
    // The lower bound of 1 keeps a table with a single column from dividing by zero.
    const double figureWidth = (width - nameWidth) / std::max(1, columns - 1);
    const std::vector<std::string> help = HelpLines(table);
    const QFont cellFont = Font(12);
    const QFont headFont = Font(10, true);
    const double headHeight = 44;
    // The title block, the headings, the rows and a gap: 30 rows give 64 + 44 + 600 + 18 = 726.
    const double helpTop = 64 + headHeight + rowHeight * static_cast<double>(table.Rows.size()) + 18;
    double helpHeight = 24;
    // Must be the font the help lines are drawn in, or the measured heights would not match the
    // drawn ones.
    const QFontMetricsF helpMetrics(Font(12));
    for (const std::string& line : help)
        helpHeight += helpMetrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, Text(line)).height() + 4;
    // 1032 is about A4's 273 mm between the margins at the same 96 per inch. A class needing 2064
    // is drawn at about half size, which also leaves the right half of the page empty, as one
    // scale serves both directions.
    const double height = std::max(1032.0, helpTop + helpHeight);
    const double scale = std::min(size.width() / width, size.height() / height);

    // Paired with the restore at the end, so the caller's painter gets back its scale, pen and
    // font.
    p.save();
    p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(kInk);
    p.setFont(Font(13));
    p.drawText(QRectF(0, 0, width, 20), Qt::AlignLeft | Qt::AlignVCenter, Text(kKirokuTitle));
    p.drawText(QRectF(0, 0, width, 20), Qt::AlignRight | Qt::AlignVCenter, Text(today));
    p.setFont(Font(22, true));
    p.drawText(QRectF(0, 24, width, 30), Qt::AlignLeft | Qt::AlignVCenter, Text(kClassTitle));
    p.setFont(Font(13));
    p.setPen(kSoftInk);
    // Shares the title's line, and starts at 160 to leave the title its room on the left.
    p.drawText(QRectF(160, 24, width - 160, 30), Qt::AlignRight | Qt::AlignVCenter, Text(summary));

    // The first column starts at 0, the second at 150 and the rest follow one figure width apart.
    // With 11 columns the third starts at 205.3 and the last ends at 703, the table's full width.
    const auto left = [&](int c) { return c == 0 ? 0.0 : nameWidth + (c - 1) * figureWidth; };
    const auto cellWidth = [&](int c) { return c == 0 ? nameWidth : figureWidth; };
    double y = 64;
    p.setPen(kInk);
    p.setFont(headFont);
    // Headings may wrap inside their 44 pixels and sit on the bottom edge, next to the rule drawn
    // beneath them.
    for (int c = 0; c < columns; ++c)
        p.drawText(QRectF(left(c) + 3, y, cellWidth(c) - 6, headHeight),
                   (c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignBottom | Qt::TextWordWrap,
                   Text(ClassColumnLabel(table, c)));
    y += headHeight;
    p.setPen(QPen(kInk, 1));
    p.drawLine(QPointF(0, y), QPointF(width, y));
    p.setFont(cellFont);
    const QFontMetricsF cellMetrics(cellFont);
    for (std::size_t r = 0; r < table.Rows.size(); ++r) {
        // Shades every second row, before its text so that the text lies on top.
        if (r % 2) p.fillRect(QRectF(0, y, width, rowHeight), QColor(0xf3, 0xf3, 0xf6));
        const std::vector<std::string> cells = ClassCells(table, table.Rows[r]);
        p.setPen(kInk);
        for (int c = 0; c < columns && c < static_cast<int>(cells.size()); ++c) {
            // Unlike a heading, a cell has one line only, so text that is too long ends in an
            // ellipsis. The 6 pixels are the 3 left free on either side.
            const QString cell =
                cellMetrics.elidedText(Text(cells[static_cast<std::size_t>(c)]), Qt::ElideRight, cellWidth(c) - 6);
            p.drawText(QRectF(left(c) + 3, y, cellWidth(c) - 6, rowHeight),
                       (c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, cell);
        }
        y += rowHeight;
    }
    p.setPen(QPen(kGrid, 1));
    p.drawLine(QPointF(0, y), QPointF(width, y));

    // The rows end 18 pixels above this, the gap counted into helpTop.
    y = helpTop;
    p.setPen(kInk);
    p.setFont(Font(15, true));
    p.drawText(QRectF(0, y, width, 22), Qt::AlignLeft | Qt::AlignVCenter, Text(kClassHelpHeading));
    y += 24;
    p.setFont(Font(12));
    if (help.empty()) p.drawText(QRectF(0, y, width, 20), Qt::AlignLeft, Text(kClassNoMistakes));
    for (const std::string& line : help) {
        // The tall box lets the text wrap to as many lines as it needs. The step of its height
        // plus 4 must stay the same as in the sum above, or the page's scale would no longer fit
        // the text.
        const QRectF box = helpMetrics.boundingRect(QRectF(0, y, width, 1e6), Qt::TextWordWrap, Text(line));
        p.drawText(QRectF(0, y, width, box.height()), Qt::AlignLeft | Qt::TextWordWrap, Text(line));
        y += box.height() + 4;
    }
    p.restore();
}

// Does nothing when no file is chosen. The window is not modal and this returns at once; the
// window deletes itself when closed, or goes with its parent if that is deleted first.
void OpenClassWindow(QWidget* parent, Dialogs& dialogs, const std::string& today)
{
    const QStringList paths = dialogs.OpenFiles(parent, Text(kClassOpenCaption), QStringLiteral("CSV (*.csv)"));
    if (paths.isEmpty()) return;
    auto* window = new ClassWindow(ReadClassFiles(paths), today, dialogs, parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

}  // namespace pomurako::kiroku

#include "moc_class_window.cpp"
