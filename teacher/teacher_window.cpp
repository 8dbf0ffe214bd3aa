/*
 * Builds a window from a table of form fields and keeps a link, its QR code and the buttons in
 * step with what is chosen. A changed control leads to Update, which reads the form back as name
 * and text pairs, has ViewTeacherForm turn them into a link and a message, and stores the code
 * that both the screen and the printed sheet draw. Copy, Print and PlaceLauncher act on that
 * state, with the dialogs, the desktop and the settings file reached through the ports handed in.
 * A QApplication must exist before a window is built.
 */
#include "teacher/teacher_window.h"

#include "behaviour/teacher.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPen>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <algorithm>
#include <string>
#include <string_view>

namespace pomurako::teacher {

namespace {

QString Text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
std::string Utf8(const QString& s) { return s.toUtf8().toStdString(); }

const QString kSiteKey = QStringLiteral("site");

// The control of one field of the form, named after its option.
QWidget* Control(const TeacherField& field, QWidget* parent)
{
    QWidget* control = nullptr;
    switch (field.type) {
    case TeacherField::Type::Choice: {
        auto* box = new QComboBox(parent);
        for (const TeacherItem& item : field.items) box->addItem(Text(item.words), Text(item.value));
        control = box;
        break;
    }
    case TeacherField::Type::Number: {
        auto* spin = new QSpinBox(parent);
        // A Number field keeps its limits in its first and last items, so it needs at least one,
        // and std::stoi throws if either value is no number.
        spin->setRange(std::stoi(field.items.front().value), std::stoi(field.items.back().value));
        // Qt shows this text in place of the number while the box stands at its minimum.
        spin->setSpecialValueText(Text(field.items.front().words));
        control = spin;
        break;
    }
    case TeacherField::Type::Check:
        control = new QCheckBox(Text(field.label), parent);
        break;
    case TeacherField::Type::Text:
        control = new QLineEdit(parent);
        break;
    }
    control->setObjectName(QString::fromStdString(field.name));
    return control;
}

}  // namespace

// Draws the window's current code through a reference, so the window only has to change code_ and
// call update(). The code must outlive every paint.
class QrView final : public QWidget {
public:
    explicit QrView(const QrCode& code, QWidget* parent) : QWidget(parent), code_(code)
    {
        setMinimumSize(240, 240);
        setObjectName("qr");
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        if (code_.size > 0) {
            PaintQr(painter, rect(), code_);
            return;
        }
        // Where the code will be, until the address can make one.
        const QRect box = rect().adjusted(12, 12, -12, -12);
        painter.setPen(QPen(palette().mid().color(), 2, Qt::DashLine));
        painter.drawRect(box);
        painter.setPen(palette().text().color());
        painter.drawText(box.adjusted(16, 16, -16, -16), Qt::AlignCenter | Qt::TextWordWrap, Text(kTeacherNoCode));
    }

private:
    const QrCode& code_;
};

// The order matters: the widgets are made and laid out, the remembered address is put in, and only
// then are the signals connected. Update therefore runs once, at the end, when every widget it
// touches exists.
TeacherWindow::TeacherWindow(TeacherPorts ports, QWidget* parent) : QWidget(parent), ports_(std::move(ports))
{
    setWindowTitle(Text(kTeacherTitle));
    // Keeps the address of each field, so the table behind TeacherFields() must outlive the
    // window.
    for (const TeacherField& field : TeacherFields()) fields_.emplace_back(&field, Control(field, this));
    base_ = new QLineEdit(this);
    base_->setPlaceholderText(Text(kTeacherBaseExample));
    base_->setInputMethodHints(Qt::ImhUrlCharactersOnly);
    auto* baseHint = new QLabel(Text(kTeacherBaseHint), this);
    baseHint->setTextFormat(Qt::PlainText);
    baseHint->setWordWrap(true);
    QPalette quiet = baseHint->palette();
    quiet.setColor(QPalette::WindowText, QColor(0x50, 0x50, 0x50));
    baseHint->setPalette(quiet);
    link_ = new QLineEdit(this);
    link_->setReadOnly(true);
    qr_ = new QrView(code_, this);
    message_ = new QLabel(this);
    message_->setTextFormat(Qt::PlainText);
    message_->setWordWrap(true);
    copy_ = new QPushButton(Text(kTeacherCopy), this);
    print_ = new QPushButton(Text(kTeacherPrint), this);
    desktop_ = new QPushButton(Text(kTeacherDesktop), this);
    const std::pair<QWidget*, const char*> names[] = {
        {base_, "base"},       {baseHint, "baseHint"}, {link_, "link"},       {message_, "message"},
        {copy_, "copy"},       {print_, "print"},      {desktop_, "desktop"}};
    for (const auto& [w, name] : names) w->setObjectName(name);

    auto* form = new QFormLayout;
    for (const auto& [field, control] : fields_) {
        // A check box shows the field's label as its own text, so its row gets an empty one.
        if (field->type == TeacherField::Type::Check) {
            form->addRow(QString(), control);
            continue;
        }
        auto* label = new QLabel(Text(field->label), this);
        label->setBuddy(control);
        if (field->name == "carry") {  // named after the kind chosen
            carryLabel_ = label;
            label->setObjectName("carryLabel");
        }
        form->addRow(label, control);
    }
    form->addRow(Text(kTeacherBase), base_);
    form->addRow(QString(), baseHint);
    form->addRow(Text(kTeacherLink), link_);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {copy_, print_, desktop_}) buttons->addWidget(b);
    auto* right = new QVBoxLayout;
    right->addWidget(qr_, 1);
    auto* left = new QVBoxLayout;
    left->addLayout(form);
    left->addLayout(buttons);
    left->addWidget(message_);
    left->addStretch();
    auto* top = new QHBoxLayout(this);
    top->addLayout(left, 3);
    top->addLayout(right, 2);

