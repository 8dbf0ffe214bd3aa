/*
 * Shows one child's records at a time and keeps them in step with the store. Reload fetches the
 * children, ChooseChild the rows of one, ShowChild switches between the empty page and the report,
 * and ShowSummary computes summary_ and fills the heading, chart, totals and cards from it. A new
 * span enters at ShowSummary and reuses the rows, while a change on disk comes through the
 * watcher, a short timer and a signature check before it reaches Reload. The chart and the reports
 * point at summary_ itself, so it is reassigned in place and the chart told each time.
 */
#include "kiroku/kiroku_window.h"

#include "kiroku/class_window.h"
#include "kiroku/painting.h"
#include "kiroku/widgets.h"
#include "platform/fonts.h"
#include "platform/worksheet_paint.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGridLayout>
#include <QScrollArea>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPaintEvent>
#include <QPainter>
#include <QMenu>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QResizeEvent>
#include <QSaveFile>
#include <QVBoxLayout>

#include <algorithm>

#include <sys/stat.h>

namespace pomurako::kiroku {

namespace {

const QColor kCard(0xff, 0xff, 0xff);


}  // namespace

// Borrows the summary by pointer and reads it at paint time. The window passes the address of its
// own member, so the pointer stays good when that is reassigned, but Show must be called again to
// get a repaint.
class ChartView final : public QWidget {
public:
    ChartView()
    {
        setObjectName(QStringLiteral("chart"));
        setMinimumSize(360, 220);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    void Show(const KirokuSummary* s, Span span)
    {
        summary_ = s;
        span_ = span;
        update();
    }
    int Paints() const { return paints_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++paints_;
        QPainter p(this);
        p.setPen(QPen(kGrid, 1));
        p.setBrush(kCard);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        // Until the first Show there is no summary, and just the empty frame is drawn.
        if (summary_) PaintChart(p, QRectF(rect()).adjusted(8, 8, -8, -6), *summary_, span_);
    }

private:
    const KirokuSummary* summary_ = nullptr;
    Span span_ = Span::Week;
    int paints_ = 0;
};

// A mistake kind's count per week, as mini bars.
class TrendView final : public QWidget {
public:
    TrendView()
    {
        setObjectName(QStringLiteral("trend"));
        setFixedHeight(18);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    void Show(TrendLayout trend)
    {
        trend_ = std::move(trend);
        // The bars carry no text, so the same words serve screen readers and the tooltip.
        setAccessibleName(Text(trend_.Words));
        setToolTip(Text(trend_.Words));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // A week gets at most 14 pixels: in a widget 200 wide, 5 weeks take 70 and stay at the
        // left, while 20 would want 280 and are squeezed into 200.
        const double width = std::min<double>(this->width(), 14.0 * static_cast<double>(trend_.Counts.size()));
        PaintTrend(p, QRectF(0, 1, width, height() - 2), trend_);
    }

private:
    TrendLayout trend_;
};

// One kind of mistake: the child's latest example beside the right answer,
// above its words and its weeks.
class MistakeCard final : public QWidget {
public:
    MistakeCard()
    {
        setObjectName(QStringLiteral("mistake"));
        setMinimumSize(240, 250);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        auto* layout = new QVBoxLayout(this);
        // The top margin keeps the labels clear of the sum, which paintEvent draws by hand: with
        // kSumHeight 120 the sum fills y 8 to 128 and the labels start at 136. Both places use the
        // constant, so change them together.
        layout->setContentsMargins(14, kSumHeight + 16, 14, 12);
        layout->setSpacing(4);
        title_ = PlainLabel({}, 15, true);
        title_->setObjectName(QStringLiteral("mistake-title"));
        title_->setWordWrap(true);
        auto* countRow = new QHBoxLayout;
        countRow->setSpacing(10);
        count_ = PlainLabel({}, 14, false, kLineColour.darker(130));
        trend_ = new TrendView;
        countRow->addWidget(count_);
        countRow->addWidget(trend_, 1);
        weeks_ = PlainLabel({}, 12, false, kSoftInk);
        weeks_->setObjectName(QStringLiteral("mistake-weeks"));
        weeks_->setWordWrap(true);
        note_ = PlainLabel({}, 14, false, kSoftInk);
        note_->setWordWrap(true);
        settings_ = PlainLabel({}, 12, false, kSoftInk);
        settings_->setWordWrap(true);
        layout->addWidget(title_);
        layout->addLayout(countRow);
        layout->addWidget(weeks_);
        layout->addWidget(note_);
        layout->addWidget(settings_);
        layout->addStretch();
    }
    void Show(const KirokuSummary& s, const MistakeFigures& m)
    {
        // A copy, because paintEvent runs after this call has returned and must not depend on the
        // caller's figures.
        example_ = m.Example;
        // A kind without a title is shown by its code, so that no card is left without a name.
        title_->setText(Text(m.Title.empty() ? m.Code : m.Title));
        count_->setText(Text(CountText(m.Count)));
        count_->setMinimumWidth(count_->sizeHint().width());  // the trend takes what is left, never the count's room
        TrendLayout trend = LayOutTrend(s, m);
        // A few weeks read as numbers; many as the first and last week.
        weeks_->setText(Text(trend.Counts.size() <= 8 ? trend.Words : trend.First + "　…　" + trend.Last));
        // One week alone shows no course over time, so both the words and the bars are hidden for
        // it.
        weeks_->setVisible(trend.Counts.size() > 1);
        trend_->setVisible(trend.Counts.size() > 1);
        // The move gives trend away, so the lines that read its counts and words have to stay
        // above this one.
        trend_->Show(std::move(trend));
        note_->setText(Text(m.Example.Note));
        settings_->setText(Text(SettingsText(m.Example)));
        settings_->setVisible(!m.Example.Settings.empty());
        // The labels repaint themselves when their text changes; the hand-drawn sum needs this
        // request.
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(kGrid, 1));
        p.setBrush(kCard);
        // The half-pixel inset puts the middle of the 1-pixel pen on pixel centres: the left edge
        // runs along x = 0.5 and fills column 0 sharply, where x = 0 would smear it and lose half
        // outside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        PaintColumnSum(p, QRectF(10, 8, width() - 20, kSumHeight), example_);
    }

private:
    static constexpr int kSumHeight = 120;
    KirokuRow example_;
    QLabel* title_;
    QLabel* count_;
    TrendView* trend_;
    QLabel* weeks_;
    QLabel* note_;
    QLabel* settings_;
};

// Builds the widgets from left to right and top to bottom, connects them, and loads the records
// last. The first ten characters of the local time are the date, as in 2026-12-17.
KirokuWindow::KirokuWindow(KirokuSource& source, const Clock& clock, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window), source_(source), clock_(clock), dialogs_(dialogs),
      today_(clock.LocalTime().substr(0, 10))
{
    setWindowTitle(Text(kKirokuTitle));
    setObjectName(QStringLiteral("kiroku"));
    UsePaper(*this);

    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(16, 16, 16, 14);
    root->setSpacing(16);

    auto* left = new QVBoxLayout;
    left->addWidget(PlainLabel(Text(kChildrenHeading), 16, true));
    list_ = new QListWidget;
    list_->setObjectName(QStringLiteral("children"));
    list_->setFont(Font(16));
    list_->setFixedWidth(180);
    list_->setTextElideMode(Qt::ElideRight);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setStyleSheet(QStringLiteral("QListWidget::item { padding: 5px 6px; }"));
    left->addWidget(list_, 1);
    root->addLayout(left);

    auto* right = new QVBoxLayout;
    right->setSpacing(10);
    root->addLayout(right, 1);

    auto* top = new QHBoxLayout;
    heading_ = PlainLabel({}, 22, true);
    heading_->setObjectName(QStringLiteral("heading"));
    heading_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);  // a long name is cut, never widens
    top->addWidget(heading_, 1);
    spans_ = new QButtonGroup(this);
    spans_->setExclusive(true);
    for (Span span : kSpans) {
        auto* button = new QPushButton(Text(SpanLabel(span)));
        button->setObjectName(QStringLiteral("span-%1").arg(static_cast<int>(span)));
        button->setCheckable(true);
        button->setMinimumWidth(76);
        button->setChecked(span == span_);
        // The button's id is the span's enum value, which lets the click handler cast the id back
        // and ChooseSpan find the button for a span.
        spans_->addButton(button, static_cast<int>(span));
        top->addWidget(button);
    }
    right->addLayout(top);

