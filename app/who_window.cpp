/*
 * Puts up one modal question and hands back the name of the child picked. The tiles follow the
 * question's own order, three to a row, with a field for a new name beneath them. A clicked tile
 * and an accepted new name both end in Choose, which keeps the name and closes the dialog as
 * accepted; a refused name leaves the dialog open with the reason shown under the field. An empty
 * name picked on a tile is still an answer, unlike closing the window, which gives no value at
 * all.
 */
#include "app/who_window.h"

#include "platform/colours.h"
#include "platform/fonts.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace pomurako {

namespace {

constexpr int kColumns = 3;
constexpr int kRowsShown = 3;
constexpr int kTileWidth = 240;
constexpr int kTileHeight = 104;
constexpr int kGap = 16;
constexpr int kHeadingHeight = 56;
constexpr int kMargin = 28;
// Three tiles of 240, two gaps of 16 and 8 for the grid's margins of 4 on either side make 760.
// The 8 must follow those margins: the horizontal scroll bar is off, so a cut last column could
// not be scrolled to.
constexpr int kTilesWidth = kColumns * kTileWidth + (kColumns - 1) * kGap + 8;

class WhoDialog final : public QDialog {
public:
    explicit WhoDialog(const WhoQuestion& question)
    {
        const WhoTexts& texts = TextsOfWho();
        setWindowTitle(QString::fromStdString(texts.title));
        setObjectName(QStringLiteral("WhoWindow"));
        platform::UseFixedColours(*this);
        setStyleSheet(QStringLiteral(
            "QPushButton#WhoTile { background: white; border: 3px solid #5b8ad8; border-radius: 16px; color: black; }"
            "QPushButton#WhoTile:focus { border: 5px solid #1c4fb8; }"
            "QPushButton#WhoTile:pressed { background: #dce8fb; }"
            "QPushButton#WhoAdd { background: white; border: 2px solid #5b8ad8; border-radius: 10px;"
            " padding: 6px 16px; color: black; }"
            "QPushButton#WhoAdd:focus { border: 4px solid #1c4fb8; }"
            "QLineEdit { background: white; border: 2px solid #888; border-radius: 8px; padding: 4px 8px; color: black; }"
            "QLabel#WhoRefusal { color: #b00020; }"));

        auto* layout = new QVBoxLayout(this);
        // The tiles stand at fixed places: the first at (32, 96) in the window.
        layout->setContentsMargins(kMargin, 20, kMargin, 24);
        // The window keeps to the layout's size hint, so the user cannot stretch it and it follows
        // a change in its contents.
        layout->setSizeConstraint(QLayout::SetFixedSize);
        layout->setSpacing(kGap);

        auto* heading = new QLabel(QString::fromStdString(texts.question), this);
        heading->setFont(platform::PixelFont(platform::kProportionalGothic, 36, true));
        heading->setAlignment(Qt::AlignCenter);
        // The first tile's top rests on this height: 20 margin + 56 heading + 16 gap + 4 grid
        // margin = 96.
        heading->setFixedHeight(kHeadingHeight);
        layout->addWidget(heading);

        auto* tiles = new QWidget;
        auto* grid = new QGridLayout(tiles);
        grid->setContentsMargins(4, 4, 4, 4);
        grid->setSpacing(kGap);
        const QFont tileFont = platform::PixelFont(platform::kProportionalGothic, 30, true);
        const QFont defaultFont = platform::PixelFont(platform::kProportionalGothic, 24);
        int n = 0;
        for (const WhoTile& tile : question.tiles) {
            const QString label = QString::fromStdString(tile.label);
            // The tile with no child's name gets the smaller type. The same font must measure the
            // label and draw it, or the cut would fall at the wrong width.
            const QFont& font = tile.child.empty() ? defaultFont : tileFont;
            // A long name is cut on the tile and said whole to a screen reader.
            auto* button = new QPushButton(QFontMetrics(font).elidedText(label, Qt::ElideRight, kTileWidth - 24), tiles);
            button->setAccessibleName(label);
            button->setToolTip(label);
            // The style sheet selects by this name, so the two must change together.
            button->setObjectName(QStringLiteral("WhoTile"));
            button->setFont(font);
            button->setFixedSize(kTileWidth, kTileHeight);
            // A push button in a dialog is auto-default unless told otherwise, and would then take
            // Enter before keyPressEvent sees it.
            button->setAutoDefault(false);
            const std::string child = tile.child;
            connect(button, &QPushButton::clicked, this, [this, child] { Choose(child); });
            grid->addWidget(button, n / kColumns, n % kColumns);
            if (n == 0) button->setFocus();
            ++n;
        }
        // Rounds up: 7 tiles give (7 + 2) / 3 = 3 rows, 10 give 4, and the fourth is reached by
        // scrolling.
        const int rows = (n + kColumns - 1) / kColumns;
        auto* scroll = new QScrollArea(this);
        // The scroll area takes ownership of the tiles here; their layout has to be set before
        // this call.
        scroll->setWidget(tiles);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        const int shown = std::min(rows, kRowsShown);
        // Three rows need 3 * 104 + 2 * 16 + 8 = 352. The extra 24 of width leaves room for the
        // vertical scroll bar, so that it does not cover the last column.
        scroll->setFixedSize(kTilesWidth + (rows > kRowsShown ? 24 : 0), shown * kTileHeight + (shown - 1) * kGap + 8);
        layout->addWidget(scroll, 0, Qt::AlignLeft);

        auto* field = new QHBoxLayout;
        field->setSpacing(12);
        auto* label = new QLabel(QString::fromStdString(texts.newName), this);
        label->setFont(platform::PixelFont(platform::kProportionalGothic, 22));
        name_ = new QLineEdit(this);
        name_->setFont(platform::PixelFont(platform::kProportionalGothic, 24));
        name_->setMinimumHeight(52);
        name_->setAccessibleName(QString::fromStdString(texts.newName));
        label->setBuddy(name_);
        auto* add = new QPushButton(QString::fromStdString(texts.add), this);
        add->setObjectName(QStringLiteral("WhoAdd"));
        add->setFont(platform::PixelFont(platform::kProportionalGothic, 22));
        add->setMinimumHeight(52);
        add->setAutoDefault(false);
        field->addWidget(label);
        field->addWidget(name_, 1);
        field->addWidget(add);
        layout->addLayout(field);

        refusal_ = new QLabel(this);
        refusal_->setObjectName(QStringLiteral("WhoRefusal"));
        refusal_->setFont(platform::PixelFont(platform::kProportionalGothic, 20));
        refusal_->setAccessibleName(QStringLiteral("おしらせ"));
        layout->addWidget(refusal_);

        connect(add, &QPushButton::clicked, this, &WhoDialog::AddName);
    }