    // Set before the first Update, which would otherwise write the same address back to the file.
    remembered_ = QSettings(ports_.settingsFile, QSettings::IniFormat).value(kSiteKey).toString();
    base_->setText(remembered_);
    base_->setCursorPosition(0);

    for (const auto& [field, control] : fields_) {
        // qobject_cast gives null for a control of another class, so just one of these four
        // connections is made per control.
        if (auto* box = qobject_cast<QComboBox*>(control)) connect(box, &QComboBox::currentIndexChanged, this, &TeacherWindow::Update);
        if (auto* spin = qobject_cast<QSpinBox*>(control)) connect(spin, &QSpinBox::valueChanged, this, &TeacherWindow::Update);
        if (auto* check = qobject_cast<QCheckBox*>(control)) connect(check, &QCheckBox::toggled, this, &TeacherWindow::Update);
        if (auto* line = qobject_cast<QLineEdit*>(control)) connect(line, &QLineEdit::textChanged, this, &TeacherWindow::Update);
    }
    connect(base_, &QLineEdit::textChanged, this, &TeacherWindow::Update);
    connect(copy_, &QPushButton::clicked, this, &TeacherWindow::Copy);
    connect(print_, &QPushButton::clicked, this, &TeacherWindow::Print);
    connect(desktop_, &QPushButton::clicked, this, &TeacherWindow::PlaceLauncher);
    Update();
}

// Reads the controls back in field order, in the same shape that SetOptions gets from
// TeacherFormOf. A spin box at 3 gives "3", a ticked box "1" and an unticked one "". For a combo
// box it's the item's stored value that counts, not the words shown.
TeacherForm TeacherWindow::Form() const
{
    TeacherForm form;
    for (const auto& [field, control] : fields_) {
        QString value;
        if (const auto* box = qobject_cast<const QComboBox*>(control)) value = box->currentData().toString();
        if (const auto* spin = qobject_cast<const QSpinBox*>(control)) value = QString::number(spin->value());
        if (const auto* check = qobject_cast<const QCheckBox*>(control)) value = check->isChecked() ? "1" : "";
        if (const auto* line = qobject_cast<const QLineEdit*>(control)) value = line->text();
        form.emplace_back(field->name, Utf8(value));
    }
    return form;
}

StartOptions TeacherWindow::Options() const { return OptionsOfTeacherForm(Form()); }