    problem_ = PlainLabel({}, 14, false, QColor(0x7a, 0x55, 0x10));
    problem_->setObjectName(QStringLiteral("problem"));
    problem_->setWordWrap(true);
    // A label paints no background by itself; the Window colour set below shows just because of
    // this.
    problem_->setAutoFillBackground(true);
    problem_->setContentsMargins(10, 6, 10, 6);
    QPalette soft = problem_->palette();
    soft.setColor(QPalette::Window, QColor(0xfd, 0xf3, 0xd6));
    problem_->setPalette(soft);
    right->addWidget(problem_);

    empty_ = PlainLabel(Text(kNoRecords), 20, false, kSoftInk);
    empty_->setObjectName(QStringLiteral("empty"));
    empty_->setAlignment(Qt::AlignCenter);
    right->addWidget(empty_, 1);

    // The chart, the totals and every kind of mistake scroll together, as a page.
    report_ = new QScrollArea;
    report_->setObjectName(QStringLiteral("report"));
    report_->setWidgetResizable(true);
    report_->setFrameShape(QFrame::NoFrame);
    report_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* page = new QWidget;
    page->setAutoFillBackground(false);
    report_->viewport()->setAutoFillBackground(false);
    auto* report = new QVBoxLayout(page);
    report->setContentsMargins(0, 0, 6, 0);
    report->setSpacing(10);
    auto* chartRow = new QHBoxLayout;
    chartRow->setSpacing(12);
    chart_ = new ChartView;
    chart_->setFixedHeight(260);
    chartRow->addWidget(chart_, 1);
    auto* totalsBox = new QWidget;
    totalsBox->setObjectName(QStringLiteral("totals"));
    totalsBox->setFixedWidth(200);
    auto* totals = new QVBoxLayout(totalsBox);
    totals->setContentsMargins(4, 4, 4, 4);
    totals->setSpacing(2);
    // Labels and values are kept in two lists of equal length, and ShowSummary fills them by
    // index.
    for (int i = 0; i < 3; ++i) {
        QLabel* label = PlainLabel({}, 14, false, kSoftInk);
        QLabel* value = PlainLabel({}, 24, true);
        value->setObjectName(QStringLiteral("total-%1").arg(i));
        totalLabels_.push_back(label);
        totals_.push_back(value);
        totals->addWidget(label);
        totals->addWidget(value);
        totals->addSpacing(12);
    }
    totals->addStretch();
    chartRow->addWidget(totalsBox);
    report->addLayout(chartRow);
    report->addWidget(PlainLabel(Text(kMistakesHeading), 17, true));
    noMistakes_ = PlainLabel(Text(kNoMistakes), 15, false, kSoftInk);
    report->addWidget(noMistakes_);
    cards_ = new QGridLayout;
    cards_->setSpacing(12);
    // Equal stretch on every column keeps the cards equally wide, and a lone card takes about a
    // third of the row instead of all of it.
    for (int c = 0; c < kCardsPerRow; ++c) cards_->setColumnStretch(c, 1);
    report->addLayout(cards_);
    report->addStretch();
    report_->setWidget(page);
    right->addWidget(report_, 1);