    const std::string& Chosen() const { return chosen_; }

protected:
    // Gets the keys the focused widget leaves unhandled; the line edit passes Enter on after its
    // own handling.
    void keyPressEvent(QKeyEvent* event) override
    {
        // Escape would close the question and with it the program.
        if (event->key() == Qt::Key_Escape) return;
        // Enter acts on what has the focus, never on another tile.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            if (name_->hasFocus()) AddName();
            else if (auto* button = qobject_cast<QPushButton*>(focusWidget())) button->click();
            return;
        }
        // Typing starts a new name wherever the focus is.
        const QString text = event->text();
        if (!name_->hasFocus() && !text.isEmpty() && text.at(0).isPrint() && !text.at(0).isSpace()) {
            name_->setFocus();
            // The key that moved the focus is sent on to the field, or the name would lose its
            // first letter.
            QCoreApplication::sendEvent(name_, event);
            return;
        }
        QDialog::keyPressEvent(event);
    }

private:
    void Choose(const std::string& child)
    {
        chosen_ = child;
        accept();
    }

    void AddName()
    {
        // The checked name is what gets chosen, not the raw text of the field.
        const NewName name = CheckNewName(name_->text().toStdString());
        if (!name.refusal.empty()) {
            refusal_->setText(QString::fromStdString(name.refusal));
            name_->setFocus();
            return;
        }
        Choose(name.name);
    }

    QLineEdit* name_ = nullptr;
    QLabel* refusal_ = nullptr;
    std::string chosen_;
};

}  // namespace

std::optional<std::string> AskWhoWindow(const WhoQuestion& question)
{
    WhoDialog dialog(question);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Chosen();
}

}  // namespace pomurako