void TeacherWindow::SetOptions(const StartOptions& options)
{
    // Each setter below can fire a signal that runs Update on a half-filled form. The flag mutes
    // those, and one Update follows when all the controls are set.
    filling_ = true;
    const TeacherForm form = TeacherFormOf(options);
    for (const auto& [field, control] : fields_) {
        std::string value;
        // A field the form doesn't name keeps an empty value; if a name comes twice, the last one
        // wins.
        for (const auto& [name, given] : form)
            if (name == field->name) value = given;
        const QString text = QString::fromStdString(value);
        // findData gives -1 for an unknown value, and max turns that into the first item.
        if (auto* box = qobject_cast<QComboBox*>(control)) box->setCurrentIndex(std::max(0, box->findData(text)));
        // Text that is no number becomes 0, and the spin box clamps it: with a range of 1 to 9 it
        // ends at 1.
        if (auto* spin = qobject_cast<QSpinBox*>(control)) spin->setValue(text.toInt());
        if (auto* check = qobject_cast<QCheckBox*>(control)) check->setChecked(!value.empty());
        if (auto* line = qobject_cast<QLineEdit*>(control)) line->setText(text);
    }
    filling_ = false;
    Update();
}

// Update follows through textChanged, which Qt sends only when the text really differs.
void TeacherWindow::SetBase(const QString& base) { base_->setText(base); }

QString TeacherWindow::Link() const { return link_->text(); }
QString TeacherWindow::Message() const { return message_->text(); }

void TeacherWindow::Update()
{
    if (filling_) return;
    const TeacherView view = ViewTeacherForm(Form(), Utf8(base_->text()));
    if (carryLabel_) carryLabel_->setText(Text(view.carryLabel));
    const QString link = Text(view.link);
    link_->setText(link);
    link_->setCursorPosition(0);  // the site first, as the teacher typed it
    // Encoding can fail even when there is a link; the size is then 0 and QrView draws its
    // placeholder.
    code_ = link.isEmpty() ? QrCode{} : EncodeQr(view.link);
    // Also replaces what Copy or PlaceLauncher said last, so a success message doesn't outlive the
    // choices it was about.
    Tell(Text(view.message), true);
    for (QPushButton* b : {copy_, print_}) b->setEnabled(!link.isEmpty());
    // The launcher is written from the options and not from the link, so its button follows a flag
    // of its own.
    desktop_->setEnabled(view.canPlace);
    qr_->update();
    // Asked once: a usable address is kept for the next time.
    const QString usable = Text(view.base);
    // Update runs on every edit, so the comparison keeps unrelated changes from rewriting the
    // file.
    if (!usable.isEmpty() && usable != remembered_) {
        QSettings settings(ports_.settingsFile, QSettings::IniFormat);
        settings.setValue(kSiteKey, usable);
        settings.sync();
        // sync() forces the write, so that status() can tell how it went. After a failure
        // remembered_ stays as it was, and the next Update tries again.
        if (settings.status() == QSettings::NoError) remembered_ = usable;
    }
}

// Dark red marks a problem, dark green a success.
void TeacherWindow::Tell(const QString& text, bool problem)
{
    QPalette palette = message_->palette();
    palette.setColor(QPalette::WindowText, problem ? QColor(0xa0, 0x20, 0x10) : QColor(0x10, 0x60, 0x20));
    message_->setPalette(palette);
    message_->setText(text);
}

void TeacherWindow::Copy()
{
    // The button is disabled without a link, but the slot can also be called directly.
    if (Link().isEmpty()) return;
    QApplication::clipboard()->setText(Link());
    Tell(Text(kTeacherCopied), false);
}