    status_ = PlainLabel({}, 14);
    status_->setObjectName(QStringLiteral("status"));
    status_->setWordWrap(true);
    right->addWidget(status_);

    auto* buttons = new QHBoxLayout;
    // Adds each button to the row as it is made, so the order of the calls below is the order on
    // screen.
    const auto button = [&](std::string_view text, const char* name) {
        auto* b = new QPushButton(Text(text));
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimumHeight(34);
        b->setFont(Font(15));
        buttons->addWidget(b);
        return b;
    };
    export_ = button(kExportButton, "export");
    pdf_ = button(kPdfButton, "pdf");
    print_ = button(kPrintButton, "print");
    // The sheet to do by pencil: saved or printed, as the report is.
    sheet_ = button(kSheetButton, "sheet");
    auto* sheetMenu = new QMenu(sheet_);
    sheetMenu->setFont(Font(15));
    QAction* sheetPdf = sheetMenu->addAction(Text(kPdfButton), this, &KirokuWindow::SaveSheetPdf);
    sheetPdf->setObjectName(QStringLiteral("sheetPdf"));
    QAction* sheetPrint = sheetMenu->addAction(Text(kPrintButton), this, &KirokuWindow::PrintSheet);
    sheetPrint->setObjectName(QStringLiteral("sheetPrint"));
    sheet_->setMenu(sheetMenu);
    QPushButton* classButton = button(kClassOpenButton, "class");
    // today_ is read at the click, not when connecting, so a class window opened after a refresh
    // gets the newer date.
    connect(classButton, &QPushButton::clicked, this, [this] { OpenClassWindow(this, dialogs_, today_); });
    // The stretch pushes the delete button to the far right, away from the harmless ones.
    buttons->addStretch();
    delete_ = button(kDeleteButton, "delete");
    QPalette warm = delete_->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
        warm.setColor(g, QPalette::ButtonText, QColor(0xa0, 0x30, 0x28));  // disabled stays grey
    delete_->setPalette(warm);
    right->addLayout(buttons);

    connect(list_, &QListWidget::currentRowChanged, this, &KirokuWindow::ChooseChild);
    // idClicked comes from clicks and not from setChecked, so ChooseSpan can check the button
    // without being called again.
    connect(spans_, &QButtonGroup::idClicked, this, [this](int id) { ChooseSpan(static_cast<Span>(id)); });
    connect(export_, &QPushButton::clicked, this, &KirokuWindow::ExportCsv);
    connect(pdf_, &QPushButton::clicked, this, &KirokuWindow::SavePdf);
    connect(print_, &QPushButton::clicked, this, &KirokuWindow::Print);
    connect(delete_, &QPushButton::clicked, this, &KirokuWindow::DeleteChild);

    // Each start() begins the 300 ms anew, so a burst of file events, as one write to the store
    // can cause, ends in a single StoreChanged after the last of them.
    refresh_.setSingleShot(true);
    refresh_.setInterval(300);
    connect(&refresh_, &QTimer::timeout, this, &KirokuWindow::StoreChanged);

    status_->hide();
    resize(1040, 760);
    // Must stay last: it fills the list, heading, chart and cards, all of which have to exist by
    // now.
    Reload();
}

KirokuWindow::~KirokuWindow() = default;

// Cuts the heading in the middle to the label's present width. It starts from the accessible name
// each time, not from the visible text, so a window made narrow and then wide again gets its full
// heading back. The floor of 40 pixels covers a label that has hardly any width yet.
void KirokuWindow::FitHeading()
{
    // The whole heading is the label's accessible name; what fits is shown.
    heading_->setText(heading_->fontMetrics().elidedText(heading_->accessibleName(), Qt::ElideMiddle,
                                                         std::max(40, heading_->width())));
}

void KirokuWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FitHeading();
}

// Loads the list of children and then goes through ChooseChild, so the rows and the summary are
// read again even when the same child stays chosen.
void KirokuWindow::Reload()
{
    children_ = source_.Children();
    // The chosen child stays chosen while it has records; else the first.
    const auto kept = chosen_ ? std::find(children_.begin(), children_.end(), child_) : children_.end();
    // The child is found again by name, not by its old row: with A, B, C and B chosen, B moves
    // from row 1 to row 0 once A is gone. If B itself is gone, row 0 is taken, and -1 stands for
    // an empty list.
    const int row = children_.empty() ? -1 : kept != children_.end() ? static_cast<int>(kept - children_.begin()) : 0;
    {
        // Clearing and refilling the list changes its current row on the way. Without the blocker
        // each change would call ChooseChild and overwrite child_ and rows_ with passing states;
        // the one call after this block does it once.
        const QSignalBlocker quiet(list_);
        list_->clear();
        for (const std::string& child : children_) {
            auto* item = new QListWidgetItem(Text(ChildLabel(child)).replace(QLatin1Char('\n'), QLatin1Char(' ')));
            list_->addItem(item);
        }
        list_->setCurrentRow(row);
    }
    ChooseChild(row);
    ShowProblem();
}