// Lays out the title, the options in words, the code and the link from top to bottom. Sizes derive
// from the page width in device pixels, so the proportions hold at any resolution. For a page 1200
// wide the margin is 100, the inner width 1000, the fonts 55, 38 and 22 pixels, and the code's box
// 750 wide, starting at 225.
bool TeacherWindow::PaintSheet(QPagedPaintDevice& device) const
{
    QPainter painter;
    if (!painter.begin(&device)) return false;
    const QRect page = painter.viewport();
    const int margin = page.width() / 12;
    const QRect inner = page.adjusted(margin, margin, -margin, -margin);
    QFont title = painter.font();
    title.setPixelSize(inner.width() / 18);
    painter.setFont(title);
    const int line = painter.fontMetrics().height();
    // Only the first word of the window's title heads the sheet.
    painter.drawText(QRect(inner.x(), inner.y(), inner.width(), line * 2), Qt::AlignCenter,
                     Text(kTeacherTitle).section(' ', 0, 0));
    const QString words = Text(OptionsInWords(Options()));
    QFont body = title;
    body.setPixelSize(inner.width() / 26);
    painter.setFont(body);
    const QRect wordsBox(inner.x(), inner.y() + line * 2, inner.width(), painter.fontMetrics().height() * 3);
    painter.drawText(wordsBox, Qt::AlignCenter | Qt::TextWordWrap, words);
    const int side = inner.width() * 3 / 4;
    const QRect qrBox(inner.x() + (inner.width() - side) / 2, wordsBox.bottom() + line, side, side);
    PaintQr(painter, qrBox, code_);
    QFont small = body;
    small.setPixelSize(inner.width() / 44);
    painter.setFont(small);
    // The link gets whatever height is left under the code. It may break anywhere, since an
    // address has no spaces to wrap at.
    painter.drawText(QRect(inner.x(), qrBox.bottom() + line, inner.width(), inner.bottom() - qrBox.bottom() - line),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextWrapAnywhere, Link());
    return painter.end();
}

void TeacherWindow::Print()
{
    if (Link().isEmpty()) return;
    QPrinter printer(QPrinter::HighResolution);
    // A starting value only: the dialog works on this same printer and may change it.
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(Text(kTeacherTitle));
    // Cancelling is no error, so the message stays as it was.
    if (!ports_.dialogs.ChoosePrinter(this, printer)) return;
    if (!PaintSheet(printer)) Tell(Text(kTeacherPrintFailed), true);
}

void TeacherWindow::PlaceLauncher()
{
    const StartOptions options = Options();
    if (!TeacherChoicesValid(options)) return;
    const QString folder = ports_.desktop.Folder();
    // An empty path stands for a missing folder; it stops the chain below at its first test and
    // picks the wording of the message.
    const QString path = folder.isEmpty() ? QString() : QDir(folder).filePath(Text(LauncherFileName(options)));
    QSaveFile file(path);
    const std::string text = LauncherText("pomurako", options);
    // Each step runs only if the one before it worked. QSaveFile writes to a temporary file that
    // commit() renames into place, so a failed write leaves an earlier launcher whole. The execute
    // bits come last, because the file has its final name only after the commit.
    const bool written = !path.isEmpty() && QDir().mkpath(folder) && file.open(QIODevice::WriteOnly) &&
                         file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size()) &&
                         file.commit() &&
                         QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeUser);
    // The result is ignored, since a launcher that couldn't be marked still counts as written.
    if (written) ports_.desktop.Trust(path);
    Tell((written ? Text(kTeacherWritten) : Text(kTeacherWriteFailed)) + (path.isEmpty() ? Text(kTeacherNoDesktop) : path),
         !written);
}

QString DefaultTeacherSettingsFile()
{
    // The generic folder doesn't depend on the application's name, so the path is the same
    // whichever program opens the window.
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(config).filePath(QStringLiteral("pomurako/teacher.ini"));
}

std::unique_ptr<TeacherWindow> OpenTeacherWindow(const StartOptions& options, TeacherPorts ports)
{
    auto window = std::make_unique<TeacherWindow>(std::move(ports));
    // Comes after the constructor has loaded the remembered address, so this Update already builds
    // the link from both.
    window->SetOptions(options);
    return window;
}

int RunTeacherWindow(const StartOptions& options)
{
    // Declared before the window and so destroyed after it, because the window uses both through
    // its ports.
    QtDialogs dialogs;
    SystemDesktop desktop;
    const std::unique_ptr<TeacherWindow> window =
        OpenTeacherWindow(options, {dialogs, desktop, DefaultTeacherSettingsFile()});
    // Widens only: a hint of 600 by 500 becomes 760 by 500, and a wider one stays as it is.
    window->resize(window->sizeHint().expandedTo(QSize(760, 0)));  // room for the address and the link
    window->show();
    return QApplication::exec();
}

}  // namespace pomurako::teacher

#include "moc_teacher_window.cpp"