// Reached from a click in the list, from Reload and from ChooseChildNamed. An index outside the
// list, such as -1 when there are no children, clears the choice instead of failing, and the
// window is redrawn in either case.
void KirokuWindow::ChooseChild(int index)
{
    if (index < 0 || index >= static_cast<int>(children_.size())) {
        child_.clear();
        rows_.clear();
        chosen_ = false;
    } else {
        chosen_ = true;
        child_ = children_[static_cast<std::size_t>(index)];
        // Kept in rows_, so that a change of span can summarise them again without asking the
        // source.
        rows_ = source_.Rows(child_);
        // When the choice came from code, the list's highlight has to follow. It does so with
        // signals blocked, or this method would be entered a second time through
        // currentRowChanged.
        if (list_->currentRow() != index) {
            const QSignalBlocker quiet(list_);
            list_->setCurrentRow(index);
        }
    }
    ShowChild();
}

void KirokuWindow::ChooseChildNamed(const std::string& child)
{
    const auto found = std::find(children_.begin(), children_.end(), child);
    if (found != children_.end()) ChooseChild(static_cast<int>(found - children_.begin()));
}

// Watches the store's main file together with its write-ahead log, since a write may reach the log
// first and leave the main file untouched. The signature taken at the end is the state that later
// events are compared with.
void KirokuWindow::WatchStore(const QString& file)
{
    watched_ = {file, file + QStringLiteral("-wal")};
    // The watcher is made and connected once, so a second call does not double the signals.
    if (!watcher_) {
        watcher_ = new QFileSystemWatcher(this);
        connect(watcher_, &QFileSystemWatcher::fileChanged, this, [this] { refresh_.start(); });
        connect(watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { refresh_.start(); });
    }
    Rewatch();
    signature_ = StoreSignature();
}

void KirokuWindow::Rewatch()
{
    if (!watcher_) return;
    // A file deleted or replaced drops out of the watch, and the -wal comes
    // and goes: the folder is watched too, and the files added again.
    QStringList wanted;
    // Only what exists and is not yet watched is added, so this can be called after every event.
    for (const QString& file : watched_)
        if (QFileInfo::exists(file) && !watcher_->files().contains(file)) wanted << file;
    // Before the first record the store's folder may not be there yet: its parent tells when it comes.
    const QString folder = QFileInfo(watched_.value(0)).absolutePath();
    // For a store at /data/kiroku/store.db the folder is /data/kiroku and the parent is /data.
    const QString parent = QFileInfo(folder).absolutePath();
    for (const QString& dir : {folder, parent})
        if (QFileInfo::exists(dir) && !watcher_->directories().contains(dir)) wanted << dir;
    // Qt prints a warning when it is given an empty list.
    if (!wanted.isEmpty()) watcher_->addPaths(wanted);
}

// What changes when a record is written: each watched file's identity, size and time.
std::string KirokuWindow::StoreSignature() const
{
    std::string signature;
    // A missing file counts as "-;", so a log that appears or vanishes changes the signature too.
    // With a main file and no log it looks like "42,4096,1700000000.500;-;". The inode tells a
    // replaced file from the old one even if size and time agree.
    for (const QString& file : watched_) {
        struct stat st {};
        if (::stat(QFile::encodeName(file).constData(), &st) != 0) {
            signature += "-;";
            continue;
        }
        signature += std::to_string(st.st_ino) + ',' + std::to_string(st.st_size) + ',' +
                     std::to_string(st.st_mtim.tv_sec) + '.' + std::to_string(st.st_mtim.tv_nsec) + ';';
    }
    return signature;
}

void KirokuWindow::StoreChanged()
{
    // Comes before the early return below: a file that was replaced has to be watched again
    // whether or not this event leads to a reload.
    Rewatch();
    // The folder also tells of files that are not the records (the store's
    // shared memory, another program's): those change nothing here.
    const std::string signature = StoreSignature();
    if (signature == signature_) return;
    // Stored before the reload and taken before it, so a write that lands while the records are
    // being read still differs from it, and its own event brings another reload.
    signature_ = signature;
    Refresh();
}

// Reads the date again first, because the summary made inside Reload depends on it; a window left
// open over midnight moves on to the new day here.
void KirokuWindow::Refresh()
{
    today_ = clock_.LocalTime().substr(0, 10);
    ++refreshes_;
    Reload();
}

void KirokuWindow::ChooseSpan(Span span)
{
    span_ = span;
    // For calls from code; after a click the button is checked already. The group is exclusive, so
    // the previous span's button is released with it.
    if (QAbstractButton* b = spans_->button(static_cast<int>(span))) b->setChecked(true);
    ShowSummary();
}

// Shows either the report or the line for no records, and turns off the buttons that need a child.
// The button for the class view stays on, as it works from files and not from these children.
void KirokuWindow::ShowChild()
{
    const bool any = !children_.empty();
    empty_->setVisible(!any);
    report_->setVisible(any);
    for (QPushButton* b : {export_, pdf_, print_, sheet_, delete_}) b->setEnabled(any);
    for (QAbstractButton* b : spans_->buttons()) b->setVisible(any);
    ShowSummary();
}

void KirokuWindow::ShowSummary()
{
    // Assigned in place, never replaced by another object: the chart keeps a pointer to this
    // member. The cards take copies of what they need.
    summary_ = Summarise(rows_, today_, span_);
    const bool any = !children_.empty();
    // The whole heading goes into the accessible name, from which FitHeading makes the visible
    // text, so it must be set before that call. A line break in a child's name becomes a space to
    // keep the heading on one line.
    heading_->setAccessibleName(
        any ? Text(ReportHeading(child_, span_, today_, summary_.From)).replace(QLatin1Char('\n'), QLatin1Char(' ')) : QString());
    FitHeading();
    chart_->Show(&summary_, span_);
    const std::vector<Total> totals = Totals(summary_);
    // Stops at the shorter of the two lists, so a differing number of totals cannot read past
    // either end.
    for (std::size_t i = 0; i < totals_.size() && i < totals.size(); ++i) {
        totalLabels_[i]->setText(Text(totals[i].Label));
        totals_[i]->setText(Text(totals[i].Value));
    }
    noMistakes_->setVisible(summary_.Mistakes.empty());
    // Every kind the child made, a card each, as many rows as they need.
    while (cardList_.size() < summary_.Mistakes.size()) {
        auto* card = new MistakeCard;
        // The place follows from the card's number: with three to a row, the fifth card has at = 4
        // and goes to row 1, column 1.
        const int at = static_cast<int>(cardList_.size());
        cards_->addWidget(card, at / kCardsPerRow, at % kCardsPerRow);
        cardList_.push_back(card);
    }
    // Cards are reused and never removed: if seven were made for one child and the next has two
    // kinds, the first two are filled again and the other five hidden.
    for (std::size_t i = 0; i < cardList_.size(); ++i) {
        const bool shown = i < summary_.Mistakes.size();
        if (shown) cardList_[i]->Show(summary_, summary_.Mistakes[i]);
        cardList_[i]->setVisible(shown);
    }
}

// Asked after the source has been read, by Reload and by ExportCsv, and hidden again once the
// source has nothing to tell.
void KirokuWindow::ShowProblem()
{
    const std::string problem = source_.Problem();
    problem_->setText(Text(problem));
    problem_->setVisible(!problem.empty());
}

void KirokuWindow::Tell(const std::string& line, bool failed) { ShowStatus(*status_, line, failed); }

// The report points at summary_ and does not copy it, so it is to be used at once, before the next
// ShowSummary changes what it shows.
Report KirokuWindow::CurrentReport() const
{
    return Report{.child = child_, .span = span_, .today = today_, .summary = &summary_};
}

void KirokuWindow::ExportCsv()
{
    // The records of all children, not just the chosen one. They are read before the dialog opens,
    // so the suggested name and the file's contents come from the same rows even if a refresh
    // happens meanwhile.
    const std::vector<KirokuRow> all = source_.AllRows();
    const QString path = dialogs_.SaveFile(this, Text(kExportButton), Text(CsvFileName(CsvFileChild(all), today_)),
                                           QStringLiteral("CSV (*.csv)"));
    if (path.isEmpty()) return;
    const bool written = WriteFile(path, Csv(all));
    Tell(written ? SavedLine(path.toStdString()) : std::string(kSaveFailed), !written);
    // AllRows has read the source anew, so its problem line is brought up to date as well.
    ShowProblem();
}

void KirokuWindow::SavePdf()
{
    const QString path =
        dialogs_.SaveFile(this, Text(kPdfButton), Text(PdfFileName(child_, today_)), QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty()) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setDocName(Text(kKirokuTitle));
    // The report is made after the dialog has closed, so it holds what the window shows at that
    // moment, including a refresh that came in between.
    const bool written = PaintReport(printer, CurrentReport());
    Tell(written ? SavedLine(path.toStdString()) : std::string(kSaveFailed), !written);
}

void KirokuWindow::Print()
{
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog, so that A4 is what it starts from and the person can still change it.
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(Text(kKirokuTitle));
    if (!dialogs_.ChoosePrinter(this, printer)) return;
    // Success says nothing here; just a failure gets a status line.
    if (!PaintReport(printer, CurrentReport())) Tell(std::string(kPrintFailed), true);
}

Worksheet KirokuWindow::CurrentSheet() const
{
    ClockRandomSource random;
    // Changed on a copy, so the options given to the window stay as they were for the next sheet.
    StartOptions options = sheetOptions_;
    options.count = 0;  // the drill's set is not the sheet's
    return MakeWorksheet({.child = child_, .rows = rows_, .options = options, .today = today_}, random);
}

void KirokuWindow::SaveSheetPdf()
{
    // The button is off without children, but the method is public and can be called without it.
    if (children_.empty()) return;
    // Made once and kept across the dialog: each call of CurrentSheet draws new problems, so a
    // second call for the layout would save another sheet than the one that gave the file name.
    const Worksheet sheet = CurrentSheet();
    const QString path = dialogs_.SaveFile(this, Text(kSheetButton), Text(sheet.fileName), QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty()) return;
    QPdfWriter writer(path);
    writer.setTitle(Text(kSheetTitle));
    writer.setCreator(QStringLiteral("pomurako"));
    const bool written = platform::PaintWorksheet(writer, sheet.layout);
    Tell(written ? SavedLine(path.toStdString()) : std::string(kSaveFailed), !written);
}

void KirokuWindow::PrintSheet()
{
    if (children_.empty()) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setFullPage(true);  // the sheet keeps its own margins
    printer.setDocName(Text(kSheetTitle));
    if (!dialogs_.ChoosePrinter(this, printer)) return;
    // The sheet is made just after the dialog is accepted; a cancelled print draws no problems.
    if (!platform::PaintWorksheet(printer, CurrentSheet().layout)) Tell(std::string(kPrintFailed), true);
}

void KirokuWindow::DeleteChild()
{
    if (children_.empty()) return;
    // A copy, since child_ does not hold still: a refresh while the question is open may choose
    // another child, and Reload below moves on to another once this one is gone. The question, the
    // deletion and the closing line must all name the same child.
    const std::string child = child_;
    if (!dialogs_.Confirm(this, Text(DeleteQuestion(child)))) return;
    const bool deleted = source_.DeleteChild(child);
    // Runs after a failure too, so that the list shows what the store really holds.
    Reload();
    Tell(deleted ? DeletedLine(child) : std::string(kDeleteFailed), !deleted);
}

int RunKirokuWindow(KirokuSource& source, const Clock& clock, const std::string* child, const QString& storeFile,
                    const StartOptions& options)
{
    // Declared before the window and so destroyed after it, because the window keeps a reference
    // to the dialogs.
    QtDialogs dialogs;
    KirokuWindow window(source, clock, dialogs);
    window.SetSheetOptions(options);
    // The constructor has already chosen the first child; a name that is not in the list leaves
    // that choice alone.
    if (child) window.ChooseChildNamed(*child);
    if (!storeFile.isEmpty()) window.WatchStore(storeFile);
    window.show();
    return QApplication::exec();
}

}  // namespace pomurako::kiroku

#include "moc_kiroku_window.cpp"
